/*
 * Decides a knockout race by running decision::decideRace on copies of both lanes and turning each
 * returned step into operator messages and race-row column writes. Every step appends its own
 * writes, so with several steps a later step's winner and columns replace earlier ones.
 */
#include "race/KnockoutDecision.h"

#include "race/RaceDecision.h"

namespace knockoutrace {

namespace {

const QString kYes = QStringLiteral("S");

// The vehicle code is not copied: the table names lanes, and decide maps the winning lane back to
// its vehicle.
decision::LaneRun runOf(const LaneOutcome& lane) {
    decision::LaneRun run;
    run.status = lane.status;
    run.reactionTime = lane.reactionTime;
    run.trackTime = lane.trackTime;
    run.finalTime = lane.finalTime;
    run.dialIn = lane.dialIn;
    run.walkOver = lane.walkOver;
    return run;
}

}  // namespace

/// The race table's steps, written as the race row's columns: the desk and
/// the save read the same table, so they never name different winners.
Decision decide(const LaneOutcome& a, const LaneOutcome& b, const QDateTime& now,
                bool dialInRule) {
    Decision d;
    const auto set = [&d](const char* column, const QVariant& value) {
        d.writes.append({QLatin1String(column), value});
    };
    for (const decision::Step& step : decision::decideRace(runOf(a), runOf(b), dialInRule)) {
        d.messages << step.message;
        if (step.winner) {
            const LaneOutcome& w = *step.winner == Lane::A ? a : b;
            d.winner = w.vehicleCode;
            set("CD_GANHOU", w.vehicleCode);
            set("TREACAO", w.reactionTime);
            set("TTOTAL", w.finalTime);
        } else {
            // A step without a winner writes 0 and no reaction or final time.
            d.winner = 0;
            set("CD_GANHOU", 0);
        }
        set("DATA", now.date());
        set("HORA", now.time());
        // OBS is written only when the step gives one; the walk-over columns are only ever set to
        // "S", never cleared.
        if (!step.obs.isNull()) set("OBS", step.obs);
        if (step.walkOverA) set("WO1", kYes);
        if (step.walkOverB) set("WO2", kYes);
    }
    return d;
}

}  // namespace knockoutrace

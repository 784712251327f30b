#include "race/KnockoutDecision.h"

#include "race/RaceDecision.h"

#include <cmath>

namespace knockoutrace {

namespace {

const QString kYes = QStringLiteral("S");
const QString kValid = QStringLiteral("Valido");
const QString kFouled = QStringLiteral("Queimou");

qint64 millis(double seconds) { return std::llround(seconds * 1000.0); }

decision::LaneRun dialInRun(const LaneOutcome& lane) {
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

Decision decide(const LaneOutcome& a, const LaneOutcome& b, const QDateTime& now,
                bool dialInRule) {
    Decision d;
    const auto set = [&d](const char* column, const QVariant& value) {
        d.writes.append({QLatin1String(column), value});
    };
    const auto win = [&](const LaneOutcome& w, const QString& message) {
        d.winner = w.vehicleCode;
        d.messages << message;
        set("CD_GANHOU", w.vehicleCode);
        set("DATA", now.date());
        set("TREACAO", w.reactionTime);
        set("TTOTAL", w.finalTime);
        set("HORA", now.time());
    };
    const bool validA = a.status == kValid;
    const bool validB = b.status == kValid;
    const qint64 finalA = millis(a.finalTime);
    const qint64 finalB = millis(b.finalTime);
    const qint64 reactionA = millis(a.reactionTime);
    const qint64 reactionB = millis(b.reactionTime);

    if (validA && validB && dialInRule) {
        if (const auto step = decision::decideDialIn(dialInRun(a), dialInRun(b))) {
            win(*step->winner == Lane::A ? a : b, step->message);
            if (!step->obs.isNull()) set("OBS", step->obs);
        }
    } else if (validA && validB) {
        if (finalA < finalB)
            win(a, QStringLiteral("A Ganhou"));
        else if (finalA > finalB)
            win(b, QStringLiteral("B Ganhou"));
    }
    if (validA && !validB) {
        win(a, QStringLiteral("A Ganhou, B Fora"));
        set("OBS", QStringLiteral("B Fora: ") + b.status);
    }
    if (!validA && validB) {
        win(b, QStringLiteral("B Ganhou, A Fora"));
        set("OBS", QStringLiteral("A Fora: ") + a.status);
    }
    if (a.status == kFouled && b.status == kFouled) {
        if (reactionA < reactionB) {
            win(a, QStringLiteral("Reaçao Queima A Menor "));
            set("OBS", QStringLiteral("Reaçao Queima A Menor"));
        } else if (reactionA > reactionB) {
            win(b, QStringLiteral("Reaçao Queima B Menor"));
            set("OBS", QStringLiteral("Reaçao Queima B Menor"));
        }
    }
    if (b.walkOver && !a.walkOver) {
        win(a, QStringLiteral("A Ganhou, B WO"));
        set("OBS", QStringLiteral("A Ganhou, B WO"));
        set("WO2", kYes);
    }
    if (a.walkOver && !b.walkOver) {
        win(b, QStringLiteral("B Ganhou,A WO"));
        set("OBS", QStringLiteral("B Ganhou, A WO"));
        set("WO1", kYes);
    }
    if (a.walkOver && b.walkOver) {
        d.messages << QStringLiteral("A e B WO");
        d.winner = 0;
        set("CD_GANHOU", 0);
        set("OBS", QStringLiteral("A e B WO"));
        set("DATA", now.date());
        set("WO1", kYes);
        set("WO2", kYes);
        set("HORA", now.time());
    }
    return d;
}

}  // namespace knockoutrace

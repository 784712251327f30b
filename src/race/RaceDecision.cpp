/*
 * Decides the winner of a race pair from what its two lanes ran, with no state of its own. Every
 * time comparison goes through millis, so two times typed with three decimals compare equal
 * however the doubles were produced. decideRace tries each case in a fixed order and appends every
 * one that applies as a Step: two valid runs (dial-in or heads-up), one lane out, a double foul,
 * then walk-overs. packageOf, brokeOut and marginOf expose the same millisecond arithmetic to
 * callers.
 */
#include "RaceDecision.h"

#include <cmath>
#include <cstdlib>

namespace decision {

namespace {

const QString kValid = QStringLiteral("Valido");
const QString kFouled = QStringLiteral("Queimou");

// Valid only on an exact match with "Valido"; any other label, including an empty one, is not
// valid.
bool isValid(const LaneRun& run) { return run.status == kValid; }

// Package in milliseconds; for example, final 10.512 and dial-in 10.500 give 12.
qint64 packageMillis(const LaneRun& run) { return millis(run.finalTime) - millis(run.dialIn); }
qint64 breakoutMillis(const LaneRun& run) { return millis(run.dialIn) - millis(run.trackTime); }

// The default obs is a null QString, so a step built without one leaves OBS unchanged.
Step won(Lane lane, const QString& message, const QString& obs = QString()) {
    Step s;
    s.message = message;
    s.winner = lane;
    s.obs = obs;
    return s;
}

/// Two valid runs, heads-up: the lower final time.
std::optional<Step> decideHeadsUp(const LaneRun& a, const LaneRun& b) {
    const qint64 finalA = millis(a.finalTime);
    const qint64 finalB = millis(b.finalTime);
    // Equal milliseconds fall through to nullopt, so a tie adds no step.
    if (finalA < finalB) return won(Lane::A, QStringLiteral("A Ganhou"));
    if (finalA > finalB) return won(Lane::B, QStringLiteral("B Ganhou"));
    return std::nullopt;
}

}  // namespace

// Rounds to the nearest millisecond, so 10.4999999 becomes 10500 and matches a typed 10.500.
qint64 millis(double seconds) { return std::llround(seconds * 1000.0); }

LaneRun runOf(const LaneState& lane, const QString& status, bool walkOver) {
    LaneRun r;
    r.status = status;
    r.reactionTime = lane.reactionTime;
    r.trackTime = lane.trackTime;
    r.finalTime = lane.finalTime;
    r.dialIn = lane.dialIn;
    r.walkOver = walkOver;
    return r;
}

bool dialInRace(const RacePair& pair) {
    const QString yes = QStringLiteral("S");
    return pair.a.categoryBreakout == yes && pair.b.categoryBreakout == yes;
}

double packageOf(const LaneRun& run) { return double(packageMillis(run)) / 1000.0; }

// The dialIn > 0 guard means a lane without a dial-in never counts as broken out.
bool brokeOut(const LaneRun& run) { return run.dialIn > 0 && breakoutMillis(run) > 0; }

std::optional<double> marginOf(const LaneRun& a, const LaneRun& b) {
    if (!isValid(a) || !isValid(b)) return std::nullopt;
    // The difference is taken as an absolute value; for example, packages of 12 and -5 ms give 17,
    // returned as 0.017.
    return double(std::llabs(packageMillis(a) - packageMillis(b))) / 1000.0;
}

std::optional<Step> decideDialIn(const LaneRun& a, const LaneRun& b) {
    // The message is also the race row's note: the bracket shows why.
    const auto win = [](Lane lane, const QString& message) { return won(lane, message, message); };
    const bool outA = brokeOut(a);
    const bool outB = brokeOut(b);
    // Exactly one lane broke out, so the other lane wins.
    if (outA != outB)
        return outB ? win(Lane::A, QStringLiteral("A Ganhou, B Quebrou"))
                    : win(Lane::B, QStringLiteral("B Ganhou, A Quebrou"));
    // Both broke out: the smaller breakout wins, so 20 ms beats 35 ms.
    if (outA) {
        const qint64 byA = breakoutMillis(a);
        const qint64 byB = breakoutMillis(b);
        if (byA < byB) return win(Lane::A, QStringLiteral("A Ganhou, quebra menor"));
        if (byA > byB) return win(Lane::B, QStringLiteral("B Ganhou, quebra menor"));
        return std::nullopt;
    }
    const qint64 packageA = packageMillis(a);
    const qint64 packageB = packageMillis(b);
    if (packageA < packageB) return win(Lane::A, QStringLiteral("A Ganhou"));
    if (packageA > packageB) return win(Lane::B, QStringLiteral("B Ganhou"));
    return std::nullopt;
}

/// The cases are tried in order and every one that applies is a step:
/// a walk-over checked beside a fouled lane overwrites the foul's result.
QList<Step> decideRace(const LaneRun& a, const LaneRun& b, bool dialInRule) {
    QList<Step> steps;
    const bool validA = isValid(a);
    const bool validB = isValid(b);

    // A tie in either rule yields no step here.
    if (validA && validB) {
        if (const auto s = dialInRule ? decideDialIn(a, b) : decideHeadsUp(a, b)) steps << *s;
    }
    // Only one lane is valid; obs records the other lane's status, for example "B Fora: Queimou".
    if (validA && !validB)
        steps << won(Lane::A, QStringLiteral("A Ganhou, B Fora"), QStringLiteral("B Fora: ") + b.status);
    if (!validA && validB)
        steps << won(Lane::B, QStringLiteral("B Ganhou, A Fora"), QStringLiteral("A Fora: ") + a.status);
    // Both statuses are "Queimou", so neither earlier branch fired; the lower reaction wins, and
    // equal reactions add nothing.
    if (a.status == kFouled && b.status == kFouled) {
        const qint64 reactionA = millis(a.reactionTime);
        const qint64 reactionB = millis(b.reactionTime);
        if (reactionA < reactionB)
            steps << won(Lane::A, QStringLiteral("Reaçao Queima A Menor "), QStringLiteral("Reaçao Queima A Menor"));
        else if (reactionA > reactionB)
            steps << won(Lane::B, QStringLiteral("Reaçao Queima B Menor"), QStringLiteral("Reaçao Queima B Menor"));
    }
    // Walk-over steps come last, so a save that applies steps in order lets them override an
    // earlier step for the same pair.
    if (b.walkOver && !a.walkOver) {
        Step s = won(Lane::A, QStringLiteral("A Ganhou, B WO"), QStringLiteral("A Ganhou, B WO"));
        s.walkOverB = true;
        steps << s;
    }
    if (a.walkOver && !b.walkOver) {
        Step s = won(Lane::B, QStringLiteral("B Ganhou,A WO"), QStringLiteral("B Ganhou, A WO"));
        s.walkOverA = true;
        steps << s;
    }
    // Both lanes walked over, so the step sets both flags and leaves winner empty.
    if (a.walkOver && b.walkOver) {
        Step s;
        s.message = QStringLiteral("A e B WO");
        s.obs = s.message;
        s.walkOverA = true;
        s.walkOverB = true;
        steps << s;
    }
    return steps;
}

}  // namespace decision

#pragma once

#include "race/RacePair.h"

#include <QList>
#include <QString>
#include <optional>

/// Who won a pair, decided from what the two lanes ran. Pure: the save, the
/// race desk and the end-of-race message all ask here, so they never
/// disagree about the winner.
namespace decision {

/// One lane as the decision sees it. Times are seconds.
struct LaneRun {
    QString status;  // the status label: "Valido", "Queimou", "Desclass", "ErroFA"…
    double reactionTime = 0;
    double trackTime = 0;
    double finalTime = 0;  // reaction + track time
    double dialIn = 0;     // 0: the lane has none
    bool walkOver = false;
};

/// One case of the knockout table that applied. The save writes them in
/// order, so a later step overwrites what an earlier one set.
struct Step {
    QString message;
    /// The winning lane; none when the step names no winner (both walk-overs).
    std::optional<Lane> winner;
    /// What goes into OBS; a null text leaves the column alone.
    QString obs;
    bool walkOverA = false;  // WO1 := "S"
    bool walkOverB = false;  // WO2 := "S"
};

/// The knockout table for a pair. With `dialInRule` (both lanes' categories
/// race on dial-ins) two valid runs are decided by breakout and package
/// instead of by the lower final time; every other case is the same. Empty
/// when nothing is decided (equal times, equal fouls).
QList<Step> decideRace(const LaneRun& a, const LaneRun& b, bool dialInRule);

/// Two valid runs of a dial-in pair: a breakout loses to a clean run, the
/// smaller breakout wins between two, and between two clean runs the lower
/// package (the car that reached the finish line first). A tie decides nothing.
std::optional<Step> decideDialIn(const LaneRun& a, const LaneRun& b);

/// Final time minus dial-in, at the thousandth the controller reports.
double packageOf(const LaneRun& run);
/// True when the track time is below the dial-in.
bool brokeOut(const LaneRun& run);
/// The difference of the two packages; none unless both runs are valid.
std::optional<double> marginOf(const LaneRun& a, const LaneRun& b);

/// A lane of the pair as it ran, with the status it is decided by.
LaneRun runOf(const LaneState& lane, const QString& status, bool walkOver = false);
/// True when both lanes' categories race on dial-ins.
bool dialInRace(const RacePair& pair);

/// Whole milliseconds: times are typed and reported with three decimals,
/// and two equal times must compare equal however the doubles came about.
qint64 millis(double seconds);

}  // namespace decision

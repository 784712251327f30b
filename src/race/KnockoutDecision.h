#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

/// Who won a knockout race, from the two lanes as the save found them.
namespace knockoutrace {

/// One lane of the race: its status label ("Valido", "Queimou", ...), the
/// walk-over box and its times.
struct LaneOutcome {
    QString status;
    bool walkOver = false;
    int vehicleCode = 0;
    double reactionTime = 0;
    double finalTime = 0;
    double trackTime = 0;
    double dialIn = 0;  // 0: the lane races on no dial-in
};

struct Decision {
    /// The winner's vehicle code; 0 for none (a tie, or both lanes walked over).
    int winner = 0;
    /// What the operator is told, in order ("A Ganhou", "A e B WO", ...).
    QStringList messages;
    /// The race row's columns, in the order they are set; a later write of
    /// a column replaces an earlier one. Empty: the race stays undecided.
    QList<QPair<QString, QVariant>> writes;
};

/// The rules, in their order: the faster of two valid runs; the valid one
/// over an invalid one; of two fouls the smaller reaction; a walk-over of
/// one lane gives the race to the other, whatever the times; both walked
/// over, nobody wins. Times compare to the thousandth. With `dialInRule`
/// (both lanes' categories race on dial-ins) two valid runs are decided by
/// breakout and package instead of by the lower final time.
Decision decide(const LaneOutcome& a, const LaneOutcome& b, const QDateTime& now,
                bool dialInRule = false);

}  // namespace knockoutrace

#pragma once

#include <QString>
#include <QStringList>

/// The counting pattern of the lane-scoreboard test: every digit of the
/// time and speed displays goes through its values, then the time digits
/// are cleared once before counting starts over.
class ScoreboardTest {
public:
    struct Step {
        QString time;   // both time displays
        QString speed;  // both speed displays
    };

    /// The next step: n on every display while n is at most 10000 (n grows
    /// by 11); past that "00000" on the times with n on the speeds, and the
    /// count starts over at 11.
    Step next();
    int counter() const { return m_n; }

    /// What the controller relays to the two scoreboards for the displays
    /// as they read, lane A first.
    static QStringList commands(const QString& timeA, const QString& speedA,
                                const QString& timeB, const QString& speedB);

private:
    int m_n = 0;
};

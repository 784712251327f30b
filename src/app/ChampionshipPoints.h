#pragma once

#include <QMap>

namespace db {
class Connection;
}

/// How a championship scores its events: the points of each place, the
/// points for taking part and the worst events each vehicle drops. The
/// championship window edits it, the season standings read it.
namespace championship {

struct PointsRule {
    QMap<int, int> pointsByPosition;  // POSICAO -> PONTOS; places not listed score 0
    int participation = 0;            // added for taking part, whatever the place
    int drops = 0;                    // worst events each vehicle drops

    /// The points of one event result; position 0 means absent: nothing.
    int pointsFor(int position) const;
};

/// The table a new championship starts with: 20, 17, 15, 13, 11, 10, 9, 8,
/// 7, 6, 5, 4, 3, 2 and 1 points for the first fifteen places.
QMap<int, int> defaultPointsTable();

/// The stored rule of a championship; its points table falls back to the
/// default while the championship has none of its own.
PointsRule loadPointsRule(db::Connection& connection, int championshipCode);
/// Replaces the championship's points table by `points`.
void savePointsTable(db::Connection& connection, int championshipCode,
                     const QMap<int, int>& points);

}  // namespace championship

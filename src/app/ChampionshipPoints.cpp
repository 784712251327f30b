/*
 * Reads and stores how a championship scores. The participation points and drops come from its
 * campeonato row, and the place-to-points table comes from pontuacao, with the built-in table used
 * when no rows exist. pointsFor adds the participation points to a place's points.
 */
#include "app/ChampionshipPoints.h"

#include "db/Connection.h"
#include "db/ResultSet.h"

#include <algorithm>
#include <iterator>

namespace championship {

int PointsRule::pointsFor(int position) const {
    // Positions of 0 or below score nothing, not even the participation points.
    if (position <= 0)
        return 0;
    // With the default table and participation 2, place 3 scores 15+2=17 and place 20 scores
    // 0+2=2.
    return pointsByPosition.value(position, 0) + participation;
}

QMap<int, int> defaultPointsTable() {
    static const int points[] = {20, 17, 15, 13, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    QMap<int, int> table;
    for (int i = 0; i < int(std::size(points)); ++i) table.insert(i + 1, points[i]);
    return table;
}

PointsRule loadPointsRule(db::Connection& c, int championshipCode) {
    PointsRule rule;
    const db::ResultSet options = c.execute(
        QStringLiteral("SELECT PONTOS_PARTICIPACAO, DESCARTES FROM campeonato WHERE CODIGO = :c"),
        {{QStringLiteral("c"), championshipCode}});
    if (options.rowCount() > 0) {
        // Negative stored values are clamped to 0; without a championship row, both stay 0.
        rule.participation = std::max(0, options.row(0).at(0).toInt());
        rule.drops = std::max(0, options.row(0).at(1).toInt());
    }
    const db::ResultSet table = c.execute(
        QStringLiteral(
            "SELECT POSICAO, PONTOS FROM pontuacao WHERE COD_CAMPEONATO = :c ORDER BY POSICAO"),
        {{QStringLiteral("c"), championshipCode}});
    for (int i = 0; i < table.rowCount(); ++i) {
        const int position = table.row(i).at(0).toInt();
        if (position > 0)
            rule.pointsByPosition.insert(position, table.row(i).at(1).toInt());
    }
    // The fallback applies only when there are no rows at all; rows that all have positions of 0
    // or below leave the table empty.
    if (table.rowCount() == 0)
        rule.pointsByPosition = defaultPointsTable();
    return rule;
}

void savePointsTable(db::Connection& c, int championshipCode, const QMap<int, int>& points) {
    // Deleting first removes places absent from `points`; saving an empty map leaves no rows, so
    // loading falls back to the default table.
    c.execute(QStringLiteral("DELETE FROM pontuacao WHERE COD_CAMPEONATO = :c"),
              {{QStringLiteral("c"), championshipCode}});
    if (points.isEmpty())
        return;
    QStringList rows;
    for (auto it = points.cbegin(); it != points.cend(); ++it)
        rows << QStringLiteral("(%1, %2, %3)").arg(championshipCode).arg(it.key()).arg(it.value());
    // Integers only: the statement is built from numbers, never from text.
    c.execute(QStringLiteral("INSERT INTO pontuacao (COD_CAMPEONATO, POSICAO, PONTOS) VALUES ") +
              rows.join(u','));
}

}  // namespace championship

/*
 * Maps the round area's pairings to category names, column names and stored results. pairingsOf is
 * the single list of valid pairings: pairingOf, sigla and pairingOfCategory all look things up in
 * it. positionsAfter and winnerMarkShown read an area row through a ColumnReader. storeDecision
 * reads the event's area row, checks that the pairing's two places still hold the two raced
 * vehicles, and then writes the winner, the loser and both next-stage places in one update.
 */
#include "race/RoundAreaDecision.h"

#include "db/Connection.h"

#include <QRegularExpression>

namespace roundarea {

QList<Pairing> pairingsOf(int round) {
    QList<Pairing> pairings;
    // Rounds outside 1 to 4 have no pairings, so every lookup built on this list fails for them.
    if (round < 1 || round > kRounds) return pairings;
    // Odd rounds leave the leader and the last alone.
    const int first = round % 2 == 1 ? 2 : 1;
    const int last = round % 2 == 1 ? kPositions - 1 : kPositions;
    for (int a = first; a + 1 <= last; a += 2) pairings.append({round, a, a + 1});
    return pairings;
}

// Finds nothing for a waiting place (1 or 20 in an odd round) or for an invalid round.
std::optional<Pairing> pairingOf(int round, int position) {
    for (const Pairing& p : pairingsOf(round))
        if (p.better == position || p.worse == position) return p;
    return std::nullopt;
}

QString categoryName(const Pairing& p) {
    return QStringLiteral("ROD%1 %2").arg(p.round).arg(panelText(p));
}

QString sigla(const Pairing& p) {
    // The number is the pairing's place in its round's list; for example, 4X5 in round 1 is at
    // index 1, so it gives "R1R2".
    const int k = int(pairingsOf(p.round).indexOf(p)) + 1;
    return QStringLiteral("R%1R%2").arg(p.round).arg(k);
}

QString panelText(const Pairing& p) { return QStringLiteral("%1X%2").arg(p.better).arg(p.worse); }

std::optional<Pairing> pairingOfCategory(const QString& name) {
    static const QRegularExpression form(QStringLiteral("^ROD(\\d) (\\d{1,2})X(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(name.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const Pairing p{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    // The pattern alone would accept "ROD1 1X2" or "ROD5 2X3"; checking against the round's list
    // rejects both.
    if (!pairingsOf(p.round).contains(p)) return std::nullopt;
    return p;
}

QString winnerColumn(const Pairing& p) {
    // For example, round 1 pairing 2X3 becomes "VENC_ROD1_2X3".
    return QStringLiteral("VENC_") + categoryName(p).replace(u' ', u'_');
}

QString loserColumn(const Pairing& p) {
    return QStringLiteral("PERD_") + categoryName(p).replace(u' ', u'_');
}

QString stagePrefix(int stage) {
    if (stage == kInitialStage) return QStringLiteral("INI_");
    if (stage == kFinalStage) return QStringLiteral("FIM_");
    // Any stage other than 0 and 5 gets "ROD<stage>_".
    return QStringLiteral("ROD%1_").arg(stage);
}

QString positionColumn(int stage, int position) { return stagePrefix(stage) + QString::number(position); }

Positions positionsOf(int stage, const ColumnReader& row) {
    Positions p{};
    // Index 0 stays 0 from the value initialisation.
    for (int n = 1; n <= kPositions; ++n) p[size_t(n)] = row(positionColumn(stage, n));
    return p;
}

Positions positionsAfter(int round, const ColumnReader& row) {
    Positions after = positionsOf(round, row);
    for (const Pairing& p : pairingsOf(round)) {
        const int winner = row(winnerColumn(p));
        const int loser = row(loserColumn(p));
        const int a = after[size_t(p.better)];
        const int b = after[size_t(p.worse)];
        // A result is applied only when the stored winner and loser are exactly the two vehicles
        // in the places, in either order. For example, places 2=10 and 3=7 with winner 7 give
        // after[2]=7 and after[3]=10.
        const bool samePair = (winner == a && loser == b) || (winner == b && loser == a);
        if (!holdsVehicle(winner) || !samePair) continue;
        after[size_t(p.better)] = winner;
        after[size_t(p.worse)] = loser;
    }
    return after;
}

bool winnerMarkShown(int round, int position, const ColumnReader& row) {
    const std::optional<Pairing> p = pairingOf(round, position);
    if (!p) return false;
    const int here = row(positionColumn(round, position));
    // Codes 0 and 1 never show a mark, even when the winner column also reads 0.
    return holdsVehicle(here) && here == row(winnerColumn(*p));
}

Stored storeDecision(db::Connection& connection, int eventCode, const Pairing& pairing, int vehicleA,
                     int vehicleB, int winner) {
    const QString better = positionColumn(pairing.round, pairing.better);
    const QString worse = positionColumn(pairing.round, pairing.worse);
    const db::ResultSet area = connection.execute(
        QStringLiteral("select CODIGO, %1, %2 from area_rodada where COD_EVENTO=:evento order by CODIGO limit 1")
            .arg(better, worse),
        {{QStringLiteral("evento"), eventCode}});
    // When an event has several area rows, only the one with the lowest CODIGO is used.
    if (area.rowCount() == 0) return Stored::NoAreaRow;
    const int a = area.row(0).at(1).toInt();
    const int b = area.row(0).at(2).toInt();
    // The result belongs to these two places only while they hold these two
    // vehicles: a pair category outlives the event it was made in.
    const bool samePair = (vehicleA == a && vehicleB == b) || (vehicleA == b && vehicleB == a);
    if (!holdsVehicle(a) || !holdsVehicle(b) || !samePair) return Stored::NotThisPairing;
    // A winner of 0 passes this check and is stored as no winner.
    if (winner != 0 && winner != a && winner != b) return Stored::NotThisPairing;

    const int loser = winner == 0 ? 0 : (winner == a ? b : a);
    // After round 4, next is 5, which makes the columns below FIM_ ones.
    const int next = pairing.round + 1;  // the final rank after round 4
    connection.execute(QStringLiteral("update area_rodada set %1=:vencedor, %2=:perdedor, %3=:melhor, %4=:pior "
                                      "where CODIGO=:codigo")
                           .arg(winnerColumn(pairing), loserColumn(pairing),
                                positionColumn(next, pairing.better), positionColumn(next, pairing.worse)),
                       {{QStringLiteral("vencedor"), winner},
                        {QStringLiteral("perdedor"), loser},
                        {QStringLiteral("melhor"), winner == 0 ? a : winner},
                        {QStringLiteral("pior"), winner == 0 ? b : loser},
                        {QStringLiteral("codigo"), area.row(0).at(0)}});
    return Stored::Written;
}

Stored storeCategoryDecision(db::Connection& connection, int eventCode, int categoryCode, int vehicleA,
                             int vehicleB, int winner) {
    const db::ResultSet category = connection.execute(
        QStringLiteral("select CATEGORIA from categoria where CODIGO=:codigo"), {{QStringLiteral("codigo"), categoryCode}});
    // A missing category row is treated the same as a name that is no pairing.
    const std::optional<Pairing> pairing =
        category.rowCount() == 0 ? std::nullopt : pairingOfCategory(category.row(0).at(0).toString());
    if (!pairing) return Stored::NotAPairCategory;
    return storeDecision(connection, eventCode, *pairing, vehicleA, vehicleB, winner);
}

}  // namespace roundarea

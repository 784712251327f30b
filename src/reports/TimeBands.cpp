/*
 * Sorts each vehicle into a time-band category using three statements per vehicle: a query for its
 * best valid time on the chosen column, a query for the matching ordinary category, and an update
 * that moves its runs there. Vehicles are handled one at a time in plate order, and only vehicles
 * that are moved produce an output line.
 */
#include "reports/TimeBands.h"

#include "db/Connection.h"
#include "db/ResultSet.h"

#include <cmath>

namespace reports {
namespace {

/// The best time as the memo shows numbers: shortest form, decimal comma.
QString memoNumber(double value) {
    // Fifteen significant digits in 'g' format drop trailing zeros: 12.5 becomes "12,5" and 12.345
    // becomes "12,345".
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QStringList sortIntoBands(db::Connection& connection, int championship, int event, BandBasis basis) {
    // Track uses TPISTA with band flag "P", and Total uses TFINAL with "T"; the flag is compared
    // with MIN_PISTA_TOTAL, so only bands on the same basis can match.
    const QString column = basis == BandBasis::Track ? QStringLiteral("TPISTA") : QStringLiteral("TFINAL");
    const QString flag = basis == BandBasis::Track ? QStringLiteral("P") : QStringLiteral("T");
    QStringList lines;
    const db::ResultSet vehicles = connection.execute(
        QStringLiteral("select CODIGO, PLACA from veiculo where cod_campeonato=:cod_camp order by placa"),
        {{QStringLiteral("cod_camp"), championship}});
    for (int i = 0; i < vehicles.rowCount(); ++i) {
        const int vehicle = vehicles.row(i).at(0).toInt();
        const QString plate = vehicles.row(i).at(1).toString();
        // Practice runs count here: a band is about how fast the car is.
        const db::ResultSet best = connection.execute(
            QStringLiteral("select min(round(%1, 3)) from resultados where cod_evento=:cod_evento "
                           "and cod_veiculo=:cod_veiculo and status='Valido' and %1 > 0")
                .arg(column),
            {{QStringLiteral("cod_evento"), event}, {QStringLiteral("cod_veiculo"), vehicle}});
        // A vehicle with no valid positive time returns a null minimum and is skipped without a
        // line.
        if (best.rowCount() == 0 || best.row(0).at(0).isNull())
            continue;
        // Rounding again to three decimals matches the rounded band limits in the next query. The
        // lower limit is inclusive and the upper exclusive, so 12.000 falls in a 12–14 band, not
        // in a 10–12 one.
        const double time = std::round(best.row(0).at(0).toDouble() * 1000.0) / 1000.0;
        const db::ResultSet bands = connection.execute(
            QStringLiteral("select CODIGO, SIGLA from categoria where cod_campeonato=:cod_camp "
                           "and round(TEMPO_MINIMO, 3) <= :melhor and round(TEMPO_MAX, 3) > :melhor "
                           "and MIN_PISTA_TOTAL=:base and MATA_MATA='N' and SHARKTANK='N' and LISTA='N' "
                           "order by SIGLA"),
            {{QStringLiteral("cod_camp"), championship}, {QStringLiteral("melhor"), time},
             {QStringLiteral("base"), flag}});
        // Only a single matching band moves the runs; no match, or overlapping bands, leaves the
        // vehicle as it is.
        if (bands.rowCount() != 1)
            continue;
        const int category = bands.row(0).at(0).toInt();
        // A knockout's runs belong to its bracket, wherever the car's time is now.
        connection.execute(
            QStringLiteral("update resultados set COD_CATEGORIA=:cod_categoria, WEB='A' "
                           "where cod_evento=:cod_evento and cod_veiculo=:cod_veiculo "
                           "and COD_CATEGORIA<>:cod_categoria "
                           "and coalesce(LISTA, 'N')='N' and coalesce(SHARKTANK, 'N')='N' "
                           "and COD_CATEGORIA not in (select CODIGO from categoria "
                           "where coalesce(MATA_MATA, 'N')<>'N')"),
            {{QStringLiteral("cod_categoria"), category}, {QStringLiteral("cod_evento"), event},
             {QStringLiteral("cod_veiculo"), vehicle}});
        // Example line: "A : 12,346 : 123", with the category's SIGLA, the best time and the
        // plate.
        lines << bands.row(0).at(1).toString() + QStringLiteral(" : ") + memoNumber(time) +
                     QStringLiteral(" : ") + plate;
    }
    return lines;
}

}  // namespace reports

/*
 * Serves the results page's data for the DM's open event and championship as JSON, and the
 * spreadsheets behind it as CSV. Results, brackets and standings are each computed from the
 * database and kept for `kKeepMs` under their own timer. `invalidate` forgets all three, so the
 * next call reads again. The classification, bracket and standings CSVs are built from those
 * cached objects and so match the page. The runs CSV reads the database on every call.
 */
#include "EventLiveData.h"

#include "Csv.h"
#include "app/uDM.h"
#include "core/NumberText.h"
#include "db/Connection.h"
#include "db/ResultSet.h"
#include "race/ChampionshipStandings.h"
#include "race/Classification.h"

#include <QJsonArray>

namespace live {
namespace {

// A phone refreshing every few seconds sees at most this old an answer.
constexpr qint64 kKeepMs = 2000;

// A point decimal with 3 places for the JSON. A null value gives "0.000".
QString time3(const QVariant& v) { return QString::number(v.toDouble(), 'f', 3); }

/// Empty for a column the run does not have (a dial-in outside a dial-in category).
QString optionalTime3(const QVariant& v) { return v.isNull() ? QString() : time3(v); }

// For the CSV: empty for null, otherwise 3 places with a decimal comma.
QString optionalNumber(const QVariant& v) { return v.isNull() ? QString() : csv::number(v.toDouble()); }

// The column is looked up by name on each call, so the order of the SELECT columns does not
// matter.
QVariant at(const db::ResultSet& r, int row, const char* column) {
    return r.row(row).at(r.columnIndex(QLatin1String(column)));
}

}  // namespace

// Only the timers are invalidated. The stale objects stay until the next call sees an invalid
// timer and recomputes.
void EventLiveData::invalidate() {
    m_resultsAge.invalidate();
    m_bracketsAge.invalidate();
    m_standingsAge.invalidate();
}

QJsonObject EventLiveData::standings() {
    // Recomputed when invalidated or when older than `kKeepMs`. A call 1500 ms after the last
    // computation returns the cached object; one 2500 ms after reads again.
    if (!m_standingsAge.isValid() || m_standingsAge.elapsed() > kKeepMs) {
        m_standings = computeStandings();
        m_standingsAge.start();
    }
    return m_standings;
}

/// The season table as the printed one ranks it, up to the open event.
QJsonObject EventLiveData::computeStandings() {
    // The table is read for the open championship up to the open event.
    const reports::SeasonStandings season =
        reports::StandingsReader(m_dm.connection(), m_dm.championshipCode(), m_dm.eventCode())
            .all();
    QJsonArray events;
    for (const reports::SeasonEvent& e : season.events) events.append(e.name);
    QJsonArray categories;
    for (const reports::CategoryStandings& c : season.categories) {
        QJsonArray rows;
        for (const reports::StandingRow& r : c.rows) {
            QJsonArray points, places, dropped;
            // An event with no position (0 or less) gets a null point rather than 0, so an absence
            // differs from zero points. A dropped list shorter than the positions reads false
            // through value().
            for (int e = 0; e < r.positions.size(); ++e) {
                points.append(r.positions[e] > 0 ? QJsonValue(r.points[e]) : QJsonValue());
                places.append(r.positions[e]);
                dropped.append(bool(r.dropped.value(e)));
            }
            rows.append(QJsonObject{{QStringLiteral("posicao"), r.place},
                                    {QStringLiteral("numero"), r.plate},
                                    {QStringLiteral("piloto"), r.pilot},
                                    {QStringLiteral("veiculo"), r.vehicle},
                                    {QStringLiteral("pontos"), points},
                                    {QStringLiteral("lugares"), places},
                                    {QStringLiteral("descartes"), dropped},
                                    {QStringLiteral("total"), r.total}});
        }
        categories.append(QJsonObject{{QStringLiteral("codigo"), c.category.code},
                                      {QStringLiteral("sigla"), c.category.sigla},
                                      {QStringLiteral("categoria"), c.category.name},
                                      {QStringLiteral("veiculos"), rows}});
    }
    // etapas names the events in the same order as each row's pontos, lugares and descartes
    // arrays.
    return {{QStringLiteral("campeonato"), season.championship},
            {QStringLiteral("etapas"), events},
            {QStringLiteral("descartes"), season.rule.drops},
            {QStringLiteral("participacao"), season.rule.participation},
            {QStringLiteral("categorias"), categories}};
}

/// Points are plain numbers for the spreadsheet to sum; the dropped events
/// are named in a column of their own rather than marked in the cell.
QByteArray EventLiveData::standingsCsv(int category) {
    const QJsonObject s = standings();
    const QJsonArray events = s.value(QStringLiteral("etapas")).toArray();
    // The first category whose codigo matches is written. An unknown category returns an empty
    // byte array.
    for (const QJsonValue& c : s.value(QStringLiteral("categorias")).toArray()) {
        const QJsonObject cat = c.toObject();
        if (cat.value(QStringLiteral("codigo")).toInt() != category)
            continue;
        QStringList header{QStringLiteral("Posição"), QStringLiteral("Número"),
                           QStringLiteral("Piloto"), QStringLiteral("Veículo")};
        for (const QJsonValue& e : events) header << e.toString();
        header << QStringLiteral("Total") << QStringLiteral("Descartes");
        QList<QStringList> rows;
        for (const QJsonValue& v : cat.value(QStringLiteral("veiculos")).toArray()) {
            const QJsonObject o = v.toObject();
            QStringList row{QString::number(o.value(QStringLiteral("posicao")).toInt()),
                            o.value(QStringLiteral("numero")).toString(),
                            o.value(QStringLiteral("piloto")).toString(),
                            o.value(QStringLiteral("veiculo")).toString()};
            const QJsonArray points = o.value(QStringLiteral("pontos")).toArray();
            const QJsonArray dropped = o.value(QStringLiteral("descartes")).toArray();
            QStringList droppedNames;
            for (int e = 0; e < events.size(); ++e) {
                const QJsonValue p = points.at(e);
                // A null point becomes an empty cell, unlike a real 0.
                row << (p.isDouble() ? QString::number(p.toInt()) : QString());
                // Dropped events are listed by name and joined with ", " in the last column.
                if (dropped.at(e).toBool())
                    droppedNames << events.at(e).toString();
            }
            row << QString::number(o.value(QStringLiteral("total")).toInt())
                << droppedNames.join(QStringLiteral(", "));
            rows << row;
        }
        return csv::document(header, rows);
    }
    return {};
}

QJsonObject EventLiveData::results() {
    // Same cache rule as the standings: invalidated or older than 2000 ms means recompute.
    if (!m_resultsAge.isValid() || m_resultsAge.elapsed() > kKeepMs) {
        m_results = computeResults();
        m_resultsAge.start();
    }
    return m_results;
}

QJsonObject EventLiveData::brackets() {
    // Same cache rule as the standings.
    if (!m_bracketsAge.isValid() || m_bracketsAge.elapsed() > kKeepMs) {
        m_brackets = computeBrackets();
        m_bracketsAge.start();
    }
    return m_brackets;
}

/// The classification is the printed sheet's own (total time), so the page
/// and the pit wall never disagree about a position.
QJsonObject EventLiveData::computeResults() {
    const int event = m_dm.eventCode();
    db::Connection& c = m_dm.connection();
    // The positions come from classifying on the total measure.
    const reports::Classifier classifier(c, event);
    // A missing value becomes an empty string, otherwise 3 places with a point decimal. Speed uses
    // 1 place instead.
    const auto opt = [](const std::optional<double>& v) { return v ? QString::number(*v, 'f', 3) : QString(); };
    QJsonArray out;
    for (const reports::CategoryRef& category : reports::Classifier::categoriesOf(c, m_dm.championshipCode())) {
        const reports::CategoryClassification ranked =
            classifier.classify(category, reports::Measure::Total, false);
        // A category with no classified vehicle is left out of "categorias".
        if (ranked.vehicles.isEmpty())
            continue;
        QJsonArray list;
        for (const reports::ClassifiedVehicle& v : ranked.vehicles) {
            QJsonArray runs;
            for (const reports::RunLine& r : v.runs)
                runs.append(QJsonObject{{QStringLiteral("bateria"), r.heat},
                                        {QStringLiteral("pista"), r.side},
                                        {QStringLiteral("status"), r.status},
                                        {QStringLiteral("reacao"), opt(r.reaction)},
                                        {QStringLiteral("tempoPista"), opt(r.track)},
                                        {QStringLiteral("total"), opt(r.total)},
                                        {QStringLiteral("dial"), opt(r.dialIn)},
                                        {QStringLiteral("pacote"), opt(r.package)},
                                        {QStringLiteral("velocidade"),
                                         r.finalSpeed ? QString::number(*r.finalSpeed, 'f', 1) : QString()}});
            // melhor is the vehicle's classified value with 3 places.
            list.append(QJsonObject{{QStringLiteral("codigo"), v.vehicleCode},
                                    {QStringLiteral("posicao"), v.position},
                                    {QStringLiteral("numero"), v.plate},
                                    {QStringLiteral("piloto"), v.pilot},
                                    {QStringLiteral("veiculo"), v.vehicle},
                                    {QStringLiteral("melhor"), QString::number(v.value, 'f', 3)},
                                    {QStringLiteral("passagens"), runs}});
        }
        out.append(QJsonObject{{QStringLiteral("codigo"), category.code},
                               {QStringLiteral("sigla"), category.sigla},
                               {QStringLiteral("categoria"), category.name},
                               {QStringLiteral("veiculos"), list}});
    }

    // The last pairs saved: the runs that share a date, time and race number.
    const db::ResultSet last = c.execute(
        QStringLiteral("select r.LADO_PISTA, v.PLACA, v.PILOTO, c.SIGLA, r.STATUS, r.REACAO, r.TFINAL, r.HORA, "
                       "r.DIAL, r.PACOTE "
                       "from resultados r join veiculo v on v.CODIGO = r.COD_VEICULO "
                       "join categoria c on c.CODIGO = r.COD_CATEGORIA "
                       "where r.COD_EVENTO = :e and coalesce(r.SHARKTANK,'N') <> 'S' "
                       "order by r.CODIGO desc limit 20"),
        {{QStringLiteral("e"), event}});
    // Newest first: the 20 rows of the event with the highest CODIGO. Rows whose SHARKTANK is 'S'
    // are left out, and a null SHARKTANK counts as not 'S'. A null reaction or total shows
    // "0.000", while a null dial or package stays empty.
    QJsonArray lastRuns;
    for (int i = 0; i < last.rowCount(); ++i)
        lastRuns.append(QJsonObject{{QStringLiteral("pista"), at(last, i, "LADO_PISTA").toString()},
                                    {QStringLiteral("numero"), at(last, i, "PLACA").toString()},
                                    {QStringLiteral("piloto"), at(last, i, "PILOTO").toString()},
                                    {QStringLiteral("categoria"), at(last, i, "SIGLA").toString()},
                                    {QStringLiteral("status"), at(last, i, "STATUS").toString()},
                                    {QStringLiteral("reacao"), time3(at(last, i, "REACAO"))},
                                    {QStringLiteral("total"), time3(at(last, i, "TFINAL"))},
                                    {QStringLiteral("dial"), optionalTime3(at(last, i, "DIAL"))},
                                    {QStringLiteral("pacote"), optionalTime3(at(last, i, "PACOTE"))},
                                    {QStringLiteral("hora"), at(last, i, "HORA").toTime().toString(QStringLiteral("hh:mm:ss"))}});
    // The event name comes from the current row of the DM's event query.
    return {{QStringLiteral("evento"), m_dm.qryEvento->text(QStringLiteral("EVENTO"))},
            {QStringLiteral("categorias"), out},
            {QStringLiteral("ultimas"), lastRuns}};
}

QJsonObject EventLiveData::computeBrackets() {
    // Only rounds above 0, ordered by SIGLA, ROUND and RACE, so one category's races arrive
    // together. The left joins keep races whose slots are still empty.
    const db::ResultSet races = m_dm.connection().execute(
        QStringLiteral("select m.CD_CATEGORIA, c.SIGLA, c.CATEGORIA, m.ROUND, m.RACE, m.CD_GANHOU, "
                       "m.CD_VEICULO1, v1.PLACA as PLACA1, v1.PILOTO as PILOTO1, "
                       "m.CD_VEICULO2, v2.PLACA as PLACA2, v2.PILOTO as PILOTO2 "
                       "from mata_mata m join categoria c on c.CODIGO = m.CD_CATEGORIA "
                       "left join veiculo v1 on v1.CODIGO = m.CD_VEICULO1 "
                       "left join veiculo v2 on v2.CODIGO = m.CD_VEICULO2 "
                       "where m.CD_EVENTO = :e and m.ROUND > 0 order by c.SIGLA, m.ROUND, m.RACE"),
        {{QStringLiteral("e"), m_dm.eventCode()}});
    QJsonArray out;
    QJsonObject current;
    QJsonArray currentRaces;
    // Closes the open group: its races are added under corridas, it is appended, and both holders
    // are reset. Nothing happens before the first group exists.
    const auto flush = [&] {
        if (current.isEmpty()) return;
        current.insert(QStringLiteral("corridas"), currentRaces);
        out.append(current);
        current = {};
        currentRaces = {};
    };
    for (int i = 0; i < races.rowCount(); ++i) {
        const int category = at(races, i, "CD_CATEGORIA").toInt();
        // A change of category code starts a new group. For example, rows A, A, B give two
        // entries, with two races and then one.
        if (current.value(QStringLiteral("codigo")).toInt() != category) {
            flush();
            current = {{QStringLiteral("codigo"), category},
                       {QStringLiteral("sigla"), at(races, i, "SIGLA").toString()},
                       {QStringLiteral("categoria"), at(races, i, "CATEGORIA").toString()}};
        }
        const int winner = at(races, i, "CD_GANHOU").toInt();
        // An empty slot (code 0 or null) has empty plate and pilot. A slot wins only when its code
        // equals CD_GANHOU, so in a race not yet decided neither side wins.
        const auto side = [&](const char* code, const char* plate, const char* pilot) {
            const int v = at(races, i, code).toInt();
            return QJsonObject{{QStringLiteral("numero"), v ? at(races, i, plate).toString() : QString()},
                               {QStringLiteral("piloto"), v ? at(races, i, pilot).toString() : QString()},
                               {QStringLiteral("venceu"), v != 0 && v == winner}};
        };
        currentRaces.append(QJsonObject{{QStringLiteral("round"), at(races, i, "ROUND").toInt()},
                                        {QStringLiteral("corrida"), at(races, i, "RACE").toInt()},
                                        {QStringLiteral("v1"), side("CD_VEICULO1", "PLACA1", "PILOTO1")},
                                        {QStringLiteral("v2"), side("CD_VEICULO2", "PLACA2", "PILOTO2")}});
    }
    // Appends the last group. With no rows, chaves is an empty array.
    flush();
    return {{QStringLiteral("chaves"), out}};
}

// Every run of the event in storage order, leaving out SHARKTANK 'S', read on every call without
// the cache. Times have 3 places and a decimal comma, and speed has 1. A null time shows "0,000",
// while a null dial or package is an empty cell.
QByteArray EventLiveData::runsCsv() {
    const db::ResultSet runs = m_dm.connection().execute(
        QStringLiteral("select r.DATA, r.HORA, c.SIGLA, v.PLACA, v.PILOTO, v.VEICULO, r.BATERIA, r.LADO_PISTA, "
                       "r.STATUS, r.REACAO, r.T50, r.T100, r.TPISTA, r.TFINAL, r.VEL_FINAL, r.DIAL, r.PACOTE "
                       "from resultados r join categoria c on c.CODIGO = r.COD_CATEGORIA "
                       "join veiculo v on v.CODIGO = r.COD_VEICULO "
                       "where r.COD_EVENTO = :e and coalesce(r.SHARKTANK,'N') <> 'S' order by r.CODIGO"),
        {{QStringLiteral("e"), m_dm.eventCode()}});
    QList<QStringList> rows;
    for (int i = 0; i < runs.rowCount(); ++i)
        rows << QStringList{at(runs, i, "DATA").toDate().toString(QStringLiteral("dd/MM/yyyy")),
                            at(runs, i, "HORA").toTime().toString(QStringLiteral("hh:mm:ss")),
                            at(runs, i, "SIGLA").toString(),
                            at(runs, i, "PLACA").toString(),
                            at(runs, i, "PILOTO").toString(),
                            at(runs, i, "VEICULO").toString(),
                            at(runs, i, "BATERIA").toString(),
                            at(runs, i, "LADO_PISTA").toString(),
                            at(runs, i, "STATUS").toString(),
                            csv::number(at(runs, i, "REACAO").toDouble()),
                            csv::number(at(runs, i, "T50").toDouble()),
                            csv::number(at(runs, i, "T100").toDouble()),
                            csv::number(at(runs, i, "TPISTA").toDouble()),
                            csv::number(at(runs, i, "TFINAL").toDouble()),
                            csv::number(at(runs, i, "VEL_FINAL").toDouble(), 1),
                            optionalNumber(at(runs, i, "DIAL")),
                            optionalNumber(at(runs, i, "PACOTE"))};
    return csv::document({QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Categoria"),
                          QStringLiteral("Número"), QStringLiteral("Piloto"), QStringLiteral("Veículo"),
                          QStringLiteral("Bateria"), QStringLiteral("Pista"), QStringLiteral("Status"),
                          QStringLiteral("Reação"), QStringLiteral("Parcial 1"), QStringLiteral("Parcial 2"),
                          QStringLiteral("Tempo de pista"), QStringLiteral("Tempo total"),
                          QStringLiteral("Velocidade"), QStringLiteral("Dial-in"), QStringLiteral("Pacote")},
                         rows);
}

// Built from the cached results, so the spreadsheet lists the same positions as the page. An
// unknown category gives an empty byte array.
QByteArray EventLiveData::classificationCsv(int category) {
    const QJsonArray categories = results().value(QStringLiteral("categorias")).toArray();
    for (const QJsonValue& c : categories) {
        const QJsonObject cat = c.toObject();
        if (cat.value(QStringLiteral("codigo")).toInt() != category)
            continue;
        QList<QStringList> rows;
        for (const QJsonValue& v : cat.value(QStringLiteral("veiculos")).toArray()) {
            const QJsonObject o = v.toObject();
            const int position = o.value(QStringLiteral("posicao")).toInt();
            const QString best = o.value(QStringLiteral("melhor")).toString();
            // A position of 0 is written as an empty cell.
            rows << QStringList{position ? QString::number(position) : QString(),
                                o.value(QStringLiteral("numero")).toString(),
                                o.value(QStringLiteral("piloto")).toString(),
                                o.value(QStringLiteral("veiculo")).toString(),
                                best.isEmpty() ? QString() : csv::number(best.toDouble())};
        }
        return csv::document({QStringLiteral("Posição"), QStringLiteral("Número"), QStringLiteral("Piloto"),
                              QStringLiteral("Veículo"), QStringLiteral("Melhor tempo")},
                             rows);
    }
    return {};
}

QByteArray EventLiveData::bracketCsv(int category) {
    const QJsonArray brackets = this->brackets().value(QStringLiteral("chaves")).toArray();
    for (const QJsonValue& b : brackets) {
        const QJsonObject bracket = b.toObject();
        if (bracket.value(QStringLiteral("codigo")).toInt() != category)
            continue;
        QList<QStringList> rows;
        for (const QJsonValue& r : bracket.value(QStringLiteral("corridas")).toArray()) {
            const QJsonObject race = r.toObject();
            const QJsonObject v1 = race.value(QStringLiteral("v1")).toObject();
            const QJsonObject v2 = race.value(QStringLiteral("v2")).toObject();
            // v2 is chosen whenever v1 did not win, but it is read only when one side won. An
            // undecided race leaves Vencedor empty.
            const QJsonObject& won = v1.value(QStringLiteral("venceu")).toBool() ? v1 : v2;
            const bool decided = v1.value(QStringLiteral("venceu")).toBool() || v2.value(QStringLiteral("venceu")).toBool();
            rows << QStringList{QString::number(race.value(QStringLiteral("round")).toInt()),
                                QString::number(race.value(QStringLiteral("corrida")).toInt()),
                                v1.value(QStringLiteral("numero")).toString(), v1.value(QStringLiteral("piloto")).toString(),
                                v2.value(QStringLiteral("numero")).toString(), v2.value(QStringLiteral("piloto")).toString(),
                                decided ? won.value(QStringLiteral("numero")).toString() : QString()};
        }
        return csv::document({QStringLiteral("Round"), QStringLiteral("Corrida"), QStringLiteral("Número 1"),
                              QStringLiteral("Piloto 1"), QStringLiteral("Número 2"), QStringLiteral("Piloto 2"),
                              QStringLiteral("Vencedor")},
                             rows);
    }
    // An unknown category gives an empty byte array.
    return {};
}

}  // namespace live

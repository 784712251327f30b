/*
 * Reads the rankings of an event from the results tables: best elapsed times, top speeds with each
 * vehicle's runs, closeness to the target time and start counts. It also finds category records
 * and rewrites them. Each query binds named values through params, and Row reads the result
 * columns by name. Most rankings first fetch the ranked vehicle codes, then read the vehicles in
 * one batch and join them in memory, so a vanished vehicle keeps its place with empty names. Heat
 * 'T' and shark-tank copies are left out of most queries. rebuildStarts holds a server lock and a
 * transaction while it rebuilds a shared scratch table.
 */
#include "reports/Rankings.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "platform/report/ReportLayout.h"

#include <QHash>
#include <cmath>

namespace rankings {

namespace {

// The shark-tank copy repeats a run already counted (see the header).
const QString kNotSharkCopy =
    QStringLiteral("and (RESULTADOS.SHARKTANK is null or RESULTADOS.SHARKTANK<>'S') ");

// Builds the parameter map that c.execute binds by name; a name given twice keeps its last value,
// since insert replaces.
QVariantMap params(std::initializer_list<std::pair<const char*, QVariant>> list) {
    QVariantMap m;
    for (const auto& [name, value] : list) m.insert(QLatin1String(name), value);
    return m;
}

// A view of one row of a result set that reads columns by name. It holds a reference to the result
// set, so it must not outlive the ResultSet it was built from.
class Row {
public:
    Row(const db::ResultSet& rows, int index) : m_rows(rows), m_index(index) {}
    QVariant value(const char* name) const {
        // A column the query did not return gives an invalid QVariant, so text gives an empty
        // string and real and integer give 0 instead of failing.
        const int column = m_rows.columnIndex(QLatin1String(name));
        return column < 0 ? QVariant() : m_rows.row(m_index).at(column);
    }
    QString text(const char* name) const { return value(name).toString(); }
    double real(const char* name) const { return value(name).toDouble(); }
    int integer(const char* name) const { return value(name).toInt(); }

private:
    const db::ResultSet& m_rows;
    int m_index;
};

// Works on any row carrying the VEICULO columns, whether read from the vehicle table itself or
// joined onto results as in onTarget.
Vehicle vehicleOf(const Row& r, int code) {
    Vehicle v;
    v.code = code;
    v.plate = r.text("PLACA");
    v.vehicle = r.text("VEICULO");
    v.pilot = r.text("PILOTO");
    v.team = r.text("EQUIPE");
    v.city = r.text("CIDADE");
    return v;
}

/// The vehicle rows of `codes`, read once for the whole list. A code whose
/// row is gone prints with empty names rather than dropping its place.
QHash<int, Vehicle> vehicles(db::Connection& c, const QList<int>& codes) {
    QHash<int, Vehicle> found;
    // Returning early avoids sending an empty "in ()" list, which the server would reject.
    if (codes.isEmpty()) return found;
    QStringList list;
    // The codes are integers turned to text, so they can be spliced into the in-list without
    // binding.
    for (int code : codes) list << QString::number(code);
    const db::ResultSet rows = c.execute(
        QStringLiteral("select CODIGO, PLACA, VEICULO, PILOTO, EQUIPE, CIDADE from VEICULO where codigo in (%1)")
            .arg(list.join(u',')));
    for (int i = 0; i < rows.rowCount(); ++i) {
        const Row r(rows, i);
        found.insert(r.integer("CODIGO"), vehicleOf(r, r.integer("CODIGO")));
    }
    return found;
}

// A code missing from `known` gives a default Vehicle, and the code is then set on it, so the row
// still identifies its vehicle.
Vehicle vehicleOr(const QHash<int, Vehicle>& known, int code) {
    Vehicle v = known.value(code);
    v.code = code;
    return v;
}

}  // namespace

// Takes each vehicle's lowest TFINAL over its runs outside heat 'T' with a positive total, whose
// status is not 'Queimou' and which are not shark-tank copies. Positions follow the ascending
// order, so mins of 6.2 and 5.9 put 5.9 first. Equal times take consecutive positions in whatever
// order the server returns them.
QList<BestTimeRow> bestTimes(db::Connection& c, int eventCode) {
    const db::ResultSet rows = c.execute(
        QStringLiteral("SELECT RESULTADOS.COD_VEICULO, min(tfinal) as min "
                       "FROM RESULTADOS "
                       "where COD_EVENTO=:cod_evento "
                       "AND ( RESULTADOS.BATERIA<> 'T') "
                       "and tfinal>0 "
                       "and status<>'Queimou' ") +
            kNotSharkCopy +
            QStringLiteral("GROUP BY RESULTADOS.COD_VEICULO "
                           "ORDER BY  min(tfinal) "),
        params({{"cod_evento", eventCode}}));
    QList<int> codes;
    // The first pass only gathers the codes, so the vehicle table is read once for the whole list.
    for (int i = 0; i < rows.rowCount(); ++i) codes << Row(rows, i).integer("COD_VEICULO");
    const QHash<int, Vehicle> known = vehicles(c, codes);
    QList<BestTimeRow> list;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const Row r(rows, i);
        list << BestTimeRow{i + 1, vehicleOr(known, r.integer("COD_VEICULO")), r.real("min")};
    }
    return list;
}

// Ranks each vehicle by its highest VEL_FINAL among 'Valido' runs with a positive total, with the
// highest speed first.
QList<SpeedRow> speedRanking(db::Connection& c, int eventCode) {
    const db::ResultSet rows = c.execute(
        QStringLiteral("SELECT RESULTADOS.COD_VEICULO, max(VEL_FINAL) as MAX "
                       "FROM RESULTADOS "
                       "where COD_EVENTO=:cod_evento "
                       "AND ( RESULTADOS.BATERIA<> 'T') "
                       "and tfinal>0 "
                       "and status='Valido' ") +
            kNotSharkCopy +
            QStringLiteral("GROUP BY RESULTADOS.COD_VEICULO "
                           "ORDER BY max(VEL_FINAL) desc"),
        params({{"cod_evento", eventCode}}));
    QList<int> codes;
    for (int i = 0; i < rows.rowCount(); ++i) codes << Row(rows, i).integer("COD_VEICULO");
    const QHash<int, Vehicle> known = vehicles(c, codes);

    // Every listed run of the event in one pass, spread over the vehicles.
    QHash<int, QList<SpeedRun>> runsOf;
    // This run query is looser than the ranking: any status, but only totals above 2. A vehicle's
    // listed runs may therefore include runs that did not count for its speed, and leave out
    // counted ones with totals between 0 and 2.
    const db::ResultSet runs = c.execute(
        QStringLiteral("SELECT COD_VEICULO, BATERIA, LADO_PISTA, REACAO, TPES, VEL_FINAL, TPISTA, TFINAL, "
                       "STATUS, HORA, TPENALIZACAO, T100, T50 "
                       "FROM RESULTADOS "
                       "where COD_EVENTO=:cod_evento "
                       "AND ( RESULTADOS.BATERIA<> 'T') "
                       "and tfinal>2 ") +
            kNotSharkCopy + QStringLiteral("ORDER BY COD_VEICULO, STATUS desc, VEL_FINAL desc, CODIGO"),
        params({{"cod_evento", eventCode}}));
    for (int i = 0; i < runs.rowCount(); ++i) {
        const Row r(runs, i);
        SpeedRun run;
        run.heat = r.text("BATERIA");
        run.lane = r.text("LADO_PISTA");
        run.reaction = r.real("REACAO");
        run.sixtyFoot = r.real("TPES");
        run.speed = r.real("VEL_FINAL");
        run.track = r.real("TPISTA");
        run.total = r.real("TFINAL");
        run.status = r.text("STATUS");
        run.time = r.value("HORA").toTime();
        run.penalty = r.real("TPENALIZACAO");
        run.split100 = r.real("T100");
        run.split50 = r.real("T50");
        // Because the query sorts by COD_VEICULO first, each vehicle's list keeps the status-desc,
        // speed-desc, run-code order.
        runsOf[r.integer("COD_VEICULO")] << run;
    }

    QList<SpeedRow> list;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const Row r(rows, i);
        const int code = r.integer("COD_VEICULO");
        // A ranked vehicle with no listed run gets an empty run list from value().
        list << SpeedRow{i + 1, vehicleOr(known, code), r.real("MAX"), runsOf.value(code)};
    }
    return list;
}

int organizerOpenEvent(db::Connection& c) {
    const db::ResultSet r =
        c.execute(QStringLiteral("select COD_EVENTO_ABERTO from organizador order by CODIGO limit 1"));
    // Reads the organizer row with the lowest CODIGO; with no organizer row the result is 0.
    return r.rowCount() ? r.row(0).at(0).toInt() : 0;
}

/// The outer run list is held to the same runs the lowest difference was
/// taken over: without that, a run of another event (or a practice or foul
/// run) that happens to share the value would be listed too.
QList<OnTargetRow> onTarget(db::Connection& c, int eventCode) {
    // The subquery keeps each vehicle's smallest non-negative NA_MOSCA, and the join back picks
    // its runs with that value. The inner join with veiculo drops runs whose vehicle row is gone.
    // Rows are ordered by NA_MOSCA and then by run code.
    const db::ResultSet rows = c.execute(
        QStringLiteral("SELECT "
                       "  resultados.CODIGO, "
                       "  resultados.COD_VEICULO, "
                       "  resultados.TFINAL, "
                       "  resultados.TMP_ALVO, "
                       "  resultados.NA_MOSCA, "
                       "  veiculo.VEICULO, "
                       "  veiculo.PILOTO, "
                       "  veiculo.EQUIPE, "
                       "  veiculo.PLACA, "
                       "  veiculo.CIDADE "
                       "FROM resultados "
                       "  INNER JOIN (SELECT "
                       "      resultados.COD_VEICULO, "
                       "      MIN(resultados.NA_MOSCA) AS min "
                       "    FROM resultados "
                       "    WHERE resultados.COD_EVENTO =:COD_EVENTO  "
                       "    AND resultados.BATERIA <> 'T' "
                       "    AND resultados.NA_MOSCA >= 0 "
                       "    AND resultados.STATUS = 'Valido' "
                       "    AND (resultados.SHARKTANK is null or resultados.SHARKTANK<>'S') "
                       "    GROUP BY resultados.COD_VEICULO "
                       "    ORDER BY min DESC) SubQuery "
                       "    ON resultados.COD_VEICULO = SubQuery.COD_VEICULO "
                       "    AND resultados.NA_MOSCA = SubQuery.min "
                       "  INNER JOIN veiculo "
                       "    ON resultados.COD_VEICULO = veiculo.CODIGO "
                       "WHERE resultados.COD_EVENTO =:COD_EVENTO "
                       "  AND resultados.BATERIA <> 'T' "
                       "  AND resultados.STATUS = 'Valido' "
                       "  AND (resultados.SHARKTANK is null or resultados.SHARKTANK<>'S') "
                       "ORDER BY resultados.NA_MOSCA, resultados.CODIGO"),
        params({{"COD_EVENTO", eventCode}}));
    QList<OnTargetRow> list;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const Row r(rows, i);
        OnTargetRow row;
        // Position is the row index plus one. A vehicle with two runs on its smallest value is
        // listed twice and takes two positions.
        row.position = i + 1;
        row.runCode = r.integer("CODIGO");
        row.vehicle = vehicleOf(r, r.integer("COD_VEICULO"));
        row.total = r.real("TFINAL");
        row.target = r.real("TMP_ALVO");
        row.miss = r.real("NA_MOSCA");
        list << row;
    }
    return list;
}

namespace {

/// A lock of the server's, named after this database: held while one
/// station rebuilds and reads the scratch table, so a second station waits
/// instead of deleting half of it or adding its rows to the first one's.
class ScratchLock {
public:
    // GET_LOCK waits up to 30 seconds and returns 1 only when the lock is taken. A timeout (0), an
    // error (NULL) or no row throws. Because the constructor threw, the destructor does not run
    // and nothing is released.
    explicit ScratchLock(db::Connection& c) : m_c(c) {
        const db::ResultSet r = m_c.execute(
            QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.rank_largadas'), 30)"));
        if (r.rowCount() == 0 || r.row(0).at(0).toInt() != 1)
            throw db::DbError(QStringLiteral("Tabela de largadas em uso por outra estação"));
    }
    // The error is swallowed because a destructor that throws while an exception is unwinding
    // would end the program.
    ~ScratchLock() {
        try {
            m_c.execute(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.rank_largadas'))"));
        } catch (const db::DbError&) {
            // A dropped session has released it already.
        }
    }
    // Copying is disabled so the lock is released exactly once.
    ScratchLock(const ScratchLock&) = delete;
    ScratchLock& operator=(const ScratchLock&) = delete;

private:
    db::Connection& m_c;
};

}  // namespace

// Counts runs of the event with a positive total, including heat 'T' and any status, but not
// shark-tank copies. Each vehicle of the championship gets a row, and one with no run gets 0 from
// counts.value.
QList<StartsRow> rebuildStarts(db::Connection& c, int championshipCode, int eventCode) {
    const db::ResultSet fleet = c.execute(
        QStringLiteral("select CODIGO, PILOTO from veiculo where cod_campeonato=:cod_camp order by placa"),
        params({{"cod_camp", championshipCode}}));
    QHash<int, int> counts;
    const db::ResultSet runs = c.execute(
        QStringLiteral("SELECT RESULTADOS.COD_VEICULO, count(*) as count "
                       "FROM RESULTADOS "
                       "where COD_EVENTO=:COD_EVENTO "
                       "and tfinal>0 ") +
            kNotSharkCopy + QStringLiteral("GROUP BY RESULTADOS.COD_VEICULO"),
        params({{"COD_EVENTO", eventCode}}));
    for (int i = 0; i < runs.rowCount(); ++i)
        counts.insert(runs.row(i).at(0).toInt(), runs.row(i).at(1).toInt());

    // The lock is declared before the transaction, so on an exception the transaction ends first
    // and the lock is released only afterwards.
    ScratchLock lock(c);
    db::Transaction transaction(c);
    // Empties the whole scratch table, not only this event's rows, which is why the lock must be
    // held.
    c.execute(QStringLiteral("DELETE FROM RANK_LARGADAS"));
    // One statement for the whole fleet: a row per vehicle, in plate order.
    QStringList values;
    for (int i = 0; i < fleet.rowCount(); ++i) {
        const Row r(fleet, i);
        const int code = r.integer("CODIGO");
        // Each row tuple is bound on its own and then joined into one multi-row insert.
        values << c.bind(QStringLiteral("(:v, :p, :e, :q)"),
                         params({{"v", code}, {"p", r.text("PILOTO")}, {"e", eventCode}, {"q", counts.value(code)}}));
    }
    // Skipped for a championship without vehicles, since an INSERT with no VALUES tuples is
    // invalid.
    if (!values.isEmpty())
        c.execute(QStringLiteral("INSERT INTO RANK_LARGADAS (COD_VEICULO, PILOTO, COD_EVENTO, QUANT) VALUES ") +
                  values.join(u','));
    // Ties keep the plate order they were written in.
    const db::ResultSet table = c.execute(
        QStringLiteral("select * from RANK_LARGADAS ORDER BY quant desc, CODIGO"));
    transaction.commit();

    QList<StartsRow> list;
    for (int i = 0; i < table.rowCount(); ++i) {
        const Row r(table, i);
        list << StartsRow{i + 1, r.integer("COD_VEICULO"), r.text("PILOTO"), r.integer("QUANT")};
    }
    return list;
}

// Categories whose MATA_MATA, SHARKTANK or LISTA is 'S' are skipped. So is any category where one
// of these columns is null, because a comparison with null is not true.
QList<RecordRow> recordCategories(db::Connection& c, int championshipCode) {
    const db::ResultSet rows = c.execute(QStringLiteral("select * from categoria "
                                                        "where COD_CAMPEONATO=:cod_campeonato "
                                                        "and MATA_MATA<>'S' "
                                                        "and SHARKTANK<>'S' "
                                                        "and LISTA<>'S' "
                                                        "order by SIGLA"),
                                         params({{"cod_campeonato", championshipCode}}));
    QList<RecordRow> list;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const Row r(rows, i);
        list << RecordRow{r.integer("CODIGO"),  r.text("SIGLA"),       r.text("CATEGORIA"),
                          r.text("RECORD_PILOTO"), r.real("RECORD_TEMPO"), r.value("DATA_RECORD").toDate()};
    }
    return list;
}

// Picks the lowest TPISTA above 1 among 'Valido' runs of a category, across every event and heat.
// LIMIT 1 leaves a tie to the server's choice.
QString bestRunStatement() {
    return QStringLiteral(
        "select resultados.CODIGO, veiculo.PLACA, veiculo.VEICULO, veiculo.PILOTO, veiculo.EQUIPE, "
        "resultados.LADO_PISTA, resultados.STATUS, resultados.BATERIA, resultados.DATA, "
        "resultados.HORA, resultados.REACAO, resultados.TPISTA, resultados.TFINAL, resultados.TPES "
        "from resultados inner join veiculo on (veiculo.CODIGO = resultados.COD_VEICULO) "
        "where resultados.COD_CATEGORIA=:cod_categoria "
        "and resultados.TPISTA > 1 "
        "and resultados.STATUS = 'Valido' "
        "ORDER BY resultados.TPISTA asc "
        "LIMIT 1");
}

std::optional<BestRun> bestRun(db::Connection& c, int categoryCode) {
    const db::ResultSet rows = c.execute(bestRunStatement(), params({{"cod_categoria", categoryCode}}));
    // A category without a qualifying run gives no run instead of a zero time.
    if (rows.rowCount() == 0) return std::nullopt;
    const Row r(rows, 0);
    BestRun run;
    run.runCode = r.integer("CODIGO");
    run.plate = r.text("PLACA");
    run.vehicle = r.text("VEICULO");
    run.pilot = r.text("PILOTO");
    run.team = r.text("EQUIPE");
    run.lane = r.text("LADO_PISTA");
    run.status = r.text("STATUS");
    run.heat = r.text("BATERIA");
    run.date = r.value("DATA").toDate();
    run.time = r.value("HORA").toTime();
    run.reaction = r.real("REACAO");
    run.track = r.real("TPISTA");
    run.total = r.real("TFINAL");
    run.sixtyFoot = r.real("TPES");
    return run;
}

int knockoutChild(db::Connection& c, int categoryCode) {
    const db::ResultSet rows = c.execute(QStringLiteral("SELECT CODIGO from categoria where CATEG_PAI=:CATEG_PAI"),
                                         params({{"CATEG_PAI", categoryCode}}));
    // A child is returned only when exactly one category names this one as parent. None, or
    // several, give 0.
    return rows.rowCount() == 1 ? rows.row(0).at(0).toInt() : 0;
}

QString recordHolder(const BestRun& run) {
    // For plate "12" and pilot "P" this gives "#12 - P".
    return u'#' + run.plate + QStringLiteral(" - ") + run.pilot;
}

// Each category's own best run replaces the stored record when it is lower, or when the stored
// time is below 1. Then the best run of its knockout child replaces the record if it is lower
// still. For a stored 7.0, an own 6.8 and a knockout 6.7, both are written in turn and the change
// reads 7.0 to 6.7 from the knockout. Each update is its own statement.
QList<RecordChange> updateRecords(db::Connection& c, int championshipCode) {
    const auto store = [&c](int category, const BestRun& run) {
        c.execute(QStringLiteral("UPDATE categoria SET RECORD_TEMPO=:t, RECORD_PILOTO=:p, DATA_RECORD=:d "
                                 "WHERE CODIGO=:c"),
                  params({{"t", run.track}, {"p", recordHolder(run)}, {"d", run.date}, {"c", category}}));
    };
    QList<RecordChange> changes;
    for (const RecordRow& category : recordCategories(c, championshipCode)) {
        double record = category.time;
        const double before = record;
        bool fromKnockout = false;
        // No qualifying run: the stored record stays as it is.
        if (const auto own = bestRun(c, category.categoryCode); own && (own->track < record || record < 1)) {
            store(category.categoryCode, *own);
            record = own->track;
        }
        if (const int child = knockoutChild(c, category.categoryCode); child > 0) {
            if (const auto knockout = bestRun(c, child); knockout && knockout->track < record) {
                store(category.categoryCode, *knockout);
                record = knockout->track;
                fromKnockout = true;
            }
        }
        // The exact comparison holds because `record` only ever takes stored values. A run equal
        // to the record never replaces it, so it is not reported.
        if (record != before)
            changes << RecordChange{category.categoryCode, category.sigla, before, record, fromKnockout};
    }
    return changes;
}

// Below a minute the seconds print alone with the "00.000" pattern. Above it, the whole minutes
// come first: 75.5 gives minutes 1, then "1:" followed by 15.5 in the same pattern. trunc rounds
// toward zero, so negative values print as plain seconds.
QString minutesText(double seconds, QChar decimalSeparator) {
    const double minutes = std::trunc(seconds / 60);
    if (minutes < 1) return platform::report::formatNumber(seconds, QStringLiteral("00.000"), decimalSeparator);
    return QString::number(qint64(minutes)) + u':' +
           platform::report::formatNumber(seconds - 60 * minutes, QStringLiteral("00.000"), decimalSeparator);
}

}  // namespace rankings

/*
 * Ranks an event's vehicles by one measure through generated SQL, and formats the numbers the
 * reports print. rankingSql builds one statement from a measure's MeasureRule, or from final speed
 * on a flying start. The statement aggregates each vehicle's valid non-practice runs and joins its
 * registration. rank, rankEveryCategory and classify run it for one category or for every category
 * at once; classify also loads the category's runs in one query and attaches them to the ranked
 * vehicles, with gaps. The free functions at the end round to thousandths of a second and render
 * times, speeds and gaps with a point as separator.
 */
#include "race/Classification.h"

#include "db/Connection.h"
#include "db/ResultSet.h"
#include "platform/report/ReportLayout.h"

#include <QHash>
#include <cmath>

namespace reports {
namespace {

/// What one measure ranks: the aggregate over the runs, the floors it adds
/// to the validity rule, and whether it looks at one category or the event.
struct MeasureRule {
    // SQL expression aggregating a vehicle's runs; the statement names its result min whatever it
    // computes.
    const char* aggregate;
    // Extra WHERE conditions, each ending in a space because they are spliced into the statement
    // text.
    const char* extra;
    // False ranks the whole event: rankingSql then adds no category filter.
    bool perCategory;
    int limit;  // 0: every vehicle
};

// The split measures filter out values of 2 s or less, so those never rank. Reaction is event-wide
// and limited to the first ten vehicles.
MeasureRule ruleOf(Measure m) {
    switch (m) {
        case Measure::Total:
            return {"min(round(TFINAL, 3))", "", true, 0};
        case Measure::Track:
            return {"min(round(TPISTA, 3))", "", true, 0};
        // The reaction plus the time at the second partial point: the
        // "total" as the spectators see it at that point.
        case Measure::TotalSplit2:
            return {"min(round(REACAO + T100, 3))", "AND T100 > 2 ", true, 0};
        case Measure::TrackSplit2:
            return {"min(round(T100, 3))", "AND TFINAL > 2 AND T100 > 2 ", true, 0};
        case Measure::Reaction:
            return {"min(round(REACAO, 3))", "", false, 10};
        case Measure::TrackSplit1:
            return {"min(round(T50, 3))", "AND T50 > 2 ", true, 0};
        case Measure::OnTarget:
            return {"min(round(NA_MOSCA, 3))", "AND NA_MOSCA > 0 ", true, 0};
    }
    // Reached only for a value outside the enumerators; such a value ranks by total time.
    return ruleOf(Measure::Total);
}

// An invalid or SQL null value becomes nullopt, so a missing time is told apart from 0.
std::optional<double> optionalReal(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

std::optional<int> optionalInt(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

/// Column access by name on a result set, looked up once per statement.
class Columns {
public:
    explicit Columns(const db::ResultSet& rows) : m_rows(rows) {}
    // Each name is looked up once per result set and remembered, a negative index included.
    const QVariant& at(int row, const char* name) {
        const QString key = QLatin1String(name);
        auto it = m_index.constFind(key);
        if (it == m_index.cend())
            it = m_index.insert(key, m_rows.columnIndex(key));
        static const QVariant none;
        // An unknown column yields an invalid QVariant, which the to...() calls read as 0, empty
        // or invalid.
        return *it < 0 ? none : m_rows.row(row).at(*it);
    }

private:
    const db::ResultSet& m_rows;
    QHash<QString, int> m_index;
};

/// The ranking statement with the vehicle's registration beside each value.
/// Vehicles whose runs carry no value for the measure are left out rather
/// than ranked as 0.
/// With `everyCategory` the statement ranks each category of the event at
/// once, one list after another, instead of the one category bound.
QString rankingSql(Measure measure, bool flyingStart, bool everyCategory = false) {
    QString inner;
    bool perCategory = true;
    int limit = 0;
    QString order = QStringLiteral("k.min, k.COD_VEICULO");
    const QString category = everyCategory ? QString() : QStringLiteral("AND COD_CATEGORIA = :cod_categoria ");
    const QString group = everyCategory ? QStringLiteral("GROUP BY COD_CATEGORIA, COD_VEICULO")
                                        : QStringLiteral("GROUP BY COD_VEICULO");
    const QString byCategory = everyCategory ? QStringLiteral("COD_CATEGORIA, ") : QString();
    // A flying start ignores measure: it ranks the best final speed among valid runs with a track
    // time, in descending order, and does not require TFINAL > 0.
    if (flyingStart) {
        // A flying start has no reaction: the car that crossed the trap the
        // fastest wins, and a run without a total still counts.
        inner = QStringLiteral(
                    "SELECT %1COD_VEICULO, max(round(VEL_FINAL, 3)) AS min FROM resultados "
                    "WHERE COD_EVENTO = :cod_evento %2"
                    "AND BATERIA <> 'T' AND STATUS = 'Valido' AND TPISTA > 0 %3")
                    .arg(byCategory, category, group);
        order = QStringLiteral("k.min DESC, k.COD_VEICULO");
    } else {
        // Otherwise a run needs TFINAL > 0 and status Valido, and the category filter is added
        // only for per-category measures.
        const MeasureRule rule = ruleOf(measure);
        perCategory = rule.perCategory;
        limit = rule.limit;
        inner = QStringLiteral("SELECT %1COD_VEICULO, %2 AS min FROM resultados "
                               "WHERE COD_EVENTO = :cod_evento %3"
                               "AND BATERIA <> 'T' AND TFINAL > 0 AND STATUS = 'Valido' %4"
                               "%5")
                    .arg(byCategory, QLatin1String(rule.aggregate), perCategory ? category : QString(),
                         QLatin1String(rule.extra), group);
    }
    // Ranking every category puts the category first in the order, so each category's list comes
    // out contiguous. It also drops the limit, which would otherwise cut across categories.
    if (everyCategory) {
        order = QStringLiteral("k.COD_CATEGORIA, ") + order;
        limit = 0;
    }
    // The LEFT JOIN keeps a vehicle with no registration row, its fields null. WHERE k.min IS NOT
    // NULL drops vehicles whose runs all lack the value, and equal values are ordered by vehicle
    // code.
    QString sql = QStringLiteral(
                      "SELECT %1k.COD_VEICULO, k.min, v.PLACA, v.VEICULO, v.PILOTO, v.CIDADE, v.EQUIPE "
                      "FROM (%2) k LEFT JOIN veiculo v ON v.CODIGO = k.COD_VEICULO "
                      "WHERE k.min IS NOT NULL ORDER BY %3")
                      .arg(everyCategory ? QStringLiteral("k.COD_CATEGORIA, ") : QString(), inner, order);
    // Only Reaction sets a limit, giving the event's ten best reactions.
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    return sql;
}

}  // namespace

// trackLength prints as a whole number of metres; the split captions use the names passed in.
QString measureCaption(Measure m, int trackLength, const QString& split2, const QString& split1) {
    const QString length = QString::number(trackLength);
    switch (m) {
        case Measure::Total:
            return QStringLiteral("TEMPO TOTAL (R+P): ") + length + QStringLiteral(" m");
        case Measure::Track:
            return QStringLiteral("TEMPO DE PISTA: ") + length + QStringLiteral(" m");
        case Measure::TotalSplit2:
            return QStringLiteral("TEMPO TOTAL (R+P): ") + split2;
        case Measure::TrackSplit2:
            return QStringLiteral("TEMPO DE PISTA: ") + split2;
        case Measure::Reaction:
            return QStringLiteral("REAÇÃO");
        case Measure::TrackSplit1:
            return QStringLiteral("TEMPO DE PISTA: ") + split1;
        case Measure::OnTarget:
            return QStringLiteral("ONTARGET");
    }
    return {};
}

// Any index outside 0 to kMeasureCount - 1 falls back to Total.
Measure measureAt(int index) {
    return index >= 0 && index < kMeasureCount ? Measure(index) : Measure::Total;
}

Classifier::Classifier(db::Connection& connection, int eventCode)
    : m_connection(connection), m_event(eventCode) {}

// Both parameters are bound. For Reaction the statement has no category filter, so the list spans
// the event; the result keeps the statement's order.
QList<RankedValue> Classifier::rank(Measure measure, int categoryCode, bool flyingStart) const {
    const db::ResultSet rows =
        m_connection.execute(rankingSql(measure, flyingStart),
                             {{QStringLiteral("cod_evento"), m_event},
                              {QStringLiteral("cod_categoria"), categoryCode}});
    QList<RankedValue> out;
    out.reserve(rows.rowCount());
    const int code = rows.columnIndex(QStringLiteral("COD_VEICULO"));
    const int value = rows.columnIndex(QStringLiteral("min"));
    for (int i = 0; i < rows.rowCount(); ++i)
        out.append({rows.row(i).at(code).toInt(), rows.row(i).at(value).toDouble()});
    return out;
}

// One statement serves the whole event. Rows arrive sorted by category and then by value, so
// appending keeps each category's list in ranking order.
QHash<int, QList<RankedValue>> Classifier::rankEveryCategory(Measure measure, bool flyingStart) const {
    const db::ResultSet rows =
        m_connection.execute(rankingSql(measure, flyingStart, true), {{QStringLiteral("cod_evento"), m_event}});
    QHash<int, QList<RankedValue>> out;
    const int category = rows.columnIndex(QStringLiteral("COD_CATEGORIA"));
    const int code = rows.columnIndex(QStringLiteral("COD_VEICULO"));
    const int value = rows.columnIndex(QStringLiteral("min"));
    for (int i = 0; i < rows.rowCount(); ++i)
        out[rows.row(i).at(category).toInt()].append({rows.row(i).at(code).toInt(), rows.row(i).at(value).toDouble()});
    return out;
}

CategoryClassification Classifier::classify(const CategoryRef& category, Measure measure,
                                            bool flyingStart, bool withRuns) const {
    CategoryClassification page;
    page.category = category;
    page.measure = measure;
    page.bySpeed = flyingStart;

    const db::ResultSet ranked =
        m_connection.execute(rankingSql(measure, flyingStart),
                             {{QStringLiteral("cod_evento"), m_event},
                              {QStringLiteral("cod_categoria"), category.code}});
    // With no ranked vehicle, the page returns with category, measure and bySpeed set but no
    // vehicles, and the run query is skipped.
    if (ranked.rowCount() == 0)
        return page;

    // Every non-practice run of the category at once, in the order a
    // vehicle's lines print; the blocks pick theirs by vehicle.
    const db::ResultSet runs = m_connection.execute(
        QStringLiteral("SELECT CODIGO, COD_VEICULO, BATERIA, LADO_PISTA, HORA, STATUS, REACAO, TPES, "
                       "TMP_ALVO, T100, VEL_FINAL, TPISTA, TFINAL, NA_MOSCA, VEL_INICIAL, DIAL, PACOTE "
                       "FROM resultados WHERE COD_EVENTO = :cod_evento "
                       "AND COD_CATEGORIA = :cod_categoria AND BATERIA <> 'T' "
                       "ORDER BY COD_VEICULO, STATUS DESC, CODIGO"),
        {{QStringLiteral("cod_evento"), m_event}, {QStringLiteral("cod_categoria"), category.code}});
    // Runs of every status are read, ordered by vehicle, then STATUS descending, then code; runsOf
    // keeps that order for each vehicle.
    QHash<int, QList<RunLine>> runsOf;
    Columns r(runs);
    for (int i = 0; i < runs.rowCount(); ++i) {
        RunLine line;
        line.code = r.at(i, "CODIGO").toInt();
        line.heat = r.at(i, "BATERIA").toString();
        line.side = r.at(i, "LADO_PISTA").toString();
        line.time = r.at(i, "HORA").toTime();
        line.status = r.at(i, "STATUS").toString();
        line.reaction = optionalReal(r.at(i, "REACAO"));
        line.sixtyFoot = optionalReal(r.at(i, "TPES"));
        line.target = optionalReal(r.at(i, "TMP_ALVO"));
        line.split2 = optionalReal(r.at(i, "T100"));
        line.finalSpeed = optionalReal(r.at(i, "VEL_FINAL"));
        line.track = optionalReal(r.at(i, "TPISTA"));
        line.total = optionalReal(r.at(i, "TFINAL"));
        line.onTarget = optionalReal(r.at(i, "NA_MOSCA"));
        line.initialSpeed = optionalInt(r.at(i, "VEL_INICIAL"));
        line.dialIn = optionalReal(r.at(i, "DIAL"));
        line.package = optionalReal(r.at(i, "PACOTE"));
        runsOf[r.at(i, "COD_VEICULO").toInt()].append(line);
    }

    Columns k(ranked);
    // Gaps are differences from the first and from the previous ranked value. Times 6.512, 6.530
    // and 6.601 give leader gaps 0, 0.018 and 0.089, and previous gaps 0, 0.018 and 0.071. On a
    // flying start the values descend, so the gaps are zero or negative.
    double leader = 0, previous = 0;
    for (int i = 0; i < ranked.rowCount(); ++i) {
        ClassifiedVehicle v;
        // Positions follow row order, so equal values still take consecutive positions.
        v.position = i + 1;
        v.vehicleCode = k.at(i, "COD_VEICULO").toInt();
        v.value = k.at(i, "min").toDouble();
        v.plate = k.at(i, "PLACA").toString();
        v.vehicle = k.at(i, "VEICULO").toString();
        v.pilot = k.at(i, "PILOTO").toString();
        v.city = k.at(i, "CIDADE").toString();
        v.team = k.at(i, "EQUIPE").toString();
        if (i == 0)
            leader = previous = v.value;
        v.gapLeader = v.value - leader;
        v.gapPrevious = v.value - previous;
        previous = v.value;

        const QList<RunLine> all = runsOf.value(v.vehicleCode);
        // The comparison is in whole thousandths: the first run whose total rounds to the ranked
        // value supplies the reaction and track time. Only totals are compared, so both stay empty
        // unless a run's total equals the ranked value.
        const qint64 target = thousandths(v.value);
        for (const RunLine& line : all) {
            if (line.total && thousandths(*line.total) == target) {
                v.bestReaction = line.reaction;
                v.bestTrack = line.track;
                break;
            }
        }
        // Totals up to 2 s count for the ranking but are no real passes to list.
        if (withRuns)
            for (const RunLine& line : all)
                if (line.total && *line.total > 2)
                    v.runs.append(line);
        // The listed lines include runs of any status, because the run query does not filter on
        // status.
        page.vehicles.append(std::move(v));
    }
    return page;
}

// Unlike StandingsReader::categoriesOf, this lists every category of the championship, ordered by
// SIGLA and then code.
QList<CategoryRef> Classifier::categoriesOf(db::Connection& connection, int championshipCode) {
    const db::ResultSet rows = connection.execute(
        QStringLiteral("SELECT CODIGO, SIGLA, CATEGORIA FROM categoria "
                       "WHERE COD_CAMPEONATO = :cod_campeonato ORDER BY SIGLA, CODIGO"),
        {{QStringLiteral("cod_campeonato"), championshipCode}});
    QList<CategoryRef> out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out.append({rows.row(i).at(0).toInt(), rows.row(i).at(1).toString(), rows.row(i).at(2).toString()});
    return out;
}

// llround rounds to the nearest thousandth, halves away from zero: 6.5126 s gives 6513.
qint64 thousandths(double seconds) { return std::llround(seconds * 1000.0); }

QString minuteText(double seconds) {
    const qint64 ms = thousandths(seconds);
    // Negative values get no minutes and print as plain seconds.
    const qint64 minutes = ms >= 0 ? ms / 60000 : 0;
    const QChar point = QLatin1Char('.');
    if (minutes < 1)
        return platform::report::formatNumber(double(ms) / 1000.0, QStringLiteral("00.000"), point);
    // Example: 75.4321 s gives 75432 ms, which is 1 minute with 15432 ms left, printed as 1:
    // followed by 15.432 in the 00.000 format.
    return QString::number(minutes) + QLatin1Char(':') +
           platform::report::formatNumber(double(ms - minutes * 60000) / 1000.0,
                                          QStringLiteral("00.000"), point);
}

// Speeds print with one decimal and times through minuteText, both with a point whatever the
// report's separator.
QString rankedValueText(double value, bool bySpeed) {
    return bySpeed ? platform::report::formatNumber(value, QStringLiteral("000.0"), QLatin1Char('.'))
                   : minuteText(value);
}

// The gap is rounded to thousandths before formatting, so it agrees with the rounded values it was
// taken from.
QString gapText(double gap) {
    return platform::report::formatNumber(double(thousandths(gap)) / 1000.0, QStringLiteral("00.000"),
                                          QLatin1Char('.'));
}

}  // namespace reports

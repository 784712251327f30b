/*
 * Turns query results from the race database into lists of column-name maps, in print order, for
 * the list reports. Local helpers convert a whole result set (rowMap, allRows) or the current
 * record of a data-module query (currentRow). readHeader merges the organizer, championship and
 * event records under "h_" keys and adds the logo and credit line from the station folder. Most
 * row functions run one parameterized statement on the connection. jeepRows also runs a query per
 * vehicle and calls vehicleRow, and pilotRuns adds derived columns. disqualificationRows instead
 * reopens the data module's shared query, leaving it open on the new rows.
 */
#include "reports/ResultReportRows.h"

#include "app/uDM.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "platform/report/TicketSettings.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

namespace reports {
namespace {

// Keys are the result set's column names exactly as returned. If two columns share a name, the
// later column's value wins, because insert replaces.
QVariantMap rowMap(const db::ResultSet& rs, int row) {
    QVariantMap m;
    const QStringList& columns = rs.columns();
    for (int i = 0; i < columns.size(); ++i) m.insert(columns.at(i), rs.row(row).at(i));
    return m;
}

Rows allRows(const db::ResultSet& rs) {
    Rows rows;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) rows << rowMap(rs, r);
    return rows;
}

// A null, closed or empty query gives an empty map, so a missing organizer, championship or event
// adds no "h_" keys at all. Otherwise the map holds whatever record the query is positioned on.
QVariantMap currentRow(const db::Query* q) {
    QVariantMap m;
    if (!q || !q->isOpen() || q->isEmpty()) return m;
    for (const QString& name : q->fieldNames()) m.insert(name, q->value(name));
    return m;
}

/// Copies `from` into `into` with every key prefixed "h_".
void addPrefixed(QVariantMap& into, const QVariantMap& from) {
    // The key is also upper-cased, so "sigla" and "SIGLA" both become "h_SIGLA", and a later map's
    // value overwrites an earlier one's.
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        into.insert(QStringLiteral("h_") + it.key().toUpper(), it.value());
}

}  // namespace

ReportHeader readHeader(DM& dm, const QString& home) {
    ReportHeader h;
    // Only the columns a header prints: pictures and blobs stay in the database.
    QVariantMap organizer = currentRow(dm.qryOrganizador);
    QVariantMap championship = currentRow(dm.qryCampeonato);
    QVariantMap event = currentRow(dm.qryEvento);
    // Both image columns are stripped from all three maps before merging, so the header's values
    // stay plain text and numbers.
    for (QVariantMap* m : {&organizer, &championship, &event})
        for (const QString& blob : {QStringLiteral("IMG_QRCODE"), QStringLiteral("IMG_LOGO_EVENTO")})
            m->remove(blob);
    // Merge order decides collisions: championship overwrites organizer, and event overwrites
    // both.
    addPrefixed(h.values, organizer);
    addPrefixed(h.values, championship);
    // The event's columns come last: DATA, LOCAL and WEB are the event's.
    addPrefixed(h.values, event);
    // An empty string, not a missing key, when the configuration query is absent or closed, so
    // layouts can always read h_S_100M.
    h.values.insert(QStringLiteral("h_S_100M"), dm.qryConfiguracao && dm.qryConfiguracao->isOpen()
                                                    ? dm.qryConfiguracao->text(QStringLiteral("S_100M"))
                                                    : QString());
    const QString logoFile = home + QStringLiteral("logotipo.bmp");
    // Without the file, logo stays a null QImage.
    if (QFileInfo::exists(logoFile)) h.logo = QImage(logoFile);
    const auto settings = platform::report::TicketSettings::load(home);
    h.picture = settings.logo;
    h.credits = settings.creditLine;
    // With a credit line "X" and site "Y" the result is "X - Y". With no site, the credit line is
    // kept unchanged.
    if (!settings.site.isEmpty()) h.credits += QStringLiteral(" - ") + settings.site;
    return h;
}

Rows trainingRows(db::Connection& c, int eventCode) {
    return allRows(c.execute(
        QStringLiteral("SELECT * FROM RESULT_TREINOS where cod_evento=:cod_evento order by CODIGO"),
        {{QStringLiteral("cod_evento"), eventCode}}));
}

QStringList pilotOrderNames() {
    return {QStringLiteral("Nome"), QStringLiteral("Numero"), QStringLiteral("Aleatório"),
            QStringLiteral("Equipe")};
}

// The order clause is appended after the WHERE text, which ends in a space. Only entries with
// VALIDO = 'S' are listed.
Rows enteredPilots(db::Connection& c, int eventCode, int categoryCode, PilotOrder order) {
    QString orderLine;
    switch (order) {
        case PilotOrder::Name:
            orderLine = QStringLiteral("ORDER BY piloto");
            break;
        case PilotOrder::Number:
            // Start numbers are text ("07", "10"): their numeric value
            // first, the text itself to keep "7" and "07" apart.
            orderLine = QStringLiteral("ORDER BY CAST(veiculo.PLACA AS UNSIGNED), veiculo.PLACA");
            break;
        case PilotOrder::Random:
            orderLine = QStringLiteral("ORDER BY RAND()");
            break;
        case PilotOrder::Team:
            orderLine = QStringLiteral("ORDER BY EQUIPE");
            break;
        case PilotOrder::None:
            // None sorts by pilot name, the same as Name, so an untouched combo box prints the
            // list alphabetically.
            orderLine = QStringLiteral("ORDER BY PILOTO");
            break;
    }
    return allRows(c.execute(
        QStringLiteral("select veiculo.PLACA, veiculo.PILOTO, veiculo.EQUIPE, veiculo.VEICULO, "
                       "veiculo.CIDADE from inscricao join veiculo on (veiculo.CODIGO = inscricao.COD_VEICULO) "
                       "where inscricao.COD_CATEGORIA=:cod_categoria and inscricao.COD_EVENTO=:cod_evento "
                       "and inscricao.VALIDO = 'S' ") +
            orderLine,
        {{QStringLiteral("cod_categoria"), categoryCode}, {QStringLiteral("cod_evento"), eventCode}}));
}

Rows categoryRows(db::Connection& c, int championshipCode) {
    return allRows(c.execute(
        QStringLiteral("select * from categoria where COD_CAMPEONATO=:cod_campeonato order by sigla"),
        {{QStringLiteral("cod_campeonato"), championshipCode}}));
}

// Closes, rebinds cod_evento to the data module's current event and reopens the shared query, so
// the rows always follow the current event, whatever it was opened with before.
Rows disqualificationRows(DM& dm) {
    db::Query* q = dm.qryDesclassificados;
    q->close();
    q->setParam(QStringLiteral("cod_evento"), dm.eventCode());
    q->open();
    return allRows(q->rows());
}

QString minutesText(double seconds) {
    // Rounded to the printed thousandth first, so 59.9996 s becomes 1:00,000
    // and never 0:60,000.
    const qint64 ms = qint64(std::llround(seconds * 1000.0));
    // Traced with 65.123 s: ms is 65123, minutes 1, rest 5123, giving seconds "05" and thousandths
    // "123", so "1:05,123".
    const qint64 minutes = ms / 60000;
    const qint64 rest = ms - minutes * 60000;
    return QStringLiteral("%1:%2,%3")
        .arg(minutes)
        .arg(rest / 1000, 2, 10, QLatin1Char('0'))
        .arg(rest % 1000, 3, 10, QLatin1Char('0'));
}

Rows jeepRows(db::Connection& c, int eventCode, int categoryCode) {
    const QVariantMap key{{QStringLiteral("cod_evento"), eventCode},
                          {QStringLiteral("cod_categoria"), categoryCode}};
    // Each vehicle's best positive total. Ties on the total are broken by cod_veiculo, so
    // positions are stable between prints.
    const db::ResultSet best = c.execute(
        QStringLiteral("select cod_veiculo, min(total_sec) as total from result_jeep "
                       "where cod_evento=:cod_evento and cod_categoria=:cod_categoria and total_sec > 0 "
                       "group by cod_veiculo order by min(total_sec), cod_veiculo"),
        key);
    Rows rows;
    for (int r = 0; r < best.rowCount(); ++r) {
        const int vehicle = best.row(r).at(0).toInt();
        const double total = best.row(r).at(1).toDouble();
        // For a missing vehicle this is an empty map, so PLACA, PILOTO and VEICULO hold invalid
        // QVariants.
        QVariantMap v = vehicleRow(c, vehicle);
        // POSICAO is the rank in that order, e.g. the third vehicle gets "3°". Equal totals still
        // get different positions.
        QVariantMap head{{QStringLiteral("POSICAO"), QStringLiteral("%1°").arg(r + 1)},
                         {QStringLiteral("COD_VEICULO"), vehicle},
                         {QStringLiteral("PLACA"), v.value(QStringLiteral("PLACA"))},
                         {QStringLiteral("PILOTO"), v.value(QStringLiteral("PILOTO"))},
                         {QStringLiteral("VEICULO"), v.value(QStringLiteral("VEICULO"))},
                         {QStringLiteral("MELHOR_TOTAL"), minutesText(total)}};
        QVariantMap params = key;
        params.insert(QStringLiteral("cod_veiculo"), vehicle);
        // Counted runs leave out practice (bateria 'T') and the ErroFA/ErroFB statuses. They are
        // sorted by status descending, then by final time.
        const db::ResultSet runs = c.execute(
            QStringLiteral("select BATERIA, LADO_PISTA, TBONUS, TPENALIZACAO, TFINAL, STATUS from resultados "
                           "where cod_evento=:cod_evento and cod_categoria=:cod_categoria "
                           "and cod_veiculo=:cod_veiculo and bateria <> 'T' "
                           "and status not in ('ErroFA', 'ErroFB') order by status desc, tfinal"),
            params);
        if (runs.rowCount() == 0) rows << head;
        for (int k = 0; k < runs.rowCount(); ++k) {
            QVariantMap row = head;
            // The run's columns are merged over the vehicle's. Their names differ from the head
            // keys, so nothing in head is replaced.
            row.insert(rowMap(runs, k));
            // Column 4 is TFINAL only because of the select list above. Reordering that list
            // changes which time is formatted here.
            row.insert(QStringLiteral("TFINAL_MIN"), minutesText(runs.row(k).at(4).toDouble()));
            rows << row;
        }
    }
    return rows;
}

double runDifference(double later, double earlier) {
    // A sensor that gave no time stores 0; a difference with it means nothing.
    return earlier == 0 || later == 0 ? 0.0 : later - earlier;
}

// SHARKTANK null counts as 'N'. Runs with tpista of 1 or less are dropped. Rows from the same date
// and hour are ordered by codigo, newest first.
Rows pilotRuns(db::Connection& c, int eventCode, int vehicleCode) {
    Rows rows = allRows(c.execute(
        QStringLiteral("select resultados.*, categoria.sigla, categoria.categoria from resultados "
                       "left join categoria on (categoria.codigo = resultados.cod_categoria) "
                       "where resultados.cod_evento=:cod_evento and resultados.cod_veiculo=:cod_veiculo "
                       "and upper(coalesce(resultados.SHARKTANK, 'N')) = 'N' and resultados.bateria <> 'T' "
                       "and resultados.tpista > 1 "
                       "order by resultados.data desc, resultados.hora desc, resultados.codigo desc"),
        {{QStringLiteral("cod_evento"), eventCode}, {QStringLiteral("cod_veiculo"), vehicleCode}}));
    // A missing or null time converts to 0, so its differences come out 0 through runDifference.
    // For example, T100 5.2 with TPES 0 gives DIF_60_100 0.
    for (QVariantMap& r : rows) {
        const double tpes = r.value(QStringLiteral("TPES")).toDouble();
        const double t100 = r.value(QStringLiteral("T100")).toDouble();
        const double tpista = r.value(QStringLiteral("TPISTA")).toDouble();
        r.insert(QStringLiteral("DIF_60_100"), runDifference(t100, tpes));
        r.insert(QStringLiteral("DIF_100_PISTA"), runDifference(tpista, t100));
        // Empty when LADO_PISTA is null or empty.
        r.insert(QStringLiteral("LADO"), r.value(QStringLiteral("LADO_PISTA")).toString().left(1));
    }
    return rows;
}

QVariantMap vehicleRow(db::Connection& c, int vehicleCode) {
    const db::ResultSet rs = c.execute(QStringLiteral("select * from veiculo where codigo=:codigo"),
                                       {{QStringLiteral("codigo"), vehicleCode}});
    // Only the first row is used, should several share the code.
    return rs.rowCount() > 0 ? rowMap(rs, 0) : QVariantMap();
}

Rows vehicleEntries(db::Connection& c, int eventCode, int vehicleCode) {
    // Unlike enteredPilots, invalid entries are included too. The left join leaves Categ and
    // Sigla_categ null for an entry whose category row is gone.
    return allRows(c.execute(
        QStringLiteral("select INSCRICAO.*, categoria.CATEGORIA as Categ, categoria.SIGLA as Sigla_categ "
                       "from INSCRICAO left join categoria on (categoria.CODIGO = INSCRICAO.COD_CATEGORIA) "
                       "where INSCRICAO.cod_veiculo=:cod_veiculo and INSCRICAO.cod_evento=:cod_evento "
                       "order by INSCRICAO.CODIGO"),
        {{QStringLiteral("cod_veiculo"), vehicleCode}, {QStringLiteral("cod_evento"), eventCode}}));
}

}  // namespace reports

/*
 * Builds the page definitions of the result lists as bands of text, frames, lines and pictures
 * placed in millimetres, along with their data. Nothing is queried here: callers pass the header
 * values, rows and images. Each builder starts from start(), which copies the title, page, rows
 * and header values into a ListReport. addValues may then add a category or vehicle row under a
 * prefix. The builder then lays out a page header, a detail band per row, optional group or
 * summary bands and a footer. Braced placeholders such as {PLACA} or {TFINAL:####0.000} name a
 * value and an optional format. The h_, c_ and v_ prefixes keep header, category and vehicle
 * values apart from the detail columns.
 */
#include "reports/ResultReportLayouts.h"

#include "platform/report/ReportFrame.h"

namespace reports {

namespace report = platform::report;
using report::Align;
using report::Band;
using report::BandKind;
using report::Font;
using report::font;
using report::literal;
using report::PageSetup;

namespace {

// Shorthand for report::text with the rectangle given as x, y, width and height. It defaults to a
// 9-point font, left aligned.
report::Item txt(double x, double y, double w, double h, const QString& text, Font f = font(9),
                 Align align = Align::Left) {
    return report::text(QRectF(x, y, w, h), text, f, align);
}

/// Values of a row of the caller's (a category, a vehicle) as report-wide
/// values under `prefix`, so no detail column of the same name hides them.
void addValues(report::ReportData& data, const QString& prefix, const QVariantMap& row) {
    // Keys are uppercased after the prefix, so a key "sigla" with prefix "c_" becomes "c_SIGLA". A
    // key that already exists in the report values is overwritten.
    for (auto it = row.cbegin(); it != row.cend(); ++it) data.values.insert(prefix + it.key().toUpper(), it.value());
}

// The header's values become the report-wide values unchanged. Their keys already carry the h_
// prefix, as pilotRunsReport reads "h_COMPRIMENTO_PISTA" from them directly. The rows become the
// detail rows. The page defaults to A4 as PageSetup::a4() defines it.
ListReport start(const QString& title, const ReportHeader& h, const Rows& rows,
                 const PageSetup& page = PageSetup::a4()) {
    ListReport r;
    r.definition.title = title;
    r.definition.page = page;
    r.data.rows = rows;
    r.data.values = h.values;
    return r;
}

Band band(BandKind kind, double height) {
    Band b;
    b.kind = kind;
    b.heightMm = height;
    return b;
}

// Only width and height are swapped to 297 × 210. Every other setting from a4() is kept.
PageSetup landscape() {
    PageSetup p = PageSetup::a4();
    p.widthMm = 297;
    p.heightMm = 210;
    return p;
}

/// Organizer block with phone, site and e-mail, the championship, event,
/// date and place, as the jeep list and the event sheet print it. Returns
/// the y below it.
double organizerBlock(Band& b, const PageSetup& page, const ReportHeader& h) {
    // The logo sits at 30 × 20 mm top left and the text starts at 34 mm. The two lower lines split
    // the remaining width 62/38. For example, with a printable width of 190 the columns are (190 −
    // 34) × 0.62 = 96.72 mm wide, and the date and place start at 130.72 mm. The returned 21.5 is
    // just below the last line, which ends at 20.5.
    const double w = page.printableWidthMm();
    if (!h.logo.isNull()) b.items << report::picture(QRectF(0, 0, 30, 20), h.logo);
    const double x = 34;
    const double half = (w - x) * 0.62;
    b.items << txt(x, 0, w - x, 6.5, QStringLiteral("{h_ORGANIZADOR}"), font(13, true));
    b.items << txt(x, 7, w - x, 4.5,
                   QStringLiteral("Fone: {h_FONE}    Site: {h_SITE}    E-mail: {h_EMAIL}"), font(8));
    b.items << txt(x, 11.5, half, 4.5, QStringLiteral("Campeonato: {h_CAMPEONATO}"), font(9));
    b.items << txt(x + half, 11.5, w - x - half, 4.5, QStringLiteral("Data: {h_DATA}"), font(9));
    b.items << txt(x, 16, half, 4.5, QStringLiteral("Evento: {h_EVENTO}"), font(9));
    b.items << txt(x + half, 16, w - x - half, 4.5, QStringLiteral("Local: {h_LOCAL}"), font(9));
    return 21.5;
}

}  // namespace

// The band is 29 mm tall, or 37 with a title placed from 28 to 35. The rule is drawn 1 mm above
// the band's bottom, at 28 or 36. The championship stops 30 mm short of the edge so it cannot run
// into the right-aligned date.
Band eventHeader(const PageSetup& page, const ReportHeader& h, const QString& title) {
    const double w = page.printableWidthMm();
    Band b = band(BandKind::PageHeader, title.isEmpty() ? 29 : 37);
    if (!h.logo.isNull()) b.items << report::picture(QRectF(0, 0, 30, 20), h.logo);
    const double x = 34;
    b.items << txt(x, 0, w - x, 7, QStringLiteral("{h_ORGANIZADOR}"), font(14, true));
    b.items << txt(x, 7.5, w - x, 4, QStringLiteral("{h_SITE}"), font(8));
    b.items << txt(x, 11.5, w - x, 4, QStringLiteral("{h_EMAIL}"), font(8));
    b.items << txt(x, 16.5, w - x - 30, 5, QStringLiteral("{h_CAMPEONATO}"), font(10, true));
    b.items << txt(w - 30, 16.5, 30, 5, QStringLiteral("{h_DATA}"), font(10, true), Align::Right);
    b.items << txt(x, 21.5, w - x, 5, QStringLiteral("{h_EVENTO}"), font(10));
    if (!title.isEmpty()) b.items << txt(0, 28, w, 7, title, font(14, true), Align::Center);
    b.items << report::line(QPointF(0, b.heightMm - 1), QPointF(w, b.heightMm - 1), 0.3);
    return b;
}

// Every list here except the registration form ends with the shared frame footer printing the
// header's credits.
Band reportFooter(const PageSetup& page, const ReportHeader& h) {
    return report::frameFooter(page, h.credits);
}

// Each run prints as a framed two-line block. The first line holds the position, plate, pilot,
// vehicle and total. The smaller second line holds the heat, reaction, 60-foot time, speed, track
// time and status.
ListReport trainingReport(const ReportHeader& h, const Rows& rows) {
    ListReport r = start(QStringLiteral("TEMPOS DOS TREINOS"), h, rows);
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();
    Band detail = band(BandKind::Detail, 14.5);
    detail.items << report::frame(QRectF(0, 0.5, w, 13));
    // The position is the row's running number, so the caller's rows must arrive in ranking order.
    detail.items << txt(2, 1.5, 12, 6, QStringLiteral("{#row}°"), font(12, true));
    detail.items << txt(14, 1.5, 18, 6, QStringLiteral("{PLACA}"), font(14, true));
    detail.items << txt(34, 1.5, 70, 6, QStringLiteral("{PILOTO}"), font(10, true));
    detail.items << txt(106, 1.5, 43, 6, QStringLiteral("{VEICULO}"), font(9));
    detail.items << txt(149, 1.5, 19, 6, QStringLiteral("Tempo Total:"), font(8), Align::Right);
    detail.items << txt(168, 1.5, 20, 6, QStringLiteral("{TFINAL:####0.000}"), font(12, true), Align::Right);
    const Font small = font(8);
    detail.items << txt(2, 8, 24, 5, QStringLiteral("Bateria: {BATERIA}"), small);
    detail.items << txt(27, 8, 32, 5, QStringLiteral("Reação: {REACAO:####0.000}"), small);
    detail.items << txt(60, 8, 32, 5, QStringLiteral("60 Pés: {TPES:####0.000}"), small);
    detail.items << txt(93, 8, 36, 5, QStringLiteral("Velocidade: {VEL_FINAL:##0.0}"), small);
    detail.items << txt(130, 8, 30, 5, QStringLiteral("Pista: {TPISTA:####0.000}"), small);
    detail.items << txt(161, 8, 28, 5, QStringLiteral("Status: {STATUS}"), small);
    r.definition.bands = {eventHeader(page, h, QStringLiteral("TEMPOS DOS TREINOS")), detail,
                          reportFooter(page, h)};
    return r;
}

// The category row is added under "c_", so its SIGLA and CATEGORIA cannot clash with the detail
// columns. Each entry is one ruled line under column titles repeated with the page header.
ListReport enteredPilotsReport(const ReportHeader& h, const QVariantMap& category, const Rows& rows) {
    ListReport r = start(QStringLiteral("Pilotos Inscritos"), h, rows);
    addValues(r.data, QStringLiteral("c_"), category);
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();

    Band header = band(BandKind::PageHeader, 39);
    if (!h.picture.isNull()) header.items << report::picture(QRectF(0, 0, 30, 20), h.picture);
    header.items << txt(34, 0, 110, 5.5, QStringLiteral("{h_CAMPEONATO}"), font(11, true));
    header.items << txt(34, 6, 110, 5, QStringLiteral("{h_EVENTO}"), font(10));
    header.items << txt(34, 11.5, 40, 5, QStringLiteral("Data: {h_DATA}"), font(9));
    header.items << txt(74, 11.5, 80, 5, QStringLiteral("Local: {h_LOCAL}"), font(9));
    // The large acronym and the category name are both right aligned at the top right, at
    // different heights, beside the championship block.
    header.items << txt(140, 0, w - 140, 10, QStringLiteral("{c_SIGLA}"), font(22, true), Align::Right);
    header.items << txt(110, 11, w - 110, 5, QStringLiteral("{c_CATEGORIA}"), font(10, true), Align::Right);
    header.items << txt(0, 21.5, w, 7, QStringLiteral("Pilotos Inscritos"), font(14, true), Align::Center);
    const Font title = font(8.5, true);
    header.items << txt(0, 31.5, 14, 5, QStringLiteral("NUM"), title, Align::Right);
    header.items << txt(17, 31.5, 55, 5, QStringLiteral("Piloto"), title);
    header.items << txt(74, 31.5, 45, 5, QStringLiteral("Veiculo"), title);
    header.items << txt(121, 31.5, 35, 5, QStringLiteral("Cidade"), title);
    header.items << txt(158, 31.5, w - 158, 5, QStringLiteral("Equipe / Mecanica"), title);
    header.items << report::line(QPointF(0, 37.5), QPointF(w, 37.5), 0.3);

    Band detail = band(BandKind::Detail, 6.5);
    detail.items << txt(0, 0.5, 14, 5, QStringLiteral("{PLACA}"), font(10, true), Align::Right);
    detail.items << txt(17, 0.5, 55, 5, QStringLiteral("{PILOTO}"));
    detail.items << txt(74, 0.5, 45, 5, QStringLiteral("{VEICULO}"));
    detail.items << txt(121, 0.5, 35, 5, QStringLiteral("{CIDADE}"));
    detail.items << txt(158, 0.5, w - 158, 5, QStringLiteral("{EQUIPE}"));
    detail.items << report::line(QPointF(0, 6), QPointF(w, 6), 0.1);

    Band total = band(BandKind::Summary, 13);
    // The same "{#row}" that gives a detail row's number is used here, in the summary, as the
    // entry count.
    total.items << txt(0, 2, 60, 5, QStringLiteral("Total Inscritos: {#row}"), font(10, true));
    // Prints the record time and holder exactly as the category row stores them. There is no check
    // here for a category without a record yet.
    total.items << txt(0, 7.5, w, 5,
                       QStringLiteral("Record: {c_RECORD_TEMPO:####0.000}  {c_RECORD_PILOTO}"), font(9));
    r.definition.bands = {header, detail, total, reportFooter(page, h)};
    return r;
}

// Uses the event header without a title, 29 mm tall, and prints one framed box per category with
// the acronym right aligned beside the name.
ListReport categoriesReport(const ReportHeader& h, const Rows& rows) {
    ListReport r = start(QStringLiteral("Categorias"), h, rows);
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();
    Band detail = band(BandKind::Detail, 11);
    detail.items << report::frame(QRectF(0, 0.5, w, 10));
    detail.items << txt(2, 2, 26, 7, QStringLiteral("{SIGLA}"), font(14, true), Align::Right);
    detail.items << txt(34, 2, w - 36, 7, QStringLiteral("{CATEGORIA}"), font(14, true));
    r.definition.bands = {eventHeader(page, h, {}), detail, reportFooter(page, h)};
    return r;
}

// Two lines per disqualified run inside a frame: the identifying fields on top and the reason,
// MOTIVO, across the full width below.
ListReport disqualificationsReport(const ReportHeader& h, const Rows& rows) {
    ListReport r = start(QStringLiteral("Resultados Desclassificados"), h, rows);
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();
    Band detail = band(BandKind::Detail, 14);
    detail.items << report::frame(QRectF(0, 0.5, w, 12.5));
    detail.items << txt(2, 1.5, 25, 5.5, QStringLiteral("Num: {PLACA}"), font(10, true));
    detail.items << txt(28, 1.5, 72, 5.5, QStringLiteral("Piloto: {PILOTO}"));
    detail.items << txt(101, 1.5, 30, 5.5, QStringLiteral("Categ.: {SIGLA}"));
    detail.items << txt(132, 1.5, 25, 5.5, QStringLiteral("Bateria: {BATERIA}"));
    detail.items << txt(158, 1.5, w - 160, 5.5, QStringLiteral("Tempo: {TFINAL:####0.000}"));
    detail.items << txt(2, 7, w - 4, 5.5, QStringLiteral("Motivo: {MOTIVO}"), font(9, false, true));
    r.definition.bands = {eventHeader(page, h, QStringLiteral("Resultados Desclassificados")), detail,
                          reportFooter(page, h)};
    return r;
}

// Runs are grouped by COD_VEICULO. The group header shows the position, plate, pilot, best total
// and the run column titles once per vehicle. Each run is a detail line. An empty 3 mm group
// footer leaves a gap before the next vehicle. The rows are expected to keep each vehicle's runs
// together. POSICAO, MELHOR_TOTAL and TFINAL_MIN are printed without a format, so the caller
// supplies them ready to print.
ListReport jeepReport(const ReportHeader& h, const QVariantMap& category, const Rows& rows) {
    ListReport r = start(QStringLiteral("CLASSIFICAÇÃO"), h, rows);
    addValues(r.data, QStringLiteral("c_"), category);
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();

    Band header = band(BandKind::PageHeader, 40);
    // organizerBlock returns 21.5. That puts the category line at 21.5, the title at 27.5 and the
    // credits from 34.5 to 38.5, all above the rule at 39 in this 40 mm band.
    double y = organizerBlock(header, page, h);
    header.items << txt(0, y, 120, 5.5, QStringLiteral("Categoria: {c_SIGLA} - {c_CATEGORIA}"), font(10, true));
    header.items << txt(120, y, w - 120, 5.5, QStringLiteral("Patrocinio: {h_PATROCINADOR}"), font(9),
                        Align::Right);
    header.items << txt(0, y + 6, w, 7, QStringLiteral("CLASSIFICAÇÃO"), font(14, true), Align::Center);
    header.items << txt(0, y + 13, w, 4, literal(h.credits), font(7, false, true), Align::Center);
    header.items << report::line(QPointF(0, 39), QPointF(w, 39), 0.3);

    Band vehicle = band(BandKind::GroupHeader, 18);
    vehicle.groupField = QStringLiteral("COD_VEICULO");
    vehicle.items << report::frame(QRectF(0, 1, w, 9.5));
    vehicle.items << txt(2, 1.5, 16, 8.5, QStringLiteral("{POSICAO}"), font(14, true));
    vehicle.items << txt(18, 1.5, 20, 8.5, QStringLiteral("{PLACA}"), font(14, true));
    vehicle.items << txt(40, 1.5, 72, 4.5, QStringLiteral("{PILOTO}"), font(10, true));
    vehicle.items << txt(40, 6, 72, 4, QStringLiteral("{VEICULO}"), font(8));
    vehicle.items << txt(112, 1.5, 40, 8.5, QStringLiteral("Tempo Total:"), font(9), Align::Right);
    vehicle.items << txt(152, 1.5, w - 154, 8.5, QStringLiteral("{MELHOR_TOTAL}"), font(14, true), Align::Right);
    const Font title = font(8, true);
    vehicle.items << txt(8, 12, 20, 5, QStringLiteral("Bateria"), title);
    vehicle.items << txt(30, 12, 25, 5, QStringLiteral("Lado"), title);
    vehicle.items << txt(57, 12, 25, 5, QStringLiteral("Bonus"), title, Align::Right);
    vehicle.items << txt(84, 12, 25, 5, QStringLiteral("Penaliz"), title, Align::Right);
    vehicle.items << txt(111, 12, 35, 5, QStringLiteral("Total (R+P)"), title, Align::Right);
    vehicle.items << txt(152, 12, w - 152, 5, QStringLiteral("Status"), title);
    vehicle.items << report::line(QPointF(8, 17.3), QPointF(w, 17.3), 0.1);

    Band run = band(BandKind::Detail, 5);
    const Font f = font(8.5);
    run.items << txt(8, 0, 20, 5, QStringLiteral("{BATERIA}"), f);
    run.items << txt(30, 0, 25, 5, QStringLiteral("{LADO_PISTA}"), f);
    run.items << txt(57, 0, 25, 5, QStringLiteral("{TBONUS:####0.000}"), f, Align::Right);
    run.items << txt(84, 0, 25, 5, QStringLiteral("{TPENALIZACAO:####0.000}"), f, Align::Right);
    run.items << txt(111, 0, 35, 5, QStringLiteral("{TFINAL_MIN}"), font(8.5, true), Align::Right);
    run.items << txt(152, 0, w - 152, 5, QStringLiteral("{STATUS}"), f);

    Band gap = band(BandKind::GroupFooter, 3);
    gap.groupField = QStringLiteral("COD_VEICULO");
    r.definition.bands = {header, vehicle, run, gap, reportFooter(page, h)};
    return r;
}

// Landscape page listing every run of one vehicle, whose row is added under "v_". The column table
// drives both the two-line captions and the detail fields, so headers and values share the same x
// positions. The widths add up to 261 mm, and any added column must still fit the printable width.
ListReport pilotRunsReport(const ReportHeader& h, const QVariantMap& vehicle, const Rows& rows,
                           const QImage& chart) {
    ListReport r = start(QStringLiteral("RESULTADOS DO PILOTO"), h, rows, landscape());
    addValues(r.data, QStringLiteral("v_"), vehicle);
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();

    // Columns: caption line 1, caption line 2, field, width, alignment.
    struct Column {
        // Stored as UTF-8 bytes ("Reação") and converted with fromUtf8 below. field is plain ASCII
        // and goes through fromLatin1.
        const char* top;
        QString bottom;
        const char* field;
        double width;
        Align align;
        bool bold = false;
    };
    // Example: a stored track length of 201 gives the caption "201M" under "Tempo". The 100 m
    // caption is h_S_100M as stored.
    const QString track = h.values.value(QStringLiteral("h_COMPRIMENTO_PISTA")).toString() + QStringLiteral("M");
    const QList<Column> columns{
        {"B", {}, "{BATERIA}", 8, Align::Center},
        {"P", {}, "{LADO}", 8, Align::Center},
        {"Hora", {}, "{HORA}", 18, Align::Center},
        {"Categoria", {}, "{CATEGORIA}", 38, Align::Left},
        {"Status", {}, "{STATUS}", 18, Align::Left},
        {"Reação", {}, "{REACAO:####0.000}", 16, Align::Right},
        {"Tempo", QStringLiteral("60 pés"), "{TPES:####0.000}", 16, Align::Right},
        {"Alvo", {}, "{TMP_ALVO:####0.000}", 16, Align::Right},
        {"Na Mosca", {}, "{NA_MOSCA:####0.000}", 16, Align::Right},
        {"Difer.", QStringLiteral("60ft - 100m"), "{DIF_60_100:0.000}", 18, Align::Right},
        {"Tempo", h.values.value(QStringLiteral("h_S_100M")).toString(), "{T100:####0.000}", 16, Align::Right},
        {"Difere.", QStringLiteral("100-201"), "{DIF_100_PISTA:0.000}", 18, Align::Right},
        {"V. Final", QStringLiteral("km/h"), "{VEL_FINAL:##0.0}", 18, Align::Right},
        {"Tempo", track, "{TPISTA:####0.000}", 18, Align::Right},
        {"Total", QStringLiteral("R + P"), "{TFINAL:####0.000}", 19, Align::Right, true},
    };

    Band header = band(BandKind::PageHeader, 45);
    if (!h.picture.isNull()) header.items << report::picture(QRectF(0, 0, 36, 20), h.picture);
    header.items << txt(40, 0, 150, 5.5, QStringLiteral("{h_CAMPEONATO}"), font(11, true));
    header.items << txt(40, 6, 150, 5, QStringLiteral("{h_EVENTO}"), font(10));
    header.items << txt(40, 11.5, 150, 5, QStringLiteral("{h_DATA} - {h_LOCAL}"), font(9));
    header.items << txt(w - 110, 0, 110, 8, QStringLiteral("RESULTADOS DO PILOTO"), font(15, true), Align::Right);
    header.items << txt(0, 22, w, 6.5, QStringLiteral("#{v_PLACA} - {v_PILOTO}"), font(13, true));
    header.items << txt(0, 29, w, 5, QStringLiteral("Veiculo: {v_VEICULO} | Equipe: {v_EQUIPE}"), font(9));
    Band detail = band(BandKind::Detail, 5.5);
    double x = 0;
    const Font title = font(7.5, true);
    for (const Column& c : columns) {
        const QString top = QString::fromUtf8(c.top);
        // Captions of left-aligned columns stay left. All others are centred, including those over
        // right-aligned numbers.
        header.items << txt(x, 35, c.width, 4, top, title, c.align == Align::Left ? Align::Left : Align::Center);
        if (!c.bottom.isEmpty())
            header.items << txt(x, 39, c.width, 4, c.bottom, title, c.align == Align::Left ? Align::Left : Align::Center);
        // The cell is 1 mm narrower than its column, which leaves a gap between neighbouring
        // values.
        detail.items << txt(x, 0.5, c.width - 1, 4.5, QString::fromLatin1(c.field), font(8, c.bold), c.align);
        x += c.width;
    }
    header.items << report::line(QPointF(0, 44), QPointF(w, 44), 0.3);
    detail.items << report::line(QPointF(0, 5.3), QPointF(w, 5.3), 0.05);

    r.definition.bands = {header, detail};
    // The chart gets a 100 mm summary band only when an image is given. The picture fills it from
    // 4 to 99 mm.
    if (!chart.isNull()) {
        Band graph = band(BandKind::Summary, 100);
        graph.items << report::picture(QRectF(0, 4, w, 95), chart);
        r.definition.bands << graph;
    }
    r.definition.bands << reportFooter(page, h);
    return r;
}

// Has no rows: only a header band and the footer. organizerBlock returns 21.5, so the credits sit
// at 22.5, the rule at 27.5, "Melhor Tempo" at 31.5, and an empty centred 80 × 16 mm frame from
// 39.5 to 55.5 in the 60 mm band.
ListReport generalInfoReport(const ReportHeader& h) {
    ListReport r = start(QStringLiteral("Informações Gerais"), h, {});
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();
    Band header = band(BandKind::PageHeader, 60);
    const double y = organizerBlock(header, page, h);
    header.items << txt(0, y + 1, w, 4, literal(h.credits), font(7, false, true), Align::Center);
    header.items << report::line(QPointF(0, y + 6), QPointF(w, y + 6), 0.3);
    header.items << txt(0, y + 10, w, 7, QStringLiteral("Melhor Tempo"), font(13, true), Align::Center);
    header.items << report::frame(QRectF(w / 2 - 40, y + 18, 80, 16));
    r.definition.bands = {header, reportFooter(page, h)};
    return r;
}

// One fixed paragraph that every registration form prints, word-wrapped in its terms band. Editing
// it changes every form.
QString responsibilityStatement() {
    return QStringLiteral(
        "Declaro ser maior de 18 anos e habilitado, e que o veículo inscrito está em perfeitas condições de "
        "segurança, com freios, pneus, cinto de segurança e demais itens exigidos pelo regulamento. Isento os "
        "organizadores, patrocinadores, o proprietário da pista e a equipe de cronometragem de qualquer "
        "responsabilidade por acidentes, danos materiais ou pessoais que eu venha a sofrer ou causar durante "
        "o evento. Comprometo-me a pagar os danos que causar ao semáforo de largada ou às fotocélulas, no valor "
        "de R$ 800,00 (oitocentos reais) por fotocélula danificada. É proibido o consumo de bebidas alcoólicas "
        "por pilotos durante a prova, e a conduta perigosa dentro ou fora da pista implica a retirada do "
        "piloto e do veículo do evento. A organização não oferece serviço de guincho. Assumo os riscos "
        "inerentes à prática de arrancada e respondo pelos atos dos meus mecânicos e auxiliares. Veículos com "
        "altura do solo inferior a 3 polegadas ou com escapamento direcionado às fotocélulas aceitam o tempo "
        "registrado pela cronometragem, sem direito a reclamação. Sujeito-me a multa por sujar a pista com "
        "óleo, água ou outros fluidos, por queimar pneus fora da área permitida e por desrespeito aos "
        "comissários e à organização. Autorizo o uso do meu nome, imagem e voz em transmissões, fotos, "
        "vídeos e divulgação do evento, sem ônus. Aceito e firmo o presente. ");
}

// The job title uses the vehicle row's unprefixed PLACA and PILOTO, for example "VUD - TERMO: 27 -
// " followed by the pilot. Only afterwards is the same row added under "v_" for the page.
ListReport registrationFormReport(const ReportHeader& h, const QVariantMap& vehicle, const Rows& entries,
                                  const QImage& eventLogo) {
    const QString jobTitle = QStringLiteral("VUD - TERMO: ") + vehicle.value(QStringLiteral("PLACA")).toString() +
                             QStringLiteral(" - ") + vehicle.value(QStringLiteral("PILOTO")).toString();
    ListReport r = start(jobTitle, h, entries);
    addValues(r.data, QStringLiteral("v_"), vehicle);
    const PageSetup& page = r.definition.page;
    const double w = page.printableWidthMm();

    Band header = band(BandKind::PageHeader, 68);
    if (!h.picture.isNull()) header.items << report::picture(QRectF(0, 0, 30, 18), h.picture);
    // The event logo takes the top right 34 mm. The text width of w − 72 keeps the three header
    // lines between the two pictures.
    if (!eventLogo.isNull()) header.items << report::picture(QRectF(w - 34, 0, 34, 18), eventLogo);
    header.items << txt(34, 0.5, w - 72, 5.5, QStringLiteral("{h_CAMPEONATO}"), font(11, true));
    header.items << txt(34, 6.5, w - 72, 5, QStringLiteral("{h_EVENTO}"), font(10));
    header.items << txt(34, 12, w - 72, 5, QStringLiteral("{h_LOCAL}"), font(9));
    header.items << txt(0, 20, w, 8, QStringLiteral("FICHA DE INSCRIÇÃO"), font(16, true), Align::Center);
    header.items << report::line(QPointF(0, 29.5), QPointF(w, 29.5), 0.4);
    const Font label = font(9, true);
    const Font value = font(10);
    header.items << txt(0, 32, 18, 5.5, QStringLiteral("Piloto:"), label);
    header.items << txt(18, 32, 118, 5.5, QStringLiteral("{v_PILOTO}"), value);
    header.items << txt(0, 38, 18, 5.5, QStringLiteral("Veiculo:"), label);
    header.items << txt(18, 38, 118, 5.5, QStringLiteral("{v_VEICULO}"), value);
    header.items << txt(0, 44, 18, 5.5, QStringLiteral("Cidade:"), label);
    header.items << txt(18, 44, 118, 5.5, QStringLiteral("{v_CIDADE}"), value);
    header.items << txt(0, 50, 10, 5.5, QStringLiteral("CPF:"), label);
    header.items << txt(10, 50, 40, 5.5, QStringLiteral("{v_CPF}"), value);
    header.items << txt(50, 50, 10, 5.5, QStringLiteral("CNH:"), label);
    header.items << txt(60, 50, 36, 5.5, QStringLiteral("{v_CNH}"), value);
    header.items << txt(96, 50, 10, 5.5, QStringLiteral("CEL:"), label);
    header.items << txt(106, 50, 32, 5.5, QStringLiteral("{v_CELULAR}"), value);
    // A 50 × 23.5 mm identification box on the right holds the start number in 32 points beside
    // the pilot's details.
    header.items << txt(w - 50, 32, 50, 5, QStringLiteral("Identificação"), font(8, true), Align::Center);
    header.items << report::frame(QRectF(w - 50, 32, 50, 23.5));
    header.items << txt(w - 50, 37, 50, 18, QStringLiteral("{v_PLACA}"), font(32, true), Align::Center);
    header.items << report::line(QPointF(0, 58), QPointF(w, 58), 0.2);
    header.items << txt(0, 60.5, 60, 6, QStringLiteral("Categorias"), font(11, true));
    header.items << txt(92, 60.5, 40, 6, QStringLiteral("Aprovado:"), label);
    header.items << txt(140, 60.5, w - 140, 6, QStringLiteral("Vistoriador:"), label);

    // Entry rows must carry the columns "Sigla_categ" and "Categ" spelt exactly so. Each entry
    // gets empty SIM and NÃO boxes to mark by hand, and a line from 140 mm under the inspector's
    // heading.
    Band entry = band(BandKind::Detail, 9);
    entry.items << txt(0, 1.5, 20, 6, QStringLiteral("{Sigla_categ}"), font(11, true));
    entry.items << txt(21, 1.5, 70, 6, QStringLiteral("{Categ}"), font(10));
    entry.items << report::frame(QRectF(93, 2.5, 4, 4));
    entry.items << txt(98.5, 1.5, 10, 6, QStringLiteral("SIM"), font(9));
    entry.items << report::frame(QRectF(112, 2.5, 4, 4));
    entry.items << txt(117.5, 1.5, 10, 6, QStringLiteral("NÃO"), font(9));
    entry.items << report::line(QPointF(140, 7), QPointF(w, 7), 0.2);

    Band terms = band(BandKind::Summary, 20);
    terms.items << report::line(QPointF(0, 3), QPointF(w, 3), 0.2);
    terms.items << txt(0, 5, w, 6, QStringLiteral("Termo de Responsabilidade"), font(12, true), Align::Center);
    report::Item statement = txt(0, 12.5, w, 6, responsibilityStatement(), font(9.5));
    statement.wordWrap = true;
    terms.items << statement;

    Band signature = band(BandKind::Summary, 34);
    signature.items << report::line(QPointF(45, 18), QPointF(w - 45, 18), 0.3);
    signature.items << txt(45, 19, w - 90, 5.5, QStringLiteral("{v_PILOTO}"), font(10, true), Align::Center);
    signature.items << txt(45, 25, w - 90, 5, QStringLiteral("{h_DATA}"), font(9), Align::Center);

    // The form's own 6 mm page footer prints the credits under a rule instead of the shared frame
    // footer.
    Band footer = band(BandKind::PageFooter, 6);
    footer.items << report::line(QPointF(0, 0.5), QPointF(w, 0.5), 0.2);
    footer.items << txt(0, 1.5, w, 4, literal(h.credits), font(7, false, true), Align::Center);
    r.definition.bands = {header, entry, terms, signature, footer};
    return r;
}

}  // namespace reports

/*
 * Builds the two print layouts of one category's classification: a full A4 sheet and a short list
 * for an 80 mm thermal roll. Each builder returns a ClassificationReport that pairs a band
 * definition with data. The data holds page-wide values from frameValues plus row maps from
 * vehicleValues, and on the sheet also putRun. Band texts name those values as "{KEY}"
 * placeholders, so a key renamed in a map must also be renamed in every band that prints it. Both
 * layouts set the point as the decimal separator, the same one the number formatting below uses.
 */
#include "reports/ClassificationLayouts.h"

#include "platform/report/ReportFrame.h"
#include "platform/report/ReportLayout.h"

namespace report = platform::report;
using report::Align;
using report::Band;
using report::BandKind;
using report::Font;
using report::coloured;
using report::font;
using report::literal;

namespace reports {
namespace {

// Shared by the value formatting and the report definition, so decimals print with a point on both
// layouts.
constexpr QChar kPoint = QLatin1Char('.');

// An absent time gives an empty cell rather than a zero, so runs without that measurement leave
// the column blank.
QString time3(const std::optional<double>& v) {
    return v ? report::formatNumber(*v, QStringLiteral("####0.000"), kPoint) : QString();
}

QString speed1(const std::optional<double>& v) {
    return v ? report::formatNumber(*v, QStringLiteral("##0.0"), kPoint) : QString();
}

// ---- the A4 sheet ----

/// One column of the run lines: its heading, the row value it prints, and
/// where it sits (mm from the left margin).
struct RunColumn {
    // Heading text printed above the column on the sheet header.
    QString heading;
    // Row-map key the column prints; runLine turns it into the "{L_...}" placeholder and putRun
    // fills the same key.
    const char* field;
    // Millimetres from the left margin; left already includes kRunIndent.
    double left, width;
    Align align;
};

// Run columns start 14 mm in, leaving the strip under the vehicle block's 0–14 mm position box
// empty.
constexpr double kRunIndent = 14;

// Offsets are fixed per column, so dropping the two columns in speed mode leaves gaps instead of
// closing them up. Without speed mode there are 12 columns, and the last one ends at 14 + 156 + 20
// = 190 mm. In speed mode there are 10, and the L_REACAO column is headed "Vel Inic.".
QList<RunColumn> runColumns(const SheetFrame& frame, bool bySpeed) {
    QList<RunColumn> c{
        {QStringLiteral("B"), "L_BATERIA", kRunIndent, 6, Align::Center},
        {QStringLiteral("P"), "L_PISTA", kRunIndent + 6, 16, Align::Left},
        {QStringLiteral("Hora"), "L_HORA", kRunIndent + 22, 14, Align::Left},
        {QStringLiteral("Status"), "L_STATUS", kRunIndent + 36, 15, Align::Left},
        {bySpeed ? QStringLiteral("Vel Inic.") : QStringLiteral("Reação"), "L_REACAO", kRunIndent + 51, 13,
         Align::Right},
    };
    // A flying start has no 60-foot time and no total of its own.
    if (!bySpeed)
        c.append({QStringLiteral("60 pés"), "L_TPES", kRunIndent + 64, 13, Align::Right});
    c.append({QStringLiteral("ALVO"), "L_ALVO", kRunIndent + 77, 13, Align::Right});
    // The split's caption comes from the frame, and the track column heading follows the track
    // length, e.g. 201 gives "201M".
    c.append({literal(frame.split2Caption), "L_T100", kRunIndent + 90, 15, Align::Right});
    c.append({QStringLiteral("Vel. Final"), "L_VEL", kRunIndent + 105, 16, Align::Right});
    c.append({QString::number(frame.trackLength) + QStringLiteral("M"), "L_TPISTA", kRunIndent + 121, 16,
              Align::Right});
    if (!bySpeed)
        c.append({QStringLiteral("Total (R+P)"), "L_TFINAL", kRunIndent + 137, 19, Align::Right});
    c.append({QStringLiteral("ONTARGET"), "L_NAMOSCA", kRunIndent + 156, 20, Align::Right});
    return c;
}

// Extends the shared frame header with a category line placed 1 mm below it. Example: frame height
// 20 puts the line at 21 and the column headings at 28.5. The heading rule then sits at 32.8 and
// the band ends at 33.5. In summary mode the headings are replaced by a single rule.
Band sheetHeader(const report::PageSetup& page, const SheetFrame& frame, const QList<RunColumn>& columns,
                 bool summary) {
    const double width = page.printableWidthMm();
    Band band = report::frameHeader(page, frame.heading, frame.pictures);
    const double top = band.heightMm + 1;
    band.items << report::text({0, top, 27, 6}, QStringLiteral("CATEGORIA:"), font(10, true))
               << report::text({27, top - 0.6, width - 27, 7}, QStringLiteral("{CATEGORIA_LINHA}"),
                               font(13, true));
    double height = top + 7.5;
    if (!summary) {
        const double y = height;
        for (const RunColumn& c : columns)
            band.items << coloured(report::text({c.left, y, c.width, 4}, c.heading, font(6.8, true), c.align),
                                   kMuted);
        band.items << report::line({0, y + 4.3}, {width, y + 4.3}, 0.2);
        height = y + 5;
    } else {
        // The rule sits 0.5 mm above the band's bottom, since no headings follow it.
        band.items << report::line({0, height - 0.5}, {width, height - 0.5}, 0.2);
    }
    band.heightMm = height;
    return band;
}

/// The vehicle's block: position, who, the best run that makes the ranked
/// value, and the gaps to the leader and to the car above.
Band vehicleBlock(double width) {
    // A group header keyed on POS: a block is drawn when POS changes between rows. All run rows of
    // one vehicle carry the same POS, so they fall under one block.
    Band b;
    b.kind = BandKind::GroupHeader;
    b.groupField = QStringLiteral("POS");
    b.heightMm = 17;
    auto rule = report::line({0, 0.8}, {width, 0.8}, 0.15);
    rule.color = kRule;
    b.items << rule;
    b.items << report::text({0, 2.5, 14, 10}, QStringLiteral("{POSICAO}"), font(18, true), Align::Center);

    auto who = report::text({15, 1.8, 84, 5.5}, QStringLiteral("#{PLACA} | {VEICULO}"), font(10.5, true));
    auto pilot = report::text({15, 7.3, 84, 4.6}, QStringLiteral("{PILOTO}"), font(9.5));
    b.items << who << pilot
            << coloured(report::text({15, 12, 42, 4}, QStringLiteral("Cidade: {CIDADE}"), font(7.2)), kMuted)
            << coloured(report::text({57, 12, 42, 4}, QStringLiteral("Equipe: {EQUIPE}"), font(7.2)), kMuted);

    // REAÇÃO + PISTA = TOTAL
    const double x = 100;
    b.items << coloured(report::text({x, 1.8, 16, 3.6}, QStringLiteral("REAÇÃO"), font(6.5, true), Align::Center),
                        kMuted)
            << coloured(report::text({x + 20, 1.8, 16, 3.6}, QStringLiteral("PISTA"), font(6.5, true), Align::Center),
                        kMuted)
            << coloured(report::text({x + 40, 1.8, 26, 3.6}, QStringLiteral("TOTAL"), font(6.5, true), Align::Center),
                        kMuted)
            << report::text({x, 6.6, 16, 5}, QStringLiteral("{MELHOR_REACAO}"), font(9.5), Align::Center)
            << report::text({x + 16, 6.6, 4, 5}, QStringLiteral("{SINAL_MAIS}"), font(9.5), Align::Center)
            << report::text({x + 20, 6.6, 16, 5}, QStringLiteral("{MELHOR_PISTA}"), font(9.5), Align::Center)
            << report::text({x + 36, 6.6, 4, 5}, QStringLiteral("{SINAL_IGUAL}"), font(9.5), Align::Center);
    // The ranked value is boxed, bold and taller, starting 1 mm higher than the reaction and track
    // values beside it.
    auto total = report::text({x + 40, 5.6, 26, 7}, QStringLiteral("{VALOR}"), font(12.5, true), Align::Center);
    total.box = true;
    b.items << total;

    // The gap area runs from 168 mm to the printable edge. Labels sit at its left, and the values
    // are right-aligned in the remainder from 177 mm.
    const double g = 168;
    b.items << coloured(report::text({g, 1.8, width - g, 3.6}, QStringLiteral("Diferença"), font(6.5, true),
                                     Align::Center),
                        kMuted)
            << report::text({g, 6, 10, 4}, QStringLiteral("Lider"), font(7))
            << report::text({g + 9, 6, width - g - 9, 4}, QStringLiteral("{GAP_LIDER}"), font(8), Align::Right)
            << report::text({g, 10.5, 10, 4}, QStringLiteral("Anterior"), font(7))
            << report::text({g + 9, 10.5, width - g - 9, 4}, QStringLiteral("{GAP_ANTERIOR}"), font(8),
                            Align::Right);
    return b;
}

// One 4 mm detail line; each column's text is its placeholder, e.g. "{L_BATERIA}".
Band runLine(const QList<RunColumn>& columns) {
    Band b;
    b.kind = BandKind::Detail;
    b.heightMm = 4;
    for (const RunColumn& c : columns)
        b.items << report::text({c.left, 0.2, c.width, 3.6},
                                QStringLiteral("{%1}").arg(QLatin1String(c.field)), font(7.5), c.align);
    return b;
}

/// The vehicle's values every row of its block carries.
QVariantMap vehicleValues(const ClassifiedVehicle& v, bool bySpeed) {
    // POS stays numeric for grouping; POSICAO is the printed form with a degree sign, e.g. 3 gives
    // "3°".
    QVariantMap m;
    m.insert(QStringLiteral("POS"), v.position);
    m.insert(QStringLiteral("POSICAO"), QString::number(v.position) + QChar(0x00B0));
    m.insert(QStringLiteral("PLACA"), v.plate);
    m.insert(QStringLiteral("VEICULO"), v.vehicle);
    m.insert(QStringLiteral("PILOTO"), v.pilot);
    m.insert(QStringLiteral("CIDADE"), v.city);
    m.insert(QStringLiteral("EQUIPE"), v.team);
    m.insert(QStringLiteral("VALOR"), rankedValueText(v.value, bySpeed));
    m.insert(QStringLiteral("GAP_LIDER"), gapText(v.gapLeader));
    m.insert(QStringLiteral("GAP_ANTERIOR"), gapText(v.gapPrevious));
    // The "+" and "=" signs appear when either best time exists; if only one exists, the other
    // prints blank between them.
    const bool best = v.bestReaction || v.bestTrack;
    m.insert(QStringLiteral("MELHOR_REACAO"), time3(v.bestReaction));
    m.insert(QStringLiteral("MELHOR_PISTA"), time3(v.bestTrack));
    m.insert(QStringLiteral("SINAL_MAIS"), best ? QStringLiteral("+") : QString());
    m.insert(QStringLiteral("SINAL_IGUAL"), best ? QStringLiteral("=") : QString());
    return m;
}

// Adds one run's values to a copy of the vehicle map. In speed mode, L_REACAO carries the initial
// speed through QString::number, without the fixed-decimal pattern. L_TPES and L_TFINAL are filled
// in both modes, but only the non-speed columns print them. An invalid time of day gives an empty
// "Hora".
void putRun(QVariantMap& m, const RunLine& r, bool bySpeed) {
    m.insert(QStringLiteral("L_BATERIA"), r.heat);
    m.insert(QStringLiteral("L_PISTA"), r.side);
    m.insert(QStringLiteral("L_HORA"), r.time.isValid() ? r.time.toString(QStringLiteral("hh:mm:ss")) : QString());
    m.insert(QStringLiteral("L_STATUS"), r.status);
    m.insert(QStringLiteral("L_REACAO"),
             bySpeed ? (r.initialSpeed ? QString::number(*r.initialSpeed) : QString()) : time3(r.reaction));
    m.insert(QStringLiteral("L_TPES"), time3(r.sixtyFoot));
    m.insert(QStringLiteral("L_ALVO"), time3(r.target));
    m.insert(QStringLiteral("L_T100"), time3(r.split2));
    m.insert(QStringLiteral("L_VEL"), speed1(r.finalSpeed));
    m.insert(QStringLiteral("L_TPISTA"), time3(r.track));
    m.insert(QStringLiteral("L_TFINAL"), r.total ? minuteText(*r.total) : QString());
    m.insert(QStringLiteral("L_NAMOSCA"), time3(r.onTarget));
}

// Page-wide values that every band can use. CATEGORIA_LINHA joins sigla and name with " - ", as
// printed beside "CATEGORIA:".
QVariantMap frameValues(const CategoryClassification& page, const SheetFrame& frame) {
    QVariantMap v;
    v.insert(QStringLiteral("CAMPEONATO"), frame.championship);
    v.insert(QStringLiteral("EVENTO"), frame.event);
    v.insert(QStringLiteral("DATA"), frame.date);
    v.insert(QStringLiteral("LOCAL"), frame.place);
    v.insert(QStringLiteral("SIGLA"), page.category.sigla);
    v.insert(QStringLiteral("CATEGORIA"), page.category.name);
    v.insert(QStringLiteral("CATEGORIA_LINHA"), page.category.sigla + QStringLiteral(" - ") + page.category.name);
    v.insert(QStringLiteral("SITE"), frame.site);
    return v;
}

// ---- the 80 mm roll ----

constexpr double kRollWidth = 72;

// Every fixed row of the roll is built as a page-header band of the given height, with no items
// yet.
Band rollRow(double height) {
    Band b;
    b.kind = BandKind::PageHeader;
    b.heightMm = height;
    return b;
}

// A full-width 72 mm line with word wrap, so a long event or place name wraps instead of being
// cut.
Band rollCentred(const QString& text, Font f, double height = 4.4) {
    Band b = rollRow(height);
    auto item = report::text({0, 0, kRollWidth, height}, text, f, Align::Center);
    item.wordWrap = true;
    b.items << item;
    return b;
}

}  // namespace

// In summary mode the run lines are hidden, and each vehicle gets one row. Otherwise each run
// becomes its own row, holding the vehicle's values plus that run's. A vehicle without runs still
// gets one row, so its block is printed.
ClassificationReport classificationSheet(const CategoryClassification& page, const SheetFrame& frame,
                                         const SheetOptions& options) {
    ClassificationReport r;
    r.definition.title = QStringLiteral("Classificação ") + page.category.sigla;
    r.definition.page = report::PageSetup::a4();
    r.definition.decimalSeparator = kPoint;
    const double width = r.definition.page.printableWidthMm();
    const QList<RunColumn> columns = runColumns(frame, page.bySpeed);

    Band detail = runLine(columns);
    // Hidden rather than removed, so the band list keeps the same shape in both modes.
    detail.visible = !options.summary;
    r.definition.bands << sheetHeader(r.definition.page, frame, columns, options.summary)
                       << vehicleBlock(width) << detail
                       << report::frameFooter(r.definition.page, frame.credits);

    r.data.values = frameValues(page, frame);
    for (const ClassifiedVehicle& v : page.vehicles) {
        const QVariantMap base = vehicleValues(v, page.bySpeed);
        if (options.summary || v.runs.isEmpty()) {
            r.data.rows.append(base);
            continue;
        }
        for (const RunLine& line : v.runs) {
            QVariantMap row = base;
            putRun(row, line, page.bySpeed);
            r.data.rows.append(row);
        }
    }
    return r;
}

// The roll prints one row per vehicle: position, pilot, car and ranked value, without run lines or
// gaps.
ClassificationReport thermalList(const CategoryClassification& page, const SheetFrame& frame) {
    ClassificationReport r;
    r.definition.title = QStringLiteral("Classificação ") + page.category.sigla;
    r.definition.page = report::PageSetup::roll80();
    r.definition.decimalSeparator = kPoint;
    QList<Band>& bands = r.definition.bands;
    // The logo row is added only when a logo exists. The 40 mm picture at 16 mm leaves 16 mm on
    // each side of the 72 mm width.
    if (!frame.organizerLogo.isNull()) {
        Band logo = rollRow(20);
        logo.items << report::picture({16, 1, 40, 18}, frame.organizerLogo);
        bands << logo;
    }
    bands << rollCentred(QStringLiteral("{EVENTO}"), font(10, true), 5)
          << rollCentred(QStringLiteral("{CAMPEONATO}"), font(8))
          << rollCentred(QStringLiteral("CLASSIFICAÇÃO "), font(11, true), 6)
          << rollCentred(QStringLiteral("{LOCAL}"), font(8))
          << rollCentred(QStringLiteral("{CATEGORIA}"), font(9, true), 4.8)
          << rollCentred(QStringLiteral("{SIGLA}"), font(9, true), 4.8);
    // Without a site, the results line is left out rather than printed with an empty address.
    if (!frame.site.isEmpty())
        bands << rollCentred(QStringLiteral("Resultados: {SITE}"), font(7));
    Band titles = rollRow(6);
    titles.items << report::text({0, 1.5, 10, 4}, QStringLiteral("Pos"), font(7, true))
                 << report::text({11, 1.5, 40, 4}, QStringLiteral("Piloto / Veículo"), font(7, true))
                 << report::text({52, 1.5, kRollWidth - 52, 4}, QStringLiteral("TOTAL"), font(7, true), Align::Right)
                 << report::line({0, 5.8}, {kRollWidth, 5.8}, 0.2);
    bands << titles;

    Band row;
    row.kind = BandKind::Detail;
    row.heightMm = 10;
    // One line each: the roll is read at a glance, a long name is cut.
    auto pilot = report::text({11, 1, 41, 4.4}, QStringLiteral("{PILOTO}"), font(8.5, true));
    auto car = report::text({11, 5.4, 41, 4}, QStringLiteral("#{PLACA} {VEICULO}"), font(7.5));
    row.items << report::text({0, 1, 11, 6}, QStringLiteral("{POSICAO}"), font(12, true)) << pilot << car
              << report::text({52, 1.5, kRollWidth - 52, 5.5}, QStringLiteral("{VALOR}"), font(11, true),
                              Align::Right)
              << report::line({0, 9.8}, {kRollWidth, 9.8}, 0.1);
    bands << row;

    // Closing text printed once after the rows, in a band of the summary kind.
    Band closing;
    closing.kind = BandKind::Summary;
    closing.heightMm = 15;
    closing.items << report::text({0, 2, kRollWidth, 4}, QStringLiteral("{#now:dd/MM/yyyy hh:mm:ss}"), font(7),
                                  Align::Center)
                  << report::text({0, 6.5, kRollWidth, 4}, QStringLiteral("RESULTADOS EXTRA-OFICIAIS, "),
                                  font(7.5, true), Align::Center)
                  << report::text({0, 10.5, kRollWidth, 4}, QStringLiteral("SUJEITOS A DESCLASSIFICAÇÃO"),
                                  font(7.5, true), Align::Center);
    bands << closing;

    r.data.values = frameValues(page, frame);
    // Only the vehicle values are used here; the run data in page.vehicles is not read.
    for (const ClassifiedVehicle& v : page.vehicles) r.data.rows.append(vehicleValues(v, page.bySpeed));
    return r;
}

}  // namespace reports

/*
 * Builds the speed-ranking page: a header band with the vehicle titles and the grey run titles, a
 * group header per vehicle keyed on COD_VEICULO, a detail band per run and a thin grey rule
 * closing each group. The input rows are flattened so every run line repeats its vehicle's fields,
 * which lets the group bands read them from any line of the group. printClassifVeloc ranks the
 * data module's event and previews the result.
 */
#include "reports/uPrintClassifVeloc.h"

#include "app/uDM.h"

namespace report = platform::report;
using report::Align;
using rankings::font;

namespace reports {

namespace {

// One column shared by the title row and the data row: title is printed in the header, value is
// the placeholder filled from each data row, and width is in millimetres.
struct Column {
    const char* title;
    const char* value;
    double width;
    Align align = Align::Left;
    bool bold = true;  // where the line is bold
};

// The vehicle line.
const Column kVehicle[] = {
    {"Pos.", "{POS}", 12, Align::Center},
    {"Nº", "{PLACA}", 11, Align::Center},
    {"Piloto", "{PILOTO}", 54},
    {"Veiculo", "{VEICULO}", 44},
    {"Maior Velocidade", "{MAX:##0.0}", 31, Align::Right},
    {"", "", 3},
    {"Cidade", "{CIDADE}", 35, Align::Left, false},
};

// Its runs, indented under it.
constexpr double kIndentMm = 9;
// The run widths add up to 179 mm, so with the 9 mm indent a run line ends at 188 mm, just inside
// the 190 mm of the vehicle line.
const Column kRuns[] = {
    {"B", "{BATERIA}", 7, Align::Center},
    {"P", "{LADO_PISTA}", 15},
    {"Reação", "{REACAO:####0.000}", 15, Align::Right},
    {"60 pés", "{TPES:####0.000}", 15, Align::Right},
    {"Vel. Final", "{VEL_FINAL:##0.0}", 16, Align::Right},
    {"T. Pista", "{TPISTA:####0.000}", 16, Align::Right},
    {"Total (R+P)", "{TOTAL}", 19, Align::Right},
    {"Status", "{STATUS}", 17, Align::Center},
    {"Hora", "{HORA}", 15, Align::Center},
    {"Penal.", "{TPENALIZACAO:####0.000}", 14, Align::Right},
    {"402M", "{T100:####0.000}", 15, Align::Right},
    {"201M", "{T50:####0.000}", 15, Align::Right},
};

// Lays the columns left to right from left, each text box inset 0.5 mm on both sides (width minus
// 1) so neighbouring cells never touch. Titles are bold whenever bold is set; values are bold only
// when bold and the column's own flag are both set, which keeps the city light on the vehicle
// line.
template <std::size_t N>
void putColumns(report::Band& band, const Column (&columns)[N], double left, double top, double height,
                bool titles, double points, bool bold) {
    double x = left;
    for (const Column& c : columns) {
        band.items << report::text({x + 0.5, top, c.width - 1, height},
                                   QString::fromUtf8(titles ? c.title : c.value), font(points, bold && (titles || c.bold)),
                                   c.align);
        x += c.width;
    }
}

}  // namespace

// Rows are appended in the order given, so the order of rows is the printed order.
rankings::RankingReport classifVelocReport(const QList<rankings::SpeedRow>& rows,
                                           const rankings::PageContext& page) {
    rankings::RankingReport r;
    r.definition.title = QStringLiteral("Classificação por Velocidade");
    r.definition.page = report::PageSetup::a4();
    const double width = r.definition.page.printableWidthMm();
    const QColor grey(0x55, 0x55, 0x55);

    // The header band stacks the page header, a contact line, the vehicle titles and the run
    // titles; top tracks the running y position in millimetres.
    report::Band head =
        rankings::header(r.definition.page, QStringLiteral("CLASSIFICAÇÃO POR VELOCIDADE - 804m"), page.pictures);
    double top = rankings::bodyTopMm();
    head.items << report::text({0, top, width, 4.5},
                               QStringLiteral("{ORGANIZADOR}   Site: {SITE}   Fone: {FONE}   E-mail:{EMAIL}"),
                               font(7));
    top += 5.5;
    putColumns(head, kVehicle, 0, top, 4.6, true, 8.5, true);
    top += 4.8;
    // Remembers where the run titles start so only those items, not the vehicle titles above them,
    // are turned grey.
    const qsizetype firstRunTitle = head.items.size();
    putColumns(head, kRuns, kIndentMm, top, 4, true, 7, true);
    for (qsizetype i = firstRunTitle; i < head.items.size(); ++i) head.items[i].color = grey;
    top += 4.4;
    head.items << report::line({0, top}, {width, top}, 0.2);
    // The band ends 1 mm under its rule: top reaches bodyTop + 5.5 + 4.8 + 4.4 = bodyTop + 14.7,
    // so the header is bodyTop + 15.7 mm tall.
    head.heightMm = top + 1;

    report::Band vehicle;
    vehicle.kind = report::BandKind::GroupHeader;
    // The same key as the group footer, so the vehicle line and the closing rule bracket the same
    // run lines.
    vehicle.groupField = QStringLiteral("COD_VEICULO");
    vehicle.heightMm = 6.5;
    // Vehicle values at 9 pt, 1 mm below the band top, bold apart from the city.
    putColumns(vehicle, kVehicle, 0, 1, 5, false, 9, true);

    report::Band run;
    run.kind = report::BandKind::Detail;
    run.heightMm = 4.2;
    // Passing bold=false keeps every run value plain whatever the column flags say.
    putColumns(run, kRuns, kIndentMm, 0, 4, false, 7.5, false);

    report::Band close;
    close.kind = report::BandKind::GroupFooter;
    close.groupField = QStringLiteral("COD_VEICULO");
    close.heightMm = 1.5;
    // The rule at 1 mm inside a 1.5 mm band is a light separator between vehicles.
    auto rule = report::line({0, 1}, {width, 1}, 0.1);
    rule.color = QColor(0xaa, 0xaa, 0xaa);
    close.items << rule;

    // Band order: page header, vehicle group header, run detail, group footer, page footer.
    r.definition.bands << head << vehicle << run << close << rankings::footer(r.definition.page);

    // Values shared by the whole page, as opposed to the per-line fields below.
    r.data.values = page.values;
    for (const rankings::SpeedRow& row : rows) {
        // Fields common to every line of this vehicle; each run line copies them, so the group
        // header finds them on any line of the group.
        const QVariantMap who{{QStringLiteral("COD_VEICULO"), row.vehicle.code},
                              {QStringLiteral("POS"), rankings::ordinal(row.position)},
                              {QStringLiteral("PLACA"), row.vehicle.plate},
                              {QStringLiteral("PILOTO"), row.vehicle.pilot},
                              {QStringLiteral("VEICULO"), row.vehicle.vehicle},
                              {QStringLiteral("CIDADE"), row.vehicle.city},
                              {QStringLiteral("MAX"), row.max}};
        // A vehicle still gets its line when none of its runs is long
        // enough to be listed: an empty run line carries it.
        if (row.runs.isEmpty()) r.data.rows << who;
        for (const rankings::SpeedRun& s : row.runs) {
            QVariantMap line = who;
            line.insert(QStringLiteral("BATERIA"), s.heat);
            line.insert(QStringLiteral("LADO_PISTA"), s.lane);
            line.insert(QStringLiteral("REACAO"), s.reaction);
            line.insert(QStringLiteral("TPES"), s.sixtyFoot);
            line.insert(QStringLiteral("VEL_FINAL"), s.speed);
            line.insert(QStringLiteral("TPISTA"), s.track);
            // The total is turned into text here through minutesText with the report's decimal
            // separator, while the other times keep numbers that the layout formats with its
            // picture masks.
            line.insert(QStringLiteral("TOTAL"), rankings::minutesText(s.total, r.definition.decimalSeparator));
            line.insert(QStringLiteral("STATUS"), s.status);
            line.insert(QStringLiteral("HORA"), s.time);
            line.insert(QStringLiteral("TPENALIZACAO"), s.penalty);
            line.insert(QStringLiteral("T100"), s.split100);
            line.insert(QStringLiteral("T50"), s.split50);
            r.data.rows << line;
        }
    }
    return r;
}

// Ranks the data module's event by speed and opens the preview; nothing is sent to a printer
// directly.
void printClassifVeloc(DM& dm, const QString& appDir, QWidget* parent) {
    rankings::preview(classifVelocReport(rankings::speedRanking(dm.connection(), dm.eventCode()),
                                         rankings::pageContext(dm, appDir)),
                      parent);
}

}  // namespace reports

/*
 * Builds the "Melhores Tempos" A4 report. One column table, kColumns, drives both the titles in
 * the header band and the field templates in the detail band. The data rows come from the
 * BestTimeRow list in the order given. printMelhores fetches the ranking for the open event,
 * builds the page context, and opens the result in the preview.
 */
#include "reports/uMelhores.h"

#include "app/uDM.h"

namespace report = platform::report;
using report::Align;
using rankings::font;

namespace reports {

namespace {

// A column's heading, the field template its cells print, its width in mm and its alignment.
struct Column {
    const char* title;
    const char* value;
    double width;
    Align align = Align::Left;
};

// The widths add up to 190 mm (14+58+48+50+20). The columns are placed left to right by adding up
// x, so the table's width is this sum, while the rules span the page's printable width.
const Column kColumns[] = {
    {"POS", "{POS}", 14, Align::Center},
    {"Piloto", "{PILOTO}", 58},
    {"Equipe / Mecanica", "{EQUIPE}", 48},
    {"Veiculo", "#{PLACA}  {VEICULO}", 50},
    {"Tempo", "{MIN:####0.000}", 20, Align::Right},
};

}  // namespace

rankings::RankingReport melhoresReport(const QList<rankings::BestTimeRow>& rows,
                                       const rankings::PageContext& page) {
    rankings::RankingReport r;
    r.definition.title = QStringLiteral("Melhores Tempos");
    r.definition.page = report::PageSetup::a4();
    const double width = r.definition.page.printableWidthMm();

    report::Band head = rankings::header(r.definition.page, QStringLiteral("MELHORES TEMPOS (TOTAL)"), page.pictures);
    const double top = rankings::bodyTopMm();
    report::Band detail;
    detail.kind = report::BandKind::Detail;
    detail.heightMm = 6;
    double x = 0;
    for (const Column& c : kColumns) {
        // Each cell is inset 1 mm on both sides. Titles are bold, and values are bold only in
        // right-aligned columns, which here is the time.
        head.items << report::text({x + 1, top, c.width - 2, 5}, QString::fromUtf8(c.title), font(9, true), c.align);
        auto value = report::text({x + 1, 0.8, c.width - 2, 4.6}, QString::fromUtf8(c.value),
                                  font(9, c.align == Align::Right), c.align);
        detail.items << value;
        x += c.width;
    }
    head.items << report::line({0, top + 5.5}, {width, top + 5.5}, 0.2);
    // The header's height covers what rankings::header puts above top, plus the titles and the
    // rule under them.
    head.heightMm = top + 6.5;
    auto rule = report::line({0, 6}, {width, 6}, 0.1);
    rule.color = QColor(0xbb, 0xbb, 0xbb);
    detail.items << rule;

    r.definition.bands << head << detail << rankings::footer(r.definition.page);

    r.data.values = page.values;
    // Positions come from the rows as given and are not recomputed here.
    for (const rankings::BestTimeRow& row : rows) {
        r.data.rows << QVariantMap{{QStringLiteral("POS"), row.position},
                                   {QStringLiteral("PILOTO"), row.vehicle.pilot},
                                   {QStringLiteral("EQUIPE"), row.vehicle.team},
                                   {QStringLiteral("VEICULO"), row.vehicle.vehicle},
                                   {QStringLiteral("PLACA"), row.vehicle.plate},
                                   {QStringLiteral("MIN"), row.best}};
    }
    return r;
}

void printMelhores(DM& dm, const QString& appDir, QWidget* parent) {
    rankings::preview(melhoresReport(rankings::bestTimes(dm.connection(), dm.eventCode()),
                                     rankings::pageContext(dm, appDir)),
                      parent);
}

}  // namespace reports

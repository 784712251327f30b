/*
 * Builds the "Rank de Largadas" page and its data, then previews it. The layout has the shared
 * header with a column heading added, one detail band repeated per row, and the shared footer. The
 * detail band's {POS}, {PILOTO} and {QUANT} fields are filled from one map per StartsRow under the
 * same keys. printRankLargadas rebuilds the starts rows for the open championship and event before
 * the report is built.
 */
#include "reports/uRankLargadas.h"

#include "app/uDM.h"

namespace report = platform::report;
using report::Align;
using rankings::font;

namespace reports {

rankings::RankingReport rankLargadasReport(const QList<rankings::StartsRow>& rows,
                                           const rankings::PageContext& page) {
    rankings::RankingReport r;
    r.definition.title = QStringLiteral("Rank de Largadas");
    r.definition.page = report::PageSetup::a4();
    const double width = r.definition.page.printableWidthMm();

    report::Band head = rankings::header(r.definition.page, QStringLiteral("RANK DE LARGADAS"), page.pictures);
    const double top = rankings::bodyTopMm();
    // The heading sits just below the shared header's body top. Its x positions and widths (0/22,
    // 26/120, 150/30 mm) match the detail band's, so headings and values line up.
    head.items << report::text({0, top, 22, 5}, QStringLiteral("Posição"), font(9, true), Align::Center)
               << report::text({26, top, 120, 5}, QStringLiteral("Piloto"), font(9, true))
               << report::text({150, top, 30, 5}, QStringLiteral("Largadas"), font(9, true), Align::Right)
               << report::line({0, top + 5.5}, {width, top + 5.5}, 0.2);
    // The band reaches 1 mm past the 5.5 mm rule so the rule is not cut. If top were 30, the rule
    // would fall at 35.5 and the band would end at 36.5.
    head.heightMm = top + 6.5;

    report::Band detail;
    detail.kind = report::BandKind::Detail;
    detail.heightMm = 6;
    detail.items << report::text({0, 0.8, 22, 4.6}, QStringLiteral("{POS}"), font(9), Align::Center)
                 << report::text({26, 0.8, 120, 4.6}, QStringLiteral("{PILOTO}"), font(9))
                 << report::text({150, 0.8, 30, 4.6}, QStringLiteral("{QUANT}"), font(9, true), Align::Right);
    // The rule sits at y 6, the band's full height, so it lies under each row. The light grey
    // keeps it fainter than the heading's rule.
    auto rule = report::line({0, 6}, {width, 6}, 0.1);
    rule.color = QColor(0xbb, 0xbb, 0xbb);
    detail.items << rule;

    r.definition.bands << head << detail << rankings::footer(r.definition.page);

    // Page-level values go in as they are; each row's keys must match the detail placeholders.
    r.data.values = page.values;
    for (const rankings::StartsRow& row : rows)
        r.data.rows << QVariantMap{{QStringLiteral("POS"), row.position},
                                   {QStringLiteral("PILOTO"), row.pilot},
                                   {QStringLiteral("QUANT"), row.count}};
    return r;
}

void printRankLargadas(DM& dm, const QString& appDir, QWidget* parent) {
    rankings::preview(rankLargadasReport(rankings::rebuildStarts(dm.connection(), dm.championshipCode(), dm.eventCode()),
                                         rankings::pageContext(dm, appDir)),
                      parent);
}

}  // namespace reports

/*
 * Builds the OnTarget page: a page header, then one 17 mm block per ranked row with the position,
 * vehicle and pilot on the left and the sum "time - target = total" on the right. Each input row
 * becomes exactly one data row, and so one block. printNaMosca ranks the event open on the
 * organizer row and previews the page.
 */
#include "reports/uPrintNaMosca.h"

#include "app/uDM.h"

namespace report = platform::report;
using report::Align;
using rankings::font;

namespace reports {

rankings::RankingReport naMoscaReport(const QList<rankings::OnTargetRow>& rows,
                                      const rankings::PageContext& page) {
    rankings::RankingReport r;
    r.definition.title = QStringLiteral("OnTarget");
    r.definition.page = report::PageSetup::a4();
    const double width = r.definition.page.printableWidthMm();

    report::Band head = rankings::header(r.definition.page, QStringLiteral("CLASSIFICAÇÃO:  OnTarget"), page.pictures);
    // The header band ends 1 mm below the body top and carries no column titles of its own.
    head.heightMm = rankings::bodyTopMm() + 1;

    // position | who | the sum that ranks it
    report::Band block;
    block.kind = report::BandKind::Detail;
    block.heightMm = 17;
    block.items << report::text({0, 2, 18, 8}, QStringLiteral("{POS}"), font(16, true), Align::Center)
                << report::text({20, 1.5, 95, 5}, QStringLiteral("#{PLACA} | {VEICULO}"), font(10, true))
                << report::text({20, 6.5, 95, 4.5}, QStringLiteral("{PILOTO}"), font(9))
                << report::text({20, 11, 45, 4}, QStringLiteral("Cidade: {CIDADE}"), font(8))
                << report::text({66, 11, 50, 4}, QStringLiteral("Equipe: {EQUIPE}"), font(8));
    // X where the sum starts; its parts reach 118 + 52 + 20 = 190 mm.
    const double sum = 118;
    const struct {
        const char* caption;
        const char* value;
        double x, w;
        bool bold;
    } parts[] = {
        {"TEMPO", "{TFINAL:####0.000}", sum, 21, false},
        {"", "-", sum + 21, 5, false},
        {"ALVO", "{TMP_ALVO:####0.000}", sum + 26, 21, false},
        {"", "=", sum + 47, 5, false},
        {"TOTAL", "{NA_MOSCA:####0.000}", sum + 52, 20, true},
    };
    // Each part has a 7 pt caption over its value; the operators have an empty caption, and only
    // TOTAL is bold at 12 pt, the rest 11 pt.
    for (const auto& p : parts) {
        block.items << report::text({p.x, 2, p.w, 4}, QString::fromUtf8(p.caption), font(7, true), Align::Center)
                    << report::text({p.x, 6.5, p.w, 6}, QString::fromUtf8(p.value), font(p.bold ? 12 : 11, p.bold),
                                    Align::Center);
    }
    // The rule lies 0.5 mm above the block's 17 mm bottom, separating consecutive blocks.
    auto rule = report::line({0, 16.5}, {width, 16.5}, 0.1);
    rule.color = QColor(0xaa, 0xaa, 0xaa);
    block.items << rule;

    r.definition.bands << head << block << rankings::footer(r.definition.page);

    r.data.values = page.values;
    for (const rankings::OnTargetRow& row : rows) {
        // NA_MOSCA, the value the TOTAL cell prints, comes from row.miss; TFINAL and TMP_ALVO are
        // the two terms before it.
        r.data.rows << QVariantMap{{QStringLiteral("POS"), rankings::ordinal(row.position)},
                                   {QStringLiteral("PLACA"), row.vehicle.plate},
                                   {QStringLiteral("VEICULO"), row.vehicle.vehicle},
                                   {QStringLiteral("PILOTO"), row.vehicle.pilot},
                                   {QStringLiteral("CIDADE"), row.vehicle.city},
                                   {QStringLiteral("EQUIPE"), row.vehicle.team},
                                   {QStringLiteral("TFINAL"), row.total},
                                   {QStringLiteral("TMP_ALVO"), row.target},
                                   {QStringLiteral("NA_MOSCA"), row.miss}};
    }
    return r;
}

// The event comes from the organizer row, not from dm.eventCode() as in the speed report.
void printNaMosca(DM& dm, const QString& appDir, QWidget* parent) {
    rankings::preview(naMoscaReport(rankings::onTarget(dm.connection(), rankings::organizerOpenEvent(dm.connection())),
                                    rankings::pageContext(dm, appDir)),
                      parent);
}

}  // namespace reports

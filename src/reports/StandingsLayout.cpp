/*
 * Turns season standings into an A4 report definition plus its data. The page header carries the
 * frame. A group header on SIGLA opens a new page for each category with its title and column
 * headings. Detail rows hold a points/place pair for each event, a group footer prints the legend,
 * and the frame footer prints the credits. The bands refer to fields such as {PTS_0} that the data
 * rows fill in, so the event columns and each row's event fields both come from season.events and
 * must stay in step.
 */
#include "reports/StandingsLayout.h"

#include "platform/report/ReportFrame.h"
#include "platform/report/ReportLayout.h"

#include <algorithm>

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

/// Where the columns sit, in mm from the left margin; the events share
/// what the fixed columns leave, up to a comfortable width each.
struct Columns {
    // Left edges in mm: place, number and pilot are fixed, while the start of the event block, the
    // event column width and the total are set by columnsFor.
    double place = 0, plate = 12, who = 25, events = 0, eventWidth = 0, total = 0;
};

// Example with a 190 mm printable width: the total starts at 172 and events start at 25+62=87,
// leaving 85 mm of room. Ten events get min(22, 8.5)=8.5 mm each. Three events would get 28.3 mm
// each, capped to 22, so they fill 66 mm and leave a gap before the total. With zero events the
// width is 0.
Columns columnsFor(double width, int events) {
    Columns c;
    const double totalWidth = 18;
    c.total = width - totalWidth;
    const double whoWidth = 62;
    c.events = c.who + whoWidth;
    const double room = c.total - c.events;
    c.eventWidth = events > 0 ? std::min(22.0, room / events) : 0;
    // Few events: the table keeps its total at the right edge and the event
    // columns next to the names.
    return c;
}

// A place of 0 or less (no result) prints blank; otherwise the number gets the ordinal sign, e.g.
// 3 becomes "3º".
QString positionText(int position) {
    return position > 0 ? QString::number(position) + QChar(0x00BA) : QString();
}

}  // namespace

// An event index out of range, or a position of 0 or less, counts as missed and prints "-", or
// "(-)" when that event is dropped. QList::value returns 0/false past the end of the list, so
// short points or dropped lists read as zero points or not dropped. Example: position 4, 11
// points, dropped gives "(11)".
QString pointsText(const StandingRow& row, int event) {
    if (event < 0 || event >= row.positions.size() || row.positions[event] <= 0)
        return row.dropped.value(event) ? QStringLiteral("(-)") : QStringLiteral("-");
    const QString points = QString::number(row.points.value(event));
    return row.dropped.value(event) ? QStringLiteral("(") + points + QStringLiteral(")") : points;
}

ClassificationReport standingsSheet(const SeasonStandings& season, const SheetFrame& frame) {
    ClassificationReport r;
    r.definition.title = QStringLiteral("Classificação do Campeonato");
    r.definition.page = report::PageSetup::a4();
    const double width = r.definition.page.printableWidthMm();
    const int events = int(season.events.size());
    const Columns c = columnsFor(width, events);

    // As a page header, the frame repeats on every page.
    Band header = report::frameHeader(r.definition.page, frame.heading, frame.pictures);
    header.kind = BandKind::PageHeader;

    // The category's title and the column titles open each category's page.
    Band category;
    category.kind = BandKind::GroupHeader;
    category.groupField = QStringLiteral("SIGLA");
    // The group field is the "code|sigla" key built below, and newPageBefore puts every category
    // on a page of its own.
    category.newPageBefore = true;
    category.items << report::text({0, 1, 27, 6}, QStringLiteral("CATEGORIA:"), font(10, true))
                   << report::text({27, 0.4, width - 27, 7}, QStringLiteral("{CATEGORIA_LINHA}"),
                                   font(13, true));
    // The column titles sit 9 mm down, under the category line. They share one height: at least 4
    // mm, and enough for the tallest event name wrapped in 6.8 pt bold within its column less 0.6
    // mm. This keeps the rule below every title.
    const double y = 9;
    double titleHeight = 4;
    for (int e = 0; e < events; ++e)
        titleHeight = std::max(
            titleHeight,
            report::wrappedHeightMm(season.events[e].name, font(6.8, true), c.eventWidth - 0.6));
    // Captures y and titleHeight by reference, so every heading shares the top, the height, the
    // muted colour and word wrapping.
    const auto title = [&](double left, double w, const QString& text, Align align) {
        auto item = coloured(
            report::text({left, y, w, titleHeight}, literal(text), font(6.8, true), align), kMuted);
        item.wordWrap = true;
        return item;
    };
    category.items << title(c.place, 11, QStringLiteral("Pos"), Align::Center)
                   << title(c.plate, 12, QStringLiteral("Nº"), Align::Left)
                   << title(c.who, c.events - c.who, QStringLiteral("Piloto / Veículo"),
                            Align::Left)
                   << title(c.total, width - c.total, QStringLiteral("TOTAL"), Align::Right);
    // Each event title is inset 0.3 mm on both sides so that neighbouring titles do not run
    // together.
    for (int e = 0; e < events; ++e)
        category.items << title(c.events + e * c.eventWidth + 0.3, c.eventWidth - 0.6,
                                season.events[e].name, Align::Center);
    category.items << report::line({0, y + titleHeight + 0.4}, {width, y + titleHeight + 0.4}, 0.2);
    // The band ends 0.6 mm below the heading rule.
    category.heightMm = y + titleHeight + 1;

    Band row;
    row.kind = BandKind::Detail;
    row.heightMm = 9.5;
    // A light rule at 9.3 mm, near the bottom of the 9.5 mm row, separates one pilot from the
    // next.
    auto rule = report::line({0, 9.3}, {width, 9.3}, 0.1);
    rule.color = kRule;
    row.items << report::text({c.place, 1.2, 11, 6}, QStringLiteral("{POSICAO}"), font(12, true),
                              Align::Center)
              << report::text({c.plate, 1.6, 12, 5}, QStringLiteral("#{PLACA}"), font(9.5, true))
              << report::text({c.who, 0.8, c.events - c.who - 1, 4.4}, QStringLiteral("{PILOTO}"),
                              font(9, true))
              << coloured(report::text({c.who, 5, c.events - c.who - 1, 4},
                                       QStringLiteral("{VEICULO}"), font(7.5)),
                          kMuted)
              << report::text({c.total, 1.2, width - c.total, 6.5}, QStringLiteral("{TOTAL}"),
                              font(12, true), Align::Right)
              << rule;
    // For event e the points go on top and the place below in a smaller muted font; the names
    // {PTS_e} and {POS_e} must match the keys that each row inserts below.
    for (int e = 0; e < events; ++e) {
        const double left = c.events + e * c.eventWidth;
        row.items << report::text({left, 0.8, c.eventWidth, 4.6}, QStringLiteral("{PTS_%1}").arg(e),
                                  font(9.5), Align::Center)
                  << coloured(
                         report::text({left, 5.2, c.eventWidth, 3.8},
                                      QStringLiteral("{POS_%1}").arg(e), font(6.8), Align::Center),
                         kMuted);
    }

    // Using the same group field puts the legend after each category's last row.
    Band legend;
    legend.kind = BandKind::GroupFooter;
    legend.groupField = QStringLiteral("SIGLA");
    legend.heightMm = 7;
    legend.items << coloured(report::text({0, 2, width, 4}, QStringLiteral("{LEGENDA}"), font(7)),
                             kMuted);

    r.definition.bands << header << category << row << legend
                       << report::frameFooter(r.definition.page, frame.credits);

    // Report-wide values that are not tied to a row, available to the frame and legend bands.
    QVariantMap v;
    v.insert(QStringLiteral("CAMPEONATO"), frame.championship);
    v.insert(QStringLiteral("EVENTO"), frame.event);
    v.insert(QStringLiteral("DATA"), frame.date);
    v.insert(QStringLiteral("LOCAL"), frame.place);
    v.insert(QStringLiteral("SITE"), frame.site);
    // Example: participation 5 and drops 2 add "Participação: 5 pontos por etapa." and "Descartes:
    // 2 (entre parênteses, fora do total)."; a rule value of 0 leaves its sentence out.
    QString legendText = QStringLiteral("Pontos por etapa; o lugar na etapa abaixo dos pontos.");
    if (season.rule.participation > 0)
        legendText +=
            QStringLiteral(" Participação: %1 pontos por etapa.").arg(season.rule.participation);
    if (season.rule.drops > 0)
        legendText += QStringLiteral(" Descartes: %1 (entre parênteses, fora do total).")
                          .arg(season.rule.drops);
    v.insert(QStringLiteral("LEGENDA"), legendText);
    r.data.values = v;

    // Rows are appended category by category, so each category's rows stay together in the order
    // of season.categories.
    for (const CategoryStandings& cat : season.categories) {
        for (const StandingRow& s : cat.rows) {
            QVariantMap m;
            // The category code keeps two categories of the same initials apart.
            m.insert(QStringLiteral("SIGLA"),
                     QString::number(cat.category.code) + u'|' + cat.category.sigla);
            m.insert(QStringLiteral("CATEGORIA_LINHA"),
                     cat.category.sigla + QStringLiteral(" - ") + cat.category.name);
            // The overall place is always printed, while an event place is blank when it is 0 or
            // less.
            m.insert(QStringLiteral("POSICAO"), QString::number(s.place) + QChar(0x00B0));
            m.insert(QStringLiteral("PLACA"), s.plate);
            m.insert(QStringLiteral("PILOTO"), s.pilot);
            m.insert(QStringLiteral("VEICULO"), s.vehicle);
            m.insert(QStringLiteral("TOTAL"), QString::number(s.total));
            for (int e = 0; e < events; ++e) {
                m.insert(QStringLiteral("PTS_%1").arg(e), pointsText(s, e));
                // A vehicle with fewer positions than events reads 0 for the missing ones, which
                // prints a blank place and "-" points.
                m.insert(QStringLiteral("POS_%1").arg(e), positionText(s.positions.value(e)));
            }
            r.data.rows.append(m);
        }
    }
    return r;
}

}  // namespace reports

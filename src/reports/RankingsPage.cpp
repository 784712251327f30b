/*
 * Builds what the ranking pages share, from the data module's open queries and the shared report
 * frame. pageContext gathers the header values and up to two pictures. header takes the frame's
 * header band and rewrites its labels and its date and place items. footer reuses the frame footer
 * with the application title. preview lays a finished RankingReport out at the clock's current
 * time and hands it to the report output's preview.
 */
#include "reports/RankingsPage.h"

#include "app/uDM.h"
#include "core/StationInfo.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "platform/report/ReportFrame.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"

#include <QFileInfo>

namespace report = platform::report;

namespace rankings {

namespace {

// Returns a null QVariant when the query is missing, closed or has no rows, so a page still builds
// with empty values when no championship, event or organizer is open.
QVariant field(const db::Query* q, const char* name) {
    return q && q->isOpen() && !q->isEmpty() ? q->value(QLatin1String(name)) : QVariant();
}

// Height of the frame header; bodyTopMm starts the body half a millimetre below it.
constexpr double kFrameHeightMm = 28;

}  // namespace

PageContext pageContext(DM& dm, const QString& appDir) {
    PageContext page;
    QVariantMap& v = page.values;
    v.insert(QStringLiteral("CAMPEONATO"), field(dm.qryCampeonato, "CAMPEONATO"));
    v.insert(QStringLiteral("EVENTO"), field(dm.qryEvento, "EVENTO"));
    v.insert(QStringLiteral("DATA"), field(dm.qryEvento, "DATA"));
    v.insert(QStringLiteral("LOCAL"), field(dm.qryEvento, "LOCAL"));
    for (const char* name : {"ORGANIZADOR", "SITE", "FONE", "EMAIL"})
        v.insert(QLatin1String(name), field(dm.qryOrganizador, name));

    // The event's stored logo goes first in pictures and the station's "logotipo.bmp" second. Each
    // is added only if it exists and loads, so pictures holds zero, one or two images. appDir is
    // joined to the file name without a separator, so it must end with one.
    const QByteArray logo = field(dm.qryEvento, "IMG_LOGO_EVENTO").toByteArray();
    if (QImage image; !logo.isEmpty() && image.loadFromData(logo)) page.pictures << image;
    const QString organizerLogo = appDir + QStringLiteral("logotipo.bmp");
    if (QImage image; QFileInfo::exists(organizerLogo) && image.load(organizerLogo)) page.pictures << image;
    return page;
}

/// The shared frame, relabelled: these pages name their values in the
/// rankings' own words, the date and the place on one line.
report::Band header(const report::PageSetup& page, const QString& heading, const QList<QImage>& pictures) {
    report::Band band = report::frameHeader(page, heading, pictures);
    // These defaults apply only when the frame has no "{CAMPEONATO}" item: the value column then
    // starts at 27 mm and runs to the printable edge.
    double valueLeft = 27, valueWidth = page.printableWidthMm() - valueLeft;
    // First pass: relabel the championship and event captions and note where the championship
    // value sits. The second pass uses that column to line up the date and place.
    for (report::Item& item : band.items) {
        if (item.text == QLatin1String("CAMPEONATO:")) {
            item.text = QStringLiteral("Campeonato:");
        } else if (item.text == QLatin1String("EVENTO:")) {
            item.text = QStringLiteral("Evento:");
        } else if (item.text == QLatin1String("{CAMPEONATO}")) {
            valueLeft = item.rectMm.left();
            valueWidth = item.rectMm.width();
        }
    }
    // The frame's "{DATA}" item becomes a bold "Data:" label. The "{LOCAL}" item is moved into the
    // value column and made to show the date. A "Local:" label and the place are appended after
    // it. Example with valueLeft 27: date 27–51 mm, "Local:" 52–65 mm, place from 65 mm with width
    // max(valueWidth − 38, 20).
    for (report::Item& item : band.items) {
        if (item.text == QLatin1String("{DATA}")) {
            item.text = QStringLiteral("Data:");
            item.font.bold = true;
        } else if (item.text == QLatin1String("{LOCAL}")) {
            item.text = QStringLiteral("{DATA}");
            item.rectMm = QRectF(valueLeft, item.rectMm.top(), 24, item.rectMm.height());
            report::Item label = report::text(QRectF(valueLeft + 25, item.rectMm.top(), 13, item.rectMm.height()),
                                              QStringLiteral("Local:"), font(9, true));
            report::Item place = report::text(
                QRectF(valueLeft + 38, item.rectMm.top(), std::max(valueWidth - 38, 20.0), item.rectMm.height()),
                QStringLiteral("{LOCAL}"), font(9));
            band.items << label << place;
            // Appending to band.items while the range-for walks it would invalidate the loop's
            // iterators, so the loop must end here. Only the first "{LOCAL}" item is rewritten.
            break;  // the list grew: stop walking it
        }
    }
    return band;
}

double bodyTopMm() { return kFrameHeightMm + 0.5; }

report::Band footer(const report::PageSetup& page) {
    return report::frameFooter(page, station::applicationTitle());
}

// Example: 3 gives "3" followed by the degree sign U+00B0.
QString ordinal(int position) { return QString::number(position) + QChar(0x00B0); }

void preview(const RankingReport& r, QWidget* parent) {
    report::output().preview(report::layOut(r.definition, r.data, platform::Clock::now()), parent);
}

}  // namespace rankings

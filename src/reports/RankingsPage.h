#pragma once

#include "platform/report/ReportDefinition.h"

#include <QImage>
#include <QList>
#include <QVariantMap>

class DM;
class QWidget;

/// What the ranking pages share: the values of their header (championship,
/// event, date, place, organizer), the organizer's pictures, the header and
/// footer bands and the way to the preview.
namespace rankings {

struct PageContext {
    /// CAMPEONATO, EVENTO, DATA, LOCAL, ORGANIZADOR, SITE, FONE, EMAIL.
    QVariantMap values;
    QList<QImage> pictures;
};

/// The current championship, event and organizer of `dm`; pictures are the
/// event's logo and "logotipo.bmp" of the station folder `appDir`, when there.
PageContext pageContext(DM& dm, const QString& appDir);

/// A page ready for the engine.
struct RankingReport {
    platform::report::ReportDefinition definition;
    platform::report::ReportData data;
};

/// The header of the ranking pages: the shared report frame with the
/// rankings' own labels ("Campeonato:", "Evento:", "Data:", "Local:").
/// Column titles and further lines go below its rule, from `bodyTopMm()`.
platform::report::Band header(const platform::report::PageSetup& page, const QString& heading,
                              const QList<QImage>& pictures);
double bodyTopMm();
platform::report::Band footer(const platform::report::PageSetup& page);

/// "1°": the position as the speed and OnTarget pages print it.
QString ordinal(int position);

using platform::report::font;

/// Lays the report out at the clock's time and previews it modally.
void preview(const RankingReport& report, QWidget* parent);

}  // namespace rankings

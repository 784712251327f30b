#pragma once

#include "race/Classification.h"

#include "platform/report/ReportDefinition.h"

#include <QColor>
#include <QDate>
#include <QImage>

namespace reports {

/// The sheets' greys: the rules between rows, and the secondary text.
inline const QColor kRule(0x9a, 0xa0, 0xa6);
inline const QColor kMuted(0x55, 0x5b, 0x61);

/// What the frame of a classification prints around the ranked list.
struct SheetFrame {
    QString championship, event, place;
    QDate date;
    int trackLength = 0;
    QString split2Caption;   // the configured name of the second partial point
    QString heading;         // "CLASSIFICAÇÃO POR ..."
    QList<QImage> pictures;  // the organizer's and the event's logos
    QImage organizerLogo;    // the one picture of the narrow list
    QString site;            // where the results are published
    QString credits;
};

struct SheetOptions {
    bool summary = false;  // "Resumido": no run lines
};

/// A classification ready for the report engine.
struct ClassificationReport {
    platform::report::ReportDefinition definition;
    platform::report::ReportData data;
};

/// The A4 sheet of one category: a block per ranked vehicle with its best
/// run, its ranked value and gaps, then its run lines.
ClassificationReport classificationSheet(const CategoryClassification& page, const SheetFrame& frame,
                                         const SheetOptions& options);

/// The ranked list on the 80 mm roll.
ClassificationReport thermalList(const CategoryClassification& page, const SheetFrame& frame);

}  // namespace reports

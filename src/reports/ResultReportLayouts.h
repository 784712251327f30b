#pragma once

#include "reports/ResultReportRows.h"

#include "platform/report/ReportDefinition.h"

/// The page descriptions of the result and registration lists. Each takes
/// its rows and the shared header and returns a report ready for layOut().
namespace reports {

struct ListReport {
    platform::report::ReportDefinition definition;
    platform::report::ReportData data;
};

/// The event block at the top of the lists: organizer's logo (its place
/// stays empty without one), name, site and e-mail, championship, event and
/// date, and the title.
platform::report::Band eventHeader(const platform::report::PageSetup& page, const ReportHeader& h,
                                   const QString& title);
/// Printing time, page number, provisional-results notice and credit line.
platform::report::Band reportFooter(const platform::report::PageSetup& page, const ReportHeader& h);

ListReport trainingReport(const ReportHeader& h, const Rows& rows);

/// `category`: the picked category's row (SIGLA, CATEGORIA, RECORD_TEMPO,
/// RECORD_PILOTO).
ListReport enteredPilotsReport(const ReportHeader& h, const QVariantMap& category, const Rows& rows);

ListReport categoriesReport(const ReportHeader& h, const Rows& rows);

ListReport disqualificationsReport(const ReportHeader& h, const Rows& rows);

ListReport jeepReport(const ReportHeader& h, const QVariantMap& category, const Rows& rows);

/// `vehicle`: the pilot's vehicle row; `chart`: the bar chart of the runs,
/// printed below the table (none when null).
ListReport pilotRunsReport(const ReportHeader& h, const QVariantMap& vehicle, const Rows& rows,
                           const QImage& chart);

ListReport generalInfoReport(const ReportHeader& h);

/// The entry form a pilot signs: the vehicle's data, its entries of the
/// event with room for the inspector's approval, and the responsibility
/// statement. `eventLogo` may be null.
ListReport registrationFormReport(const ReportHeader& h, const QVariantMap& vehicle, const Rows& entries,
                                  const QImage& eventLogo);

/// The statement printed on the entry form.
QString responsibilityStatement();

}  // namespace reports

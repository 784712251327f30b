#pragma once

#include "reports/Rankings.h"
#include "reports/RankingsPage.h"

class DM;
class QWidget;

/// "OnTarget": the runs closest above their vehicle's target time, one
/// block each (layout frmPrintNaMosca).
namespace reports {

rankings::RankingReport naMoscaReport(const QList<rankings::OnTargetRow>& rows,
                                      const rankings::PageContext& page);
/// Ranks the event the organizer row has open and previews the page.
void printNaMosca(DM& dm, const QString& appDir, QWidget* parent);

}  // namespace reports

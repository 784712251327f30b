#pragma once

#include "reports/Rankings.h"
#include "reports/RankingsPage.h"

class DM;
class QWidget;

/// "Rank Largadas": how many times each vehicle of the championship started
/// in the event (layout frmRankLargadas).
namespace reports {

rankings::RankingReport rankLargadasReport(const QList<rankings::StartsRow>& rows,
                                           const rankings::PageContext& page);
/// Rebuilds the starts table for the open event and previews the page.
void printRankLargadas(DM& dm, const QString& appDir, QWidget* parent);

}  // namespace reports

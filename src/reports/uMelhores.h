#pragma once

#include "reports/Rankings.h"
#include "reports/RankingsPage.h"

class DM;
class QWidget;

/// "Melhores": each vehicle's best total of the event, fastest first
/// (layout frmMelhores).
namespace reports {

rankings::RankingReport melhoresReport(const QList<rankings::BestTimeRow>& rows,
                                       const rankings::PageContext& page);
/// Ranks the open event and previews the page.
void printMelhores(DM& dm, const QString& appDir, QWidget* parent);

}  // namespace reports

#pragma once

#include "reports/Rankings.h"
#include "reports/RankingsPage.h"

class DM;
class QWidget;

/// "Classificação por Velocidade": each vehicle's highest final speed of
/// the event, with all its runs under it (layout frmPrintClassifVeloc).
namespace reports {

rankings::RankingReport classifVelocReport(const QList<rankings::SpeedRow>& rows,
                                           const rankings::PageContext& page);
void printClassifVeloc(DM& dm, const QString& appDir, QWidget* parent);

}  // namespace reports

#pragma once

#include "reports/ResultReportRows.h"

#include <QImage>
#include <QSizeF>

namespace reports {

/// The bar chart of a pilot's runs: one series per run, titled with its time
/// of day, with six bars (reaction, 60 ft, the two partials, track and
/// total). `sizeMm` is the printed size; the picture is drawn at print
/// resolution for it. Null when there are no runs.
QImage pilotRunsChart(const Rows& runs, QSizeF sizeMm);

}  // namespace reports

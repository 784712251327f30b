#pragma once

#include "race/ChampionshipStandings.h"
#include "reports/ClassificationLayouts.h"

namespace reports {

/// The season table on A4, one category after another, each on a page of
/// its own: place, number, pilot and car, the points of every event (a
/// dropped result in parentheses, the place under it) and the total.
ClassificationReport standingsSheet(const SeasonStandings& season, const SheetFrame& frame);

/// A result's points as the table prints them: "20", "(11)" when dropped,
/// "-" for an event the vehicle missed.
QString pointsText(const StandingRow& row, int event);

}  // namespace reports

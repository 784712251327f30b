#pragma once

class StationContext;

/// The windows this folder offers to the main menu.
namespace knockout {

void openMataMata(StationContext& station);
void openMataMataClass(StationContext& station);
void openRodadas(StationContext& station);

}  // namespace knockout

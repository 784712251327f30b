#include "KnockoutMenu.h"

#include "knockout/uMataMata.h"
#include "app/StationContext.h"

namespace knockout {

// The bracket is shown on the tower's screen: the window opens as large as it can.
void openMataMata(StationContext& station) {
    TfrmMataMata window(station.dm(), station.stationFolder(), station.windowParent());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    // The bracket may have gained or lost rounds the race desk lists.
    station.rereadRounds();
}

}  // namespace knockout

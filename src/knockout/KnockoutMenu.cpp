#include "KnockoutMenu.h"

#include "knockout/uMataMata.h"
#include "race/LaneLoader.h"
#include "race/uPrincipal.h"

namespace knockout {

// The bracket is shown on the tower's screen: the window opens as large as it can.
void openMataMata(TfrmPrincipal& main) {
    TfrmMataMata window(main.dm(), main.appDir, &main);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    // The bracket may have gained or lost rounds the race desk lists.
    main.laneLoader().refreshRounds();
}

}  // namespace knockout

/*
 * Opens the knockout class window and the round area window as modal dialogs over the station's
 * window, each built from the station's data module.
 */
#include "knockout/KnockoutMenu.h"

#include "app/uDM.h"
#include "knockout/uAreaRodada.h"
#include "knockout/uMataMata_Class.h"
#include "app/StationContext.h"

namespace knockout {

void openMataMataClass(StationContext& station) {
    TfrmMataMata_class(station.dm(), station.stationFolder(), station.windowParent()).exec();
}

void openRodadas(StationContext& station) {
    TfrmAreaRodada(station.dm(), station.windowParent()).exec();
}

}  // namespace knockout

#include "reports/ReportsMenu.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "app/StationContext.h"
#include "reports/uMelhores.h"
#include "reports/uPrintClassifVeloc.h"
#include "reports/uPrintNaMosca.h"
#include "reports/uPrintRecord.h"
#include "reports/uRankLargadas.h"

// The rankings go straight to their preview; the records first show their
// window, where the operator updates them before printing.
namespace reports {

void openMelhores(StationContext& station) {
    printMelhores(*station.dm(), station.stationFolder(), station.windowParent());
}

void openClassifVelocidade(StationContext& station) {
    printClassifVeloc(*station.dm(), station.stationFolder(), station.windowParent());
}

void openOnTarget(StationContext& station) {
    printNaMosca(*station.dm(), station.stationFolder(), station.windowParent());
}

void openRankLargadas(StationContext& station) {
    printRankLargadas(*station.dm(), station.stationFolder(), station.windowParent());
}

void openRecords(StationContext& station) {
    TfrmPrintRecord(station.dm(), station.stationFolder(), station.windowParent()).exec();
    // The category rows the desk holds carry the records just written.
    station.dm()->qryCategoria->refresh();
}

}  // namespace reports

/*
 * Opens the championship points window as a modal dialog on the station's data, folder and parent
 * window.
 */
#include "reports/ReportsMenu.h"

#include "app/StationContext.h"
#include "reports/uPontuacaoCampeonato.h"

namespace reports {

void openPontuacaoCampeonato(StationContext& station) {
    TfrmPontuacaoCampeonato(station.dm(), station.stationFolder(), station.windowParent()).exec();
}

}  // namespace reports

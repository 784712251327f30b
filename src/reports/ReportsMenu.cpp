/*
 * Each menu entry opens one list for the station's open event, passing on the station's data
 * module, folder and parent widget. Entries backed by a window build it on the stack and run it
 * modally with exec(), so it is destroyed when exec() returns. The categories, disqualifications
 * and general-information entries call their print functions directly. The pilot-runs entry hands
 * showPilotRuns a picker callback.
 */
#include "ReportsMenu.h"

#include "app/StationContext.h"
#include "app/uBuscaPiloto.h"
#include "reports/ResultReportWindows.h"
#include "reports/uClassifPilotos.h"
#include "reports/uPrintclassificacao.h"

// The lists print for the open event of the station; their windows live
// while shown.
namespace reports {

// This window and TfrmClassifPilotos take the data module as the pointer station.dm() returns; the
// other windows take it dereferenced.
void openClassificacao(StationContext& station) {
    TfrmPrintClassificacao(station.dm(), station.stationFolder(), station.windowParent()).exec();
}

// This window gets no station folder, unlike every other entry here.
void openSepararPilotos(StationContext& station) {
    TfrmClassifPilotos(station.dm(), station.windowParent()).exec();
}

void openTemposTreinos(StationContext& station) {
    TfrmImprimeTreinos(*station.dm(), station.stationFolder(), station.windowParent()).exec();
}

void openPilotosCategoria(StationContext& station) {
    TfrmPilotosCategoria(*station.dm(), station.stationFolder(), station.windowParent()).exec();
}

void openImprimirCategorias(StationContext& station) {
    printCategories(*station.dm(), station.stationFolder(), station.windowParent());
}

void openDesclassificacoes(StationContext& station) {
    printDisqualifications(*station.dm(), station.stationFolder(), station.windowParent());
}

void openTemposJeep(StationContext& station) {
    TfrmClassifJeep(*station.dm(), station.stationFolder(), station.windowParent()).exec();
}

void openTemposPiloto(StationContext& station) {
    // showPilotRuns decides whether and when to call the picker. Each call runs a modal pilot
    // search and returns its chosenCode(). The lambda captures station by reference, so it must
    // not be called after station is gone.
    showPilotRuns(*station.dm(), station.stationFolder(), station.windowParent(), [&station] {
        TfrmBuscaPiloto picker(station.dm(), station.windowParent());
        picker.exec();
        return picker.chosenCode();
    });
}

void openInfoGerais(StationContext& station) {
    printGeneralInfo(*station.dm(), station.stationFolder(), station.windowParent());
}

}  // namespace reports

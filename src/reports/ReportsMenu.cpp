#include "ReportsMenu.h"

#include "race/uPrincipal.h"
#include "registration/uBuscaPiloto.h"
#include "reports/ResultReportWindows.h"
#include "reports/uClassifPilotos.h"
#include "reports/uPrintclassificacao.h"

// The lists print for the open event of the station; their windows live
// while shown.
namespace reports {

void openClassificacao(TfrmPrincipal& main) { TfrmPrintClassificacao(main.dm(), main.appDir, &main).exec(); }

void openSepararPilotos(TfrmPrincipal& main) { TfrmClassifPilotos(main.dm(), &main).exec(); }

void openTemposTreinos(TfrmPrincipal& main) { TfrmImprimeTreinos(*main.dm(), main.appDir, &main).exec(); }

void openPilotosCategoria(TfrmPrincipal& main) {
    TfrmPilotosCategoria(*main.dm(), main.appDir, &main).exec();
}

void openImprimirCategorias(TfrmPrincipal& main) { printCategories(*main.dm(), main.appDir, &main); }

void openDesclassificacoes(TfrmPrincipal& main) { printDisqualifications(*main.dm(), main.appDir, &main); }

void openTemposJeep(TfrmPrincipal& main) { TfrmClassifJeep(*main.dm(), main.appDir, &main).exec(); }

void openTemposPiloto(TfrmPrincipal& main) {
    showPilotRuns(*main.dm(), main.appDir, &main, [&main] {
        TfrmBuscaPiloto picker(main.dm(), &main);
        picker.exec();
        return picker.chosenCode();
    });
}

void openInfoGerais(TfrmPrincipal& main) { printGeneralInfo(*main.dm(), main.appDir, &main); }

}  // namespace reports

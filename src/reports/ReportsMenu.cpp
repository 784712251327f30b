#include "reports/ReportsMenu.h"

#include "race/uPrincipal.h"
#include "reports/uClassifPilotos.h"
#include "reports/uPrintclassificacao.h"

namespace reports {

void openClassificacao(TfrmPrincipal& main) { TfrmPrintClassificacao(main.dm(), main.appDir, &main).exec(); }

void openSepararPilotos(TfrmPrincipal& main) { TfrmClassifPilotos(main.dm(), &main).exec(); }

}  // namespace reports

#include "reports/ReportsMenu.h"

#include "race/uPrincipal.h"
#include "reports/uPontuacaoCampeonato.h"

namespace reports {

void openPontuacaoCampeonato(TfrmPrincipal& main) {
    TfrmPontuacaoCampeonato(main.dm(), main.appDir, &main).exec();
}

}  // namespace reports

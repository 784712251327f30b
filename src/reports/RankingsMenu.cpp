#include "reports/ReportsMenu.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "race/uPrincipal.h"
#include "reports/uMelhores.h"
#include "reports/uPrintClassifVeloc.h"
#include "reports/uPrintNaMosca.h"
#include "reports/uPrintRecord.h"
#include "reports/uRankLargadas.h"

// The rankings go straight to their preview; the records first show their
// window, where the operator updates them before printing.
namespace reports {

void openMelhores(TfrmPrincipal& main) { printMelhores(*main.dm(), main.appDir, &main); }

void openClassifVelocidade(TfrmPrincipal& main) { printClassifVeloc(*main.dm(), main.appDir, &main); }

void openOnTarget(TfrmPrincipal& main) { printNaMosca(*main.dm(), main.appDir, &main); }

void openRankLargadas(TfrmPrincipal& main) { printRankLargadas(*main.dm(), main.appDir, &main); }

void openRecords(TfrmPrincipal& main) {
    TfrmPrintRecord(main.dm(), main.appDir, &main).exec();
    // The category rows the desk holds carry the records just written.
    main.dm()->qryCategoria->refresh();
}

}  // namespace reports

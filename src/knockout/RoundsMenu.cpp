#include "knockout/KnockoutMenu.h"

#include "app/uDM.h"
#include "knockout/uAreaRodada.h"
#include "knockout/uMataMata_Class.h"
#include "race/uPrincipal.h"

namespace knockout {

void openMataMataClass(TfrmPrincipal& main) { TfrmMataMata_class(main.dm(), main.appDir, &main).exec(); }

void openRodadas(TfrmPrincipal& main) { TfrmAreaRodada(main.dm(), &main).exec(); }

}  // namespace knockout

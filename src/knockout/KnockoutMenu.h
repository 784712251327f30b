#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu.
namespace knockout {

void openMataMata(TfrmPrincipal& main);
void openMataMataClass(TfrmPrincipal& main);
void openRodadas(TfrmPrincipal& main);

}  // namespace knockout

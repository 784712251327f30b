#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu. An entry set to nullptr
/// has no window yet: the menu shows it disabled.
namespace knockout {

inline constexpr mainmenu::OpenWindow openMataMata = nullptr;
void openMataMataClass(TfrmPrincipal& main);
void openRodadas(TfrmPrincipal& main);

}  // namespace knockout

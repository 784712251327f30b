#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu. An entry set to nullptr
/// has no window yet: the menu shows it disabled.
namespace knockout {

void openMataMata(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openMataMataClass = nullptr;
inline constexpr mainmenu::OpenWindow openRodadas = nullptr;

}  // namespace knockout

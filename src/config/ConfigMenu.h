#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu. An entry set to nullptr
/// has no window yet: the menu shows it disabled.
namespace config {

inline constexpr mainmenu::OpenWindow openConfiguracoes = nullptr;

}  // namespace config

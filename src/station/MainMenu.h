#pragma once

class QAction;
class StationContext;
class TfrmPrincipal;

/// The main menu: the one place that knows every window of the station.
/// Each subsystem folder offers the functions that open its windows; this
/// unit only puts them under their captions.
namespace mainmenu {

/// Opens one window over the station and does whatever follows its closing.
using OpenWindow = void (*)(StationContext& station);

/// Builds the menu bar of `main`, one line per entry, and attaches the
/// subsystems that live as long as the main window.
void build(TfrmPrincipal& main);

/// True when `entry` opens a window (entries without one stay disabled).
bool opensWindow(const QAction* entry);

}  // namespace mainmenu

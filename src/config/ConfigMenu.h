#pragma once

#include "menu/MainMenu.h"

#include <QString>

class TfrmPrincipal;

/// The windows this folder offers to the main menu, and what it adds to the
/// main window itself.
namespace config {

/// "Configurações": the settings window; when it closes the main window
/// shows the split captions, the equipment and, when the ticket mode was
/// changed, the "Ticket Auto" box as stored.
void openConfiguracoes(TfrmPrincipal& main);

/// Gives the main window its weather station (port, storage timer) and
/// starts its "Ticket Auto" box from the stored ticket mode when it is
/// first shown.
void attachToMainWindow(TfrmPrincipal& main);

/// "S" when the stored ticket mode prints automatically, else "N".
QString ticketAutoFlag(const QString& printTicketAuto);

}  // namespace config

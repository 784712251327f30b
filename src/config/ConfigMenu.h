#pragma once

#include <QString>

class StationContext;

/// The windows this folder offers to the main menu, and what it adds to the
/// station itself.
namespace config {

/// "Configurações": the settings window; when it closes the race desk
/// shows the split captions, the equipment and, when the ticket mode was
/// changed, the "Ticket Auto" box as stored.
void openConfiguracoes(StationContext& station);

/// Gives the station its weather station (port, storage timer) and starts
/// the desk's "Ticket Auto" box from the stored ticket mode when the
/// station's window is first shown.
void attachToStation(StationContext& station);

/// "S" when the stored ticket mode prints automatically, else "N".
QString ticketAutoFlag(const QString& printTicketAuto);

}  // namespace config

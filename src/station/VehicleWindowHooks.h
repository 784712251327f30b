#pragma once

#include "registration/uCadVeiculo.h"

class StationContext;

namespace mainmenu {

/// The vehicle window's ways to the entry forms (reports) and to the event
/// web site's registrations (network): the two subsystems it may not reach
/// itself.
TfrmCadVeiculo::Hooks vehicleWindowHooks(DM& dm, const QString& home);

/// "Cadastros" > "Veiculos".
void openVeiculos(StationContext& station);

}  // namespace mainmenu

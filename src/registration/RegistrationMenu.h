#pragma once

class StationContext;

/// The registration windows the main menu opens. The vehicle window needs
/// the reports and the network as well: the station's menu opens that one.
namespace registration {

void openCategorias(StationContext& station);
void openEventos(StationContext& station);
void openCampeonatos(StationContext& station);
void openDadosEquip(StationContext& station);
void openSobre(StationContext& station);
void openAjustesPiloto(StationContext& station);

}  // namespace registration

#pragma once

class StationContext;

/// The windows this folder offers to the main menu. An entry set to nullptr
/// has no window yet: the menu shows it disabled.
namespace reports {

void openClassificacao(StationContext& station);
void openTemposPiloto(StationContext& station);
void openTemposTreinos(StationContext& station);
void openPilotosCategoria(StationContext& station);
void openImprimirCategorias(StationContext& station);
void openOnTarget(StationContext& station);
void openSepararPilotos(StationContext& station);
void openRankLargadas(StationContext& station);
void openTemposJeep(StationContext& station);
void openMelhores(StationContext& station);
void openClassifVelocidade(StationContext& station);
void openDesclassificacoes(StationContext& station);
void openRecords(StationContext& station);
void openInfoGerais(StationContext& station);
void openPontuacaoCampeonato(StationContext& station);

}  // namespace reports

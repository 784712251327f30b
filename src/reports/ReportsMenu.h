#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu. An entry set to nullptr
/// has no window yet: the menu shows it disabled.
namespace reports {

void openClassificacao(TfrmPrincipal& main);
void openTemposPiloto(TfrmPrincipal& main);
void openTemposTreinos(TfrmPrincipal& main);
void openPilotosCategoria(TfrmPrincipal& main);
void openImprimirCategorias(TfrmPrincipal& main);
void openOnTarget(TfrmPrincipal& main);
void openSepararPilotos(TfrmPrincipal& main);
void openRankLargadas(TfrmPrincipal& main);
void openTemposJeep(TfrmPrincipal& main);
void openMelhores(TfrmPrincipal& main);
void openClassifVelocidade(TfrmPrincipal& main);
void openDesclassificacoes(TfrmPrincipal& main);
void openRecords(TfrmPrincipal& main);
void openInfoGerais(TfrmPrincipal& main);
void openPontuacaoCampeonato(TfrmPrincipal& main);

}  // namespace reports

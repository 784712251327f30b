#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu. An entry set to nullptr
/// has no window yet: the menu shows it disabled.
namespace reports {

void openClassificacao(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openTemposPiloto = nullptr;
inline constexpr mainmenu::OpenWindow openTemposTreinos = nullptr;
inline constexpr mainmenu::OpenWindow openPilotosCategoria = nullptr;
inline constexpr mainmenu::OpenWindow openImprimirCategorias = nullptr;
void openOnTarget(TfrmPrincipal& main);
void openSepararPilotos(TfrmPrincipal& main);
void openRankLargadas(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openTemposJeep = nullptr;
void openMelhores(TfrmPrincipal& main);
void openClassifVelocidade(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openDesclassificacoes = nullptr;
void openRecords(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openInfoGerais = nullptr;

}  // namespace reports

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
inline constexpr mainmenu::OpenWindow openOnTarget = nullptr;
void openSepararPilotos(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openRankLargadas = nullptr;
inline constexpr mainmenu::OpenWindow openTemposJeep = nullptr;
inline constexpr mainmenu::OpenWindow openMelhores = nullptr;
inline constexpr mainmenu::OpenWindow openClassifVelocidade = nullptr;
inline constexpr mainmenu::OpenWindow openDesclassificacoes = nullptr;
inline constexpr mainmenu::OpenWindow openRecords = nullptr;
inline constexpr mainmenu::OpenWindow openInfoGerais = nullptr;

}  // namespace reports

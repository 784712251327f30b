#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The windows this folder offers to the main menu. An entry set to nullptr
/// has no window yet: the menu shows it disabled.
namespace reports {

inline constexpr mainmenu::OpenWindow openClassificacao = nullptr;
void openTemposPiloto(TfrmPrincipal& main);
void openTemposTreinos(TfrmPrincipal& main);
void openPilotosCategoria(TfrmPrincipal& main);
void openImprimirCategorias(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openOnTarget = nullptr;
inline constexpr mainmenu::OpenWindow openSepararPilotos = nullptr;
inline constexpr mainmenu::OpenWindow openRankLargadas = nullptr;
void openTemposJeep(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openMelhores = nullptr;
inline constexpr mainmenu::OpenWindow openClassifVelocidade = nullptr;
void openDesclassificacoes(TfrmPrincipal& main);
inline constexpr mainmenu::OpenWindow openRecords = nullptr;
void openInfoGerais(TfrmPrincipal& main);

}  // namespace reports

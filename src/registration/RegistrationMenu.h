#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The registration windows the main menu opens.
namespace registration {

void openVeiculos(TfrmPrincipal& main);
void openCategorias(TfrmPrincipal& main);
void openEventos(TfrmPrincipal& main);
void openCampeonatos(TfrmPrincipal& main);
void openDadosEquip(TfrmPrincipal& main);
void openSobre(TfrmPrincipal& main);
void openAjustesPiloto(TfrmPrincipal& main);

}  // namespace registration

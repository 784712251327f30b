#pragma once

#include "menu/MainMenu.h"

class TfrmPrincipal;

/// The results page and the results export.
namespace live {

/// Starts the results page's server with the main window, on VUD_WEB_PORT
/// (8080) of VUD_WEB_ADDRESS (every address of this PC). Its address is left
/// in the window's property "resultsPageAddress" for the settings window.
void attachResultsServer(TfrmPrincipal& main);

/// "Relatorios" > "Exportar CSV".
void openExportarCsv(TfrmPrincipal& main);

}  // namespace live

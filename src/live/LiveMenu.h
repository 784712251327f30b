#pragma once

class StationContext;

/// The results page and the results export.
namespace live {

/// Starts the results page's server for as long as the station runs, on
/// VUD_WEB_PORT (8080) of VUD_WEB_ADDRESS (every address of this PC). Its
/// address is left in the property "resultsPageAddress" of the station's
/// window for the settings window.
void attachResultsServer(StationContext& station);

/// "Relatorios" > "Exportar CSV".
void openExportarCsv(StationContext& station);

}  // namespace live

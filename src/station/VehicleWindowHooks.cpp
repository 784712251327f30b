/*
 * Gives the vehicle registration window its ways to print and save entry forms and to import
 * online registrations, then opens that window modally with them. The lambdas keep the data module
 * by reference and the folder by copy, so the data module must outlive the hooks.
 */
#include "station/VehicleWindowHooks.h"

#include "app/StationContext.h"
#include "net/OnlineImport.h"
#include "reports/RegistrationForm.h"

namespace mainmenu {

TfrmCadVeiculo::Hooks vehicleWindowHooks(DM& dm, const QString& home) {
    TfrmCadVeiculo::Hooks hooks;
    hooks.printForm = [&dm, home](int vehicleCode) { reports::printRegistrationForm(dm, home, vehicleCode); };
    hooks.saveForms = [&dm, home](const QList<int>& vehicleCodes) {
        reports::saveRegistrationForms(dm, home, vehicleCodes);
    };
    hooks.importRegistrations = [&dm](const std::function<void(int, int)>& progress) {
        // Each import uses a fresh importer. The text returned is built from that importer
        // together with its outcome.
        net::OnlineImporter importer(dm);
        const auto outcome = importer.run(progress);
        return net::outcomeText(importer, outcome);
    };
    return hooks;
}

void openVeiculos(StationContext& station) {
    TfrmCadVeiculo::showModal(station.dm(), station.stationFolder(), station.windowParent(),
                              vehicleWindowHooks(*station.dm(), station.stationFolder()));
}

}  // namespace mainmenu

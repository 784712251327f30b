#include "RegistrationMenu.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "app/StationContext.h"
#include "registration/uCadCampeonatos.h"
#include "registration/uCadCategoria.h"
#include "registration/uCadDesclassica.h"
#include "registration/uCadEvento.h"
#include "registration/uOrganizador.h"
#include "registration/uSobre.h"

// Registration windows live while shown; the shared rows behind what they
// changed are read again, so the desk shows the changes (and a row left in
// edit there is dropped).
namespace registration {

void openCampeonatos(StationContext& station) {
    TfrmCadCampeonato(station.dm(), station.windowParent()).exec();
    station.dm()->qryCampeonato->refresh();
}

void openEventos(StationContext& station) {
    TfrmCadEvento(station.dm(), station.stationFolder(), station.windowParent()).exec();
    station.dm()->qryEvento->refresh();
}

void openDadosEquip(StationContext& station) {
    TfrmOrganizador(station.dm(), station.stationFolder(), station.windowParent()).exec();
    station.dm()->qryOrganizador->refresh();
}

// The category window edits the data module's own category query; race
// control reads the categories and the shark-tank list again once it is gone
// (which also drops a row left pending there).
void openCategorias(StationContext& station) {
    TfrmCadCategoria(station.dm(), station.windowParent()).exec();
    for (db::Query* q : {station.dm()->qryCategoria, station.dm()->qryVerShark}) {
        q->close();
        q->open();
    }
}

void openSobre(StationContext& station) { TfrmSobre(station.windowParent()).exec(); }

void openAjustesPiloto(StationContext& station) {
    TfrmCadDesclassica(station.dm(), station.stationFolder(), station.windowParent()).exec();
}

}  // namespace registration

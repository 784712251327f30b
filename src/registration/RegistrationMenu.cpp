#include "RegistrationMenu.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "race/uPrincipal.h"
#include "registration/uCadCampeonatos.h"
#include "registration/uCadCategoria.h"
#include "registration/uCadDesclassica.h"
#include "registration/uCadEvento.h"
#include "registration/uCadVeiculo.h"
#include "registration/uOrganizador.h"
#include "registration/uSobre.h"

// Registration windows live while shown; the shared rows behind what they
// changed are read again, so the desk shows the changes (and a row left in
// edit there is dropped).
namespace registration {

void openCampeonatos(TfrmPrincipal& main) {
    TfrmCadCampeonato(main.dm(), &main).exec();
    main.dm()->qryCampeonato->refresh();
}

void openEventos(TfrmPrincipal& main) {
    TfrmCadEvento(main.dm(), main.appDir, &main).exec();
    main.dm()->qryEvento->refresh();
}

void openDadosEquip(TfrmPrincipal& main) {
    TfrmOrganizador(main.dm(), main.appDir, &main).exec();
    main.dm()->qryOrganizador->refresh();
}

// The category window edits the data module's own category query; race
// control reads the categories and the shark-tank list again once it is gone
// (which also drops a row left pending there).
void openCategorias(TfrmPrincipal& main) {
    TfrmCadCategoria(main.dm(), &main).exec();
    for (db::Query* q : {main.dm()->qryCategoria, main.dm()->qryVerShark}) {
        q->close();
        q->open();
    }
}

void openVeiculos(TfrmPrincipal& main) { TfrmCadVeiculo::showModal(main.dm(), main.appDir, &main); }

void openSobre(TfrmPrincipal& main) { TfrmSobre(&main).exec(); }

void openAjustesPiloto(TfrmPrincipal& main) { TfrmCadDesclassica(main.dm(), main.appDir, &main).exec(); }

}  // namespace registration

/*
 * Builds the station's menu bar. Each entry is a caption, an object name and an opener. The object
 * name lets other code find the entry, as the main window does with findChild for
 * "mnuClassificacao" and "mnuTemposJeep". bind enables an entry only when it has an opener, and
 * records that fact as a property. On a click, the entry calls its opener with the main window as
 * the StationContext. Submenus are parented to the main window or to their parent menu, so they
 * live as long as it. Finally build attaches the results server, the configuration hooks and the
 * companion supervisor to the window.
 */
#include "station/MainMenu.h"

#include "config/ConfigMenu.h"
#include "knockout/KnockoutMenu.h"
#include "live/LiveMenu.h"
#include "media/MediaMenu.h"
#include "net/CompanionSupervisor.h"
#include "net/Companions.h"
#include "station/VehicleWindowHooks.h"
#include "station/uPrincipal.h"
#include "registration/RegistrationMenu.h"
#include "reports/ReportsMenu.h"

#include <QMenu>
#include <QMenuBar>

namespace mainmenu {
namespace {

// The property recording "has an opener". It is kept apart from the enabled state because other
// code later enables or disables entries and needs to know which ones may never be enabled.
const char* const kOpensWindow = "vudOpensWindow";

// An opener that does nothing. Unlike a null opener, it leaves its entry enabled and clickable.
void noWindow(StationContext&) {}

/// An entry is clickable only when something stands behind it.
void bind(TfrmPrincipal& main, QAction* action, OpenWindow open) {
    action->setProperty(kOpensWindow, open != nullptr);
    action->setEnabled(open != nullptr);
    if (open)
        QObject::connect(action, &QAction::triggered, &main, [&main, open] { open(main); });
}

QMenu* menu(TfrmPrincipal& main, QWidget* owner, const char* name, const QString& title) {
    // With no owner the main window is the parent. A submenu passes its parent menu, and Qt
    // deletes the menu with whichever parent it has.
    auto* m = new QMenu(title, owner ? owner : &main);
    m->setObjectName(QLatin1String(name));
    return m;
}

void entry(TfrmPrincipal& main, QMenu* m, const char* name, const QString& text, OpenWindow open) {
    QAction* action = m->addAction(text);
    action->setObjectName(QLatin1String(name));
    bind(main, action, open);
}

void barEntry(TfrmPrincipal& main, const char* name, const QString& text, OpenWindow open) {
    QAction* action = main.menuBar()->addAction(text);
    action->setObjectName(QLatin1String(name));
    bind(main, action, open);
}

}  // namespace

// False for a null action, and also for an action built elsewhere without the property, since an
// invalid QVariant converts to false.
bool opensWindow(const QAction* entry) { return entry && entry->property(kOpensWindow).toBool(); }

void build(TfrmPrincipal& w) {
    QMenuBar* bar = w.menuBar();
    bar->setObjectName(QStringLiteral("mnuPrincipal"));

    QMenu* cad = menu(w, nullptr, "mnuCadastros", QStringLiteral("Cadastros"));
    // Entries appear in the order added. Their object names are looked up elsewhere, so renaming
    // one breaks the lookup.
    entry(w, cad, "mnuVeiculos", QStringLiteral("Veiculos"), openVeiculos);
    entry(w, cad, "mnuCategorias", QStringLiteral("Categorias"), registration::openCategorias);
    entry(w, cad, "mnuMataMataClass", QStringLiteral("Mata-Mata Class"), knockout::openMataMataClass);
    entry(w, cad, "mnuMataMata", QStringLiteral("Mata-Mata"), knockout::openMataMata);
    entry(w, cad, "mnuEventos", QStringLiteral("Eventos"), registration::openEventos);
    entry(w, cad, "mnuCampeonatos", QStringLiteral("Campeonatos"), registration::openCampeonatos);
    entry(w, cad, "mnuAjustesPiloto", QStringLiteral("Ajustes Piloto"), registration::openAjustesPiloto);
    entry(w, cad, "mnuDadosEquip", QStringLiteral("Dados Equip."), registration::openDadosEquip);
    bar->addMenu(cad);

    QMenu* rel = menu(w, nullptr, "mnuRelatorios", QStringLiteral("Relatorios"));
    entry(w, rel, "mnuClassificacao", QStringLiteral("Classificação"), reports::openClassificacao);
    entry(w, rel, "mnuPontuacaoCampeonato", QStringLiteral("Pontuação do Campeonato"), reports::openPontuacaoCampeonato);
    entry(w, rel, "mnuTemposPiloto", QStringLiteral("Tempos do Piloto"), reports::openTemposPiloto);
    entry(w, rel, "mnuTemposTreinos", QStringLiteral("Tempos Treinos"), reports::openTemposTreinos);
    entry(w, rel, "mnuPilotosCategoria", QStringLiteral("Pilotos por Categoria"), reports::openPilotosCategoria);
    entry(w, rel, "mnuImprimirCategorias", QStringLiteral("Imprimir Categorias"), reports::openImprimirCategorias);
    entry(w, rel, "mnuOnTarget", QStringLiteral("OnTarget"), reports::openOnTarget);
    entry(w, rel, "mnuSepararPilotos", QStringLiteral("Separar Pilotos por Tempo"), reports::openSepararPilotos);
    entry(w, rel, "mnuRankLargadas", QStringLiteral("Rank Largadas"), reports::openRankLargadas);
    entry(w, rel, "mnuTemposJeep", QStringLiteral("Tempos Jeep"), reports::openTemposJeep);
    entry(w, rel, "mnuMelhores", QStringLiteral("Melhores"), reports::openMelhores);
    entry(w, rel, "mnuClassifVelocidade", QStringLiteral("Classificação por Velocidade"), reports::openClassifVelocidade);
    entry(w, rel, "mnuDesclassificacoes", QStringLiteral("Desclassificações"), reports::openDesclassificacoes);
    entry(w, rel, "mnuImgTempoVeiculo", QStringLiteral("Imagem Tempo Veiculo"), media::openImgTempoVeiculo);
    entry(w, rel, "mnuRecords", QStringLiteral("Records"), reports::openRecords);
    // The submenu belongs to "Relatorios" and is added to it after its entries are filled.
    QMenu* resumo = menu(w, rel, "mnuResumoEvento", QStringLiteral("Resumo do Evento"));
    entry(w, resumo, "mnuInfoGerais", QStringLiteral("Informações Gerais"), reports::openInfoGerais);
    // This entry has never opened anything: it is shown, disabled.
    entry(w, resumo, "mnuResumoPilotos", QStringLiteral("Pilotos"), nullptr);
    rel->addMenu(resumo);
    entry(w, rel, "mnuImgTempoVideos", QStringLiteral("Imagem Tempo Videos"), media::openImgTempoVideos);
    entry(w, rel, "mnuExportarCsv", QStringLiteral("Exportar CSV"), live::openExportarCsv);
    bar->addMenu(rel);

    QMenu* listas = menu(w, nullptr, "mnuListas", QStringLiteral("Listas"));
    entry(w, listas, "mnuRodadas", QStringLiteral("Rodadas"), knockout::openRodadas);
    // The shark-tank list has never opened anything; it stays clickable.
    entry(w, listas, "mnuSharkTank", QStringLiteral("Shark Tank"), noWindow);
    bar->addMenu(listas);

    // These two actions sit on the bar itself, with no submenu.
    barEntry(w, "mnuConfiguracoes", QStringLiteral("Configurações"), config::openConfiguracoes);
    barEntry(w, "mnuSobre", QStringLiteral("Sobre"), registration::openSobre);

    // Pieces of other subsystems that live as long as the main window.
    live::attachResultsServer(w);
    config::attachToStation(w);
    net::CompanionSupervisor* companions = net::attachCompanions(w);
    // The companion supervisor is the receiver, so this forwarding ends if the supervisor is
    // destroyed before the window.
    QObject::connect(&w, &TfrmPrincipal::whatsAppStatus, companions,
                     &net::CompanionSupervisor::takeStatusText);
}

}  // namespace mainmenu

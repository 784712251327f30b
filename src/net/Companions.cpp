/*
 * Wires the companion supervisor into the station window. attachCompanions adds the Web button to
 * the race toolbar and puts the WhatsApp and NIMBORA lamps in the menu bar corner. It then creates
 * the supervisor under the window, connects its signals to the lamps and the run log, and connects
 * the double clicks and the button to start. The lambdas reach the station by reference, so the
 * station must outlive the supervisor.
 */
#include "Companions.h"

#include "CompanionSupervisor.h"
#include "app/StationContext.h"
#include "race/desk/ClickableLabel.h"
#include "race/desk/Lamp.h"
#include "race/desk/RaceButton.h"
#include "race/desk/RacePanel.h"
#include "race/desk/RaceToolBar.h"
#include "race/RunLog.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QIcon>
#include <QMainWindow>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is called from this global helper; it
// registers the net resources that hold the Web icon.
static void initNetResources() { Q_INIT_RESOURCE(net); }

namespace net {

namespace {

using Program = CompanionSupervisor::Program;

// Green when the program is on, red otherwise.
void showState(Lamp* lamp, bool on) {
    lamp->setColorName(on ? QStringLiteral("green") : QStringLiteral("red"));
}

/// One indicator: a round lamp beside its label; the label takes the double click.
ClickableLabel* indicator(QHBoxLayout* row, const char* lampName, const char* labelName,
                          const QString& caption, Lamp** lamp) {
    *lamp = new Lamp(QLatin1String(lampName), QStringLiteral("red"), 12);
    (*lamp)->setLit(true);
    // The lamp is lit and red from the start, so the indicator reads as off until the supervisor
    // reports otherwise.
    auto* label = new ClickableLabel(QLatin1String(labelName));
    label->setText(caption);
    label->setStyleSheet(QStringLiteral("color: #c9d1da; font-weight: bold;"));
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QStringLiteral("Duplo clique abre o programa"));
    row->addWidget(*lamp);
    row->addWidget(label);
    return label;
}

}  // namespace

CompanionSupervisor* attachCompanions(StationContext& station) {
    initNetResources();
    QWidget* owner = station.windowParent();

    auto* web = new RaceButton(QStringLiteral("btnWeb"), QStringLiteral("Web"), QString());
    web->setIcon(QIcon(QStringLiteral(":/net/web.svg")));
    web->setToolTip(QStringLiteral("Eviar Site"));

    // The toolbar has no room left at the smallest screen: the button is
    // narrower than the race buttons, and the indicators sit at the right
    // end of the menu bar, which is mostly empty.
    web->setMinimumWidth(52);
    // With no race panel or toolbar, or a toolbar layout that is not a box layout, the button goes
    // to the else branch.
    RaceToolBar* bar = station.racePanel() ? station.racePanel()->toolBar : nullptr;
    if (auto* row = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr) {
        int at = row->count();
        // The button goes just before the connection panel when the toolbar has one, otherwise at
        // the end of the row.
        if (QWidget* link = bar->findChild<QWidget*>(QStringLiteral("pnlConexao")))
            at = row->indexOf(link);
        row->insertWidget(at, web);
    } else {
        // Without a desk the pieces still belong to the station, which ends them.
        web->setParent(owner);
    }

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlCompanhias"));
    auto* indicators = new QHBoxLayout(panel);
    indicators->setContentsMargins(8, 0, 10, 0);
    indicators->setSpacing(4);
    Lamp* whatsLamp = nullptr;
    Lamp* nimboraLamp = nullptr;
    ClickableLabel* whats =
        indicator(indicators, "shpWhatsApp", "lblWhatsApp", QStringLiteral("WhatsApp"), &whatsLamp);
    indicators->addSpacing(12);
    ClickableLabel* nimbora =
        indicator(indicators, "shpNimbora", "lblNimbora", QStringLiteral("NIMBORA"), &nimboraLamp);
    // Outside a main window, the panel only becomes a child of the owner and is not placed in any
    // layout.
    if (auto* window = qobject_cast<QMainWindow*>(owner))
        window->menuBar()->setCornerWidget(panel, Qt::TopRightCorner);
    else
        panel->setParent(owner);

    // The folder lambda asks the station each time, so a folder changed later is used at the next
    // start.
    auto* supervisor = new CompanionSupervisor([&station] { return station.stationFolder(); }, owner);
    // Each lamp is the context object, so its connection ends when the lamp is destroyed.
    QObject::connect(supervisor, &CompanionSupervisor::whatsAppChanged, whatsLamp,
                     [whatsLamp](bool on) { showState(whatsLamp, on); });
    QObject::connect(supervisor, &CompanionSupervisor::nimboraChanged, nimboraLamp,
                     [nimboraLamp](bool on) { showState(nimboraLamp, on); });
    QObject::connect(supervisor, &CompanionSupervisor::logLine, owner,
                     [&station](const QString& line) { station.log().append(line); });
    QObject::connect(whats, &ClickableLabel::doubleClicked, supervisor,
                     [supervisor, owner] { supervisor->start(Program::WhatsApp, owner); });
    QObject::connect(nimbora, &ClickableLabel::doubleClicked, supervisor,
                     [supervisor, owner] { supervisor->start(Program::Nimbora, owner); });
    // The Web button only starts the transfer program; it has no lamp, since check does not watch
    // it.
    QObject::connect(web, &QAbstractButton::clicked, supervisor,
                     [supervisor, owner] { supervisor->start(Program::Transfer, owner); });
    return supervisor;
}

}  // namespace net

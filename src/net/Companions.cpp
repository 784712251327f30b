#include "Companions.h"

#include "CompanionSupervisor.h"
#include "race/desk/ClickableLabel.h"
#include "race/desk/Lamp.h"
#include "race/desk/RaceButton.h"
#include "race/desk/RacePanel.h"
#include "race/desk/RaceToolBar.h"
#include "race/uPrincipal.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QIcon>

static void initNetResources() { Q_INIT_RESOURCE(net); }

namespace net {

namespace {

using Program = CompanionSupervisor::Program;

void showState(Lamp* lamp, bool on) {
    lamp->setColorName(on ? QStringLiteral("green") : QStringLiteral("red"));
}

/// One indicator: a round lamp beside its label; the label takes the double click.
ClickableLabel* indicator(QGridLayout* grid, int row, const char* lampName, const char* labelName,
                          const QString& caption, Lamp** lamp) {
    *lamp = new Lamp(QLatin1String(lampName), QStringLiteral("red"), 12);
    (*lamp)->setLit(true);
    auto* label = new ClickableLabel(QLatin1String(labelName));
    label->setText(caption);
    label->setProperty("role", QStringLiteral("caption"));
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QStringLiteral("Duplo clique abre o programa"));
    grid->addWidget(*lamp, row, 0);
    grid->addWidget(label, row, 1);
    return label;
}

}  // namespace

CompanionSupervisor* attachCompanions(TfrmPrincipal& main) {
    initNetResources();
    RaceToolBar* bar = main.racePanel()->toolBar;

    auto* web = new RaceButton(QStringLiteral("btnWeb"), QStringLiteral("Web"), QString());
    web->setIcon(QIcon(QStringLiteral(":/net/web.svg")));
    web->setToolTip(QStringLiteral("Eviar Site"));

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("pnlCompanhias"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    Lamp* whatsLamp = nullptr;
    Lamp* nimboraLamp = nullptr;
    ClickableLabel* whats =
        indicator(grid, 0, "shpWhatsApp", "lblWhatsApp", QStringLiteral("WhatsApp"), &whatsLamp);
    ClickableLabel* nimbora =
        indicator(grid, 1, "shpNimbora", "lblNimbora", QStringLiteral("NIMBORA"), &nimboraLamp);

    // Beside the controller link, at the right end where the station's own
    // state is shown.
    if (auto* row = qobject_cast<QBoxLayout*>(bar->layout())) {
        int at = row->count();
        if (QWidget* link = bar->findChild<QWidget*>(QStringLiteral("pnlConexao")))
            at = row->indexOf(link);
        row->insertWidget(at, panel);
        row->insertWidget(at, web);
    }

    auto* supervisor = new CompanionSupervisor([&main] { return main.appDir; }, &main);
    QObject::connect(supervisor, &CompanionSupervisor::whatsAppChanged, whatsLamp,
                     [whatsLamp](bool on) { showState(whatsLamp, on); });
    QObject::connect(supervisor, &CompanionSupervisor::nimboraChanged, nimboraLamp,
                     [nimboraLamp](bool on) { showState(nimboraLamp, on); });
    QObject::connect(supervisor, &CompanionSupervisor::logLine, &main,
                     [&main](const QString& line) { main.runLog.append(line); });
    QObject::connect(&main, &TfrmPrincipal::whatsAppStatus, supervisor,
                     &CompanionSupervisor::takeStatusText);
    QObject::connect(whats, &ClickableLabel::doubleClicked, supervisor,
                     [supervisor, &main] { supervisor->start(Program::WhatsApp, &main); });
    QObject::connect(nimbora, &ClickableLabel::doubleClicked, supervisor,
                     [supervisor, &main] { supervisor->start(Program::Nimbora, &main); });
    QObject::connect(web, &QAbstractButton::clicked, supervisor,
                     [supervisor, &main] { supervisor->start(Program::Transfer, &main); });
    return supervisor;
}

}  // namespace net

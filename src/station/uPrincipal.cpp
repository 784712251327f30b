#include "station/uPrincipal.h"

#include "app/Discovery.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "core/StationInfo.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "race/desk/ClickableLabel.h"
#include "race/ControllerProtocol.h"
#include "race/HubClient.h"
#include "race/MessageHub.h"
#include "race/uMonitor2.h"
#include "station/MainMenu.h"
#include "app/uBuscaCateg.h"
#include "race/desk/LaneBinder.h"
#include "race/LaneLoader.h"
#include "race/LinkSupervisor.h"
#include "race/SerialPorts.h"
#include "race/desk/LinkStateLabel.h"
#include "race/desk/LaneView.h"
#include "race/desk/PortComboBox.h"
#include "race/RaceActions.h"
#include "race/RunRecorder.h"
#include "race/desk/RaceButton.h"
#include "race/desk/RacePanel.h"
#include "race/desk/RaceToolBar.h"
#include "race/desk/ScreenBinder.h"
#include "race/SerialLink.h"
#include "race/desk/StartTree.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <exception>

using platform::Dialogs;

namespace {

const QString kYes = QStringLiteral("S");

}  // namespace

TfrmPrincipal::TfrmPrincipal(DM* dm, const platform::StationEnvironment& env, QWidget* parent)
    : QMainWindow(parent),
      m_dm(dm),
      m_env(env),
      m_link(new SerialLink(14400, this)),
      m_linkSupervisor(new LinkSupervisor(*m_link, this)),
      m_hub(new MessageHub(this)),
      m_hubClient(new HubClient(this)),
      m_monitorWindows(new ResultsMonitorWindows(this)),
      m_raceData(dm),
      m_ctx{m_pair,      m_screen,  *m_link,
            *m_hubClient, *m_monitorWindows, runLog,
            m_raceData,  m_pause,   [this] { writeStopLog(); }},
      m_protocol(new ControllerProtocol(m_ctx, this)),
      m_actions(new RaceActions(m_ctx, this)),
      m_panel(new RacePanel),
      m_udpServer(new DiscoveryResponder(this)),
      m_tmrPingMysql(new QTimer(this)),
      m_tmrLogView(new QTimer(this)) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setCentralWidget(m_panel);
    buildMenu();
    buildStatusBar();
    // The chrome's rules name the menu bar, the menus and the status bar
    // only, so dialogs opened over this window keep the system's look.
    QFile chrome(QStringLiteral(":/ui/chrome.qss"));
    if (chrome.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(chrome.readAll()));
    // The race desk is the station's screen: it takes the whole of it.
    resize(1366, 768);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_udpServer->setObjectName(QStringLiteral("UDPServer"));
    bindScreen();
    wireRace();

    VudApplication::setErrorHandler([this](const QString& message) { ManipulaExcecoes(message); });
    m_dm->isMainStation = QStringLiteral("N");
    appDir = env.home;
    askMainComputer();
    fillSerialPorts();
    QDir().mkpath(RunLog::dayFolder(appDir, QStringLiteral("log"), platform::Clock::today()));

    // Without traffic the server drops an idle session after its wait timeout;
    // a ping now and then keeps it, so a run is not the first to notice.
    m_tmrPingMysql->setObjectName(QStringLiteral("tmrPingMysql"));
    m_tmrPingMysql->setInterval(30000);
    connect(m_tmrPingMysql, &QTimer::timeout, this, &TfrmPrincipal::pingDatabase);
    m_tmrPingMysql->start();

    // Function keys act from whatever control has the focus.
    qApp->installEventFilter(this);
}

TfrmPrincipal::~TfrmPrincipal() {
    qApp->removeEventFilter(this);
    // These work on the race pair and the screen model, which go before the
    // window's children would; they go first.
    delete m_binder;
    delete m_laneBinder;
    delete m_recorder;
    delete m_laneLoader;
    delete m_actions;
    delete m_protocol;
    m_udpServer->deactivate();
    // The handler points at this window; errors after it go back to the default.
    VudApplication::setErrorHandler({});
}

/// The screen model becomes the single source of what the race desk shows:
/// the layout's own texts first, then the idle race screen, rendered at once.
void TfrmPrincipal::bindScreen() {
    m_binder = new ScreenBinder(m_screen, this, this);
    // The station's own indicators are not race items; the window sets them.
    m_binder->seedFrom(m_panel, {QStringLiteral("SerialCombo"), QStringLiteral("lblRede"),
                                 QStringLiteral("lblEquip"), QStringLiteral("lblLinkControlador")});
    resetRaceScreen(m_screen);
    m_binder->renderAll();
}

/// The controller's line, the operator's buttons, pictures and keys, to the
/// protocol and the race actions.
void TfrmPrincipal::wireRace() {
    // Queued: each read is decoded from an event of its own, so a bad payload
    // escapes to the error handler from there and not through the port's
    // read notification, which would stay blocked for every later read.
    connect(
        m_link, &SerialLink::received, m_protocol,
        [this](const QByteArray& bytes) { m_protocol->receive(bytes); }, Qt::QueuedConnection);
    connect(m_linkSupervisor, &LinkSupervisor::lost, this, [this](const QString& error) {
        // The port is closed by now and the supervisor tries it again; the
        // button stays at hand for choosing another port meanwhile.
        m_screen.setEnabled(QStringLiteral("btnConetaCom"), true);
        ManipulaExcecoes(error);
    });
    connect(m_linkSupervisor, &LinkSupervisor::failed, this, &TfrmPrincipal::ManipulaExcecoes);
    connect(m_linkSupervisor, &LinkSupervisor::opened, this, &TfrmPrincipal::greetController);
    connect(m_linkSupervisor, &LinkSupervisor::stateChanged, m_panel->toolBar->lblLinkControlador,
            &LinkStateLabel::setState);
    m_protocol->onStartReceived = [this] { m_actions->startReceived(); };
    m_actions->hooks.focusPlate = [this](Lane lane) {
        LaneView* view = lane == Lane::A ? m_panel->laneA : m_panel->laneB;
        view->plate->setFocus();
    };

    // Lane loading: the rules in the loader, the lane widgets bound to it.
    m_laneLoader = new LaneLoader(m_ctx, *m_dm, this);
    m_laneLoader->pickCategory = [this] {
        TfrmBuscaCateg picker(m_dm, this);
        picker.exec();
        return picker.chosenCode();
    };
    m_laneBinder = new LaneBinder(*m_laneLoader, m_screen, *m_dm, m_panel->laneA, m_panel->laneB, this, this);
    m_actions->hooks.chooseCategory = [this](Lane lane) { m_laneLoader->searchCategory(lane); };
    m_actions->hooks.reopenPilotLists = [this] { m_laneLoader->reopenPilotLists(); };
    m_actions->hooks.closePilotLists = [this] { m_laneLoader->closePilotLists(); };
    m_actions->hooks.loadVehicle = [this](Lane lane, int vehicleCode) {
        m_laneLoader->loadVehicle(lane, vehicleCode);
    };

    // The save: the recorder stores the pair from what the lanes loaded.
    m_recorder = new RunRecorder(m_ctx, *m_dm, this);
    m_recorder->hooks.laneRecord = [this](Lane lane) {
        return RunRecorder::laneRecordOf(m_laneLoader->vehicleRow(lane),
                                         m_laneLoader->categoryRecord(lane));
    };
    m_recorder->hooks.refreshRuns = [this](Lane lane) { m_laneLoader->refreshRuns(lane); };
    m_recorder->hooks.writeRunLog = [this] { writeRunLog(); };
    connect(m_recorder, &RunRecorder::focusRequested, this, [this](const QString& name) {
        if (auto* w = findChild<QWidget*>(name)) w->setFocus();
    });
    m_actions->hooks.save = [this] { m_recorder->save(); };

    // Tickets print what the window shows at the moment they are asked for.
    m_tickets = std::make_unique<TicketPrinter>(
        *m_dm, m_pair, m_screen, [this](Lane lane) -> const db::Query* { return m_laneLoader->vehicleRow(lane); },
        m_env.home);
    m_actions->hooks.printTicket80 = [this] { m_tickets->print80(); };
    m_actions->hooks.printTicket57 = [this](Lane lane) { m_tickets->print57(lane); };
    m_actions->hooks.previewTicket80 = [this] { m_tickets->preview80(this); };
    m_recorder->hooks.printTicket = [this] { m_actions->printTickets(); };

    RaceToolBar* bar = m_panel->toolBar;
    RaceActions* a = m_actions;
    connect(bar->btnNova, &QAbstractButton::clicked, a, &RaceActions::newRace);
    connect(bar->btnAlinhar, &QAbstractButton::clicked, a, &RaceActions::align);
    connect(bar->btnLargada, &QAbstractButton::clicked, a, &RaceActions::start);
    connect(bar->btnSalvar, &QAbstractButton::clicked, a, [a] { a->hooks.save(); });
    connect(bar->btnCancelar, &QAbstractButton::clicked, a, &RaceActions::cancel);
    connect(bar->btnLerDados, &QAbstractButton::clicked, a, &RaceActions::readData);
    connect(bar->ToolButton3, &QAbstractButton::clicked, a, &RaceActions::check);
    connect(bar->btnFecharPista, &QAbstractButton::clicked, a, &RaceActions::closeTrack);
    connect(bar->btnTrocaPista, &QAbstractButton::clicked, a, &RaceActions::swapLanes);
    connect(bar->btnMiniPlacar, &QAbstractButton::clicked, this, &TfrmPrincipal::openMonitor);
    connect(bar->btnTicket, &QAbstractButton::clicked, a, &RaceActions::printTicketsFromToolbar);
    connect(m_hub, &MessageHub::clientConnected, this, &TfrmPrincipal::greetCompanion);
    connect(m_hub, &MessageHub::clientDropped, this,
            [this](const QString& reason) { runLog.appendTimed(reason); });
    connect(m_hub, &MessageHub::whatsAppStatus, this, &TfrmPrincipal::whatsAppStatus);
    connect(m_hubClient, &HubClient::received, this, &TfrmPrincipal::noteHubText);
    connect(m_panel->btnContagem, &QAbstractButton::clicked, a, &RaceActions::toggleCountdown);
    for (ClickableLabel* picture :
         {m_panel->imgAutoStartOn, m_panel->imgAutoStartOff, m_panel->imgPlacarOn,
          m_panel->imgPlacarOff, m_panel->imgCatAleOn, m_panel->imgCatAleOff, m_panel->Image6})
        connect(picture, &ClickableLabel::clicked, a,
                [a, picture] { a->clickPicture(picture->objectName()); });

    connect(bar->btnConetaCom, &QAbstractButton::clicked, this, &TfrmPrincipal::connectController);
    connect(m_panel->tree->treeMode, &ClickableLabel::doubleClicked, this,
            &TfrmPrincipal::disconnectController);
    connect(bar->Image5, &ClickableLabel::doubleClicked, this,
            &TfrmPrincipal::disconnectController);
    bar->SerialCombo->beforePopup = [this] { fillSerialPorts(); };

    for (LaneView* lane : {m_panel->laneA, m_panel->laneB})
        connect(lane->picture, &ClickableLabel::doubleClicked, this,
                &TfrmPrincipal::toggleRunLogView);
    m_tmrLogView->setInterval(500);
    connect(m_tmrLogView, &QTimer::timeout, this, &TfrmPrincipal::refreshRunLogView);
}

/// The menu is the main menu unit's: it knows every window of the station.
void TfrmPrincipal::buildMenu() { mainmenu::build(*this); }

void TfrmPrincipal::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("stbPrincipal"));
    const int widths[] = {500, 150, 350, 150, 50};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("pnlStatus%1").arg(i));
        // The widths were set for another platform's fonts: the panels grow
        // to show their whole text (the weather summary needs its room at
        // 1366 px), and the message panel takes what is left, cutting a
        // long message rather than pushing the others off the bar. The
        // brand and contact panels never change, so their text is their width.
        panel->setMinimumWidth(i == 0 ? 120 : i == 1 || i == 2 ? 0 : widths[i]);
        if (i == 0)
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
        m_status[i] = panel;
    }
    m_status[1]->setText(station::brandText());
    m_status[2]->setText(station::contactText());
    m_status[3]->setText(station::versionText());
}

void TfrmPrincipal::askMainComputer() {
    if (m_dm->serverFound == kYes) {
        m_panel->toolBar->lblRede->setText(QStringLiteral("Cliente"));
        return;
    }
    if (m_dm->serverFound != QStringLiteral("N"))
        return;
    const Dialogs::Button answer = platform::dialogs().ask(
        QStringLiteral("Ativar Servidor"), QStringLiteral("Computador Principal ??"),
        Dialogs::Icon::Exclamation, Dialogs::Yes | Dialogs::No, Dialogs::Yes, this);
    if (answer != Dialogs::Yes)
        return;
    m_udpServer->setAnswer(m_dm->serverAddress);
    // This PC holds the database whatever the responder does; a taken port
    // only means the other stations will not find it, which the operator
    // must be told.
    if (!m_udpServer->activate(m_env.discoveryPort))
        ManipulaExcecoes(QStringLiteral("UDPServer: ") + m_udpServer->errorString());
    m_panel->toolBar->lblRede->setText(QStringLiteral("Server"));
    m_dm->isMainStation = kYes;
}

QStringList TfrmPrincipal::serialPorts(const QStringList& extra) {
    return SerialLink::availablePorts(extra);
}

void TfrmPrincipal::fillSerialPorts() {
    QComboBox* combo = m_panel->toolBar->SerialCombo;
    const QString shown = combo->currentText();
    combo->clear();
    combo->addItems(serialPorts(m_env.extraSerialPorts));
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

void TfrmPrincipal::connectController() {
    const QString port = m_panel->toolBar->SerialCombo->currentText();
    if (port == u"> Selecione <") {
        platform::dialogs().showMessage(QStringLiteral("Selecione a porta de Comunicação !"), this);
        return;
    }
    // Connecting closes the port first and ends the retries on any earlier
    // one; a port that does not open is reported and tried again.
    m_linkSupervisor->connectTo(serialports::pathOf(port));
}

/// The port is open, by the operator or by a retry: the controller is asked
/// for its state as at any connect. A retry leaves the race's own buttons as
/// they are, so a pair under way keeps its place and its times.
void TfrmPrincipal::greetController(bool again) {
    m_screen.setText(QStringLiteral("btnConetaCom"), QStringLiteral("ON"));
    m_screen.setEnabled(QStringLiteral("btnConetaCom"), false);
    if (!again)
        m_screen.setEnabled(QStringLiteral("btnNova"), true);
    m_link->write(QStringLiteral("reler@"));
    m_link->write(QStringLiteral("check@"));
    if (again)
        runLog.appendTimed(QStringLiteral("Controlador reconectado"));
}

void TfrmPrincipal::disconnectController() {
    m_linkSupervisor->release();
    // The caption keeps saying "ON"; the enabled button is what tells the operator.
    m_screen.setEnabled(QStringLiteral("btnConetaCom"), true);
}

void TfrmPrincipal::toggleRunLogView() {
    const bool show = m_panel->pnlLog->isHidden();
    m_panel->pnlLog->setVisible(show);
    if (show) {
        refreshRunLogView();
        m_tmrLogView->start();
    } else {
        m_tmrLogView->stop();
    }
}

/// Brings the lists up to date: new run-log lines are added at the end (the
/// log only grows until it is written and cleared), the hub messages are
/// the last ones the hub relayed.
void TfrmPrincipal::refreshRunLogView() {
    QListWidget* log = m_panel->lstLog;
    const QStringList& lines = runLog.lines();
    if (log->count() > lines.size())
        log->clear();
    const bool grew = log->count() < lines.size();
    for (qsizetype i = log->count(); i < lines.size(); ++i) log->addItem(lines[i]);
    if (grew)
        log->scrollToBottom();

    QListWidget* diag = m_panel->lstDiagnostico;
    QStringList shown;
    for (int i = 0; i < diag->count(); ++i) shown << diag->item(i)->text();
    if (shown != m_recentMessages) {
        diag->clear();
        diag->addItems(m_recentMessages);
        diag->scrollToBottom();
    }
}

void TfrmPrincipal::pingDatabase() {
    // A failed ping closes the session, and the next statement opens a new one.
    m_dm->connection().ping();
}

/// The handler of errors no event handler caught: the operator sees the
/// message in the status bar, and the run log up to it is kept on disk.
void TfrmPrincipal::addStatusWidget(QWidget* widget) { statusBar()->addPermanentWidget(widget); }

void TfrmPrincipal::rereadRounds() { m_laneLoader->refreshRounds(); }

void TfrmPrincipal::reopenData() {
    StationContext::reopenData();
    applyActivation();
    applyShow();
}

void TfrmPrincipal::ManipulaExcecoes(const QString& message) {
    setStatusMessage(message);
    runLog.append(message);
    try {
        runLog.writeTo(appDir + QStringLiteral("logErro.txt"));
    } catch (const std::exception& e) {
        // Raising here would come straight back to this handler.
        qWarning().noquote() << QString::fromUtf8(e.what());
    }
}

QString TfrmPrincipal::writeRunLog() {
    const QString path = writeLogFile(QStringLiteral("log"));
    runLog.clear();
    return path;
}

QString TfrmPrincipal::writeStopLog() { return writeLogFile(QStringLiteral("log2")); }

/// The run log into today's folder under `kind`, named by the time of day.
QString TfrmPrincipal::writeLogFile(const QString& kind) {
    const QDateTime now = platform::Clock::now();
    const QString folder = RunLog::dayFolder(appDir, kind, now.date());
    // Made at start already, but a meeting that runs past midnight needs the next day's.
    QDir().mkpath(folder);
    const QString path = folder + RunLog::fileName(now);
    runLog.writeTo(path);
    return path;
}

void TfrmPrincipal::setStatusMessage(const QString& text) {
    // Through the model: the countdown writes the same panel there.
    m_screen.setText(QStringLiteral("pnlStatus0"), text);
}

QString TfrmPrincipal::statusPanelText(int index) const {
    return index >= 0 && index < int(m_status.size()) ? m_status[size_t(index)]->text() : QString();
}

bool TfrmPrincipal::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() < Qt::Key_F1 || key->key() > Qt::Key_F5)
        return false;
    // Only for this window's controls: a modal window on top keeps its keys.
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this)
        return false;
    // A held key would start a new race or a save over and over.
    if (!key->isAutoRepeat())
        m_actions->handleKey(key->key());
    return true;
}

bool TfrmPrincipal::event(QEvent* e) {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        applyActivation();
    return handled;
}

void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    applyShow();
}

void TfrmPrincipal::applyActivation() {
    const db::Query& championship = *m_dm->qryCampeonato;
    auto flag = [&](const QString& column) { return championship.text(column) == kYes; };

    const bool bonus = flag(QStringLiteral("BONUS"));
    for (const char* entry : {"edtBonusA", "edtPenalA", "edtBonusB", "edtPenalB"})
        m_screen.setEnabled(QLatin1String(entry), bonus);

    // With a flying start the car passes the first sensor already moving, so
    // that column shows its entry speed instead of a 60-foot time.
    m_screen.setText(QStringLiteral("lbl60"), flag(QStringLiteral("LARG_LANCADA"))
                                                  ? QStringLiteral("Vel. Inic")
                                                  : QStringLiteral("60 Ft"));
    applyJeep(flag(QStringLiteral("JEEP")));
    m_screen.setText(QStringLiteral("lbl50m"),
                     m_dm->qryConfiguracao->text(QStringLiteral("S_50M")));
    m_screen.setText(QStringLiteral("lbl100m"),
                     m_dm->qryConfiguracao->text(QStringLiteral("S_100M")));
    applyProsolo(flag(QStringLiteral("PROSOLO")));

    activateHub();
    m_status[4]->setText(m_dm->serverAddress);
    // The address is settled only after this window was created, so the
    // responder learns it here rather than when it was activated.
    m_udpServer->setAnswer(m_dm->serverAddress);
}

/// A jeep heat is run once on each side and the two final times are summed:
/// the lane sums and the side swap matter there, splits and speeds do not.
void TfrmPrincipal::applyJeep(bool jeep) {
    auto* classificacao = findChild<QAction*>(QStringLiteral("mnuClassificacao"));
    classificacao->setEnabled(!jeep && mainmenu::opensWindow(classificacao));
    findChild<QAction*>(QStringLiteral("mnuTemposJeep"))->setVisible(jeep);
    for (const char* item : {"lblVersaoJeep", "btnTrocaPista", "lblSomaA", "lblSomaB"})
        m_screen.setVisible(QLatin1String(item), jeep);
    for (const char* item :
         {"lblPista", "lblVel", "lbl50m", "lbl100m", "lbl60", "lbl50A", "lbl50B", "lbl100A",
          "lbl100B", "lblPA", "lblPB", "lblPistaA", "lblPistaB", "lblVA", "lblVB"})
        m_screen.setVisible(QLatin1String(item), !jeep);
}

/// A prosolo championship runs one car at a time, on lane A, with a penalty
/// the operator may add to its time.
void TfrmPrincipal::applyProsolo(bool prosolo) {
    m_screen.setText(QStringLiteral("edtPenalAProsolo"), QStringLiteral("0"));
    m_screen.setVisible(QStringLiteral("edtPenalAProsolo"), prosolo);
    m_screen.setVisible(QStringLiteral("imgProsolo"), prosolo);
    m_screen.setVisible(QStringLiteral("imgDuasPistas"), !prosolo);
    m_screen.setText(QStringLiteral("lblParcAD"),
                     prosolo ? QStringLiteral("PENALIZAR") : QStringLiteral("---"));
}

void TfrmPrincipal::applyShow() {
    const bool random = m_pair.randomCategory == kYes;
    m_screen.setVisible(QStringLiteral("imgCatAleOn"), random);
    m_screen.setVisible(QStringLiteral("imgCatAleOff"), !random);
    setWindowTitle(caption(m_dm->qryCampeonato->text(QStringLiteral("CAMPEONATO")),
                           m_dm->qryEvento->text(QStringLiteral("EVENTO"))));
    m_panel->toolBar->lblEquip->setText(
        station::equipmentName(m_dm->qryConfiguracao->text(QStringLiteral("EQUIPAMENTO"))));
}

ControllerPort& TfrmPrincipal::controller() { return *m_link; }

QString TfrmPrincipal::caption(const QString& championship, const QString& event) {
    return QStringLiteral("VELTRANOX & VUD | ") + championship + QStringLiteral(" - ") + event;
}

QString TfrmPrincipal::monitorOpen() const { return m_monitorWindows->flag(); }

/// The hub and the station's own connection to it: opened at the first
/// activation and reopened by a later one when something closed them.
void TfrmPrincipal::activateHub() {
    if (!m_hub->isListening() && !m_hub->listen(m_env.hubPort)) {
        setStatusMessage(QStringLiteral("Hub: porta %1 indisponível: %2")
                             .arg(m_env.hubPort)
                             .arg(m_hub->errorString()));
    }
    // Port 0 lets tests run side by side: the client follows the port taken.
    m_hubClient->activate(m_hub->isListening() ? m_hub->port() : m_env.hubPort);
}

/// Every companion that connects learns which championship and event run.
void TfrmPrincipal::greetCompanion() {
    m_hubClient->publish(QStringLiteral("campeonato:") +
                         m_dm->qryCampeonato->text(QStringLiteral("CAMPEONATO")) + u'@');
    m_hubClient->publish(QStringLiteral("evento:") + m_dm->qryEvento->text(QStringLiteral("EVENTO")) +
                         u'@');
    m_hubClient->publish(QStringLiteral("local:") + m_dm->qryEvento->text(QStringLiteral("LOCAL")) +
                         u'@');
}

/// Keeps the last messages the hub relayed back to the station, split at "@".
void TfrmPrincipal::noteHubText(const QByteArray& text) {
    constexpr int kKept = 50;
    for (const QByteArray& piece : text.split('@'))
        if (!piece.isEmpty()) m_recentMessages << QString::fromUtf8(piece) + u'@';
    while (m_recentMessages.size() > kKept) m_recentMessages.removeFirst();
}

/// " Mini-Placar": a monitor window for a second screen, when the organizer
/// chose that layout.
void TfrmPrincipal::openMonitor() {
    m_monitorWindows->open(m_dm->qryOrganizador->integer(QStringLiteral("OP_MONITOR")));
}

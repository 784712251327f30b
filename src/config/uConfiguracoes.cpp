/*
 * Builds a modal settings dialog whose tabs either bind radio groups to columns of the station's
 * settings and organizer rows, or send commands straight to the timing controller. Each activation
 * puts both rows into edit, reloads the bindings, restores the scoreboard mode and refreshes the
 * weather ports. Closing posts the rows, and the dialog only closes when posting succeeds. The
 * scoreboard test pairs two timers: `tmrTestes` produces a step every 500 ms, and the single-shot
 * gap timer sends that step's commands one at a time, 300 ms apart. The network tab draws QR codes
 * for this PC's address and for the results page each time it is selected.
 */
#include "uConfiguracoes.h"

#include "app/StationContext.h"
#include "app/uDM.h"
#include "config/BackupTab.h"
#include "config/WeatherStation.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Dialogs.h"
#include "platform/QrCode.h"
#include "platform/StationEnvironment.h"
#include "platform/registration/RadioGroupBinding.h"
#include "race/RacePair.h"
#include "race/ScreenModel.h"
#include "race/SerialLink.h"
#include "race/SerialPorts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace {

// Placeholder shown in the editable port box; connectWeather compares the current text against it
// to tell that no port was chosen.
const QString kChoosePort = QStringLiteral("> Selecione <");
constexpr int kTestTickMs = 500;
constexpr int kCommandGapMs = 300;

// Turns UTF-8 literals into a QStringList, so accented captions keep their characters.
QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* s : items) out << QString::fromUtf8(s);
    return out;
}

// A large bold sunken label for the scoreboard test panels; its object name lets the label be
// found by name.
QLabel* display(const char* name, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(90);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// When no parent is given, the station's main window becomes the dialog's parent.
TfrmCofiguracoes::TfrmCofiguracoes(StationContext& station, QWidget* parent)
    : QDialog(parent ? parent : station.windowParent()),
      m_station(station),
      m_tmrTestes(new QTimer(this)),
      m_gap(new QTimer(this)) {
    setObjectName(QStringLiteral("frmCofiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    setModal(true);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pcConfig"));
    m_tabs->addTab(buildGeneral(), QStringLiteral("Configuração Geral"));
    m_tabs->addTab(buildScoreboards(), QStringLiteral("Placares"));
    m_tabs->addTab(buildMonitor(), QStringLiteral("Monitor TV"));
    m_networkTab = buildNetwork();
    m_tabs->addTab(m_networkTab, QStringLiteral("Configurar Rede"));
    m_tabs->addTab(BackupTab::forStation(station), QStringLiteral(" Backup "));
    // The network page is refreshed only when its tab is selected, so the QR codes show the
    // address that activate last put in the field.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_tabs->widget(index) == m_networkTab) showNetwork();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    m_tmrTestes->setObjectName(QStringLiteral("tmrTestes"));
    // Each tick produces one test step, unless the previous step's commands are still pending.
    m_tmrTestes->setInterval(kTestTickMs);
    connect(m_tmrTestes, &QTimer::timeout, this, &TfrmCofiguracoes::testTick);
    // The controller wants a gap between scoreboard commands; a timer keeps
    // it without holding the station, so the race line is read meanwhile.
    m_gap->setSingleShot(true);
    m_gap->setTimerType(Qt::PreciseTimer);
    m_gap->setInterval(kCommandGapMs);
    connect(m_gap, &QTimer::timeout, this, &TfrmCofiguracoes::sendNextTestCommand);

    // Fixed size: the dialog takes the size its tabs need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Button ids equal caption indexes, which is what checkedId and idClicked return. Buttons fill the
// grid row by row: with columns 2, captions 0 to 3 land at (0,0), (0,1), (1,0) and (1,1), leaving
// row 2 free below them. A `checked` of -1, or one past the end, leaves no button checked.
QGroupBox* TfrmCofiguracoes::radioGroup(const char* name, const QString& title,
                                        const QStringList& captions, QButtonGroup*& group,
                                        int checked, int columns) {
    auto* box = new QGroupBox(title);
    box->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i]);
        radio->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
        if (i == checked) radio->setChecked(true);
    }
    return box;
}

QGroupBox* TfrmCofiguracoes::boundGroup(const char* name, const QString& title, db::Query* row,
                                        const QString& column, const QList<Choice>& choices,
                                        Qt::Orientation orientation) {
    auto* box = new QGroupBox(title);
    box->setObjectName(QLatin1String(name));
    // Each binding is kept in `m_bindings` so that every activation can reload it from the current
    // row.
    auto* binding = new platform::RadioGroupBinding(row, column, box, choices, orientation);
    // Returns false, writing nothing, when the query is closed or has no row. Otherwise a row that
    // is still browsing is put into edit first, because setValue needs edit or insert. The value
    // then waits for done to post it.
    binding->setChangeHandler([](platform::FieldBinding* f) {
        db::Query* q = f->query();
        if (!q->isOpen() || q->isEmpty())
            return false;
        if (q->state() == db::Query::State::Browse) q->edit();
        q->setValue(f->column(), f->value());
        return true;
    });
    m_bindings << binding;
    return box;
}

QWidget* TfrmCofiguracoes::buildGeneral() {
    DM* dm = m_station.dm();
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    db::Query* settings = dm->qryConfiguracao;
    const auto same = [](const char* text) { return Choice{QString::fromUtf8(text), QString::fromUtf8(text)}; };
    const auto coded = [](const char* text, const char* code) {
        return Choice{QString::fromUtf8(text), QString::fromUtf8(code)};
    };
    // Each choice pairs the caption with the code stored in the column; `same` stores the caption
    // itself as the code.
    grid->addWidget(boundGroup("rgTicket", QStringLiteral(" Modelo do Ticket "), settings,
                               QStringLiteral("IMPRESSORA_TICKET"),
                               {coded("80MM", "8"), coded("57MM", "5"), coded("VEL 57MM", "V")},
                               Qt::Vertical),
                    0, 0);
    grid->addWidget(boundGroup("rgModoTicket", QStringLiteral(" Modo  "), settings,
                               QStringLiteral("PRINT_TICKET_AUTO"),
                               {coded("AUTOMATICO", "A"), coded("MANUAL", "M")}, Qt::Vertical),
                    1, 0);
    grid->addWidget(boundGroup("rgSensor50", QStringLiteral(" Sensor 50M "), settings,
                               QStringLiteral("S_50M"), {same("50M"), same("100M"), same("201M")},
                               Qt::Horizontal),
                    2, 0);
    grid->addWidget(boundGroup("rgSensor100", QStringLiteral(" Sensor 100M "), settings,
                               QStringLiteral("S_100M"), {same("100M"), same("201M"), same("402M")},
                               Qt::Horizontal),
                    3, 0);
    grid->addWidget(boundGroup("rgLadoPista",
                               QStringLiteral(" Lado da pista onde esta a cronomometragem "), settings,
                               QStringLiteral("LADO_PISTA"),
                               {coded("ESQUERDA", "D"), coded("DIREITA", "E")}, Qt::Horizontal),
                    0, 1);
    // "V" is the code the main window already names VELTRANOX.
    grid->addWidget(boundGroup("rgEquipamento", QStringLiteral(" Equipamento "), settings,
                               QStringLiteral("EQUIPAMENTO"),
                               {coded("VUD", "U"), coded("VELTRANOX", "V")}, Qt::Horizontal),
                    1, 1);

    auto* lamps = new QGroupBox(QStringLiteral(" Tempo Entre Lampadas "));
    lamps->setObjectName(QStringLiteral("gbTempoLamp"));
    auto* lampRow = new QHBoxLayout(lamps);
    m_lampInterval = new QComboBox;
    m_lampInterval->setObjectName(QStringLiteral("cbTempoLamp"));
    m_lampInterval->addItems(list({"200", "300", "350", "400", "450", "500", "600", "700", "800"}));
    m_lampInterval->setCurrentText(QStringLiteral("350"));
    auto* lampOk = new QPushButton(QStringLiteral("Confimar"));
    lampOk->setObjectName(QStringLiteral("btnConfLamp"));
    lampRow->addWidget(m_lampInterval);
    lampRow->addWidget(new QLabel(QStringLiteral("ms")));
    lampRow->addWidget(lampOk);
    // Example: choosing 350 sends "tmrlamp350@" and copies 350 to the main screen's lblTempoLamp;
    // nothing is stored in the database.
    connect(lampOk, &QPushButton::clicked, this, [this] {
        const QString ms = m_lampInterval->currentText();
        send(QStringLiteral("tmrlamp") + ms + u'@');
        m_station.screen().setText(QStringLiteral("lblTempoLamp"), ms);
    });
    grid->addWidget(lamps, 2, 1);

    // The first mode starts checked (id 0), so the button sends a command even before the operator
    // picks a mode.
    QGroupBox* tree = radioGroup("rgModoArvore", QStringLiteral(" MODO PINHERINHO "),
                                 list({"FULLTREE", "PROTREE", "HANDICAP", "LISTA"}), m_treeMode, 0, 2);
    auto* treeOk = new QPushButton(QStringLiteral("Confimar"));
    treeOk->setObjectName(QStringLiteral("btnConfArvore"));
    // Row 2 is the first free row after the four modes laid out two per row; the button spans both
    // columns.
    static_cast<QGridLayout*>(tree->layout())->addWidget(treeOk, 2, 0, 1, 2);
    connect(treeOk, &QPushButton::clicked, this, [this] {
        // Commands are indexed by button id, in caption order. checkedId is -1 only when no mode
        // is checked, and then nothing is sent.
        static const QStringList commands =
            list({"treepro@", "treedrag@", "treehandicap@", "treelista@"});
        const int mode = m_treeMode->checkedId();
        if (mode >= 0) send(commands.at(mode));
    });
    grid->addWidget(tree, 3, 1);

    auto* weather = new QGroupBox(QStringLiteral(" Config Estação "));
    weather->setObjectName(QStringLiteral("gbEstacao"));
    auto* weatherRow = new QHBoxLayout(weather);
    m_weatherPorts = new QComboBox;
    m_weatherPorts->setObjectName(QStringLiteral("cbPortaEstacao"));
    // Editable so that a port missing from the list can be typed; NoInsert keeps typed text out of
    // the list.
    m_weatherPorts->setEditable(true);
    m_weatherPorts->setInsertPolicy(QComboBox::NoInsert);
    m_weatherPorts->setMinimumContentsLength(18);
    m_weatherPorts->setEditText(kChoosePort);
    m_btnComunicar = new QPushButton(QStringLiteral("Comunicar"));
    m_btnComunicar->setObjectName(QStringLiteral("btnComunicar"));
    weatherRow->addWidget(m_weatherPorts, 1);
    weatherRow->addWidget(m_btnComunicar);
    connect(m_btnComunicar, &QPushButton::clicked, this, &TfrmCofiguracoes::connectWeather);
    grid->addWidget(weather, 4, 0, 1, 2);
    return page;
}

QWidget* TfrmCofiguracoes::buildScoreboards() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    grid->addWidget(radioGroup("rgTempoPlacar", QStringLiteral(" Tempo Placares "),
                               list({"PISTA", "TOTAL"}), m_scoreboardTime, 0, 2),
                    0, 0);
    // idClicked fires only on user clicks, not on setChecked, so activate calls setScoreboardMode
    // itself when it restores the mode. Id 0 is PISTA, giving mode "P" and the command
    // "PLACAR-PISTA@".
    connect(m_scoreboardTime, &QButtonGroup::idClicked, this, [this](int id) {
        setScoreboardMode(id == 0 ? QStringLiteral("P") : QStringLiteral("T"));
        send(id == 0 ? QStringLiteral("PLACAR-PISTA@") : QStringLiteral("PLACAR-TOTAL@"));
    });
    grid->addWidget(radioGroup("rgMostrarTempos", QStringLiteral(" Mostrar Tempos "),
                               list({"SIM", "NAO"}), m_showTimes, 0, 2),
                    0, 1);
    // Id 0 is SIM and sends "PLACAR-ON@"; any other id sends "PLACAR-OFF@".
    connect(m_showTimes, &QButtonGroup::idClicked, this, [this](int id) {
        send(id == 0 ? QStringLiteral("PLACAR-ON@") : QStringLiteral("PLACAR-OFF@"));
    });

    auto* bright = new QGroupBox(QStringLiteral("Brilho"));
    bright->setObjectName(QStringLiteral("gbBrilho"));
    auto* brightRow = new QHBoxLayout(bright);
    m_brightness = new QSlider(Qt::Horizontal);
    m_brightness->setObjectName(QStringLiteral("tbBrilho"));
    // Positions 1 to 5, one per step; moving the slider to 3 sends "XW3@".
    m_brightness->setRange(1, 5);
    m_brightness->setPageStep(1);
    m_brightness->setTickPosition(QSlider::TicksBelow);
    m_brightness->setTickInterval(1);
    m_brightness->setValue(5);
    // Connected after the start position is set: opening the window must
    // not change the scoreboards' brightness.
    connect(m_brightness, &QSlider::valueChanged, this,
            [this](int position) { send(QStringLiteral("XW") + QString::number(position) + u'@'); });
    brightRow->addWidget(m_brightness);
    grid->addWidget(bright, 1, 0, 1, 2);

    const auto panel = [](const char* name, const QString& title, QLabel* time, QLabel* speed) {
        auto* box = new QGroupBox(title);
        box->setObjectName(QLatin1String(name));
        auto* row = new QHBoxLayout(box);
        row->addWidget(time);
        row->addWidget(speed);
        return box;
    };
    // The start texts have the same shape as the test's values until the first step replaces them.
    m_timeA = display("lblTempoA", QStringLiteral("00,000"));
    m_speedA = display("lblVelA", QStringLiteral("000"));
    m_timeB = display("lblTempoB", QStringLiteral("00,000"));
    m_speedB = display("lblVelB", QStringLiteral("000"));
    grid->addWidget(panel("gbPainelA", QStringLiteral("Painel A (Esquerda)"), m_timeA, m_speedA), 2, 0);
    grid->addWidget(panel("gbPainelB", QStringLiteral("Painel B (Direita)"), m_timeB, m_speedB), 2, 1);

    m_btnTestes = new QPushButton(QStringLiteral("Iniciar Testes"));
    m_btnTestes->setObjectName(QStringLiteral("btnTestes"));
    connect(m_btnTestes, &QPushButton::clicked, this, &TfrmCofiguracoes::toggleTest);
    grid->addWidget(m_btnTestes, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* TfrmCofiguracoes::buildMonitor() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // Stores the integers 1 and 2 in OP_MONITOR, not strings.
    column->addWidget(boundGroup("rgOpMonitor", QStringLiteral("Opções"), m_station.dm()->qryOrganizador,
                                 QStringLiteral("OP_MONITOR"), {{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}},
                                 Qt::Horizontal));
    auto* help = new QLabel(QStringLiteral("2: o botão \" Mini-Placar\" abre o monitor de resultados."));
    help->setObjectName(QStringLiteral("lblAjudaMonitor"));
    column->addWidget(help);
    column->addStretch(1);
    return page;
}

QWidget* TfrmCofiguracoes::buildNetwork() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    m_qr = new QLabel;
    m_qr->setObjectName(QStringLiteral("imgQrRede"));
    // The 200-pixel code drawn by showNetwork fits inside the 220-pixel label with a margin.
    m_qr->setFixedSize(220, 220);
    m_qr->setAlignment(Qt::AlignCenter);
    row->addWidget(m_qr);
    auto* column = new QVBoxLayout;
    auto* help = new QLabel(QStringLiteral(
        "Nos computadores clientes da rede, informe o endereço deste computador\n"
        "como servidor do banco de dados (ou leia o QR Code):"));
    help->setObjectName(QStringLiteral("lblAjudaRede"));
    m_edtExemplo = new QLineEdit;
    m_edtExemplo->setObjectName(QStringLiteral("edtExemplo"));
    m_edtExemplo->setReadOnly(true);
    column->addWidget(help);
    column->addWidget(m_edtExemplo);
    // The results page for phones: the speaker puts this code on the big screen.
    auto* results = new QLabel(QStringLiteral("Resultados ao vivo (celulares na rede da pista):"));
    m_lblPaginaResultados = new QLabel;
    m_lblPaginaResultados->setObjectName(QStringLiteral("lblPaginaResultados"));
    m_lblPaginaResultados->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_qrResultados = new QLabel;
    m_qrResultados->setObjectName(QStringLiteral("imgQrResultados"));
    m_qrResultados->setFixedSize(180, 180);
    column->addWidget(results);
    column->addWidget(m_lblPaginaResultados);
    column->addWidget(m_qrResultados);
    column->addStretch(1);
    row->addLayout(column, 1);
    return page;
}

// Base handling runs first, so activate sees the window already active; the base result is
// returned unchanged.
bool TfrmCofiguracoes::event(QEvent* e) {
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        activate();
    return handled;
}

void TfrmCofiguracoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Not every platform activates a dialog as it appears (an off-screen
    // one never does); what activation shows must be there at once.
    activate();
}

void TfrmCofiguracoes::activate() {
    // An address list given by the station environment takes precedence over the addresses
    // discovered from the host.
    const QStringList own = m_station.environment().localAddresses;
    m_edtExemplo->setText(firstAddress(own.isEmpty() ? localAddresses() : own));
    DM* dm = m_station.dm();
    // Both rows enter edit now so that done has something to post; rows already in edit or insert
    // are left as they are.
    for (db::Query* row : {dm->qryOrganizador, dm->qryConfiguracao})
        if (row->state() == db::Query::State::Browse) row->edit();
    showStoredValues();
    // Only "P" or "T" is restored. Any other mode leaves the buttons as they were and the status
    // text untouched.
    const QString mode = m_station.racePair().scoreboardMode;
    if (mode == u"P" || mode == u"T") {
        m_scoreboardTime->button(mode == u"P" ? 0 : 1)->setChecked(true);
        setScoreboardMode(mode);
    }
    fillPorts();
}

void TfrmCofiguracoes::showStoredValues() {
    for (platform::RadioGroupBinding* b : m_bindings) b->load();
}

// Written at once to the controller line; the commands are not stored anywhere.
void TfrmCofiguracoes::send(const QString& command) { m_station.controller().write(command); }

void TfrmCofiguracoes::setScoreboardMode(const QString& mode) {
    m_station.racePair().scoreboardMode = mode;
    // Any mode other than "P" is shown as TOTAL.
    m_station.screen().setText(QStringLiteral("pnlStatus3"), mode == u"P"
                                                              ? QStringLiteral("Placar = PISTA")
                                                              : QStringLiteral("Placar = TOTAL"));
}

// The new interval applies from the next start of the gap timer.
void TfrmCofiguracoes::setCommandGap(int ms) { m_gap->setInterval(ms); }

// Stopping only stops new steps; commands already pending still go out through the gap timer.
// Starting clears the panels, so the first step is visible as it arrives.
void TfrmCofiguracoes::toggleTest() {
    if (m_tmrTestes->isActive()) {
        m_btnTestes->setText(QStringLiteral("Iniciar Testes"));
        m_tmrTestes->stop();
        return;
    }
    m_btnTestes->setText(QStringLiteral("Testes em execução"));
    for (QLabel* l : {m_timeA, m_speedA, m_timeB, m_speedB}) l->clear();
    m_tmrTestes->start();
}

void TfrmCofiguracoes::testTick() {
    // While the last step's commands are still going out, ticks that fall
    // due are merged into the next one, as the scoreboards need the gaps.
    if (!m_pendingCommands.isEmpty())
        return;
    // The labels are read back after they are set, so the commands carry exactly what the panels
    // show.
    const ScoreboardTest::Step step = m_test.next();
    m_timeA->setText(step.time);
    m_timeB->setText(step.time);
    m_speedA->setText(step.speed);
    m_speedB->setText(step.speed);
    m_pendingCommands =
        ScoreboardTest::commands(m_timeA->text(), m_speedA->text(), m_timeB->text(), m_speedB->text());
    // The first command also waits a full gap. Example: if a step yields four commands, they go
    // out 300, 600, 900 and 1200 ms after the tick. The ticks at 500 and 1000 ms return early, and
    // the next step comes at 1500 ms.
    m_gap->start();
}

// Sends one command per gap timeout and rearms the timer only while more remain, so an empty list
// ends the chain.
void TfrmCofiguracoes::sendNextTestCommand() {
    if (m_pendingCommands.isEmpty())
        return;
    send(m_pendingCommands.takeFirst());
    if (!m_pendingCommands.isEmpty())
        m_gap->start();
}

/// The ports are added to what the list holds, each once: a port chosen
/// or typed before stays where it is.
void TfrmCofiguracoes::fillPorts() {
    // Saved before adding, because adding to an empty combo box makes its first item current,
    // which would replace the placeholder or the typed text.
    const QString shown = m_weatherPorts->currentText();
    const int index = m_weatherPorts->currentIndex();
    for (const QString& port : SerialLink::availablePorts(m_station.environment().extraSerialPorts))
        if (m_weatherPorts->findText(port, Qt::MatchExactly) < 0) m_weatherPorts->addItem(port);
    // Only when no listed item was current is the typed or placeholder text put back; an item that
    // was chosen stays selected.
    if (index < 0) {
        m_weatherPorts->setCurrentIndex(-1);
        m_weatherPorts->setEditText(shown);
    }
}

void TfrmCofiguracoes::connectWeather() {
    const QString port = m_weatherPorts->currentText();
    // The placeholder means nothing was chosen, so the operator is told and no port is opened.
    if (port == kChoosePort) {
        platform::dialogs().showMessage(QStringLiteral("Selecione a porta de Comunicação !"), this);
        return;
    }
    WeatherStation* station = WeatherStation::of(m_station);
    // No weather station is attached to this station, so the click does nothing.
    if (!station)
        return;
    // A port that does not open is reported by the station, which keeps
    // trying it; the button stays enabled so that another can be chosen.
    if (!station->connectPort(serialports::pathOf(port)))
        return;
    // Disabled after success, so this dialog cannot connect again.
    m_btnComunicar->setText(QStringLiteral("CONECTADO!"));
    m_btnComunicar->setEnabled(false);
}

void TfrmCofiguracoes::showNetwork() {
    const QString address = m_edtExemplo->text();
    // The code encodes the same text that is shown in the address field.
    const QImage code = qrcode::draw(address, 200);
    m_qr->setPixmap(QPixmap::fromImage(code));
    // Left on the main window by the results page's server when it listens.
    const QString page = m_station.windowParent()->property("resultsPageAddress").toString();
    m_lblPaginaResultados->setText(page.isEmpty() ? QStringLiteral("(página de resultados desligada)") : page);
    m_qrResultados->setPixmap(page.isEmpty() ? QPixmap() : QPixmap::fromImage(qrcode::draw(page, 170)));
}

// The settings row is posted first, then the organizer row; only rows in edit or insert are
// posted.
void TfrmCofiguracoes::done(int result) {
    DM* dm = m_station.dm();
    for (db::Query* row : {dm->qryConfiguracao, dm->qryOrganizador}) {
        if (row->state() != db::Query::State::Edit && row->state() != db::Query::State::Insert)
            continue;
        try {
            row->post();
        } catch (const std::exception& e) {
            // The window stays open with the row still in edit, so nothing
            // chosen is lost; the operator corrects it or tries again.
            platform::dialogs().showMessage(QString::fromUtf8(e.what()), this);
            // Returns before the base done, so the dialog stays open and the test timer keeps
            // running.
            return;
        }
    }
    // Stops the test so that no more steps are produced once the dialog is closed.
    m_tmrTestes->stop();
    QDialog::done(result);
}

QString TfrmCofiguracoes::firstAddress(const QStringList& candidates) {
    for (const QString& text : candidates) {
        const QHostAddress a(text);
        // The first pass returns Qt's normalized form of the address; the second pass returns the
        // text as given.
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    }
    for (const QString& text : candidates)
        if (QHostAddress(text).protocol() == QAbstractSocket::IPv4Protocol) return text;
    return QStringLiteral("127.0.0.1");
}

// The list may hold duplicates and IPv6 addresses; firstAddress filters them out.
QStringList TfrmCofiguracoes::localAddresses() {
    QStringList out;
    // Many systems resolve their own name to a loopback address; the
    // interfaces give the one the other PCs can reach.
    for (const QHostAddress& a : QHostInfo::fromName(QHostInfo::localHostName()).addresses())
        out << a.toString();
    // The interface addresses come after the resolved ones, so a non-loopback resolved address
    // still wins in firstAddress.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) out << a.toString();
    return out;
}

/*
 * Drives the settings window over a main station window against the demo database, checking what
 * it stores, what it shows and what it sends to the race controller. Each test builds its own
 * window; tests that check commands open the controller link on a Pty, whose pending() returns the
 * bytes the station wrote and whose send() plays the controller. init resets the configuration and
 * organizer rows to known values before each test, and stored reads a column straight back from
 * the database to prove that a choice reached it.
 */
#include "DemoStation.h"
#include "Pty.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "config/WeatherStation.h"
#include "config/uConfiguracoes.h"
#include "db/Query.h"
#include "race/SerialLink.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

using uitest::required;

class TestConfiguracoes : public QObject {
    Q_OBJECT

    DemoStation m_st;

    std::unique_ptr<TfrmPrincipal> makeWindow() {
        m_st.dm->serverFound = QStringLiteral("S");
        return std::make_unique<TfrmPrincipal>(m_st.dm.get(), m_st.env);
    }

    /// The settings window over `w`, shown (and so activated).
    static std::unique_ptr<TfrmCofiguracoes> openSettings(TfrmPrincipal& w) {
        auto s = std::make_unique<TfrmCofiguracoes>(w);
        s->show();
        return s;
    }

    // Returns the first value of the column with a formatted query, so only fixed names from the
    // tests go in.
    QVariant stored(const QString& table, const QString& column) {
        return m_st.tdb->scalar(QStringLiteral("select %1 from %2").arg(column, table));
    }

    static QRadioButton* radio(QWidget* w, const QString& name) { return required<QRadioButton>(w, name); }

private slots:
    void initTestCase() { m_st.open(); }
    void cleanupTestCase() { m_st.close(); }
    void init() {
        m_st.startTest();
        // Known stored values for every test: ticket printer 8, lane side D, sensors 100M and
        // 201M, automatic tickets and equipment V, plus monitor 1 for the organizer.
        m_st.tdb->sql().execute(QStringLiteral(
            "update configuracao set IMPRESSORA_TICKET='8', LADO_PISTA='D', S_50M='100M', "
            "S_100M='201M', PRINT_TICKET_AUTO='A', EQUIPAMENTO='V'"));
        m_st.tdb->sql().execute(QStringLiteral("update organizador set OP_MONITOR=1"));
        // A query left editing by an earlier test is cancelled before the refresh, so the window
        // reads the values just written.
        for (db::Query* q : {m_st.dm->qryConfiguracao, m_st.dm->qryOrganizador}) {
            if (q->state() != db::Query::State::Browse) q->cancel();
            q->refresh();
        }
    }
    void cleanup() { m_st.endTest(); }

    /// The operator's road: the settings are changed from the menu and the
    /// main window shows them once the window is closed.
    void changesShowOnTheMainWindowAfterClosing() {
        auto w = makeWindow();
        QVERIFY(uitest::showAndWait(*w));
        auto* ticketAuto = required<QCheckBox>(w.get(), "ckTicketAuto");
        QVERIFY(ticketAuto->isChecked());  // stored "A"
        auto* entry = w->findChild<QAction*>(QStringLiteral("mnuConfiguracoes"));
        QVERIFY(entry->isEnabled());

        bool seen = false;
        // The callback runs once the settings window opens as a modal from the menu action, since
        // trigger() returns only after that window closes; the radios are clicked inside it and
        // closing it stores them.
        uitest::whenModal([&](QWidget* modal) {
            seen = modal->objectName() == u"frmCofiguracoes" && modal->windowTitle() == u"Configurações";
            radio(modal, "rgSensor502")->click();    // "201M"
            radio(modal, "rgSensor1002")->click();   // "402M"
            radio(modal, "rgModoTicket1")->click();  // "MANUAL"
            radio(modal, "rgEquipamento0")->click(); // "VUD"
            modal->close();
        });
        entry->trigger();
        QVERIFY(seen);

        // Closing stored the new choices, and the main window's labels and automatic ticket box
        // follow them without reopening anything.
        QCOMPARE(stored("configuracao", "S_50M").toString(), QStringLiteral("201M"));
        QCOMPARE(stored("configuracao", "S_100M").toString(), QStringLiteral("402M"));
        QCOMPARE(stored("configuracao", "PRINT_TICKET_AUTO").toString(), QStringLiteral("M"));
        QCOMPARE(stored("configuracao", "EQUIPAMENTO").toString(), QStringLiteral("U"));
        QCOMPARE(required<QLabel>(w.get(), "lbl50m")->text(), QStringLiteral("201M"));
        QCOMPARE(required<QLabel>(w.get(), "lbl100m")->text(), QStringLiteral("402M"));
        QCOMPARE(required<QLabel>(w.get(), "lblEquip")->text(), QStringLiteral("VUD"));
        QVERIFY(!ticketAuto->isChecked());
    }

    // Only A checks the automatic ticket box; M and a never-set empty mode leave it clear.
    void ticketAutoStartsFromTheStoredMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("checked");
        QTest::newRow("AUTOMATICO") << "A" << true;
        QTest::newRow("MANUAL") << "M" << false;
        QTest::newRow("never set") << "" << false;
    }
    void ticketAutoStartsFromTheStoredMode() {
        QFETCH(QString, mode);
        QFETCH(bool, checked);
        m_st.tdb->sql().execute(QStringLiteral("update configuracao set PRINT_TICKET_AUTO=:m"),
                                {{QStringLiteral("m"), mode}});
        m_st.dm->qryConfiguracao->refresh();
        auto w = makeWindow();
        QVERIFY(uitest::showAndWait(*w));
        QCOMPARE(required<QCheckBox>(w.get(), "ckTicketAuto")->isChecked(), checked);
    }

    void radioGroupsStoreTheirValues_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("80MM") << "rgTicket0" << "configuracao" << "IMPRESSORA_TICKET" << "8";
        QTest::newRow("57MM") << "rgTicket1" << "configuracao" << "IMPRESSORA_TICKET" << "5";
        QTest::newRow("VEL 57MM") << "rgTicket2" << "configuracao" << "IMPRESSORA_TICKET" << "V";
        QTest::newRow("ESQUERDA") << "rgLadoPista0" << "configuracao" << "LADO_PISTA" << "D";
        QTest::newRow("DIREITA") << "rgLadoPista1" << "configuracao" << "LADO_PISTA" << "E";
        QTest::newRow("sensor 50M") << "rgSensor500" << "configuracao" << "S_50M" << "50M";
        QTest::newRow("sensor 100M 100M") << "rgSensor1000" << "configuracao" << "S_100M" << "100M";
        QTest::newRow("VELTRANOX") << "rgEquipamento1" << "configuracao" << "EQUIPAMENTO" << "V";
        QTest::newRow("monitor 2") << "rgOpMonitor1" << "organizador" << "OP_MONITOR" << "2";
    }
    void radioGroupsStoreTheirValues() {
        QFETCH(QString, choice);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        auto w = makeWindow();
        auto s = openSettings(*w);
        // accept() stores the clicked value and must leave both queries browsing, not editing, for
        // the checks that follow.
        radio(s.get(), choice)->click();
        s->accept();
        QCOMPARE(stored(table, column).toString(), value);
        QCOMPARE(m_st.dm->qryConfiguracao->state(), db::Query::State::Browse);
        QCOMPARE(m_st.dm->qryOrganizador->state(), db::Query::State::Browse);
        // The stored value is what the next opening shows.
        auto again = openSettings(*w);
        QVERIFY(radio(again.get(), choice)->isChecked());
        again->accept();
    }

    void openingShowsTheStoredChoicesAndSendsNothing() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        w->controllerLink().open(pty.path());
        auto s = openSettings(*w);
        // The checked radios reflect the stored or default choices, and opening the window must
        // not send any of them to the controller.
        for (const char* name : {"rgTicket0", "rgModoTicket0", "rgSensor501", "rgSensor1001",
                                 "rgLadoPista0", "rgEquipamento1", "rgOpMonitor0", "rgModoArvore0",
                                 "rgTempoPlacar0", "rgMostrarTempos0"})
            QVERIFY2(radio(s.get(), QLatin1String(name))->isChecked(), name);
        QCOMPARE(required<QComboBox>(s.get(), "cbTempoLamp")->currentText(), QStringLiteral("350"));
        QCOMPARE(required<QSlider>(s.get(), "tbBrilho")->value(), 5);
        // Nothing pending means opening sent no bytes at all.
        QCOMPARE(pty.pending(), QByteArray());
        s->reject();
    }

    // Tree mode and lamp interval go out only when their button is pressed, while the scoreboard
    // radios send at once; every command ends in @, and the row with a tree mode but no button
    // expects nothing sent.
    void controllerCommands_data() {
        QTest::addColumn<QString>("choice");  // a radio to click first, or empty
        QTest::addColumn<QString>("lamp");    // a lamp interval to pick, or empty
        QTest::addColumn<QString>("button");  // a button to press after, or empty
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("FULLTREE") << "" << "" << "btnConfArvore" << QByteArray("treepro@");
        QTest::newRow("PROTREE") << "rgModoArvore1" << "" << "btnConfArvore" << QByteArray("treedrag@");
        QTest::newRow("HANDICAP") << "rgModoArvore2" << "" << "btnConfArvore" << QByteArray("treehandicap@");
        QTest::newRow("LISTA") << "rgModoArvore3" << "" << "btnConfArvore" << QByteArray("treelista@");
        QTest::newRow("tree mode waits for Confimar") << "rgModoArvore2" << "" << "" << QByteArray();
        QTest::newRow("lamps 450") << "" << "450" << "btnConfLamp" << QByteArray("tmrlamp450@");
        QTest::newRow("lamps 200") << "" << "200" << "btnConfLamp" << QByteArray("tmrlamp200@");
        QTest::newRow("scoreboards NAO") << "rgMostrarTempos1" << "" << "" << QByteArray("PLACAR-OFF@");
        QTest::newRow("scoreboards SIM") << "rgMostrarTempos0" << "" << "" << QByteArray("PLACAR-ON@");
        QTest::newRow("TOTAL") << "rgTempoPlacar1" << "" << "" << QByteArray("PLACAR-TOTAL@");
        QTest::newRow("PISTA") << "rgTempoPlacar0" << "" << "" << QByteArray("PLACAR-PISTA@");
    }
    void controllerCommands() {
        QFETCH(QString, choice);
        QFETCH(QString, lamp);
        QFETCH(QString, button);
        QFETCH(QByteArray, sent);
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        w->controllerLink().open(pty.path());
        auto s = openSettings(*w);
        if (!choice.isEmpty()) radio(s.get(), choice)->click();
        if (!lamp.isEmpty()) required<QComboBox>(s.get(), "cbTempoLamp")->setCurrentText(lamp);
        if (!button.isEmpty()) QTest::mouseClick(required<QPushButton>(s.get(), button), Qt::LeftButton);
        QCOMPARE(pty.pending(), sent);
        // Confirming a lamp interval also shows it on the main window.
        if (!lamp.isEmpty()) QCOMPARE(required<QLabel>(w.get(), "lblTempoLamp")->text(), lamp);
        // Scoreboard mode radios also set the race pair's mode, T for total and P for lane, and
        // the text of status panel 3.
        if (choice.startsWith(u"rgTempoPlacar")) {
            const bool total = choice.endsWith(u'1');
            QCOMPARE(w->racePair().scoreboardMode, total ? QStringLiteral("T") : QStringLiteral("P"));
            QCOMPARE(w->statusPanelText(3), total ? QStringLiteral("Placar = TOTAL") : QStringLiteral("Placar = PISTA"));
        }
        s->reject();
    }

    void brightnessSendsOneCommandPerChange() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        w->controllerLink().open(pty.path());
        auto s = openSettings(*w);
        auto* slider = required<QSlider>(s.get(), "tbBrilho");
        QCOMPARE(pty.pending(), QByteArray());
        // The slider opens at 5; each step left sends the new level, so two steps send 4 then 3.
        QTest::keyClick(slider, Qt::Key_Left);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(pty.pending(), QByteArray("XW4@XW3@"));
        // setValue(1) sends XW1@ itself; a further step left cannot go below 1, so nothing more is
        // sent.
        slider->setValue(1);
        QTest::keyClick(slider, Qt::Key_Left);  // already at the end: no change, no command
        QCOMPARE(pty.pending(), QByteArray("XW1@"));
        s->reject();
    }

    void activationShowsTheMainWindowsScoreboardMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("panel");
        QTest::newRow("P") << "P" << "rgTempoPlacar0" << "Placar = PISTA";
        QTest::newRow("T") << "T" << "rgTempoPlacar1" << "Placar = TOTAL";
    }
    void activationShowsTheMainWindowsScoreboardMode() {
        QFETCH(QString, mode);
        QFETCH(QString, checked);
        QFETCH(QString, panel);
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        w->controllerLink().open(pty.path());
        // The mode is set on the race pair before opening, so activation reads it from there and
        // shows it without sending a command.
        w->racePair().scoreboardMode = mode;
        auto s = openSettings(*w);
        QVERIFY(radio(s.get(), checked)->isChecked());
        QCOMPARE(w->statusPanelText(3), panel);
        QCOMPARE(pty.pending(), QByteArray());  // shown, not sent
        s->reject();
    }

    void scoreboardTestSendsEachStepWithItsGaps() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        w->controllerLink().open(pty.path());
        auto s = openSettings(*w);
        // A 10 ms timer interval starts steps quickly; the spacing between commands inside a step
        // comes from the station and is what this test measures.
        required<QTimer>(s.get(), "tmrTestes")->setInterval(10);
        auto* start = required<QPushButton>(s.get(), "btnTestes");
        QCOMPARE(start->text(), QStringLiteral("Iniciar Testes"));
        QTest::mouseClick(start, Qt::LeftButton);
        // Starting switches the button text and clears the four test labels.
        QCOMPARE(start->text(), QStringLiteral("Testes em execução"));
        for (const char* name : {"lblTempoA", "lblVelA", "lblTempoB", "lblVelB"})
            QCOMPARE(required<QLabel>(s.get(), QLatin1String(name))->text(), QString());

        // The commands of a step come 300 ms apart, while the station goes
        // on reading the race line: a controller line sent after the first
        // command is taken before the last one goes out.
        // A command reached the line between the last moment the line was
        // seen empty and the read that found it. The widest gap those allow
        // between two commands must reach the spacing: a read delayed by a
        // busy machine can only widen it, while commands sent in a burst
        // still fail.
        struct Arrival {
            // Elapsed time of the last poll that found nothing before this command was read.
            qint64 seenEmptyBefore;
            // Elapsed time of the read that returned this command.
            qint64 readAt;
        };
        QList<Arrival> arrivals;
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        qint64 seenEmpty = 0;
        bool lineSent = false;
        QString modeAtFourth;
        // Reads until two steps, eight commands, have arrived or 10 s pass.
        while (got.count('@') < 8 && clock.elapsed() < 10000) {
            const QByteArray more = pty.take(1, 20);
            // An empty poll moves forward the earliest moment the next command could have arrived.
            if (more.isEmpty()) {
                seenEmpty = clock.elapsed();
                continue;
            }
            // Commands read in the same chunk share one read time and one empty time, so a burst
            // gives a gap near zero and fails the check below.
            for (char c : more) {
                if (c != '@') continue;
                arrivals << Arrival{seenEmpty, clock.elapsed()};
                if (arrivals.size() == 4) modeAtFourth = w->racePair().scoreboardMode;
            }
            got += more;
            // The controller line goes out right after the first command is seen, and by the
            // fourth command the station must have read it and set the mode to T.
            if (!lineSent) {
                pty.send("PLACAR-TOTAL\n");
                lineSent = true;
            }
        }
        QCOMPARE(got, QByteArray("XA0@YA0@XB0@YB0@XA11@YA11@XB11@YB11@"));
        QCOMPARE(modeAtFourth, QStringLiteral("T"));
        for (int i = 1; i < arrivals.size(); ++i) {
            // Widest possible time between two arrivals: the earlier command came after its last
            // empty poll, the later one before its read; it must reach 250 ms.
            const qint64 widest = arrivals[i].readAt - arrivals[i - 1].seenEmptyBefore;
            QVERIFY2(widest >= 250, qPrintable(QString::number(widest)));
        }

        // A second click stops the test and its timer.
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(start->text(), QStringLiteral("Iniciar Testes"));
        QVERIFY(!required<QTimer>(s.get(), "tmrTestes")->isActive());
        // A step under way still goes out whole; nothing follows it.
        QTest::qWait(1500);
        // The stop may land inside a step, which is allowed to finish, so the tail is empty or
        // exactly the third step, 22 on each display.
        const QByteArray tail = pty.pending();
        QVERIFY2(tail.isEmpty() || tail == "XA22@YA22@XB22@YB22@", tail.constData());
        QTest::qWait(600);
        QCOMPARE(pty.pending(), QByteArray());
        s->reject();
    }

    void comunicar_data() {
        QTest::addColumn<QString>("port");  // "pty" for a working port
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("message");
        // The placeholder text asks for a port by message; a path that fails to open shows no
        // message box, its error going to the status panel; the Pty connects.
        QTest::newRow("no port chosen") << "> Selecione <" << false << "Selecione a porta de Comunicação !";
        QTest::newRow("port that does not open") << "/nonexistent/ttyESTACAO" << false << "";
        QTest::newRow("weather port") << "pty" << true << "";
    }
    void comunicar() {
        QFETCH(QString, port);
        QFETCH(bool, connected);
        QFETCH(QString, message);
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        WeatherStation* station = WeatherStation::of(*w);
        QVERIFY(station);
        auto s = openSettings(*w);
        // setEditText types the port; the pty row uses the Pty's own path.
        required<QComboBox>(s.get(), "cbPortaEstacao")->setEditText(port == u"pty" ? pty.path() : port);
        auto* button = required<QPushButton>(s.get(), "btnComunicar");
        QTest::mouseClick(button, Qt::LeftButton);

        // A connection turns the button into a disabled CONECTADO! and starts the station's timer
        // at its first-tick interval; a failure leaves the button and timer idle.
        QCOMPARE(station->isConnected(), connected);
        QCOMPARE(button->text(), connected ? QStringLiteral("CONECTADO!") : QStringLiteral("Comunicar"));
        QCOMPARE(button->isEnabled(), !connected);
        QCOMPARE(m_st.dialogs->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(station->timer()->isActive(), connected);
        if (connected)
            QCOMPARE(station->timer()->interval(), WeatherStation::kFirstTickMs);
        if (port.startsWith(u'/'))
            QVERIFY(w->statusPanelText(0).contains(port));  // through the error handler
        s->reject();
        QCOMPARE(station->isConnected(), connected);  // the port outlives the window
    }

    void portListGrowsWithoutRepeats() {
        Pty pty;
        QVERIFY(pty.ok());
        // Two extra ports join the list, one of them the Pty; the window starts on the
        // placeholder.
        m_st.env.extraSerialPorts = {pty.path(), QStringLiteral("/tmp/vud-estacao-teste")};
        auto w = makeWindow();
        auto s = openSettings(*w);
        auto* ports = required<QComboBox>(s.get(), "cbPortaEstacao");
        QCOMPARE(ports->currentText(), QStringLiteral("> Selecione <"));
        const int count = ports->count();
        QCOMPARE(ports->findText(pty.path()) >= 0, true);
        // Activating again must neither add the ports a second time nor change the choice,
        // including a port the user picked.
        s->activate();
        s->activate();
        QCOMPARE(ports->count(), count);
        QCOMPARE(ports->currentText(), QStringLiteral("> Selecione <"));
        ports->setCurrentIndex(ports->findText(QStringLiteral("/tmp/vud-estacao-teste")));
        s->activate();
        QCOMPARE(ports->currentText(), QStringLiteral("/tmp/vud-estacao-teste"));
        s->reject();
    }

    void networkTabShowsTheAddressAndItsCode() {
        // The first listed address is a loopback one, so the example field must show the second.
        m_st.env.localAddresses = {QStringLiteral("127.0.1.1"), QStringLiteral("192.168.7.20")};
        auto w = makeWindow();
        auto s = openSettings(*w);
        QCOMPARE(required<QLineEdit>(s.get(), "edtExemplo")->text(), QStringLiteral("192.168.7.20"));
        auto* qr = required<QLabel>(s.get(), "imgQrRede");
        auto* tabs = required<QTabWidget>(s.get(), "pcConfig");
        QCOMPARE(tabs->tabText(3), QStringLiteral("Configurar Rede"));
        tabs->setCurrentIndex(3);
        const QImage code = qr->pixmap().toImage();
        QVERIFY(code.width() >= 150);
        // Dark modules and the white quiet zone both there.
        QCOMPARE(code.pixelColor(0, 0), QColor(Qt::white));
        bool dark = false;
        // Scans the middle row from the left, stopping at the first black pixel.
        for (int x = 0; x < code.width() && !dark; ++x) dark = code.pixelColor(x, code.height() / 2) == Qt::black;
        QVERIFY(dark);
        // The results page's address, with its own code for the big screen.
        const QString page = w->property("resultsPageAddress").toString();
        // The results page address is read from a property of the main window and must be an http
        // URL ending in /, shown on its label with its own QR image.
        QVERIFY(page.startsWith("http://") && page.endsWith("/"));
        QCOMPARE(required<QLabel>(s.get(), "lblPaginaResultados")->text(), page);
        QVERIFY(!required<QLabel>(s.get(), "imgQrResultados")->pixmap().isNull());
        s->reject();
    }
};

// QTEST_MAIN gives these tests an application that can show windows and run modal loops.
QTEST_MAIN(TestConfiguracoes)
#include "tst_configuracoes.moc"

/*
 * Unit tests of the race window's actions (buttons, timers, function keys) against the RaceRig
 * test doubles. Each test builds a Station and sets the pair and screen model. It calls one
 * action, then compares the commands written to the port, the hub messages, the run log, the
 * dialogs and the screen items. Timer-driven behaviour (the drawn start lights and the countdown)
 * is stepped by firing the timer's timeout directly through tick, so no event loop or real time is
 * involved. Tests that read the time fix the platform clock, and cleanup resets it after each
 * test.
 */
#include "RaceDoubles.h"
#include "ScriptedDialogs.h"
#include "core/NumberText.h"
#include "platform/Clock.h"
#include "race/RaceActions.h"

#include <QTimer>
#include <QtTest>
#include <memory>

using platform::Dialogs;

namespace {

/// Port, hub and pause in one list, so a test sees writes, companion
/// messages and the waits between them in the order they happened.
struct Timeline : ControllerPort, Publisher, platform::Pause {
    // Each call adds one line tagged "w", "p" or "wait", so a single list keeps the order of
    // writes, messages and pauses.
    void write(const QString& command) override { events << "w " + command; }
    void publish(const QString& message) override { events << "p " + message; }
    void wait(int ms) override { events << "wait " + QString::number(ms); }
    QStringList events;
};

/// A race rig with the actions on it and the hooks recorded by name.
struct Station {
    // The actions are built on rig.ctx. rig is declared before actions, so it is fully built by
    // the time the actions take the context.
    Station() : actions(rig.ctx) {
        auto& h = actions.hooks;
        // Each hook adds a readable line to 'hooks', so tests compare the callbacks and their
        // order as a plain string list.
        h.chooseCategory = [this](Lane l) { hooks << "category " + laneLetter(l); };
        h.save = [this] { hooks << "save"; };
        h.printTicket80 = [this] { hooks << "ticket80"; };
        h.printTicket57 = [this](Lane l) { hooks << "ticket57 " + laneLetter(l); };
        h.reopenPilotLists = [this] { hooks << "reopen lists"; };
        h.closePilotLists = [this] { hooks << "close lists"; };
        h.loadVehicle = [this](Lane l, int code) { hooks << QString("load %1 %2").arg(laneLetter(l)).arg(code); };
        h.focusPlate = [this](Lane l) { hooks << "focus " + laneLetter(l); };
    }

    /// Two vehicles loaded the way lane loading leaves them.
    void loadPair(const QString& plateA = "12", const QString& plateB = "34") {
        // The expected commands later carry only the first five letters of these panel texts:
        // "ZAPROMO@" and "ZBSTREE@".
        rig.pair.a.vehicleCode = 101;
        rig.pair.b.vehicleCode = 102;
        rig.pair.a.panelText = "PROMOD";
        rig.pair.b.panelText = "STREET";
        rig.screen.setText("edtPlacaA", plateA);
        rig.screen.setText("edtPlacaB", plateB);
    }

    /// The controller armed the pair ("Alinhar" received).
    void armed() {
        // Sets the screen the way the controller's arming reply leaves it, so start() sees the
        // Largada caption without the protocol running.
        rig.screen.setText("btnAlinhar", "Abortar");
        rig.screen.setPicture("btnAlinhar", "abort");
        rig.screen.setEnabled("btnLargada", true);
        rig.screen.setText("btnLargada", "Largada");
    }

    // Emits the timer's timeout synchronously, so the connected slot runs inside the call.
    // Exceptions it throws reach the test, which countdownBadEntry relies on.
    void tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }

    QStringList written() const { return rig.port.written; }
    QStringList published() const { return rig.publisher.messages; }

    RaceRig rig;
    ScriptedDialogs dialogs;
    RaceActions actions;
    QStringList hooks;
};

/// Lamps of the drawn tree that are lit, in a fixed order.
QStringList litLamps(const ScreenModel& s) {
    // The fixed lamp order makes the comparison depend only on which lamps are visible, not on the
    // order the screen keeps them in.
    QStringList lit;
    for (const char* lamp : {"spAA1", "spAA2", "spAA3", "spVEA", "spAB1", "spAB2", "spAB3", "spVEB"})
        if (s.isVisible(lamp)) lit << lamp;
    return lit;
}

// Label stems of the per-lane measurements. Each one is checked with an A and a B suffix.
const QStringList kMeasurementStems = {"lblR", "lblP", "lblV", "lblVB", "lblVC", "lblPista", "lblF", "lbl50", "lbl100"};

}  // namespace

class TestRaceActions : public QObject {
    Q_OBJECT

private slots:
    // Clears any fixed time after every test, so the times fixed in one test do not carry into the
    // next.
    void cleanup() { platform::Clock::setFixed(QDateTime()); }

    // A whole pair through the buttons, with the controller's answers played
    // as the screen changes the protocol makes.
    void buttonsThroughAPair() {
        Station st;
        ScreenModel& s = st.rig.screen;
        // Version 4.3 leaves the caption at "Alinhar" after newRace. newRaceClearsThePair shows
        // 4.4 going through "Check" instead.
        st.rig.pair.controllerVersion = "4.3";

        st.actions.newRace();
        QVERIFY(!s.isEnabled("btnNova"));
        QCOMPARE(s.text("btnAlinhar"), "Alinhar");
        QCOMPARE(s.picture("btnAlinhar"), "align");
        QVERIFY(s.isEnabled("btnSalvar"));
        QVERIFY(s.isEnabled("btnCancelar"));
        QVERIFY(s.isEnabled("edtPlacaA"));
        QVERIFY(s.isEnabled("edtPlacaB"));

        st.loadPair();
        // With the caption "Alinhar" and both vehicles loaded, align sends the arm command and no
        // stop.
        st.actions.align();
        QVERIFY(st.written().contains("alinhar@"));
        QVERIFY(!st.written().contains("stop@"));

        st.armed();
        // Earlier writes are cleared so only what start() writes is compared.
        st.rig.port.written.clear();
        st.actions.start();
        QCOMPARE(st.written(), QStringList{"start@"});

        st.actions.startReceived();
        QVERIFY(!s.isEnabled("btnLargada"));
        QCOMPARE(s.text("btnAlinhar"), "Alinhar");
        QVERIFY(!s.isEnabled("btnNova"));
        QVERIFY(s.isEnabled("btnSalvar"));

        // Cancel is expected to undo everything: it re-enables New, locks the plates and pilot
        // grid, and closes the pilot lists last. It also logs the button press.
        st.actions.cancel();
        QVERIFY(s.isEnabled("btnNova"));
        QVERIFY(!s.isEnabled("btnSalvar"));
        QVERIFY(!s.isEnabled("edtPlacaA"));
        QVERIFY(!s.isEnabled("edtPlacaB"));
        QVERIFY(!s.isEnabled("dbgPilotosCategA"));
        QCOMPARE(s.text("lblPilotoA"), "");
        QCOMPARE(st.hooks.last(), "close lists");
        QVERIFY(st.rig.runLog.lines().last().endsWith("#BTN-Cancelar!"));
    }

    void newRaceClearsThePair() {
        Station st;
        ScreenModel& s = st.rig.screen;
        LaneState& a = st.rig.pair.a;
        st.rig.pair.controllerVersion = "4.4";
        // The side set here is the letter carried by the published "Nova:E@".
        st.rig.data.side = "E";
        st.rig.pair.guardBeam = "S";
        st.loadPair();
        a.reactionTime = 0.5;
        a.finalTime = 7.1;
        a.dialIn = 9.9;
        a.handicapDelayMs = 250;
        a.foulFlag = "S";
        a.trackTime = 1.0;  // the finish sensor still reports blocked
        a.speedShown = 180.5;
        s.setText("lblRA", "0.512");
        s.setText("lblVCB", "120,0");
        s.setText("lblStatusA", "Queimou");
        s.show("imgStatusAQ");
        s.setText("ckWOB", "S");
        s.setText("lbltmpDialA", "250");
        s.setText("lblPilotoB", "34 - Beto");

        // The fixed clock gives the run-log line its "14:02:03" prefix.
        platform::Clock::setFixed(QDateTime(QDate(2026, 5, 1), QTime(14, 2, 3)));
        st.actions.newRace();

        QCOMPARE(s.text("btnAlinhar"), "Check");
        QCOMPARE(st.published(), QStringList{"Nova:E@"});
        QCOMPARE(st.rig.runLog.lines(), QStringList{"14:02:03#BTN-Nova_Largada!"});
        // A new race writes nothing to the controller when prosolo is off. newRaceProsoloAndBonus
        // shows the one exception.
        QCOMPARE(st.written(), QStringList{});
        QCOMPARE(st.rig.pair.guardBeam, "N");
        QCOMPARE(a.vehicleCode, 0);
        QCOMPARE(st.rig.pair.b.vehicleCode, 0);
        QCOMPARE(a.reactionTime, 0.0);
        QCOMPARE(a.finalTime, 0.0);
        QCOMPARE(a.dialIn, 0.0);
        QCOMPARE(a.handicapDelayMs, 0);
        QCOMPARE(a.foulFlag, "N");
        // Track time and shown speed survive the reset, while codes, times, dial-in, handicap
        // delay and foul flag are zeroed.
        QCOMPARE(a.trackTime, 1.0);
        QCOMPARE(a.speedShown, 180.5);
        for (const QString& stem : kMeasurementStems) {
            QCOMPARE(s.text(stem + "A"), "0");
            QCOMPARE(s.text(stem + "B"), "0");
        }
        QVERIFY(!s.isVisible("imgStatusAQ"));
        QCOMPARE(s.text("lblStatusA"), "");
        QCOMPARE(s.text("edtPlacaA"), "");
        QCOMPARE(s.text("edtPlacaB"), "");
        QCOMPARE(s.text("ckWOB"), "N");
        // The dial-delay and best-time labels reset to "0.000", while the measurement labels reset
        // to "0".
        QCOMPARE(s.text("lbltmpDialA"), "0.000");
        QCOMPARE(s.text("lblMelhorTempoB"), "0.000");
        QCOMPARE(s.text("lblPilotoB"), "");
        QVERIFY(!s.isVisible("edtPenalAProsolo"));
        QVERIFY(s.isEnabled("btnTrocaPista"));
        // Focus goes to lane A's plate before the pilot lists reopen.
        QCOMPARE(st.hooks, (QStringList{"focus A", "reopen lists"}));
    }

    void newRaceProsoloAndBonus() {
        Station st;
        ScreenModel& s = st.rig.screen;
        st.rig.data.champ.prosolo = "S";
        st.rig.data.champ.bonus = "S";
        s.setText("edtPenalB", "3");
        s.setEnabled("edtBonusB", false);

        st.actions.newRace();

        // With prosolo on, lane B's measurement labels are blanked instead of zeroed, and the tree
        // is told to switch with one command.
        QCOMPARE(st.written(), QStringList{"treeprosolo@"});
        QVERIFY(s.isVisible("edtPenalAProsolo"));
        QCOMPARE(s.text("edtPenalAProsolo"), "0");
        QCOMPARE(s.text("edtPenalB"), "0");
        QVERIFY(s.isEnabled("edtBonusB"));
        for (const QString& stem : kMeasurementStems) {
            QCOMPARE(s.text(stem + "A"), "0");
            QCOMPARE(s.text(stem + "B"), "");
        }

        // A second station with default data shows that bonus and penalty stay disabled when the
        // championship options are off.
        Station plain;
        plain.actions.newRace();
        QVERIFY(!plain.rig.screen.isEnabled("edtBonusA"));
        QVERIFY(!plain.rig.screen.isEnabled("edtPenalA"));
    }

    // A version that is not a number stops New race half way; Cancel is the way back.
    void newRaceWithBadVersionLeavesNewDisabled() {
        Station st;
        st.rig.pair.controllerVersion = "v4";
        // The asserts show where the failure falls: New is already disabled, but nothing has been
        // published when the version fails to parse.
        QVERIFY_THROWS_EXCEPTION(ConversionError, st.actions.newRace());
        QVERIFY(!st.rig.screen.isEnabled("btnNova"));
        QCOMPARE(st.published(), QStringList{});
        st.actions.cancel();
        QVERIFY(st.rig.screen.isEnabled("btnNova"));
    }

    void alignWithoutVehiclesWritesNothing() {
        Station st;
        st.rig.pair.controllerVersion = "4.3";
        st.actions.newRace();
        // Only a plate is typed and no vehicle code is loaded, which align treats as no pilots.
        st.rig.screen.setText("edtPlacaA", "12");
        st.rig.port.written.clear();
        st.rig.publisher.messages.clear();

        st.actions.align();

        QCOMPARE(st.dialogs.messages, QStringList{"Favor informar os Pilotos !!!!"});
        QCOMPARE(st.written(), QStringList{});
        // "Alinhar:s@" is published even though align stops at the missing pilots, so the message
        // goes out before that check.
        QCOMPARE(st.published(), QStringList{"Alinhar:s@"});
    }

    void alignOrder_data() {
        QTest::addColumn<QString>("prosolo");
        QTest::addColumn<QString>("scoreboard");
        QTest::addColumn<QStringList>("expected");
        // Every controller write is followed by a 30 ms pause. "Alinhar:s@" is published both
        // before the first write and right after "alinhar@".
        const QStringList head = {"p Alinhar:s@", "w KA12@", "wait 30"};
        const QStringList tail = {"w ZAPROMO@", "wait 30",   "w KB 34@",       "wait 30", "w ZBSTREE@",
                                  "wait 30",    "w alinhar@", "p Alinhar:s@", "wait 30"};
        QTest::newRow("two lanes, times shown")
            << "N" << "S" << head + tail + QStringList{"p mostraTempo:s@"};
        QTest::newRow("prosolo, times hidden")
            << "S" << "N" << head + QStringList{"w offVerde10@", "wait 30"} + tail + QStringList{"p escondeTempo:s@"};
    }

    void alignOrder() {
        QFETCH(QString, prosolo);
        QFETCH(QString, scoreboard);
        QFETCH(QStringList, expected);
        RaceRig rig;
        Timeline tl;
        // The Timeline fills the port, publisher and pause slots of the context, so all three land
        // in one ordered list.
        RaceContext ctx{rig.pair, rig.screen, tl, tl, rig.monitor, rig.runLog, rig.data, tl};
        RaceActions actions(ctx);
        ScriptedDialogs dialogs;
        rig.data.champ.prosolo = prosolo;
        rig.pair.scoreboardOn = scoreboard;
        rig.pair.a.vehicleCode = 101;
        rig.pair.b.vehicleCode = 102;
        rig.pair.a.panelText = "PROMOD";
        rig.pair.b.panelText = "STREET";
        rig.screen.setText("edtPlacaA", "12");
        rig.screen.setText("edtPlacaB", "34");
        rig.screen.setText("btnAlinhar", "Alinhar");

        actions.align();

        QCOMPARE(tl.events, expected);
        // A normal align asks no questions.
        QCOMPARE(dialogs.asked.size(), 0);
    }

    void alignTargetMode_data() {
        QTest::addColumn<double>("targetA");
        QTest::addColumn<QString>("plateA");
        QTest::addColumn<double>("targetB");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("message");
        // In target mode each target goes out twice: with three decimals in the Z command and as
        // whole milliseconds in the target command, so 8.25 becomes "ZB8.250@" and "targetB8250@".
        QTest::newRow("7.5") << 7.5 << "12" << 8.25
                             << QStringList{"KA12@", "ZA7.500@", "targetA7500@", "KB 34@", "ZB8.250@", "targetB8250@",
                                            "alinhar@"}
                             << "";
        // A plain product gives 8000.999...; the tree gets what the board shows.
        QTest::newRow("8.001 without float noise")
            << 8.001 << "12" << 7.123
            << QStringList{"KA12@", "ZA8.001@", "targetA8001@", "KB 34@", "ZB7.123@", "targetB7123@", "alinhar@"}
            << "";
        // A lane without a target stops the sequence at that lane's plate command. Lane A's
        // commands are already sent, and "alinhar@" never is.
        QTest::newRow("lane B without target keeps lane A's commands")
            << 7.5 << "12" << 0.0 << QStringList{"KA12@", "ZA7.500@", "targetA7500@", "KB 34@"}
            << "Piloto B sem tempo ALVO! ";
        // An empty plate on lane A is reported as a missing target even though the target is 7.5.
        QTest::newRow("lane A without plate") << 7.5 << "" << 8.0 << QStringList{"KA@"} << "Piloto A sem tempo ALVO! ";
        QTest::newRow("negative target") << -1.0 << "12" << 8.0 << QStringList{"KA12@"} << "Piloto A sem tempo ALVO! ";
    }

    void alignTargetMode() {
        QFETCH(double, targetA);
        QFETCH(QString, plateA);
        QFETCH(double, targetB);
        QFETCH(QStringList, written);
        QFETCH(QString, message);
        Station st;
        st.loadPair(plateA);
        st.rig.screen.setText("btnAlinhar", "Alinhar");
        for (LaneState* l : {&st.rig.pair.a, &st.rig.pair.b}) l->targetMode = "S";
        st.rig.pair.a.targetTime = targetA;
        st.rig.pair.b.targetTime = targetB;

        st.actions.align();

        QCOMPARE(st.written(), written);
        QCOMPARE(st.dialogs.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        // The caption stays "Alinhar" in every row, whether or not the pair was armed.
        QCOMPARE(st.rig.screen.text("btnAlinhar"), "Alinhar");
    }

    void alignBlockedFinishSensor_data() {
        QTest::addColumn<bool>("blockedA");
        QTest::addColumn<bool>("blockedB");
        // Answers are queued in order for each question. When the list runs out, the box counts as
        // closed.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("aligned");
        QTest::newRow("A blocked, No") << true << false << QList<int>{Dialogs::No}
                                       << QStringList{"Sensor FIM A , continuar ??"} << false;
        QTest::newRow("A blocked, Yes") << true << false << QList<int>{Dialogs::Yes}
                                        << QStringList{"Sensor FIM A , continuar ??"} << true;
        QTest::newRow("both blocked, Yes then No")
            << true << true << QList<int>{Dialogs::Yes, Dialogs::No}
            << QStringList{"Sensor FIM A , continuar ??", "Sensor FIM B , continuar ??"} << false;
        // Closing the box answers its default, No.
        QTest::newRow("B blocked, closed") << false << true << QList<int>{} << QStringList{"Sensor FIM B , continuar ??"}
                                           << false;
    }

    void alignBlockedFinishSensor() {
        QFETCH(bool, blockedA);
        QFETCH(bool, blockedB);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, aligned);
        Station st;
        st.loadPair();
        st.rig.screen.setText("btnAlinhar", "Alinhar");
        // A non-zero track time stands for a finish beam still blocked.
        st.rig.pair.a.trackTime = blockedA ? 1.0 : 0.0;
        st.rig.pair.b.trackTime = blockedB ? 1.0 : 0.0;
        // Tree mode 2 on lane A is what makes "treehandicap@" follow "alinhar@" when the pair is
        // aligned.
        st.rig.pair.a.categoryTreeMode = 2;
        for (int answer : answers) st.dialogs.answer(Dialogs::Button(answer));

        st.actions.align();

        QCOMPARE(st.dialogs.messages, questions);
        for (const auto& asked : st.dialogs.asked) {
            QCOMPARE(asked.caption, "SENSOR DESALINHADO");
            QCOMPARE(asked.icon, Dialogs::Icon::Critical);
            QCOMPARE(asked.buttons, Dialogs::Yes | Dialogs::No);
            QCOMPARE(asked.defaultButton, Dialogs::No);
        }
        if (aligned) {
            // The first four writes are the lane commands, so "alinhar@" and the tree command must
            // come right after them.
            QCOMPARE(st.written().mid(4), (QStringList{"alinhar@", "treehandicap@"}));
            QCOMPARE(st.rig.screen.text("btnAlinhar"), "Alinhar");
        } else {
            // Refusing any question still leaves the four lane commands sent, then returns the
            // button to Check with its check picture.
            QCOMPARE(st.written(), (QStringList{"KA12@", "ZAPROMO@", "KB 34@", "ZBSTREE@"}));
            QCOMPARE(st.published(), QStringList{"Alinhar:s@"});
            QCOMPARE(st.rig.screen.text("btnAlinhar"), "Check");
            QCOMPARE(st.rig.screen.picture("btnAlinhar"), "check");
        }
    }

    void alignHandicap_data() {
        QTest::addColumn<int>("treeMode");
        QTest::addColumn<QString>("dialAuto");
        QTest::addColumn<double>("dialA");
        QTest::addColumn<double>("dialB");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("labelA");
        QTest::addColumn<QString>("labelB");
        // The lane with the larger dial-in gets the head-start delay, in milliseconds: 10.2 − 9.95
        // = 0.25 s gives "tmpDialA250@" and the label "250".
        QTest::newRow("A slower") << 2 << "S" << 10.2 << 9.95 << QStringList{"treehandicap@", "tmpDialA250@"} << "250"
                                  << "0.000";
        QTest::newRow("B slower") << 2 << "S" << 9.95 << 10.2 << QStringList{"treehandicap@", "tmpDialB250@"}
                                  << "0.000" << "250";
        QTest::newRow("equal dials") << 2 << "S" << 9.5 << 9.5 << QStringList{"treehandicap@"} << "0.000" << "0.000";
        // 10.3 − 10.0 is slightly above 0.3 in floating point, yet the delay must come out as
        // exactly 300.
        QTest::newRow("difference with float noise")
            << 2 << "S" << 10.3 << 10.0 << QStringList{"treehandicap@", "tmpDialA300@"} << "300" << "0.000";
        QTest::newRow("no dial auto") << 2 << "N" << 10.2 << 9.95 << QStringList{"treehandicap@"} << "0.000"
                                      << "0.000";
        // A dial-in of 1 counts as none, so no delay is sent even with automatic dial-in on.
        QTest::newRow("a dial of 1 is no dial") << 2 << "S" << 10.2 << 1.0 << QStringList{"treehandicap@"} << "0.000"
                                                << "0.000";
        QTest::newRow("not a handicap category") << 0 << "S" << 10.2 << 9.95 << QStringList{} << "0.000" << "0.000";
    }

    void alignHandicap() {
        QFETCH(int, treeMode);
        QFETCH(QString, dialAuto);
        QFETCH(double, dialA);
        QFETCH(double, dialB);
        QFETCH(QStringList, commands);
        QFETCH(QString, labelA);
        QFETCH(QString, labelB);
        Station st;
        st.actions.newRace();
        st.loadPair();
        st.rig.pair.a.categoryTreeMode = treeMode;
        st.rig.pair.a.categoryDialAuto = dialAuto;
        st.rig.pair.a.dialIn = dialA;
        st.rig.pair.b.dialIn = dialB;
        // The stale 99 must be replaced with 250 or 0, so a delay from a previous pair never
        // survives align.
        st.rig.pair.b.handicapDelayMs = 99;  // left from the previous pair
        st.rig.port.written.clear();

        st.actions.align();

        // indexOf gives −1 when "alinhar@" is missing, which makes 'after' 0 and fails the check
        // below.
        const qsizetype after = st.written().indexOf("alinhar@") + 1;
        QVERIFY(after > 0);
        QCOMPARE(st.written().mid(after), commands);
        QCOMPARE(st.rig.screen.text("lbltmpDialA"), labelA);
        QCOMPARE(st.rig.screen.text("lbltmpDialB"), labelB);
        if (treeMode == 2) QCOMPARE(st.rig.pair.b.handicapDelayMs, labelB == "250" ? 250 : 0);
    }

    /// A dial-in category: no alignment without a dial-in on a loaded lane,
    /// and the head start comes from the dial-ins even without automatic dial-in.
    void alignDialIn_data() {
        QTest::addColumn<bool>("breakoutRule");
        QTest::addColumn<double>("dialA");
        QTest::addColumn<double>("dialB");
        QTest::addColumn<bool>("laneBEmpty");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("message");
        const QStringList lanes{"KA12@", "ZAPROMO@", "KB 34@", "ZBSTREE@", "alinhar@"};
        // 10.25 − 9.85 = 0.40 s gives a 400 ms delay for lane A, even though automatic dial-in is
        // off.
        QTest::newRow("both dial-ins") << true << 10.25 << 9.85 << false
                                       << lanes + QStringList{"treehandicap@", "tmpDialA400@"} << "";
        // A missing dial-in stops the sequence at that lane's plate command, like a missing
        // target.
        QTest::newRow("A without dial-in") << true << 0.0 << 9.85 << false << QStringList{"KA12@"}
                                           << "Piloto A sem DIAL! ";
        QTest::newRow("B without dial-in") << true << 10.25 << 0.0 << false
                                           << QStringList{"KA12@", "ZAPROMO@", "KB 34@"} << "Piloto B sem DIAL! ";
        // With no vehicle on lane B its zero dial-in is not asked for. Lane B's commands and the
        // tree command still go out, but no delay does.
        QTest::newRow("an empty lane B needs none")
            << true << 10.25 << 0.0 << true << QStringList{"KA12@", "ZAPROMO@", "KB 34@", "ZBSTREE@", "alinhar@",
                                                           "treehandicap@"}
            << "";
        QTest::newRow("without the rule no dial-in is asked for")
            << false << 0.0 << 0.0 << false << lanes + QStringList{"treehandicap@"} << "";
    }

    void alignDialIn() {
        QFETCH(bool, breakoutRule);
        QFETCH(double, dialA);
        QFETCH(double, dialB);
        QFETCH(bool, laneBEmpty);
        QFETCH(QStringList, written);
        QFETCH(QString, message);
        Station st;
        st.loadPair();
        if (laneBEmpty) st.rig.pair.b.vehicleCode = 0;
        st.rig.screen.setText("btnAlinhar", "Alinhar");
        for (LaneState* l : {&st.rig.pair.a, &st.rig.pair.b}) {
            l->categoryBreakout = breakoutRule ? "S" : "N";
            l->categoryTreeMode = 2;
            l->categoryDialAuto = "N";
        }
        st.rig.pair.a.dialIn = dialA;
        st.rig.pair.b.dialIn = dialB;

        st.actions.align();

        QCOMPARE(st.written(), written);
        QCOMPARE(st.dialogs.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    }

    void alignByCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("published");
        QTest::newRow("Check") << "Check" << QStringList{"check@"} << QStringList{"Alinhar:s@"};
        // On Abortar, align publishes "Alinhar:s@" first and then "Stop:s@", and writes only
        // "stop@".
        QTest::newRow("Abortar") << "Abortar" << QStringList{"stop@"} << QStringList{"Alinhar:s@", "Stop:s@"};
    }

    void alignByCaption() {
        QFETCH(QString, caption);
        QFETCH(QStringList, written);
        QFETCH(QStringList, published);
        Station st;
        st.rig.screen.setText("btnAlinhar", caption);
        st.actions.align();
        QCOMPARE(st.written(), written);
        QCOMPARE(st.published(), published);
        QCOMPARE(st.dialogs.asked.size(), 0);
    }

    void startByCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("command");
        QTest::newRow("Largada") << "Largada" << "start@";
        // Start follows its own caption: "Abortar" sends stop. Both cases publish "Largada:s@".
        QTest::newRow("Abortar (track closed)") << "Abortar" << "stop@";
    }

    void startByCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, command);
        Station st;
        st.rig.screen.setText("btnLargada", caption);
        st.actions.start();
        QCOMPARE(st.written(), QStringList{command});
        QCOMPARE(st.published(), QStringList{"Largada:s@"});
    }

    void plainCommands_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("written");
        // Read data sends its command twice.
        QTest::newRow("Ler Dados") << "readData" << QStringList{"reler@", "reler@"};
        QTest::newRow("Fechar Pista") << "closeTrack" << QStringList{"fechapista@"};
        QTest::newRow("Check") << "check" << QStringList{"check@"};
        // A picture click asks for the state opposite the one shown: the "on" picture sends the
        // manual or off command, and the "off" picture sends the auto or on command.
        QTest::newRow("imgAutoStartOn") << "imgAutoStartOn" << QStringList{"START-MANUAL@"};
        QTest::newRow("imgAutoStartOff") << "imgAutoStartOff" << QStringList{"START-AUTO@"};
        QTest::newRow("imgPlacarOn") << "imgPlacarOn" << QStringList{"PLACAR-OFF@"};
        QTest::newRow("imgPlacarOff") << "imgPlacarOff" << QStringList{"PLACAR-ON@"};
        QTest::newRow("Image6") << "Image6" << QStringList{"demo@"};
    }

    void plainCommands() {
        QFETCH(QString, action);
        QFETCH(QStringList, written);
        Station st;
        // A full snapshot of every screen item, taken before the action and compared after it.
        const QHash<QString, QString> before = snapshot(st.rig.screen);
        if (action == "readData")
            st.actions.readData();
        else if (action == "closeTrack")
            st.actions.closeTrack();
        else if (action == "check")
            st.actions.check();
        else
            st.actions.clickPicture(action);
        QCOMPARE(st.written(), written);
        // The pictures change only when the controller confirms.
        QCOMPARE(snapshot(st.rig.screen), before);
    }

    void randomCategoryPictures() {
        Station st;
        ScreenModel& s = st.rig.screen;
        // Unlike the other pictures, random category is switched locally: the flag and both
        // pictures change at once, and nothing is written.
        st.actions.clickPicture("imgCatAleOff");
        QCOMPARE(st.rig.pair.randomCategory, "S");
        QVERIFY(s.isVisible("imgCatAleOn"));
        QVERIFY(!s.isVisible("imgCatAleOff"));
        st.actions.clickPicture("imgCatAleOn");
        QCOMPARE(st.rig.pair.randomCategory, "N");
        QVERIFY(!s.isVisible("imgCatAleOn"));
        QVERIFY(s.isVisible("imgCatAleOff"));
        QCOMPARE(st.written(), QStringList{});
    }

    void startReceivedResetsLanes_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("prosolo");
        QTest::addColumn<QStringList>("published");
        QTest::addColumn<QString>("alignCaption");
        QTest::newRow("old controller") << "4.3" << "N" << QStringList{"Largada@"} << "Alinhar";
        // This row changes the version and prosolo together, so the extra "Largada:s@" and the
        // "Check" caption are checked as a pair.
        QTest::newRow("new controller, prosolo") << "4.31" << "S" << QStringList{"Largada:s@", "Largada@"} << "Check";
    }

    void startReceivedResetsLanes() {
        QFETCH(QString, version);
        QFETCH(QString, prosolo);
        QFETCH(QStringList, published);
        QFETCH(QString, alignCaption);
        Station st;
        ScreenModel& s = st.rig.screen;
        st.rig.pair.controllerVersion = version;
        st.rig.data.champ.prosolo = prosolo;
        st.rig.pair.a.foulFlag = "S";
        st.rig.pair.b.reactionTime = 0.4;
        st.rig.pair.b.split1Time = 3.2;
        s.setText("lblStatusB", "Queimou");
        s.show("spQA");
        s.show("spQB");
        const QDateTime at(QDate(2026, 5, 1), QTime(15, 30, 0));
        platform::Clock::setFixed(at);

        st.actions.startReceived();

        QCOMPARE(st.published(), published);
        QCOMPARE(s.text("btnAlinhar"), alignCaption);
        QVERIFY(!s.isEnabled("btnLargada"));
        // The start time and lane B's finish clock both take the fixed clock's time.
        QCOMPARE(st.rig.pair.startClock, at.time());
        QCOMPARE(st.rig.pair.b.finishClock, at.time());
        // The foul flag is cleared to an empty string here, while newRace sets it to "N".
        QCOMPARE(st.rig.pair.a.foulFlag, "");
        QCOMPARE(st.rig.pair.b.reactionTime, 0.0);
        QCOMPARE(st.rig.pair.b.split1Time, 3.2);  // not among the zeroed fields
        QCOMPARE(s.text("lblStatusB"), "");
        QVERIFY(!s.isVisible("spQA"));
        // Only lane A's foul lamp is hidden, and spQB stays visible in both rows.
        QVERIFY(s.isVisible("spQB"));
        for (const QString& stem : QStringList{"lblR", "lblP", "lbl50", "lbl100", "lblF", "lblPista"}) {
            QCOMPARE(s.text(stem + "A"), "00.000");
            // With prosolo on, lane B's labels are blanked instead of zeroed.
            QCOMPARE(s.text(stem + "B"), prosolo == "S" ? "" : "00.000");
        }
        QCOMPARE(s.text("lblVA"), "000");
        QCOMPARE(s.text("lblVB"), prosolo == "S" ? "" : "000");
        // The external monitor is blanked first, then each lane gets a zero time and speed, lane A
        // before lane B.
        QCOMPARE(st.rig.monitor.calls, (QStringList{"black", "time A 0.000", "speed A 000", "time B 0.000",
                                                    "speed B 000"}));
    }

    void startReceivedWithClosedMonitor() {
        Station st;
        st.rig.monitor.open = false;
        st.actions.startReceived();
        // A closed monitor receives no calls at all from startReceived.
        QCOMPARE(st.rig.monitor.callsWhileClosed, QStringList{});
    }

    void drawnLights() {
        Station st;
        QTimer* t = st.actions.timer1();
        QCOMPARE(t->objectName(), "Timer1");
        // The idle interval is 450 ms. startReceived switches it to 350 ms for the lights.
        QCOMPARE(t->interval(), 450);
        QCOMPARE(litLamps(st.rig.screen), QStringList{});  // the idle tree is dark
        st.actions.startReceived();
        QVERIFY(t->isActive());
        QCOMPARE(t->interval(), 350);
        QCOMPARE(litLamps(st.rig.screen), (QStringList{"spAA1", "spAB1"}));

        // The first tick leaves the first ambers lit, so they stay on for two 350 ms intervals.
        // Each later amber stays one interval, and the greens stay 3000 ms.
        const QList<QPair<QStringList, int>> steps = {
            {{"spAA1", "spAB1"}, 350},
            {{"spAA2", "spAB2"}, 350},
            {{"spAA3", "spAB3"}, 350},
            {{"spVEA", "spVEB"}, 3000},
        };
        for (int i = 0; i < steps.size(); ++i) {
            st.tick(t);
            QCOMPARE(st.rig.pair.lampStep, i + 1);
            QCOMPARE(litLamps(st.rig.screen), steps[i].first);
            QCOMPARE(t->interval(), steps[i].second);
            QVERIFY(t->isActive());
        }
        // The tick after the greens darkens the tree, stops the timer and restores the idle 450
        // ms.
        st.tick(t);
        QCOMPARE(litLamps(st.rig.screen), QStringList{});
        QVERIFY(!t->isActive());
        QCOMPARE(t->interval(), 450);
    }

    // A second start while the lights run begins them again from the first amber.
    void startDuringLightsRestarts_data() {
        QTest::addColumn<int>("ticks");
        QTest::newRow("on amber 3") << 3;
        QTest::newRow("on the greens") << 4;
    }

    void startDuringLightsRestarts() {
        QFETCH(int, ticks);
        Station st;
        QTimer* t = st.actions.timer1();
        st.actions.startReceived();
        for (int i = 0; i < ticks; ++i) st.tick(t);

        st.actions.startReceived();

        // The restart puts the step back to 0 and lights the first ambers. As in drawnLights, two
        // ticks reach the second ambers.
        QCOMPARE(st.rig.pair.lampStep, 0);
        QVERIFY(t->isActive());
        QCOMPARE(t->interval(), 350);
        QCOMPARE(litLamps(st.rig.screen), (QStringList{"spAA1", "spAB1"}));
        st.tick(t);
        st.tick(t);
        QCOMPARE(litLamps(st.rig.screen), (QStringList{"spAA2", "spAB2"}));
    }

    void countdownToZero() {
        Station st;
        ScreenModel& s = st.rig.screen;
        QTimer* t = st.actions.countdownTimer();
        QCOMPARE(t->interval(), 1000);
        // The entry is minutes and seconds, and the timer ticks once a second.
        s.setText("edtContagem", "00:03");

        st.actions.toggleCountdown();
        QVERIFY(t->isActive());
        QCOMPARE(s.text("btnContagem"), "STOP");

        st.tick(t);
        // The panel shows the seconds before each tick's decrement, 3 here and 1 after the third
        // tick.
        QCOMPARE(s.text("pnlStatus0"), "3");
        QCOMPARE(s.text("edtContagem"), "00:02");
        st.tick(t);
        st.tick(t);
        // The tick that reaches 00:00 also writes the W.O. text, so three ticks give four writes.
        // It then stops the timer and resets the entry to "03:00".
        QCOMPARE(st.written(), (QStringList{"XA00:02@", "XA00:01@", "XA00:00@", "XAW.O.    .@"}));
        QCOMPARE(s.text("pnlStatus0"), "1");
        QVERIFY(!t->isActive());
        QCOMPARE(s.text("btnContagem"), "START");
        QCOMPARE(s.text("edtContagem"), "03:00");
    }

    void countdownTicks_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("next");
        QTest::newRow("minutes carry") << "03:00" << "02:59";
        QTest::newRow("longest") << "59:59" << "59:58";
        // Blanks left by the input mask read as zeros, and the next value is written back
        // zero-padded.
        QTest::newRow("blanks of the mask") << " 1:05" << "01:04";
    }

    void countdownTicks() {
        QFETCH(QString, entry);
        QFETCH(QString, next);
        Station st;
        st.rig.screen.setText("edtContagem", entry);
        st.actions.toggleCountdown();
        st.tick(st.actions.countdownTimer());
        QCOMPARE(st.rig.screen.text("edtContagem"), next);
        QCOMPARE(st.written(), QStringList{"XA" + next + "@"});
        // Counting above zero keeps the timer running.
        QVERIFY(st.actions.countdownTimer()->isActive());
    }

    void countdownStoppedByHand() {
        Station st;
        QTimer* t = st.actions.countdownTimer();
        st.actions.toggleCountdown();
        st.tick(t);
        // With no entry set, the first tick gives "02:59".
        QCOMPARE(st.rig.screen.text("edtContagem"), "02:59");
        st.actions.toggleCountdown();
        QVERIFY(!t->isActive());
        QCOMPARE(st.rig.screen.text("btnContagem"), "START");
        // Stopping by hand resets the entry to "05:00", while running down to zero resets it to
        // "03:00".
        QCOMPARE(st.rig.screen.text("edtContagem"), "05:00");
    }

    // Started at zero there is nothing to count: it ends at the first tick
    // instead of running below zero.
    void countdownStartedAtZero() {
        Station st;
        st.rig.screen.setText("edtContagem", "00:00");
        st.actions.toggleCountdown();
        st.tick(st.actions.countdownTimer());
        QCOMPARE(st.written(), QStringList{"XAW.O.    .@"});
        QVERIFY(!st.actions.countdownTimer()->isActive());
        QCOMPARE(st.rig.screen.text("edtContagem"), "03:00");
    }

    void countdownBadEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("empty mask") << "  :  ";
        QTest::newRow("letters") << "ab:cd";
        // Seconds above 59 are refused like letters.
        QTest::newRow("75 seconds") << "00:75";
        QTest::newRow("no colon") << "0300";
    }

    // The error goes to the window's handler; the countdown keeps trying.
    void countdownBadEntry() {
        QFETCH(QString, entry);
        Station st;
        QTimer* t = st.actions.countdownTimer();
        st.rig.screen.setText("edtContagem", entry);
        st.actions.toggleCountdown();
        // Each tick throws ConversionError without stopping the timer or writing anything.
        QVERIFY_THROWS_EXCEPTION(ConversionError, st.tick(t));
        QVERIFY_THROWS_EXCEPTION(ConversionError, st.tick(t));
        QVERIFY(t->isActive());
        QCOMPARE(st.written(), QStringList{});
        QCOMPARE(st.rig.screen.text("btnContagem"), "STOP");
    }

    void functionKeys() {
        Station st;
        st.rig.pair.controllerVersion = "4.3";

        QVERIFY(!st.rig.screen.isEnabled("btnSalvar"));
        // F4 counts as handled even while Save is disabled, but calls no hook.
        QVERIFY(st.actions.handleKey(Qt::Key_F4));
        QCOMPARE(st.hooks, QStringList{});

        // F1 does not look at the button.
        st.rig.screen.setEnabled("btnNova", false);
        QVERIFY(st.actions.handleKey(Qt::Key_F1));
        // F1 starts a new race and publishes its message while btnNova is disabled.
        QCOMPARE(st.published(), QStringList{"Nova:D@"});

        st.hooks.clear();
        QVERIFY(st.actions.handleKey(Qt::Key_F4));
        QVERIFY(st.actions.handleKey(Qt::Key_F3));
        // Once a race is open, F4 saves, and F3 picks lane B's category and then focuses lane B's
        // plate.
        QCOMPARE(st.hooks, (QStringList{"save", "category B", "focus B"}));

        // Keys without an action return false, so the window can pass them on.
        QVERIFY(!st.actions.handleKey(Qt::Key_F6));
        QVERIFY(!st.actions.handleKey(Qt::Key_Return));
    }

    void ticketCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("vehicleB");
        QTest::addColumn<double>("finalA");
        QTest::addColumn<double>("finalB");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("F5, 80 mm, both lanes")
            << "F5" << "8" << 102 << 7.2 << 7.3 << QStringList{"ticket80", "Recorte o Ticket"};
        QTest::newRow("F5, 57 mm, both finished")
            << "F5" << "5" << 102 << 7.2 << 7.3 << QStringList{"ticket57 A", "Recorte o Ticket", "ticket57 B"};
        QTest::newRow("F5, 57 mm, lane B empty") << "F5" << "5" << 0 << 7.2 << 7.3 << QStringList{"ticket57 A"};
        // On 57 mm lane B gets a slip only if it is loaded and has a finish time. The tear-off
        // message still follows lane A's slip.
        QTest::newRow("F5, 57 mm, lane B without finish")
            << "F5" << "5" << 102 << 7.2 << 0.0 << QStringList{"ticket57 A", "Recorte o Ticket"};
        // A final time of 1 counts as no finish, so neither lane prints and only the message
        // shows.
        QTest::newRow("F5, 57 mm, final of 1 is no finish")
            << "F5" << "5" << 102 << 1.0 << 1.0 << QStringList{"Recorte o Ticket"};
        QTest::newRow("F5, unknown model") << "F5" << "" << 102 << 7.2 << 7.3 << QStringList{"Recorte o Ticket"};
        // Model V skips printing and the message alike.
        QTest::newRow("F5, model V prints nothing") << "F5" << "V" << 0 << 7.2 << 7.3 << QStringList{};
        QTest::newRow("toolbar, 80 mm previews")
            << "toolbar" << "8" << 102 << 7.2 << 7.3 << QStringList{"preview80", "Recorte o Ticket"};
        // From the toolbar a 57 mm slip prints for a loaded lane without a finish, but not for an
        // empty one.
        QTest::newRow("toolbar, 57 mm prints unfinished lanes too")
            << "toolbar" << "5" << 102 << 7.2 << 0.0 << QStringList{"ticket57 A", "Recorte o Ticket", "ticket57 B"};
        QTest::newRow("toolbar, 57 mm, lane B empty") << "toolbar" << "5" << 0 << 0.0 << 0.0 << QStringList{"ticket57 A"};
        QTest::newRow("toolbar, model V prints nothing") << "toolbar" << "V" << 0 << 7.2 << 7.3 << QStringList{};
    }

    void ticketCommands() {
        QFETCH(QString, command);
        QFETCH(QString, model);
        QFETCH(int, vehicleB);
        QFETCH(double, finalA);
        QFETCH(double, finalB);
        QFETCH(QStringList, calls);
        Station st;
        st.rig.data.printer = model;
        st.rig.pair.a.vehicleCode = 101;
        st.rig.pair.b.vehicleCode = vehicleB;
        st.rig.pair.a.finalTime = finalA;
        st.rig.pair.b.finalTime = finalB;
        QStringList seen;
        // The print hooks are replaced after Station is built so their calls go into 'seen'
        // alongside the messages.
        st.actions.hooks.printTicket80 = [&] { seen << "ticket80"; };
        st.actions.hooks.previewTicket80 = [&] { seen << "preview80"; };
        st.actions.hooks.printTicket57 = [&](Lane l) {
            seen << "ticket57 " + laneLetter(l);
        };
        // Records each message into the same list as the ticket hooks, so the expected lists fix
        // the order of slips and tear-off messages.
        struct Tap : ScriptedDialogs {
            QStringList* into;
            void showMessage(const QString& text, QWidget* w) override {
                *into << text;
                ScriptedDialogs::showMessage(text, w);
            }
        } tap;
        tap.into = &seen;

        if (command == "F5")
            QVERIFY(st.actions.handleKey(Qt::Key_F5));
        else
            st.actions.printTicketsFromToolbar();
        QCOMPARE(seen, calls);
    }

    void swapLanes() {
        Station st;
        LaneState& a = st.rig.pair.a;
        LaneState& b = st.rig.pair.b;
        a.swapVehicleCode = 101;
        a.swapPlate = "12";
        b.swapVehicleCode = 102;
        b.swapPlate = "34";
        a.vehicleCode = 7;

        st.actions.swapLanes();

        // The lanes take each other's saved codes and plates. Lane A's current code 7 is
        // overwritten by lane B's 102.
        QCOMPARE(a.vehicleCode, 102);
        QCOMPARE(b.vehicleCode, 101);
        QCOMPARE(st.rig.screen.text("edtPlacaA"), "34");
        QCOMPARE(st.rig.screen.text("edtPlacaB"), "12");
        // Each lane's vehicle is reloaded through the hook, lane A first. Nothing goes to the
        // controller.
        QCOMPARE(st.hooks, (QStringList{"load A 102", "load B 101"}));
        QCOMPARE(st.written(), QStringList{});
    }

private:
    // Joins text, visibility, enabled state and picture of every named item, so a change to any of
    // them makes two snapshots differ.
    static QHash<QString, QString> snapshot(const ScreenModel& s) {
        QHash<QString, QString> all;
        for (const QString& name : s.names()) {
            const ScreenItem& i = s.item(name);
            all[name] = QString("%1|%2|%3|%4").arg(i.text).arg(i.visible).arg(i.enabled).arg(i.picture);
        }
        return all;
    }
};

QTEST_MAIN(TestRaceActions)
#include "tst_raceactions.moc"

/*
 * Drives the station's main window against a controller simulator process. It checks that a
 * controller link lost in the middle of a race comes back on the same path and leaves the race
 * intact. The one test seeds a TestDatabase from the demo SQL and opens the shared queries. It
 * connects the window to a link path served by a first simulator and starts a race. It then stops
 * that simulator, starts a second one on the same link, and runs and saves a whole race through
 * it. loadPair and startPair press the window's buttons in the order a race needs, and they reach
 * the database through m_tdb.
 */
#include "ScriptedDialogs.h"
#include "SimulatorProcess.h"
#include "TestDatabase.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "race/LaneLoader.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Returns null when the window has no child of that name, so callers dereference the result only
// for names the window is expected to have.
QAbstractButton* button(QWidget& w, const char* name) {
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

}  // namespace

/// The controller simulator stopped in the middle of a race and started
/// again on the same link, as a kicked cable or a reset adapter does to the
/// real controller.
class TestLinkEndToEnd : public QObject {
    Q_OBJECT

    TestDatabase* m_tdb = nullptr;

    /// Loads lane A and lane B of category 2 with its first two approved entries.
    void loadPair(TfrmPrincipal& w) {
        // Ordering by CODIGO with limit 2 makes the pair deterministic: row 0 always goes to lane
        // A and row 1 to lane B.
        const auto plates = m_tdb->sql().execute(
            "select v.PLACA from veiculo v join inscricao i on i.COD_VEICULO = v.CODIGO "
            "where i.COD_EVENTO = 2 and i.COD_CATEGORIA = 2 and i.VALIDO = 'S' order by v.CODIGO limit 2");
        // Guards the row(0) and row(1) indexing below, which needs two approved entries.
        QCOMPARE(plates.rowCount(), 2);
        // For each lane the category is chosen before the plate is typed, and lookup runs after
        // the plate field is filled.
        for (Lane lane : {Lane::A, Lane::B}) {
            w.laneLoader().chooseCategory(lane, 2);
            w.screen().setText(lane == Lane::A ? "edtPlacaA" : "edtPlacaB",
                               plates.row(lane == Lane::A ? 0 : 1).at(0).toString());
            w.laneLoader().lookup(lane);
        }
        QVERIFY(w.racePair().a.vehicleCode > 0 && w.racePair().b.vehicleCode > 0);
    }

    /// New race, the pair loaded, checked, staged and started.
    void startPair(TfrmPrincipal& w) {
        button(w, "btnNova")->click();
        loadPair(w);
        // A failed check inside loadPair returns only from loadPair, so the failure is tested here
        // to stop before pressing further buttons.
        if (QTest::currentTestFailed()) return;
        // One button walks through "Check", "Alinhar" and "Abortar"; QTRY waits for each label
        // because the change may come only after the event loop runs.
        QCOMPARE(button(w, "btnAlinhar")->text(), QString("Check"));
        button(w, "btnAlinhar")->click();
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));
        button(w, "btnAlinhar")->click();
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Abortar"));
        QVERIFY(button(w, "btnLargada")->isEnabled());
        button(w, "btnLargada")->click();
    }

private slots:
    void simulatorStoppedMidRaceAndStartedAgain() {
        TestDatabase tdb;
        // m_tdb points at a local object, so it is valid only while this slot runs.
        m_tdb = &tdb;
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        DM dm(tdb.settings());
        dm.openSharedQueries();
        // Event 2 matches the COD_EVENTO filter in loadPair; the championship query is closed and
        // reopened around its parameter change so that it runs with codigo 1.
        dm.qryEvento->setParam("codigo", 2);
        dm.qryCampeonato->close();
        dm.qryCampeonato->setParam("codigo", 1);
        dm.qryCampeonato->open();
        dm.serverFound = "S";
        QTemporaryDir home;
        // Both simulators take this same --link path, so the window sees one port name across the
        // restart.
        const QString link = home.filePath("controlador");
        // At real speed the first race is still running when the simulator stops.
        auto sim = std::make_unique<SimulatorProcess>(
            home.filePath("sim1.log"),
            QStringList{"--link", link, "--speed", "1", "--lane-a", "0.512,6.498", "--lane-b", "0.430,6.900"});
        // An empty path means the simulator did not start.
        QVERIFY(!sim->path.isEmpty());

        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        env.hubPort = 0;
        env.discoveryPort = 0;
        ScriptedDialogs dialogs;
        TfrmPrincipal w(&dm, env);
        w.applyActivation();
        auto* state = w.findChild<QLabel*>("lblLinkControlador");
        QVERIFY(state);
        // Before any port is chosen the label is empty, as the NoPort state text is.
        QCOMPARE(state->text(), QString());

        w.findChild<QComboBox*>("SerialCombo")->setEditText(link);
        button(w, "btnConetaCom")->click();
        // The label changes as soon as the click returns, but the version comes only from the
        // simulator's answer, hence the QTRY.
        QCOMPARE(state->text(), QString("CONTROLADOR CONECTADO"));
        QTRY_COMPARE(w.racePair().controllerVersion, QString("4.5"));

        startPair(w);
        if (QTest::currentTestFailed()) return;
        // 0.512 is the first figure of the first simulator's --lane-a, so this shows the race took
        // its value from the first simulator.
        QTRY_COMPARE(w.screen().text("lblRA"), QString("0.512"));
        // --speed 1 keeps the race running, so the simulator is stopped before lane A finishes.
        QVERIFY(w.racePair().a.finalTime == 0);  // still on the track

        // Destroying the SimulatorProcess stops the simulator; the label must turn within 1000 ms.
        sim.reset();
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QString("CONTROLADOR DESCONECTADO"), 1000);
        QVERIFY(button(w, "btnConetaCom")->isEnabled());
        // Clearing the version means the later wait for "4.5" can pass only on the second
        // simulator's answer.
        w.racePair().controllerVersion.clear();

        const QString log2 = home.filePath("sim2.log");
        sim = std::make_unique<SimulatorProcess>(
            log2, QStringList{"--link", link, "--lane-a", "0.450,6.600", "--lane-b", "0.470,6.700"});
        QVERIFY(!sim->path.isEmpty());
        // No button is pressed: the window reconnects by itself within 3000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QString("CONTROLADOR CONECTADO"), 3000);
        QTRY_COMPARE(sim->commands().mid(0, 2), QStringList({"reler@", "check@"}));
        // The new controller's answer reaches the desk; what the desk showed stays.
        QTRY_COMPARE(w.racePair().controllerVersion, QString("4.5"));
        QCOMPARE(w.screen().text("lblRA"), QString("0.512"));
        // The pattern needs an HH:MM:SS stamp and '#' before the text; exactly one match shows the
        // reconnection was logged once.
        QCOMPARE(w.runLog.lines().filter(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d#Controlador reconectado$")).size(),
                 1);
        QCOMPARE(sim->commands().count("reler@"), 1);
        QVERIFY(!button(w, "btnConetaCom")->isEnabled());

        // The next race runs on the new line without touching the link.
        const int runsBefore = tdb.scalar("select count(*) from resultados where SHARKTANK='N'").toInt();
        button(w, "btnCancelar")->click();
        startPair(w);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY_WITH_TIMEOUT(w.racePair().a.finalTime > 0 && w.racePair().b.finalTime > 0, 15000);
        QCOMPARE(w.screen().text("lblFA"), QString("7,050"));
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));  // "fim"
        button(w, "btnSalvar")->click();
        // One save adds two rows, one for each lane of the pair.
        QCOMPARE(tdb.scalar("select count(*) from resultados where SHARKTANK='N'").toInt(), runsBefore + 2);
        QCOMPARE(state->text(), QString("CONTROLADOR CONECTADO"));
    }
};

int main(int argc, char** argv) {
    // The application object must exist before the test object builds widgets in its slot.
    VudApplication app(argc, argv);
    TestLinkEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_link_e2e.moc"

/*
 * Tests the run adjustment window TfrmCadDesclassica and its rules: the pure status rule for a
 * category transfer, each button's change to a stored run and the line it appends to ajustes.txt
 * in the station's home folder, and what happens with no run, a vanished row or an unwritable log.
 * The last two slots check that a vehicle is entered at most once per event and category, and that
 * an entry waiting for approval reaches lane loading only after it is approved in the vehicle
 * window. A fixed clock set in init makes log timestamps exact.
 */
#include "DemoStation.h"
#include "RaceDoubles.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "registration/ResultAdjustment.h"
#include "registration/uCadDesclassica.h"
#include "registration/uCadVeiculo.h"
#include "race/LaneLoader.h"

#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using platform::Dialogs;

namespace {

/// The demo championship with event 2 open and three runs of vehicle 5
/// (plate 14 in category T75, minimum 7.500) stored in it.
struct Station {
    TestDatabase tdb;
    DM dm{tdb.settings()};
    ScriptedDialogs dialogs;
    QTemporaryDir home;

    Station() {
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        // Three runs in event 2: vehicle 5 valid at 7.800 and disqualified at 7.300, and vehicle 6
        // valid; all with WHATS_ENVIADO S so the resend button has something to change.
        for (const char* run : {"(2, 5, 2, 'Valido', 7.800, 'S')", "(2, 5, 2, 'Desclass', 7.300, 'S')",
                                "(2, 6, 2, 'Valido', 8.000, 'S')"})
            tdb.sql().execute(QStringLiteral("insert into resultados (COD_EVENTO, COD_VEICULO, "
                                             "COD_CATEGORIA, STATUS, TPISTA, WHATS_ENVIADO) values ") +
                              QLatin1String(run));
        openEvent(dm, 1, 2);
    }
    QString homePath() const { return home.path() + u'/'; }
    QVariant run(const QString& column, int code) {
        return tdb.scalar(QStringLiteral("select %1 from resultados where CODIGO = %2").arg(column).arg(code));
    }
    // Reads the adjustment log line by line; a missing file gives an empty list, which is how
    // tests check that nothing was logged.
    QStringList logLines() {
        QFile f(home.filePath(QStringLiteral("ajustes.txt")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Smallest run code in event 2, which buttonsChangeTheStoredRunAndLogIt expects the window to
    // start on.
    int minRun() { return tdb.scalar(QStringLiteral("select min(CODIGO) from resultados where COD_EVENTO = 2")).toInt(); }
};

/// The window on `vehicle` with scripted pickers.
struct Window {
    TfrmCadDesclassica w;
    QList<int> vehicles;
    QList<TfrmCadDesclassica::PickedCategory> categories;

    Window(Station& s, int vehicle) : w(&s.dm, s.homePath()) {
        // Each picker pops a queued answer; an empty queue gives 0 or an empty category, like a
        // cancelled picker. The vehicle is queued and selected at once, so a window for 0 shows
        // nothing.
        w.setPickers({[this] { return vehicles.isEmpty() ? 0 : vehicles.takeFirst(); },
                      [this] { return categories.isEmpty() ? TfrmCadDesclassica::PickedCategory{}
                                                           : categories.takeFirst(); }});
        vehicles << vehicle;
        w.selectVehicle();
    }
    void click(const char* name) { uitest::click(&w, name); }
};

}  // namespace

class TestCadDesclassica : public QObject {
    Q_OBJECT
private slots:
    // cleanup clears the fixed clock so later slots get real time.
    void init() { platform::Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(15, 30, 5))); }
    void cleanup() { platform::Clock::setFixed({}); }

    void statusAfterCategoryTransfer_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("track");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("expected");
        // Only a valid run faster than a nonzero new minimum becomes Desclass: 6.100 under 6.200
        // does, 6.100 over 6.000 and exactly 6.2 do not, a zero minimum means none, and other
        // statuses pass through unchanged.
        QTest::newRow("faster than the new minimum") << "Valido" << 6.100 << 6.200 << "Desclass";
        QTest::newRow("slower than the new minimum") << "Valido" << 6.100 << 6.000 << "Valido";
        QTest::newRow("equal to the minimum") << "Valido" << 6.2 << 6.200 << "Valido";
        QTest::newRow("category without minimum") << "Valido" << 3.000 << 0.0 << "Valido";
        QTest::newRow("disqualified stays so") << "Desclass" << 9.000 << 0.0 << "Desclass";
        QTest::newRow("foul keeps its word") << "Queimou" << 6.500 << 6.000 << "Queimou";
    }
    void statusAfterCategoryTransfer() {
        QFETCH(QString, status);
        QFETCH(double, track);
        QFETCH(double, minimum);
        QFETCH(QString, expected);
        QCOMPARE(adjustment::statusAfterCategoryTransfer(status, track, minimum), expected);
    }

    void buttonsChangeTheStoredRunAndLogIt() {
        Station s;
        Window win(s, 5);
        const int first = s.minRun();
        // Only vehicle 5's two runs; vehicle 6's run is not listed.
        QCOMPARE(win.w.results()->rowCount(), 2);
        QCOMPARE(win.w.findChild<QTableView*>(QStringLiteral("dbgResultados"))->model()->rowCount(), 2);

        win.click("btnDesclassifica");
        QCOMPARE(s.run("STATUS", first).toString(), QStringLiteral("Desclass"));
        // Every change also sets WEB to A.
        QCOMPARE(s.run("WEB", first).toString(), QStringLiteral("A"));
        win.click("btnValida");
        QCOMPARE(s.run("STATUS", first).toString(), QStringLiteral("Valido"));
        win.click("btnReenviaWhats");
        QCOMPARE(s.run("WHATS_ENVIADO", first).toString(), QStringLiteral("N"));

        const QStringList lines = s.logLines();
        // One line per button press, in order; each names the code, the plate and the column with
        // old and new value.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("12/12/2026 15:30:05 | CODIGO %1 | PLACA 14 | STATUS: Valido -> Desclass").arg(first));
        QVERIFY(lines.at(2).endsWith(QStringLiteral("WHATS_ENVIADO: S -> N")));
    }

    void categoryTransferAppliesTheNewMinimum_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("expected");
        // Category 1's minimum is changed in the table and the picker returns the same value. Row
        // 0 is the 7.800 valid run: under 8.0 it becomes Desclass, over 7.0 or with no minimum it
        // stays Valido; row 1, disqualified, stays so.
        QTest::newRow("7.800 to a 8.000 minimum") << 0 << 8.0 << "Desclass";
        QTest::newRow("7.800 to a 7.000 minimum") << 0 << 7.0 << "Valido";
        QTest::newRow("7.800 to no minimum") << 0 << 0.0 << "Valido";
        QTest::newRow("disqualified to no minimum") << 1 << 0.0 << "Desclass";
    }
    void categoryTransferAppliesTheNewMinimum() {
        QFETCH(int, row);
        QFETCH(double, minimum);
        QFETCH(QString, expected);
        Station s;
        s.tdb.sql().execute(QStringLiteral("update categoria set TEMPO_MINIMO = :m where CODIGO = 1"),
                            {{QStringLiteral("m"), minimum}});
        Window win(s, 5);
        win.w.results()->moveTo(row);
        const int code = win.w.results()->integer(QStringLiteral("CODIGO"));
        win.categories << TfrmCadDesclassica::PickedCategory{1, QStringLiteral("FL"), minimum};
        win.click("btnTransfCategoria");
        QCOMPARE(s.run("COD_CATEGORIA", code).toInt(), 1);
        QCOMPARE(s.run("STATUS", code).toString(), expected);
        QCOMPARE(s.run("WEB", code).toString(), QStringLiteral("A"));
        QVERIFY(s.logLines().value(0).contains(QStringLiteral("CATEGORIA: T75 -> FL")));
    }

    void vehicleTransferLeavesTheGridAndReminds_data() {
        QTest::addColumn<int>("chosen");
        QTest::newRow("another vehicle") << 6;
        QTest::newRow("picker cancelled") << 0;
    }
    void vehicleTransferLeavesTheGridAndReminds() {
        QFETCH(int, chosen);
        Station s;
        Window win(s, 5);
        const int code = win.w.results()->integer(QStringLiteral("CODIGO"));
        // The queued vehicle answers the picker; 0 plays a cancelled picker.
        win.vehicles << chosen;
        win.click("btnTransfPiloto");
        // A moved run leaves vehicle 5's grid; either way the operator is reminded to check the
        // category, and only an actual move is logged.
        QCOMPARE(s.run("COD_VEICULO", code).toInt(), chosen ? chosen : 5);
        QCOMPARE(win.w.results()->rowCount(), chosen ? 1 : 2);
        QCOMPARE(s.dialogs.messages.last(), QStringLiteral("Selecione o Veiculo e CONFIRA a categoria ! "));
        QCOMPARE(s.logLines().size(), chosen ? 1 : 0);
    }

    void withoutARunNoButtonChangesAnything() {
        Station s;
        Window win(s, 0);  // picker cancelled: the window stays empty
        QCOMPARE(win.w.vehicleCode(), 0);
        // Answers are queued so a picker would have something to return if it were reached.
        win.vehicles << 6;
        win.categories << TfrmCadDesclassica::PickedCategory{1, QStringLiteral("FL"), 0};
        // Snapshot of every run's code, vehicle, category, status and flags, compared after all
        // five buttons to show none wrote anything.
        const QVariant before = s.tdb.scalar(QStringLiteral(
            "select group_concat(concat_ws(',', CODIGO, COD_VEICULO, COD_CATEGORIA, STATUS, WEB, WHATS_ENVIADO)) from resultados"));
        for (const char* b : {"btnValida", "btnDesclassifica", "btnTransfCategoria", "btnTransfPiloto", "btnReenviaWhats"})
            win.click(b);
        QCOMPARE(s.tdb.scalar(QStringLiteral(
                     "select group_concat(concat_ws(',', CODIGO, COD_VEICULO, COD_CATEGORIA, STATUS, WEB, WHATS_ENVIADO)) from resultados")),
                 before);
        QVERIFY(s.logLines().isEmpty());
    }

    /// A run deleted by another station cannot be posted: the grid shows what is stored.
    void refusedPostShowsWhatIsStored() {
        Station s;
        Window win(s, 5);
        const int code = win.w.results()->integer(QStringLiteral("CODIGO"));
        // Deleting the row behind the window makes the post fail; the window reports it, leaves
        // edit mode and reloads, so one run remains and nothing is logged.
        s.tdb.sql().execute(QStringLiteral("delete from resultados where CODIGO = %1").arg(code));
        win.click("btnDesclassifica");
        QCOMPARE(win.w.results()->state(), db::Query::State::Browse);
        QCOMPARE(win.w.results()->rowCount(), 1);
        QVERIFY(s.dialogs.messages.last().startsWith(QStringLiteral("Alteração não gravada: ")));
        QVERIFY(s.logLines().isEmpty());
    }

    /// The change stays stored; the operator hears that the trail has a gap.
    void unwritableLogIsReportedAndTheChangeKept() {
        Station s;
        // A folder with the log's name makes opening the file fail.
        QDir(s.home.path()).mkdir(QStringLiteral("ajustes.txt"));  // a folder where the file should be
        QStringList reported;
        // Reports go to the handler instead of a message; it is cleared right after so later slots
        // are unaffected.
        VudApplication::setErrorHandler([&](const QString& m) { reported << m; });
        Window win(s, 5);
        const int code = win.w.results()->integer(QStringLiteral("CODIGO"));
        win.click("btnDesclassifica");
        VudApplication::setErrorHandler({});
        // The status change is stored although its log line was not, and exactly one report is
        // made.
        QCOMPARE(s.run("STATUS", code).toString(), QStringLiteral("Desclass"));
        QCOMPARE(reported.size(), 1);
        QVERIFY(reported.first().startsWith(QStringLiteral("ajustes.txt não gravado")));
    }

    void oneEntryPerEventCategoryAndVehicle() {
        Station s;
        const auto count = [&] {
            return s.tdb.scalar(QStringLiteral("select count(*) from inscricao where COD_EVENTO=2 and COD_CATEGORIA=1 and COD_VEICULO=20")).toInt();
        };
        const int before = count();
        // The first call creates the entry unless the demo data already has it; the second, with a
        // different flag, still finds it and adds nothing, leaving one row.
        const DM::Entry first = s.dm.enterVehicle(2, 1, 20, QStringLiteral("S"));
        const DM::Entry second = s.dm.enterVehicle(2, 1, 20, QStringLiteral("N"));
        QCOMPARE(first, before ? DM::Entry::AlreadyEntered : DM::Entry::Created);
        QCOMPARE(second, DM::Entry::AlreadyEntered);
        QCOMPARE(count(), 1);
    }

    /// A waiting entry is invisible to lane loading until an official approves it.
    void approvedEntryIsOfferedToTheLanes() {
        Station s;
        // Clears vehicle 20's entries in event 2 so the new one, waiting with flag N, is the only
        // one.
        s.tdb.sql().execute(QStringLiteral("delete from inscricao where COD_EVENTO=2 and COD_VEICULO=20"));
        s.dm.enterVehicle(2, 1, 20, QStringLiteral("N"));
        const QString plate = s.tdb.scalar(QStringLiteral("select PLACA from veiculo where CODIGO=20")).toString();
        // Lane A of the race desk, on doubles of the race outputs.
        struct : ControllerPort, Publisher, platform::Pause {
            void write(const QString&) override {}
            void publish(const QString&) override {}
            void wait(int) override {}
        } outputs;
        RacePair pair;
        ScreenModel screen;
        RecordingMonitor monitor;
        RunLog runLog;
        FakeRaceData data;
        RaceContext ctx{pair, screen, outputs, outputs, monitor, runLog, data, outputs};
        LaneLoader loader(ctx, s.dm);
        resetRaceScreen(screen);
        // Each call reloads the pilot lists, picks category 1 on lane A, types the plate and looks
        // it up; true means vehicle 20 was loaded on the lane.
        const auto offered = [&] {
            loader.reopenPilotLists();
            loader.chooseCategory(Lane::A, 1);
            screen.setText(QStringLiteral("edtPlacaA"), plate);
            loader.lookup(Lane::A);
            return pair.a.vehicleCode == 20;
        };
        QVERIFY(!offered());

        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(uitest::showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 20));
        auto* grid = uitest::required<QTableView>(&w, QStringLiteral("dbgInscricoes"));
        // Vehicle 20's single waiting entry is listed.
        QCOMPARE(grid->model()->rowCount(), 1);
        auto* approve = uitest::required<QPushButton>(&w, QStringLiteral("btnAprovar"));
        QVERIFY(approve->isEnabled());
        // Refusing the confirmation leaves the entry waiting, so it is still not offered.
        s.dialogs.answer(Dialogs::No);
        approve->click();
        QVERIFY(!offered());
        s.dialogs.answer(Dialogs::Yes);
        approve->click();
        QCOMPARE(s.dialogs.asked.last().text, QStringLiteral("Aprovar a inscrição na categoria FL ??"));
        // After Yes, the question names category FL, the entry reaches lane loading and the
        // approve button is disabled.
        QVERIFY(offered());
        QVERIFY(!approve->isEnabled());
    }
};

// QTEST_MAIN builds the application, so VudApplication is used here only through its static error
// handler.
QTEST_MAIN(TestCadDesclassica)
#include "tst_caddesclassica.moc"

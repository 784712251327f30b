#include "DemoStation.h"
#include "RaceDoubles.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "knockout/RoundArea.h"
#include "knockout/uAreaRodada.h"
#include "race/LaneLoader.h"
#include "race/RoundAreaDecision.h"
#include "race/RunRecorder.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace roundarea;

/// Columns of an area row and their vehicle codes.
using Columns = QMap<QString, int>;

namespace {

const QString kNoPair = "Par não encontrado nas posições da rodada deste evento: vencedor não gravado.";

/// An area row as a table of "column=code" pairs.
ColumnReader rowOf(const Columns& values) {
    return [values](const QString& column) { return values.value(column); };
}

/// A round's places as "a b c …" and positions 1 to 20 from a list.
Columns stageOf(int stage, const QList<int>& vehicles) {
    Columns row;
    for (int n = 1; n <= vehicles.size(); ++n) row.insert(positionColumn(stage, n), vehicles.at(n - 1));
    return row;
}

QList<int> listOf(const Positions& p, int count) {
    QList<int> out;
    for (int n = 1; n <= count; ++n) out << p[size_t(n)];
    return out;
}

/// The save of a pair on the race desk, on the race doubles.
struct Desk {
    explicit Desk(DM& dm) : recorder(rig.ctx, dm) {
        rig.screen.setEnabled("btnSalvar", true);
        rig.monitor.open = false;
        rig.pair.knockoutRace = "S";
        for (const Lane lane : {Lane::A, Lane::B}) {
            rig.screen.setText("edtPenal" + laneLetter(lane), "0");
            rig.screen.setText("cbBateria" + laneLetter(lane), "1");
            rig.screen.setText("ckWO" + laneLetter(lane), "N");
        }
    }
    /// The lane holds `vehicle` in the pair category `category` and ran `total` (-1: a foul).
    void lane(Lane lane, int vehicle, int category, double total) {
        LaneState& l = rig.pair.lane(lane);
        l.vehicleCode = vehicle;
        l.categoryCode = category;
        l.categoryKnockout = "A";
        l.reactionTime = 0.2;
        if (total < 0) {
            l.foulFlag = "S";
            rig.screen.setText("lblStatus" + laneLetter(lane), "Queimou");
        } else {
            l.trackTime = total - 0.2;
            l.finalTime = total;
        }
    }
    RaceRig rig;
    RunRecorder recorder;
};

}  // namespace

class TestAreaRodada : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    std::unique_ptr<DM> m_dm;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    QVariant scalar(const QString& sql) { return m_tdb->scalar(sql); }
    void exec(const QString& sql) { m_tdb->sql().execute(sql); }
    int area(const QString& column) { return scalar("select " + column + " from area_rodada where COD_EVENTO=2").toInt(); }
    int categoryCode(const QString& name) {
        return scalar("select CODIGO from categoria where COD_CAMPEONATO=1 and CATEGORIA='" + name + "'").toInt();
    }
    /// The event's list: vehicle codes in places 1, 2, … of a stage.
    void setStage(int stage, const QList<int>& vehicles) {
        RoundArea a(*m_dm);
        a.open();
        for (int n = 1; n <= vehicles.size(); ++n) a.setPosition(stage, n, vehicles.at(n - 1));
    }
    int entries(int category) {
        return scalar(QString("select count(*) from inscricao where COD_EVENTO=2 and VALIDO='S' and COD_CATEGORIA=%1")
                          .arg(category))
            .toInt();
    }

private slots:
    void initTestCase() {
        m_tdb = std::make_unique<TestDatabase>();
        m_tdb->loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        m_dm = std::make_unique<DM>(m_tdb->settings());
        openEvent(*m_dm, 1, 2);
    }
    void cleanupTestCase() {
        m_dm.reset();
        m_tdb.reset();
    }
    void init() {
        m_dialogs.reset();  // the one going would uninstall its successor
        m_dialogs = std::make_unique<ScriptedDialogs>();
        exec("delete from area_rodada");
        exec("delete from inscricao where COD_CATEGORIA in (select CODIGO from categoria where MATA_MATA='A')");
        exec("delete from categoria where MATA_MATA='A'");
        exec("delete from resultados where COD_EVENTO=2");
    }

    // ---- the rules of the list ---------------------------------------------

    /// Every name the rules make is a column of the table, and the pairings
    /// are the table's: 9 in odd rounds (1 and 20 wait), 10 in even ones.
    void columnsExistForEveryPairing() {
        const QStringList columns = db::Schema::roundAreaColumns();
        for (int round = 1; round <= kRounds; ++round) {
            const QList<Pairing> pairings = pairingsOf(round);
            QCOMPARE(pairings.size(), round % 2 ? 9 : 10);
            for (const Pairing& p : pairings) {
                QVERIFY2(columns.contains(winnerColumn(p)), qPrintable(winnerColumn(p)));
                QVERIFY2(columns.contains(loserColumn(p)), qPrintable(loserColumn(p)));
                QCOMPARE(pairingOfCategory(categoryName(p)), std::optional<Pairing>(p));
            }
        }
        for (int stage = kInitialStage; stage <= kFinalStage; ++stage)
            for (int n = 1; n <= kPositions; ++n) QVERIFY(columns.contains(positionColumn(stage, n)));
    }

    void pairCategoryNames_data() {
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("winner");
        QTest::newRow("first of round 1") << 1 << 3 << "ROD1 2X3" << "R1R1" << "2X3" << "VENC_ROD1_2X3";
        QTest::newRow("last of round 1") << 1 << 18 << "ROD1 18X19" << "R1R9" << "18X19" << "VENC_ROD1_18X19";
        QTest::newRow("last of round 4") << 4 << 20 << "ROD4 19X20" << "R4R10" << "19X20" << "VENC_ROD4_19X20";
        QTest::newRow("round 3") << 3 << 12 << "ROD3 12X13" << "R3R6" << "12X13" << "VENC_ROD3_12X13";
    }
    void pairCategoryNames() {
        QFETCH(int, round);
        QFETCH(int, position);
        const std::optional<Pairing> p = pairingOf(round, position);
        QVERIFY(p);
        QTEST(categoryName(*p), "name");
        QTEST(sigla(*p), "sigla");
        QTEST(panelText(*p), "panel");
        QTEST(winnerColumn(*p), "winner");
        QVERIFY(sigla(*p).size() <= 5 && panelText(*p).size() <= 5);  // the columns' widths
    }

    void namesThatAreNoPairing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("round 1 has no 1X2") << "ROD1 1X2";
        QTest::newRow("round 2 has no 2X3") << "ROD2 2X3";
        QTest::newRow("no round 5") << "ROD5 2X3";
        QTest::newRow("an ordinary category") << "Força Livre";
        QTest::newRow("without the blank") << "ROD12X3";
    }
    void namesThatAreNoPairing() {
        QFETCH(QString, name);
        QVERIFY(!pairingOfCategory(name));
    }

    void positionsAfterARound_data() {
        QTest::addColumn<int>("round");
        QTest::addColumn<QList<int>>("places");  // positions 1 … 6 of the round
        QTest::addColumn<Columns>("results");
        QTest::addColumn<QList<int>>("after");
        const QList<int> list{11, 12, 13, 14, 15, 16};
        QTest::newRow("nothing raced: nobody moves") << 1 << list << Columns{} << list;
        QTest::newRow("the worse place wins and moves up")
            << 1 << list << Columns{{"VENC_ROD1_2X3", 13}, {"PERD_ROD1_2X3", 12}}
            << QList<int>{11, 13, 12, 14, 15, 16};
        QTest::newRow("the better place holds")
            << 1 << list << Columns{{"VENC_ROD1_4X5", 14}, {"PERD_ROD1_4X5", 15}} << list;
        QTest::newRow("both walk-overs decide nothing")
            << 1 << list << Columns{{"VENC_ROD1_2X3", 0}, {"PERD_ROD1_2X3", 0}} << list;
        QTest::newRow("a result for vehicles no longer there")
            << 1 << list << Columns{{"VENC_ROD1_2X3", 19}, {"PERD_ROD1_2X3", 12}} << list;
        QTest::newRow("round 2 pairs the leader")
            << 2 << list << Columns{{"VENC_ROD2_1X2", 12}, {"PERD_ROD2_1X2", 11}, {"VENC_ROD2_5X6", 16},
                                               {"PERD_ROD2_5X6", 15}}
            << QList<int>{12, 11, 13, 14, 16, 15};
    }
    void positionsAfterARound() {
        QFETCH(int, round);
        QFETCH(QList<int>, places);
        QFETCH(Columns, results);
        Columns row = stageOf(round, places);
        for (auto it = results.cbegin(); it != results.cend(); ++it) row.insert(it.key(), it.value());
        QTEST(listOf(positionsAfter(round, rowOf(row)), 6), "after");
    }

    void winnerMarks_data() {
        QTest::addColumn<Columns>("row");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("shown");
        const Columns won{{"ROD1_12", 7}, {"ROD1_13", 8}, {"VENC_ROD1_12X13", 8}};
        QTest::newRow("13 won") << won << 13 << true;
        QTest::newRow("12 lost") << won << 12 << false;
        QTest::newRow("not raced, both empty") << Columns{} << 13 << false;
        QTest::newRow("1 waits in round 1") << Columns{{"ROD1_1", 5}, {"VENC_ROD1_2X3", 5}} << 1 << false;
    }
    void winnerMarks() {
        QFETCH(Columns, row);
        QFETCH(int, position);
        QTEST(winnerMarkShown(1, position, rowOf(row)), "shown");
    }

    // ---- the window and its data -------------------------------------------

    void oneRowPerEventHoweverOftenOpened() {
        for (int i = 0; i < 3; ++i) TfrmAreaRodada w(m_dm.get());
        QCOMPARE(scalar("select count(*) from area_rodada").toInt(), 1);
        QCOMPARE(scalar("select COD_EVENTO from area_rodada").toInt(), 2);
    }

    /// Round 1: every place copied, a pair category for each pairing whose
    /// two places hold vehicles, both entered; places 1 and 20, and codes 0
    /// and 1, never make one. Twice makes nothing new.
    void generatingRoundOne() {
        // 1: 2, 2X3: 3 4, 4X5: 5 6, 6X7: 1 7 (code 1), 8X9: 8 and empty, 10X11 … empty, 20: 9.
        QList<int> list{2, 3, 4, 5, 6, 1, 7, 8, 0};
        while (list.size() < 19) list << 0;
        list << 9;
        setStage(kInitialStage, list);
        TfrmAreaRodada w(m_dm.get());
        for (int pass = 0; pass < 2; ++pass) {
            uitest::click(&w, "Button1");
            QCOMPARE(m_dialogs->messages.takeLast(), QString("OK"));
            for (int n = 1; n <= kPositions; ++n) QCOMPARE(area(positionColumn(1, n)), list.at(n - 1));
            QCOMPARE(scalar("select count(*) from categoria where MATA_MATA='A'").toInt(), 2);
            const db::ResultSet c = m_tdb->sql().execute(
                "select CATEGORIA, SIGLA, TXT_PAINEL, WEB, TREE_MODE, COD_CAMPEONATO from categoria "
                "where MATA_MATA='A' order by CATEGORIA");
            QCOMPARE(c.row(0), (QVariantList{"ROD1 2X3", "R1R1", "2X3", "S", 3, 1}));
            QCOMPARE(c.row(1), (QVariantList{"ROD1 4X5", "R1R2", "4X5", "S", 3, 1}));
            QCOMPARE(entries(categoryCode("ROD1 2X3")), 2);
            QCOMPARE(entries(categoryCode("ROD1 4X5")), 2);
            QCOMPARE(scalar("select count(*) from inscricao i join categoria c on c.CODIGO=i.COD_CATEGORIA "
                            "where c.MATA_MATA='A' and i.COD_VEICULO in (1, 2, 7, 8, 9)")
                         .toInt(),
                     0);
        }
        // The race desk's category pickers list the new pair categories.
        QVERIFY(m_dm->qryCategoria->locate("CATEGORIA", "ROD1 4X5"));
    }

    /// A pair of a round-area category saved on the race desk: the same
    /// decision as a knockout race, written as the pairing's result with the
    /// winner in the better place of the next round.
    void savedPairDecidesItsPairing_data() {
        QTest::addColumn<double>("finalA");  // lane A: place 3's vehicle (4); -1 a foul
        QTest::addColumn<double>("finalB");  // lane B: place 2's vehicle (3)
        QTest::addColumn<QString>("walkOver");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("winner");  // -1: nothing written
        QTest::addColumn<QList<int>>("round2");  // places 2 and 3 of round 2
        QTest::newRow("A, the worse place, faster") << 7.1 << 7.3 << "" << QStringList{"A Ganhou"} << 4
                                                    << QList<int>{4, 3};
        QTest::newRow("B faster") << 7.4 << 7.3 << "" << QStringList{"B Ganhou"} << 3 << QList<int>{3, 4};
        QTest::newRow("B fouled") << 7.4 << -1.0 << "" << QStringList{"A Ganhou, B Fora"} << 4 << QList<int>{4, 3};
        QTest::newRow("equal times decide nothing") << 7.3 << 7.3 << "" << QStringList{} << -1 << QList<int>{0, 0};
        QTest::newRow("both walk-overs") << 0.0 << 0.0 << "AB" << QStringList{"A e B WO"} << 0 << QList<int>{3, 4};
    }
    void savedPairDecidesItsPairing() {
        QFETCH(double, finalA);
        QFETCH(double, finalB);
        QFETCH(QString, walkOver);
        QFETCH(int, winner);
        setStage(kInitialStage, {2, 3, 4, 5, 6});
        RoundArea a(*m_dm);
        a.open();
        a.generateRound(1);
        const int category = categoryCode("ROD1 2X3");
        Desk d(*m_dm);
        d.lane(Lane::A, 4, category, finalA);
        d.lane(Lane::B, 3, category, finalB);
        d.rig.screen.setText("ckWOA", walkOver.contains('A') ? "S" : "N");
        d.rig.screen.setText("ckWOB", walkOver.contains('B') ? "S" : "N");
        d.recorder.save();

        QTEST(m_dialogs->messages, "messages");
        QCOMPARE(scalar(QString("select count(*) from resultados where COD_CATEGORIA=%1").arg(category)).toInt(), 2);
        if (winner < 0) {
            QVERIFY(scalar("select VENC_ROD1_2X3 from area_rodada").isNull());
        } else {
            QCOMPARE(area("VENC_ROD1_2X3"), winner);
            QCOMPARE(area("PERD_ROD1_2X3"), winner == 0 ? 0 : 7 - winner);
        }
        QFETCH(QList<int>, round2);
        QCOMPARE(area("ROD2_2"), round2.at(0));
        QCOMPARE(area("ROD2_3"), round2.at(1));
        QCOMPARE(area("VENC_ROD1_4X5") + area("ROD2_4"), 0);  // the other pairing untouched
    }

    /// The category of a pairing raced by vehicles that are not in its
    /// places (the list changed, another event of the championship) writes
    /// no result anywhere and says so.
    void aPairOutsideItsPairingWritesNothing() {
        setStage(kInitialStage, {2, 3, 4});
        RoundArea a(*m_dm);
        a.open();
        a.generateRound(1);
        Desk d(*m_dm);
        d.lane(Lane::A, 4, categoryCode("ROD1 2X3"), 7.1);
        d.lane(Lane::B, 10, categoryCode("ROD1 2X3"), 7.3);
        d.recorder.save();
        QCOMPARE(m_dialogs->messages, (QStringList{"A Ganhou", kNoPair}));
        QVERIFY(scalar("select VENC_ROD1_2X3 from area_rodada").isNull());
        QVERIFY(scalar("select ROD2_2 from area_rodada").isNull());
    }

    /// Round 2 from round 1's results; round 4's results are the final rank.
    void laterRoundsFollowTheResults() {
        QList<int> list;
        for (int v = 2; v <= 21; ++v) list << v;
        setStage(kInitialStage, list);
        RoundArea a(*m_dm);
        a.open();
        a.generateRound(1);
        QCOMPARE(a.decideByHand(1, 3, true), Stored::Written);    // 4 beats 3
        QCOMPARE(a.decideByHand(1, 19, false), Stored::Written);  // 20 loses to 19 by walk-over
        a.generateRound(2);
        QCOMPARE(listOf(positionsOf(2, a.reader()), 4), (QList<int>{2, 4, 3, 5}));
        QCOMPARE(a.position(2, 20), 21);
        QCOMPARE(scalar("select count(*) from categoria where MATA_MATA='A' and CATEGORIA like 'ROD2 %'").toInt(), 10);
        QCOMPARE(entries(categoryCode("ROD2 1X2")), 2);
        QCOMPARE(scalar("select SIGLA from categoria where CATEGORIA='ROD2 19X20'").toString(), QString("R2R10"));
        a.generateRound(3);
        a.generateRound(4);
        QCOMPARE(a.decideByHand(4, 2, true), Stored::Written);
        QCOMPARE(a.position(kFinalStage, 1), 4);
        QCOMPARE(a.position(kFinalStage, 2), 2);
        a.generateFinalRank();
        QCOMPARE(listOf(positionsOf(kFinalStage, a.reader()), 5), (QList<int>{4, 2, 3, 5, 6}));
        QCOMPARE(a.position(kFinalStage, 20), 21);
    }

    /// "GANHOU" and "PERDEU WO" on a place set its pairing's result by hand
    /// and move the marks.
    void resultsByHand() {
        QList<int> list;
        for (int v = 2; v <= 21; ++v) list << v;
        setStage(kInitialStage, list);
        TfrmAreaRodada w(m_dm.get());
        w.generateRound(1);
        QVERIFY(!w.positionMenu(1, 1));  // place 1 waits in round 1
        w.positionMenu(1, 13)->findChild<QAction*>("mnuPerdeuWO")->trigger();
        QCOMPARE(area("VENC_ROD1_12X13"), 13);
        QCOMPARE(area("PERD_ROD1_12X13"), 14);
        QVERIFY(!w.winnerMark(1, 12)->isHidden());
        QVERIFY(w.winnerMark(1, 13)->isHidden());
        w.positionMenu(1, 13)->findChild<QAction*>("mnuGanhou")->trigger();
        QCOMPARE(area("VENC_ROD1_12X13"), 14);
        QCOMPARE(area("ROD2_12"), 14);
        QVERIFY(w.winnerMark(1, 12)->isHidden());
        QVERIFY(!w.winnerMark(1, 13)->isHidden());
    }

    /// Enter in a plate box stores the place and moves to the next place of
    /// the page; a number that is no vehicle is not taken; the last place
    /// only stores. The pilot box stores what is chosen at once.
    void typingTheList() {
        TfrmAreaRodada w(m_dm.get());
        QVERIFY(uitest::showAndWait(w));
        const auto type = [&w](int stage, int n, const QString& plate) {
            QComboBox* box = w.plateBox(stage, n);
            box->setFocus();
            box->setEditText(plate);
            uitest::pressEnter(box->lineEdit());
        };
        const auto focused = [&w](int stage, int n) {
            QComboBox* box = w.plateBox(stage, n);
            return w.focusWidget() == box || w.focusWidget() == box->lineEdit();
        };
        type(kInitialStage, 1, "15");
        QCOMPARE(area("INI_1"), 6);
        QTRY_VERIFY(focused(kInitialStage, 2));
        QCOMPARE(w.pilotBox(kInitialStage, 1)->currentText(), QString("Felipe Augusto Carvalho"));
        type(kInitialStage, 2, "999");
        QVERIFY(scalar("select INI_2 from area_rodada").isNull());
        QTRY_VERIFY(focused(kInitialStage, 2));
        type(kInitialStage, 20, "16");
        QCOMPARE(area("INI_20"), 7);
        QTRY_VERIFY(focused(kInitialStage, 20));
        type(kInitialStage, 1, "");
        QVERIFY(scalar("select INI_1 from area_rodada").isNull());

        QComboBox* pilot = w.pilotBox(1, 19);  // round 1 shows places 2 to 19
        QVERIFY(!w.plateBox(1, 1) && !w.plateBox(1, 20));
        const int item = pilot->findText("Anderson Luiz Pereira");
        pilot->setCurrentIndex(item);
        emit pilot->activated(item);
        QCOMPARE(area("ROD1_19"), 7);
        QCOMPARE(w.plateBox(1, 19)->currentText(), QString("16"));
    }

    // ---- end to end --------------------------------------------------------

    /// A list of six: round 1 generated from the menu, its two pairs raced
    /// on the simulator through the main window, round 2 generated from the
    /// results.
    void sixVehiclesThroughTwoRounds();
};

namespace {

/// The controller simulator in its own process, as the station meets it on site.
struct Simulator {
    QProcess process;
    QString path;
    explicit Simulator(const QStringList& extra) {
        process.setProgram(QStringLiteral(VUD_CONTROLLER_SIM));
        process.setArguments(QStringList{"--speed", "8", "--seed", "7"} + extra);
        process.start();
        for (int i = 0; i < 100 && !process.canReadLine(); ++i) process.waitForReadyRead(100);
        const QByteArray first = process.readLine().trimmed();
        if (first.startsWith("ready ")) path = QString::fromLocal8Bit(first.mid(6));
    }
    ~Simulator() {
        process.terminate();
        if (!process.waitForFinished(3000)) process.kill();
    }
};

QAbstractButton* button(QWidget& w, const char* name) { return w.findChild<QAbstractButton*>(QString::fromLatin1(name)); }

/// One pair raced and saved: the two plates loaded in `category`, staged,
/// started, finished and stored.
void racePair(TfrmPrincipal& w, int category, const QString& plateA, const QString& plateB) {
    button(w, "btnNova")->click();
    for (const Lane lane : {Lane::A, Lane::B}) {
        w.laneLoader().chooseCategory(lane, category);
        w.screen().setText(lane == Lane::A ? "edtPlacaA" : "edtPlacaB", lane == Lane::A ? plateA : plateB);
        w.laneLoader().lookup(lane);
    }
    QCOMPARE(w.racePair().knockoutRace, QString("S"));
    // Firmware above 4.3 checks before it aligns.
    for (int i = 0; i < 3 && button(w, "btnAlinhar")->text() != "Abortar"; ++i) {
        const QString before = button(w, "btnAlinhar")->text();
        button(w, "btnAlinhar")->click();
        QTRY_VERIFY(button(w, "btnAlinhar")->text() != before);
    }
    QCOMPARE(button(w, "btnAlinhar")->text(), QString("Abortar"));
    button(w, "btnLargada")->click();
    // Both lanes finish; then "fim" (the finish sensors flip the button meanwhile).
    QTRY_VERIFY_WITH_TIMEOUT(w.racePair().a.finalTime > 1 && w.racePair().b.finalTime > 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(button(w, "btnAlinhar")->text(), QString("Alinhar"), 20000);
    button(w, "btnSalvar")->click();
    QVERIFY(!button(w, "btnSalvar")->isEnabled());
}

}  // namespace

void TestAreaRodada::sixVehiclesThroughTwoRounds() {
    TestDatabase tdb;
    tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
    DM dm(tdb.settings());
    openEvent(dm, 1, 2);
    dm.serverFound = "S";  // no main-computer question
    QTemporaryDir home;
    // Lane A always the faster.
    Simulator sim({"--lane-a", "0.512,6.498", "--lane-b", "0.430,6.900"});
    QVERIFY(!sim.path.isEmpty());
    platform::StationEnvironment env;
    env.home = home.path() + u'/';
    env.hubPort = 0;
    env.discoveryPort = 0;
    TfrmPrincipal w(&dm, env);
    w.applyActivation();
    w.findChild<QComboBox*>("SerialCombo")->setEditText(sim.path);
    button(w, "btnConetaCom")->click();
    QTRY_VERIFY(!w.racePair().controllerVersion.isEmpty() && w.racePair().controllerVersion != "0");

    // The list, typed plate by plate, and round 1 generated.
    const QStringList plates{"11", "12", "13", "14", "15", "16"};  // vehicles 2 … 7
    const auto inAreaWindow = [](std::function<void(TfrmAreaRodada&)> work) {
        uitest::whenModal([work](QWidget* modal) {
            auto* area = qobject_cast<TfrmAreaRodada*>(modal);
            if (area) work(*area);
            modal->close();
        });
    };
    inAreaWindow([&plates](TfrmAreaRodada& a) {
        for (int n = 1; n <= plates.size(); ++n) {
            QComboBox* box = a.plateBox(kInitialStage, n);
            box->setFocus();
            box->setEditText(plates.at(n - 1));
            uitest::pressEnter(box->lineEdit());
        }
        uitest::click(&a, "Button1");
    });
    w.findChild<QAction*>("mnuRodadas")->trigger();
    QCOMPARE(m_dialogs->messages.last(), QString("OK"));
    const int pair23 = tdb.scalar("select CODIGO from categoria where CATEGORIA='ROD1 2X3'").toInt();
    const int pair45 = tdb.scalar("select CODIGO from categoria where CATEGORIA='ROD1 4X5'").toInt();
    QVERIFY(pair23 > 0 && pair45 > 0);
    QCOMPARE(tdb.scalar("select count(*) from categoria where CATEGORIA like 'ROD1 %'").toInt(), 2);

    // 2X3 with place 3 in the faster lane, 4X5 with place 4 there.
    racePair(w, pair23, "13", "12");
    racePair(w, pair45, "14", "15");
    QVERIFY2(!QFile::exists(env.home + "logErro.txt"), qPrintable(m_dialogs->messages.join('|')));
    QVERIFY2(m_dialogs->messages.count("A Ganhou") == 2, qPrintable(m_dialogs->messages.join('|')));
    const auto at = [&tdb](const char* column) {
        return tdb.scalar(QString("select %1 from area_rodada where COD_EVENTO=2").arg(QLatin1String(column))).toInt();
    };
    QCOMPARE(at("VENC_ROD1_2X3"), 4);
    QCOMPARE(at("PERD_ROD1_2X3"), 3);
    QCOMPARE(at("VENC_ROD1_4X5"), 5);
    QCOMPARE(tdb.scalar("select count(*) from resultados where COD_CATEGORIA in (" + QString::number(pair23) + "," +
                        QString::number(pair45) + ")")
                 .toInt(),
             4);

    // Round 2 from the results: 1 2 | 4 3 | 5 6 become 1X2, 3X4, 5X6.
    inAreaWindow([](TfrmAreaRodada& a) {
        QVERIFY(!a.winnerMark(1, 3)->isHidden());
        QVERIFY(a.winnerMark(1, 2)->isHidden());
        uitest::click(&a, "btnGerarRodada2");
    });
    w.findChild<QAction*>("mnuRodadas")->trigger();
    QCOMPARE((QList<int>{at("ROD2_1"), at("ROD2_2"), at("ROD2_3"), at("ROD2_4"), at("ROD2_5"), at("ROD2_6")}),
             (QList<int>{2, 4, 3, 5, 6, 7}));
    for (const char* name : {"ROD2 1X2", "ROD2 3X4", "ROD2 5X6"}) {
        const int code = tdb.scalar(QString("select CODIGO from categoria where CATEGORIA='%1'").arg(name)).toInt();
        QVERIFY2(code > 0, name);
        QCOMPARE(tdb.scalar(QString("select count(*) from inscricao where COD_EVENTO=2 and VALIDO='S' and "
                                    "COD_CATEGORIA=%1")
                                .arg(code))
                     .toInt(),
                 2);
    }
    // The new pair categories are on the race desk at once.
    QVERIFY(dm.qryCategoria->locate("CATEGORIA", "ROD2 3X4"));
}

int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    TestAreaRodada test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_arearodada.moc"

/*
 * Tests LaneLoader, which looks up a vehicle by number for lane A or B of a race pair and fills
 * the lane from it. A Desk wires the loader to recording doubles: a single Timeline records
 * controller writes, pauses and companion messages in the order they happened, a ScreenModel holds
 * widget texts, visibility and colors, and focusRequested signals land in a list. Every case works
 * on a fresh Desk over one demo database; init restores the rows and values the cases change. Most
 * cases choose a category, type a plate, call lookup, and then compare the timeline, focus, dialog
 * messages, RacePair lane state and the loader's queries. The last case drives the same steps
 * through TfrmPrincipal with the keyboard.
 */
#include "DemoStation.h"
#include "RaceDoubles.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "race/LaneLoader.h"
#include "race/RaceActions.h"
#include "station/uPrincipal.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

/// Controller writes ("w"), pauses ("wait") and companion messages ("p") in
/// one list, in the order they happened.
struct Timeline : ControllerPort, Publisher, platform::Pause {
    // Every kind of event gets its own prefix, so one list keeps writes, pauses and messages in
    // their relative order.
    void write(const QString& command) override { events << "w " + command; }
    void publish(const QString& message) override { events << "p " + message; }
    void wait(int ms) override { events << "wait " + QString::number(ms); }
    QStringList events;
};

/// The lane loader on doubles of the race outputs and on the demo database.
struct Desk {
    // ctx is declared before loader, so it is built first and is complete when the loader receives
    // it; changing the member order would hand the loader an unbuilt context.
    explicit Desk(DM& dm) : loader(ctx, dm) {
        // Puts the screen model in the race screen's starting state before anything reads it.
        resetRaceScreen(screen);
        QObject::connect(&loader, &LaneLoader::focusRequested, &loader,
                         [this](const QString& name) { focus << name; });
    }

    // Widget names are a prefix plus the lane letter, such as "edtPlacaA" or "cbBateriaB".
    void plate(Lane lane, const QString& text) { screen.setText("edtPlaca" + laneLetter(lane), text); }
    void heat(Lane lane, const QString& text) { screen.setText("cbBateria" + laneLetter(lane), text); }
    // Typing the number and calling lookup is what pressing Enter on the plate does in the window.
    void load(Lane lane, const QString& number) {
        plate(lane, number);
        loader.lookup(lane);
    }
    QString text(const QString& name) const { return screen.text(name); }
    // Clears the events and focus requests made during setup, so a case compares only what its
    // next step produced.
    void forget() {
        timeline.events.clear();
        focus.clear();
    }

    RacePair pair;
    ScreenModel screen;
    Timeline timeline;
    RecordingMonitor monitor;
    RunLog runLog;
    FakeRaceData data;
    // The Timeline is passed three times: as controller port, publisher and pause, which is why
    // all three land in one list.
    RaceContext ctx{pair, screen, timeline, timeline, monitor, runLog, data, timeline};
    LaneLoader loader;
    QStringList focus;
};

}  // namespace

class TestLaneLoader : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    // The database and DM are shared by every case and opened once in initTestCase; init undoes
    // the changes between cases.
    std::unique_ptr<DM> m_dm;
    // A fresh collector per case, so a case's message check never sees an earlier case's dialogs.
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    void exec(const QString& sql, const QVariantMap& params = {}) { m_tdb->sql().execute(sql, params); }

    /// A stored run of the open event (2).
    void addRun(int vehicle, int category, const QString& status, double finalTime, double trackTime = 0,
                const QString& heat = "1") {
        // Every run goes to event 2 on the left lane with reaction 0.2; track time defaults to 0
        // and heat to "1".
        exec("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, "
             "REACAO, TPISTA, TFINAL) values (2, :v, :c, 'Esquerda', :s, :b, 0.2, :p, :f)",
             {{"v", vehicle}, {"c", category}, {"s", status}, {"b", heat}, {"p", trackTime}, {"f", finalTime}});
    }

    // A new Desk per case, so the lane state and the recordings start empty.
    std::unique_ptr<Desk> desk() { return std::make_unique<Desk>(*m_dm); }

private slots:
    void initTestCase() {
        m_tdb = std::make_unique<TestDatabase>();
        // Requires VUD_SOURCE_DIR to point to the source tree.
        m_tdb->loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        // A phone typed with punctuation: the companion gets its digits.
        exec("update veiculo set CELULAR='(67) 93973-9602' where CODIGO=7");
        // A round-area pair category, as the round area creates them.
        exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TXT_PAINEL, MATA_MATA) "
             "values (10, 'R1', 'Rodada 1', 1, 'ROD1', 'A')");
        m_dm = std::make_unique<DM>(m_tdb->settings());
        // Opens championship 1 and event 2, the event where addRun stores its runs.
        openEvent(*m_dm, 1, 2);
    }

    void cleanupTestCase() {
        // The DM is released before the database it was opened on.
        m_dm.reset();
        m_tdb.reset();
    }

    void init() {
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // Removes every result, knockout race and entry beyond the demo codes, so each case sees
        // only its own added rows.
        exec("delete from resultados where CODIGO > 50");
        exec("delete from mata_mata");
        exec("delete from inscricao where CODIGO > 61");
        // Lookups write the best time into TMP_DIAL_AUTO; the other updates restore the target of
        // vehicle 20, the dial settings of category 5 and the declared dial-in of vehicle 22,
        // which some cases change.
        exec("update veiculo set TMP_DIAL_AUTO = 0");
        exec("update veiculo set TMP_ALVO = 10.8 where CODIGO=20");
        exec("update categoria set DIAL_AUTO = 'S', QUEBRA = 'N' where CODIGO=5");
        exec("update veiculo set TMP_DIAL = 9.850 where CODIGO=22");
    }

    void cleanup() { m_dialogs.reset(); }

    // -- The whole output of a lookup -------------------------------------

    void successfulLookupTellsControllerAndCompanionInOrder_data() {
        // random "N" means the operator chose the category beforehand; "S" means the lookup takes
        // the category from the vehicle's entry.
        QTest::addColumn<QString>("lane");
        QTest::addColumn<QString>("random");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("focus");
        // Vehicle 7 has number 16; these three messages follow the category messages in every row.
        const QStringList pilotA{"p cod_pilotoA:7@", "p num_pilotoA:16@", "p pilA:Anderson Luiz Pereira@"};
        const QStringList pilotB{"p cod_pilotoB:7@", "p num_pilotoB:16@", "p pilB:Anderson Luiz Pereira@"};
        // With a chosen category, lane A sends its nickname and ends with a start write "w ZA
        // 16@", a 20 ms pause and the category again; the focus then moves to plate B.
        QTest::newRow("chosen category, lane A")
            << "A" << "N"
            << QStringList{"w KAT7.5@"} + QStringList{"p catA:T7.5@"} + pilotA +
                   QStringList{"p apelidoA:Andinho@", "p carA:Uno 1.6 Turbo@", "p posAntA:2º@", "p catA:T7.5@",
                               "p celularA:67939739602@", "p BatA:2@", "w ZA 16@", "wait 20", "w KAT7.5@"}
            << QStringList{"edtPlacaB"};
        // Lane B with a chosen category writes nothing to the controller and requests no focus; it
        // publishes the category number as well.
        QTest::newRow("chosen category, lane B")
            << "B" << "N"
            << pilotB + QStringList{"p apelidoB:Andinho@", "p carB:Uno 1.6 Turbo@", "p posAntB:2º@", "p catB:T7.5@",
                                    "p catNumB:2@", "p celularB:67939739602@", "p BatB:2@"}
            << QStringList{};
        // Taking the category from the entry writes and publishes it first; the nickname is not
        // sent, unlike the chosen-category row.
        QTest::newRow("category of the entry, lane A")
            << "A" << "S"
            << QStringList{"w KAT7.5@", "p catA:T7.5@"} + pilotA +
                   QStringList{"p carA:Uno 1.6 Turbo@", "p posAntA:2º@", "p catA:T7.5@", "p celularA:67939739602@",
                               "p BatA:2@", "w ZA 16@", "wait 20", "w KAT7.5@"}
            << QStringList{"edtPlacaB"};
        QTest::newRow("category of the entry, lane B")
            << "B" << "S"
            << QStringList{"w KBT7.5@", "p catB:T7.5@", "p catNumB:2@"} + pilotB +
                   QStringList{"p carB:Uno 1.6 Turbo@", "p posAntB:2º@", "p catB:T7.5@", "p catNumB:2@",
                               "p celularB:67939739602@", "p BatB:2@", "w ZB 16@", "wait 20", "w KBT7.5@"}
            << QStringList{};
    }
    void successfulLookupTellsControllerAndCompanionInOrder() {
        QFETCH(QString, lane);
        QFETCH(QString, random);
        QFETCH(QStringList, events);
        QFETCH(QStringList, focus);
        const Lane l = lane == "A" ? Lane::A : Lane::B;
        // Vehicle 5 has 7.9 and vehicle 7 has 8.0 in category 2, so 16 ranks 2º; with one run
        // stored, its next heat is 2.
        addRun(5, 2, "Valido", 7.9);
        addRun(7, 2, "Valido", 8.0);
        auto d = desk();
        d->pair.randomCategory = random;
        // Only the chosen-category rows pick category 2; the "S" rows must find it from the entry
        // of vehicle 7.
        if (random == "N") d->loader.chooseCategory(l, 2);
        d->forget();

        d->load(l, "16");

        QCOMPARE(d->timeline.events, events);
        QCOMPARE(d->focus, focus);
        QCOMPARE(m_dialogs->messages, QStringList());
        const LaneState& s = d->pair.lane(l);
        QCOMPARE(s.vehicleCode, 7);
        QCOMPARE(s.categoryCode, 2);
        // The lane takes category 2's minimum 7.5 and panel text "T7.5", with basis "P".
        QCOMPARE(s.categoryMinTime, 7.5);
        QCOMPARE(s.minTimeBasis, QString("P"));
        QCOMPARE(s.panelText, QString("T7.5"));
        QCOMPARE(d->text("lblPiloto" + lane), QString("16 - Anderson Luiz Pereira"));
        QCOMPARE(d->text("lblVeiculo" + lane), QString("Uno 1.6 Turbo"));
        QCOMPARE(d->text("lblCateg" + lane), QString("Turbo Índice 7.5"));
        QCOMPARE(d->text("lblPos" + lane), QString("2º"));
        QCOMPARE(d->text("cbBateria" + lane), QString("2"));
        // The run grid shows the vehicle's runs of the category, the entry grid its category.
        QCOMPARE(d->loader.runs(l)->rowCount(), 1);
        QCOMPARE(d->loader.entries(l)->rowCount(), 9);
    }

    // -- Refused lookups ------------------------------------------------

    void refusedLookupLeavesTheLaneAsItWas_data() {
        QTest::addColumn<QString>("random");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("label");
        // The first two rows take the category from the entry and give the short message with the
        // pilot label emptied; the chosen-category rows give the longer message and keep the
        // earlier vehicle's label.
        QTest::newRow("entered in two ordinary categories") << "S" << "26" << "Veiculo nao Encontrado" << "";
        QTest::newRow("pending entry, category of the entry") << "S" << "13" << "Veiculo nao Encontrado" << "";
        QTest::newRow("pending entry, chosen category")
            << "N" << "13" << "Veiculo não encontrado ou não inscrito!!" << "10 - Carlos Eduardo Ferreira";
        QTest::newRow("entered in another category")
            << "N" << "16" << "Veiculo não encontrado ou não inscrito!!" << "10 - Carlos Eduardo Ferreira";
        QTest::newRow("Enter in an empty edit")
            << "N" << "" << "Veiculo não encontrado ou não inscrito!!" << "10 - Carlos Eduardo Ferreira";
    }
    void refusedLookupLeavesTheLaneAsItWas() {
        QFETCH(QString, random);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, label);
        auto d = desk();
        // Vehicle 1, number 10, is first loaded in category 1 on heat 1, so the refused lookup is
        // checked against a filled lane.
        d->loader.chooseCategory(Lane::A, 1);
        d->load(Lane::A, "10");
        QCOMPARE(d->pair.a.vehicleCode, 1);
        d->pair.randomCategory = random;
        d->forget();

        d->load(Lane::A, number);

        QCOMPARE(m_dialogs->messages, QStringList{message});
        // A refused lookup writes nothing to the controller and publishes nothing.
        QCOMPARE(d->timeline.events, QStringList());
        QCOMPARE(d->pair.a.vehicleCode, 1);
        QCOMPARE(d->pair.a.categoryCode, 1);
        QCOMPARE(d->text("cbBateriaA"), QString("1"));
        QCOMPARE(d->text("lblPilotoA"), label);
        // The save reads the loaded vehicle's row: it is still that vehicle's.
        QCOMPARE(d->loader.vehicleRow(Lane::A)->integer("CODIGO"), 1);
    }

    // -- Heat and position ------------------------------------------------

    void heatCountsRunsWithAFinalTimeFoulsIncluded() {
        // Heats 1 and 2 have a final time, including the foul; the ErroFA run with zero times is
        // not counted, so the next heat is 3.
        addRun(5, 2, "Valido", 8.1, 7.9, "1");
        addRun(5, 2, "Queimou", 8.3, 8.0, "2");
        addRun(5, 2, "ErroFA", 0, 0, "3");
        // This run is in category 7, so it is counted neither for the heat nor for the grid of
        // category 2.
        addRun(5, 7, "Valido", 8.1, 7.9, "1");  // the shark-tank copy is another category
        auto d = desk();
        d->loader.chooseCategory(Lane::A, 2);
        d->load(Lane::A, "14");
        // Three category-2 runs are stored, but the next heat is 3, not 4: only the two runs with
        // a final time count.
        QCOMPARE(d->text("cbBateriaA"), QString("3"));
        QVERIFY(d->timeline.events.contains("p BatA:3@"));
        // Vehicle 5 is the only one with a valid run in category 2, so it ranks 1º.
        QCOMPARE(d->text("lblPosA"), QString("1º"));
        // Newest first.
        const db::Query* runs = d->loader.runs(Lane::A);
        // The grid shows the two runs with times, not the ErroFA run, with heat 2's foul first.
        QCOMPARE(runs->rowCount(), 2);
        QCOMPARE(runs->valueAt(0, "STATUS").toString(), QString("Queimou"));
    }

    void onlyFoulsPlaceTheVehicleLastOnBothLanes() {
        // Vehicle 5 has a valid run and vehicle 6, number 15, has only fouls; fouls give no
        // ranking, so number 15 is placed 99º.
        addRun(5, 2, "Valido", 8.1);
        addRun(6, 2, "Queimou", 7.8);
        addRun(6, 2, "Queimou", 8.0, 0, "2");
        auto d = desk();
        // The same loader fills both lanes in turn; the check is repeated per lane because the
        // label and the message carry the lane letter.
        for (const Lane lane : {Lane::A, Lane::B}) {
            d->loader.chooseCategory(lane, 2);
            d->load(lane, "15");
            QCOMPARE(d->text("lblPos" + laneLetter(lane)), QString("99º"));
            QVERIFY(d->timeline.events.contains("p posAnt" + laneLetter(lane) + ":99º@"));
        }
    }

    // -- Category list box and search -------------------------------------

    void categoryChoiceTakesTheCategory() {
        auto d = desk();
        // Category 5 is a handicap category: lane A gets a controller write and a message, the
        // dial label from DIAL_AUTO, tree mode 2 and its four entries ordered by pilot.
        d->loader.chooseCategory(Lane::A, 5);
        QCOMPARE(d->timeline.events, (QStringList{"w KAHCAP@", "p catA:HCAP@"}));
        QCOMPARE(d->text("lblCategA"), QString("Handicap Dial-In"));
        QCOMPARE(d->text("DBLBoxCatA"), QString("HC"));
        QCOMPARE(d->text("lblDialA"), QString("DialAuto: S"));
        QCOMPARE(d->pair.a.categoryCode, 5);
        QCOMPARE(d->pair.a.panelText, QString("HCAP"));
        QCOMPARE(d->pair.a.categoryTreeMode, 2);
        QCOMPARE(d->loader.entries(Lane::A)->rowCount(), 4);
        QCOMPARE(d->loader.entries(Lane::A)->valueAt(0, "PILOTO").toString(), QString("José Luiz Cardoso"));

        d->forget();
        // Category 4 is a target category: no controller write, target mode "S", minimum 0 and an
        // empty dial label.
        d->loader.chooseCategory(Lane::B, 4);
        QCOMPARE(d->timeline.events, (QStringList{"p catB:ALVO@", "p catNumB:4@"}));
        QCOMPARE(d->text("lblDialB"), QString());
        QCOMPARE(d->pair.b.targetMode, QString("S"));
        QCOMPARE(d->pair.b.categoryMinTime, 0.0);
    }

    void knockoutRaceNeedsTheSameKnockoutCategoryOnBothLanes_data() {
        QTest::addColumn<int>("categoryA");
        QTest::addColumn<int>("categoryB");
        QTest::addColumn<QString>("knockout");
        // Only the same category on both lanes, and one with knockout or pair marking, makes a
        // knockout race; the spMataMata indicator turns green or red with it.
        QTest::newRow("same knockout") << 6 << 6 << "S";
        QTest::newRow("same round-area pair") << 10 << 10 << "S";
        QTest::newRow("lane B ordinary") << 6 << 2 << "N";
        QTest::newRow("lane A ordinary") << 2 << 6 << "N";
        QTest::newRow("both ordinary, same category") << 2 << 2 << "N";
        QTest::newRow("knockout and pair") << 6 << 10 << "N";
    }
    void knockoutRaceNeedsTheSameKnockoutCategoryOnBothLanes() {
        QFETCH(int, categoryA);
        QFETCH(int, categoryB);
        QFETCH(QString, knockout);
        auto d = desk();
        d->loader.chooseCategory(Lane::A, categoryA);
        d->loader.chooseCategory(Lane::B, categoryB);
        QCOMPARE(d->pair.knockoutRace, knockout);
        QCOMPARE(d->screen.color("spMataMata"), QString(knockout == "S" ? "green" : "red"));
    }

    /// The search takes the category as the list box does, so the next
    /// lookup applies this category's minimum and panel text, not those of
    /// the category chosen before it.
    void searchedCategoryIsTakenWhole() {
        auto d = desk();
        d->loader.chooseCategory(Lane::A, 1);
        int offered = 2;
        // pickCategory stands in for the search dialog; it returns the chosen category code, and 0
        // means cancelled.
        d->loader.pickCategory = [&offered] { return offered; };
        d->loader.searchCategory(Lane::A);
        // The search fills the list box and label as a list-box choice would, so the next lookup
        // uses category 2's minimum and panel text.
        QCOMPARE(d->text("DBLBoxCatA"), QString("T75"));
        QCOMPARE(d->text("lblCategA"), QString("Turbo Índice 7.5"));
        d->load(Lane::A, "16");
        QCOMPARE(d->pair.a.vehicleCode, 7);
        QCOMPARE(d->pair.a.categoryMinTime, 7.5);
        QCOMPARE(d->pair.a.panelText, QString("T7.5"));

        // Cancelled: nothing changes.
        offered = 0;
        d->forget();
        d->loader.searchCategory(Lane::A);
        QCOMPARE(d->pair.a.categoryCode, 2);
        QCOMPARE(d->timeline.events, QStringList());
    }

    // -- Knockout ---------------------------------------------------------

    void knockoutLookupFillsTheOpponent_data() {
        QTest::addColumn<int>("round");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<QString>("race");
        // Numbers 14, 16 and 17 are vehicles 5, 7 and 8. In round 1, race 2 pairs 7 with 8; in
        // round 2, race 1 pairs 5 with 8; vehicle 7 has no race in round 2 of event 2, so plate B
        // keeps "99".
        QTest::newRow("first vehicle of race 2") << 1 << "16" << "17" << "2";
        QTest::newRow("second vehicle of race 2") << 1 << "17" << "16" << "2";
        QTest::newRow("second vehicle, round 2") << 2 << "17" << "14" << "1";
        QTest::newRow("no race in the round") << 2 << "16" << "99" << "";
    }
    void knockoutLookupFillsTheOpponent() {
        QFETCH(int, round);
        QFETCH(QString, number);
        QFETCH(QString, opponent);
        QFETCH(QString, race);
        // Enters vehicles 5 to 8 in knockout category 6 of event 2.
        for (int vehicle : {5, 6, 7, 8})
            exec("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values (2, 6, :v, 'S')",
                 {{"v", vehicle}});
        // Four knockout races: three in event 2, and one in event 1 that pairs 7 with 5 in round
        // 2; the "no race in the round" row shows that this event-1 race is not used.
        exec("insert into mata_mata (CD_EVENTO, CD_CATEGORIA, CD_VEICULO1, CD_VEICULO2, ROUND, RACE) values "
             "(2, 6, 5, 6, 1, 1), (2, 6, 7, 8, 1, 2), (2, 6, 5, 8, 2, 1), (1, 6, 7, 5, 2, 1)");
        auto d = desk();
        // The plate is set before the knockout choice to show that choosing one empties plate A.
        d->plate(Lane::A, "12");
        d->loader.chooseCategory(Lane::A, 6);
        // The round comes first: its box shows and takes the focus; plate A is emptied.
        QCOMPARE(d->focus, QStringList{"cbRoundA"});
        QCOMPARE(d->text("edtPlacaA"), QString());
        for (const char* item : {"lblRoundA", "cbRoundA", "lblRaceA", "lblRaceNumA"})
            QVERIFY2(d->screen.isVisible(item), item);
        QVERIFY(!d->screen.isVisible("cbRoundB"));
        // Event 2 has rounds 1 and 2 in category 6; the round box starts at round 1.
        QCOMPARE(d->loader.rounds(Lane::A)->rowCount(), 2);
        QCOMPARE(d->text("cbRoundA"), QString("1"));
        d->loader.chooseRound(round);
        QCOMPARE(d->pair.knockoutRound, round);

        // Plate B is preset so the row without a race can show that the opponent's plate is left
        // alone.
        d->plate(Lane::B, "99");
        d->load(Lane::A, number);
        QCOMPARE(d->text("edtPlacaB"), opponent);
        QCOMPARE(d->text("lblRaceNumA"), race);
        QCOMPARE(d->text("lblRaceNumB"), race);
        QCOMPARE(d->pair.knockoutRaceNumber, race.toInt());
        // A race code is set exactly when a race was found.
        QCOMPARE(d->pair.knockoutRaceCode > 0, !race.isEmpty());

        // A new pair starts without a race until lane A finds one.
        d->loader.reopenPilotLists();
        QCOMPARE(d->pair.knockoutRaceCode, 0);
        QCOMPARE(d->text("lblRaceNumA"), QString());
        QVERIFY(!d->loader.runs(Lane::A)->isOpen());

        // An ordinary category hides the round again.
        d->loader.chooseCategory(Lane::A, 2);
        QVERIFY(!d->screen.isVisible("cbRoundA"));
        QVERIFY(!d->screen.isVisible("lblRaceNumA"));
    }

    // -- OnTarget, best time and handicap ---------------------------------

    void onTargetShowsTheTargetOrWarns_data() {
        QTest::addColumn<QString>("lane");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QStringList>("messages");
        // Number 28 has target 11.5; number 29 has none and gets a warning naming its lane, with
        // the lane letter written as the code spells it.
        QTest::newRow("target time") << "A" << "28" << "Alvo: 11.5" << QStringList{};
        QTest::newRow("no target, lane A") << "A" << "29" << "" << QStringList{"Piloto A sem tempo Alvo !"};
        QTest::newRow("no target, lane B") << "B" << "29" << "" << QStringList{"Piloto b sem tempo Alvo !"};
    }
    void onTargetShowsTheTargetOrWarns() {
        QFETCH(QString, lane);
        QFETCH(QString, number);
        QFETCH(QString, dial);
        QFETCH(QStringList, messages);
        const Lane l = lane == "A" ? Lane::A : Lane::B;
        // Zeroes vehicle 20's target; init puts it back to 10.8.
        exec("update veiculo set TMP_ALVO=0 where CODIGO=20");
        auto d = desk();
        d->loader.chooseCategory(l, 4);
        d->load(l, number);
        QCOMPARE(m_dialogs->messages, messages);
        QCOMPARE(d->text("lblDial" + lane), dial);
        // Loading goes on after the warning.
        QVERIFY(d->pair.lane(l).vehicleCode > 0);
        QVERIFY(d->timeline.events.contains("p Bat" + lane + ":1@"));
    }

    void handicapDelayFromTheBestTrackTimes_data() {
        QTest::addColumn<QString>("numberA");
        QTest::addColumn<QString>("numberB");
        QTest::addColumn<int>("delayA");
        QTest::addColumn<int>("delayB");
        QTest::addColumn<QString>("labelA");
        QTest::addColumn<QString>("labelB");
        // Best track times: number 32 (vehicle 23) has 10.250 from 10.250 and 10.600; number 31
        // (vehicle 22) has 9.900. The lane with the larger best time gets 10.25 − 9.90 = 0.35 s,
        // so 350 ms, and the other lane shows "0.000".
        QTest::newRow("lane A slower") << "32" << "31" << 350 << 0 << "350" << "0.000";
        QTest::newRow("lane B slower") << "31" << "32" << 0 << 350 << "0.000" << "350";
        QTest::newRow("equal dial-ins") << "31" << "31" << 0 << 0 << "0.000" << "0.000";
    }
    void handicapDelayFromTheBestTrackTimes() {
        QFETCH(QString, numberA);
        QFETCH(QString, numberB);
        QFETCH(int, delayA);
        QFETCH(int, delayB);
        QFETCH(QString, labelA);
        QFETCH(QString, labelB);
        addRun(23, 5, "Valido", 10.5, 10.250);
        addRun(23, 5, "Valido", 10.9, 10.600, "2");
        addRun(22, 5, "Valido", 10.1, 9.900);
        // The 1.9 s track time is at or under 2 s, so it is not taken as the best time; otherwise
        // vehicle 22's best would be 1.9.
        addRun(22, 5, "Valido", 2.0, 1.9, "2");  // a track time of 2 s or less is no best time
        auto d = desk();
        d->loader.chooseCategory(Lane::A, 5);
        d->loader.chooseCategory(Lane::B, 5);
        d->load(Lane::A, numberA);
        d->load(Lane::B, numberB);
        QCOMPARE(d->pair.a.handicapDelayMs, delayA);
        QCOMPARE(d->pair.b.handicapDelayMs, delayB);
        QCOMPARE(d->text("lbltmpDialA"), labelA);
        QCOMPARE(d->text("lbltmpDialB"), labelB);
        // The lane's dial-in is the vehicle's best track time, which is also written back to
        // TMP_DIAL_AUTO.
        const double bestA = numberA == "32" ? 10.25 : 9.9;
        QCOMPARE(d->pair.a.dialIn, bestA);
        QCOMPARE(d->text("lblMelhorTempoA"), numberA == "32" ? QString("10.250") : QString("9.900"));
        // Kept on the vehicle for the other windows.
        QCOMPARE(m_tdb->scalar("select TMP_DIAL_AUTO from veiculo where CODIGO=:c",
                               {{"c", numberA == "32" ? 23 : 22}})
                     .toDouble(),
                 bestA);
    }

    void handicapOnlyForAnAutomaticDialInOnLaneA() {
        addRun(23, 5, "Valido", 10.5, 10.250);
        addRun(22, 5, "Valido", 10.1, 9.900);
        // With DIAL_AUTO off, the best time still becomes the dial-in, but lane A gets no delay.
        exec("update categoria set DIAL_AUTO='N' where CODIGO=5");
        auto d = desk();
        d->loader.chooseCategory(Lane::A, 5);
        d->loader.chooseCategory(Lane::B, 5);
        d->load(Lane::A, "32");
        d->load(Lane::B, "31");
        QCOMPARE(d->pair.a.dialIn, 10.25);
        QCOMPARE(d->pair.a.handicapDelayMs, 0);
        QCOMPARE(d->text("lbltmpDialA"), QString("0.000"));
    }

    /// A dial-in category races on the dial-in the racer declared; without
    /// one, on the best track time, as every handicap category does.
    void dialInCategoryTakesTheDeclaredDialIn_data() {
        QTest::addColumn<bool>("breakoutRule");
        QTest::addColumn<QString>("dialAuto");
        QTest::addColumn<double>("declaredB");  // TMP_DIAL of 31 (lane B); 32 declares 10.250
        QTest::addColumn<double>("dialInA");
        QTest::addColumn<double>("dialInB");
        QTest::addColumn<int>("delayA");
        QTest::addColumn<QString>("dialLabelA");
        // With QUEBRA on, declared dial-ins count: 10.25 − 9.85 = 0.40 s gives 400 ms; when 31
        // declares none it falls back to its best 9.9, giving 350 ms; without the rule the best
        // times 10.4 and 9.9 give 500 ms and the label shows DialAuto.
        QTest::newRow("declared dial-ins") << true << "S" << 9.850 << 10.25 << 9.85 << 400 << "Dial: 10.250";
        QTest::newRow("31 declared none: its best time") << true << "S" << 0.0 << 10.25 << 9.9 << 350 << "Dial: 10.250";
        QTest::newRow("dial-in without automatic dial-in still starts handicapped")
            << true << "N" << 9.850 << 10.25 << 9.85 << 400 << "Dial: 10.250";
        QTest::newRow("without the rule: the best times, as always")
            << false << "S" << 9.850 << 10.4 << 9.9 << 500 << "DialAuto: S";
    }
    void dialInCategoryTakesTheDeclaredDialIn() {
        QFETCH(bool, breakoutRule);
        QFETCH(QString, dialAuto);
        QFETCH(double, declaredB);
        QFETCH(double, dialInA);
        QFETCH(double, dialInB);
        QFETCH(int, delayA);
        QFETCH(QString, dialLabelA);
        addRun(23, 5, "Valido", 10.6, 10.400);
        addRun(22, 5, "Valido", 10.1, 9.900);
        // QUEBRA switches the declared dial-in rule for category 5; DIAL_AUTO is set on its own to
        // show that the rule does not depend on it.
        exec("update categoria set QUEBRA=:q, DIAL_AUTO=:d where CODIGO=5",
             {{"q", breakoutRule ? "S" : "N"}, {"d", dialAuto}});
        exec("update veiculo set TMP_DIAL=:t where CODIGO=22", {{"t", declaredB}});
        auto d = desk();
        d->loader.chooseCategory(Lane::A, 5);
        d->loader.chooseCategory(Lane::B, 5);
        d->load(Lane::A, "32");
        d->load(Lane::B, "31");
        QCOMPARE(d->pair.a.dialIn, dialInA);
        QCOMPARE(d->pair.b.dialIn, dialInB);
        QCOMPARE(d->pair.a.handicapDelayMs, delayA);
        QCOMPARE(d->pair.b.handicapDelayMs, 0);
        QCOMPARE(d->text("lblDialA"), dialLabelA);
        // The best time is still kept on the vehicle and shown as such.
        QCOMPARE(d->text("lblMelhorTempoA"), QString("10.400"));
        QCOMPARE(m_tdb->scalar("select TMP_DIAL_AUTO from veiculo where CODIGO=23").toDouble(), 10.4);
    }

    // -- Training ---------------------------------------------------------

    void trainingLookupKeepsTheHeatAndTheVehicle_data() {
        QTest::addColumn<QString>("lane");
        QTest::addColumn<bool>("loadedBefore");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("hint");
        // A training heat ("T") with nothing loaded still sends the start with an empty category
        // on lane A and nothing on lane B; with a vehicle loaded before, lane A repeats its
        // category.
        QTest::newRow("lane A, nothing loaded") << "A" << false << QStringList{"w ZA 16@", "wait 20", "w KA@"} << true;
        QTest::newRow("lane A, loaded before")
            << "A" << true << QStringList{"w ZA 16@", "wait 20", "w KAT7.5@"} << false;
        QTest::newRow("lane B, nothing loaded") << "B" << false << QStringList{} << true;
    }
    void trainingLookupKeepsTheHeatAndTheVehicle() {
        QFETCH(QString, lane);
        QFETCH(bool, loadedBefore);
        QFETCH(QStringList, events);
        QFETCH(bool, hint);
        const Lane l = lane == "A" ? Lane::A : Lane::B;
        auto d = desk();
        if (loadedBefore) {
            d->loader.chooseCategory(l, 2);
            d->load(l, "16");
        }
        // Both heats are set to training after the optional earlier lookup, so that lookup ran as
        // an ordinary one.
        d->heat(Lane::A, "T");
        d->heat(Lane::B, "T");
        d->forget();

        d->load(l, "16");

        QCOMPARE(d->timeline.events, events);
        QCOMPARE(d->text("cbBateriaA"), QString("T"));
        QCOMPARE(d->text("cbBateriaB"), QString("T"));
        // A training lookup shows the pilot but does not replace the lane's vehicle: it stays 0,
        // or 7 if loaded before.
        QCOMPARE(d->pair.lane(l).vehicleCode, loadedBefore ? 7 : 0);
        QCOMPARE(d->text("lblPiloto" + lane), QString("16 - Anderson Luiz Pereira"));
        // Why a training run of this lane would not be stored.
        QCOMPARE(d->screen.isVisible("lblAviso" + lane), hint);
        // The hint shows only when no vehicle is loaded, since a training run of that lane would
        // not be stored.
        if (hint) QCOMPARE(d->text("lblAviso" + lane), LaneLoader::trainingWithoutVehicleHint());
        QCOMPARE(m_dialogs->messages, QStringList());

        // A lookup that loads the vehicle takes the hint away.
        d->heat(l, "");
        d->loader.chooseCategory(l, 2);
        d->load(l, "16");
        QVERIFY(!d->screen.isVisible("lblAviso" + lane));
    }

    void trainingAcceptsAnUnregisteredNumber() {
        auto d = desk();
        d->loader.chooseCategory(Lane::A, 2);
        d->load(Lane::A, "16");
        d->heat(Lane::A, "T");
        // An unknown number in training clears the labels of the earlier vehicle instead of
        // refusing.
        d->load(Lane::A, "777");
        // The label no longer names the vehicle of the earlier lookup.
        QCOMPARE(d->text("lblPilotoA"), QString());
        QCOMPARE(d->text("lblVeiculoA"), QString());
        // Enter was pressed: leaving the edit is no missing Enter.
        QVERIFY(d->loader.leavePlate(Lane::A));
        QCOMPARE(m_dialogs->messages, QStringList());
        d->plate(Lane::A, "778");
        QVERIFY(!d->loader.leavePlate(Lane::A));
    }

    // -- Leaving the plate ------------------------------------------------

    void leavingAPlateWithoutEnter_data() {
        QTest::addColumn<QString>("lane");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("pilot");
        QTest::addColumn<bool>("allowed");
        // Leaving is allowed with an empty edit or when the label already shows a vehicle; a
        // number with no pilot shown is refused with a message and the focus goes back to the
        // plate.
        QTest::newRow("empty edit") << "A" << "" << "" << true;
        QTest::newRow("number without Enter, lane A") << "A" << "16" << "" << false;
        QTest::newRow("number without Enter, lane B") << "B" << "16" << "" << false;
        QTest::newRow("vehicle shown") << "B" << "16" << "16 - Anderson Luiz Pereira" << true;
    }
    void leavingAPlateWithoutEnter() {
        QFETCH(QString, lane);
        QFETCH(QString, plate);
        QFETCH(QString, pilot);
        QFETCH(bool, allowed);
        auto d = desk();
        d->screen.setText("edtPlaca" + lane, plate);
        d->screen.setText("lblPiloto" + lane, pilot);
        QCOMPARE(d->loader.leavePlate(lane == "A" ? Lane::A : Lane::B), allowed);
        QCOMPARE(m_dialogs->messages,
                 allowed ? QStringList() : QStringList{"Não deu <ENTER> no Piloto " + lane});
        QCOMPARE(d->focus, allowed ? QStringList() : QStringList{"edtPlaca" + lane});
    }

    // -- Hooks of the race actions and the registration shortcut ----------

    void laneSwapShowsTheVehicleAndItsRuns() {
        addRun(7, 2, "Valido", 8.0);
        auto d = desk();
        d->loader.chooseCategory(Lane::B, 2);
        // Sets the lane's vehicle code directly, then loadVehicle shows the vehicle and its runs
        // without a lookup, as a lane swap would.
        d->pair.b.vehicleCode = 7;
        d->loader.loadVehicle(Lane::B, 7);
        QCOMPARE(d->text("lblPilotoB"), QString("16 - Anderson Luiz Pereira"));
        QCOMPARE(d->loader.runs(Lane::B)->rowCount(), 1);

        // Closing the lists closes the vehicle row and clears the vehicle label.
        d->loader.closePilotLists();
        QVERIFY(!d->loader.vehicleRow(Lane::B)->isOpen());
        QCOMPARE(d->text("lblVeiculoB"), QString());
    }

    void vehicleRegistrationShortcut() {
        auto d = desk();
        d->loader.chooseCategory(Lane::A, 2);
        // Unbound: nothing happens.
        d->loader.registerVehicle(Lane::A);
        QCOMPARE(d->loader.entries(Lane::A)->rowCount(), 9);

        int opened = 0;
        d->loader.openVehicleWindow = [&] {
            ++opened;
            exec("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values (2, 2, 1, 'S')");
        };
        d->loader.registerVehicle(Lane::A);
        QCOMPARE(opened, 1);
        QCOMPARE(d->loader.entries(Lane::A)->rowCount(), 10);
    }

    // -- Through the main window ------------------------------------------

    void mainWindowLoadsTwoLanesFromTheKeyboard() {
        QTemporaryDir home;
        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        // A free UDP port for discovery and hub port 0, so the window uses no fixed network ports.
        env.discoveryPort = freeUdpPort();
        env.hubPort = 0;
        m_dm->serverFound = "S";
        TfrmPrincipal w(m_dm.get(), env);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Starts a new race so the category boxes and plates are ready for input.
        w.raceActions().newRace();

        auto* boxA = w.findChild<QComboBox*>("DBLBoxCatA");
        auto* boxB = w.findChild<QComboBox*>("DBLBoxCatB");
        QVERIFY(boxA && boxB);
        QCOMPARE(boxA->count(), 9);
        for (QComboBox* box : {boxA, boxB}) {
            const int t75 = box->findText("T75");
            box->setCurrentIndex(t75);
            // setCurrentIndex does not emit activated, which only user choices emit, so the signal
            // is sent by hand as a click would.
            emit box->activated(t75);
        }
        QCOMPARE(w.findChild<QLabel*>("lblCategA")->text(), QString("Turbo Índice 7.5"));

        auto* plateA = w.findChild<QLineEdit*>("edtPlacaA");
        auto* plateB = w.findChild<QLineEdit*>("edtPlacaB");
        plateA->setFocus();
        QTest::keyClicks(plateA, "1x6!");
        // The plate edit takes digits only, so "1x6!" becomes "16".
        QCOMPARE(plateA->text(), QString("16"));  // letters have no effect
        QTest::keyClick(plateA, Qt::Key_Return);
        QCOMPARE(plateA->text(), QString("16"));
        QCOMPARE(w.findChild<QLabel*>("lblPilotoA")->text(), QString("16 - Anderson Luiz Pereira"));
        QCOMPARE(w.findChild<QComboBox*>("cbBateriaA")->currentText(), QString("1"));
        // The focus moves to plate B only after the event loop runs, hence the waiting check.
        QTRY_VERIFY(plateB->hasFocus());
        QCOMPARE(w.findChild<QTableView*>("dbgPilotosCategA")->model()->rowCount(), 9);

        // Leaving plate B with a number but without Enter: the message, and back.
        QTest::keyClicks(plateB, "17");
        // Leaving plate B with "17" but no Enter shows the message and returns the focus to plate
        // B.
        plateA->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(m_dialogs->messages, QStringList{"Não deu <ENTER> no Piloto B"});
        QTRY_VERIFY(plateB->hasFocus());
        // Enter from the keypad loads number 17 just as Return does.
        QTest::keyClick(plateB, Qt::Key_Enter);
        QCOMPARE(w.findChild<QLabel*>("lblPilotoB")->text(), QString("17 - Leandro da Silva Moraes"));
        QCOMPARE(w.racePair().b.vehicleCode, 8);

        // The heat typed by the operator is the heat the rules read.
        auto* heatB = w.findChild<QComboBox*>("cbBateriaB");
        heatB->lineEdit()->selectAll();
        QTest::keyClicks(heatB->lineEdit(), "T");
        // The typed heat "T" reaches the screen model, which the race rules read.
        QCOMPARE(w.screen().text("cbBateriaB"), QString("T"));

        // Bonus and penalty entries take digits only.
        auto* bonus = w.findChild<QLineEdit*>("edtBonusA");
        w.screen().setEnabled("edtBonusA", true);
        w.screen().setText("edtBonusA", "");
        // The bonus edit takes digits only, so "1-2a" becomes "12".
        QTest::keyClicks(bonus, "1-2a");
        QCOMPARE(bonus->text(), QString("12"));
    }
};

// Creates the application object before the tests run, which the main window test needs.
QTEST_MAIN(TestLaneLoader)
#include "tst_laneloader.moc"

/*
 * Checks the race decision rules through table-driven Qt tests: decision::decideRace turns the
 * runs of two lanes into a list of steps, and each row compares every step's message, the winner
 * of the last step and the last note written. packageOf, marginOf and brokeOut are checked on the
 * worked numbers of one pair. The same pair is then loaded as LaneState values to check
 * dialin::finishWinner and the labels dialin::showDialIn writes into a ScreenModel. The helpers
 * always derive the final time as reaction plus track time, so each row states only the parts that
 * matter.
 */
#include "race/DialInDesk.h"
#include "race/RaceDecision.h"
#include "race/ScreenModel.h"

#include <QtTest>

namespace {

/// A lane that ran: reaction and track time make the final time, as the
/// controller reports them.
decision::LaneRun ran(const char* status, double reaction, double track, double dial = 0, bool walkOver = false) {
    decision::LaneRun r;
    r.status = QString::fromLatin1(status);
    r.reactionTime = reaction;
    r.trackTime = track;
    // The final time is derived and never passed in, so it cannot disagree with its parts:
    // ran("Valido", 0.300, 9.900, 9.850) gives 10.200. A dial of 0 is a lane loaded without a
    // dial-in.
    r.finalTime = reaction + track;
    r.dialIn = dial;
    r.walkOver = walkOver;
    return r;
}

// A step that decides for nobody, as when both lanes walk over, gives "0". An empty letter only
// appears in decideRace when no step was produced at all.
QString winnerOf(const decision::Step& s) { return s.winner ? laneLetter(*s.winner) : QStringLiteral("0"); }

// A lane in a dial-in category (categoryBreakout "S"). The tests switch a lane to heads-up racing
// by setting "N". Final time is derived the same way as in ran.
LaneState dialInLane(int vehicle, double reaction, double track, double dial) {
    LaneState l;
    l.vehicleCode = vehicle;
    l.categoryBreakout = QStringLiteral("S");
    l.reactionTime = reaction;
    l.trackTime = track;
    l.finalTime = reaction + track;
    l.dialIn = dial;
    return l;
}

}  // namespace

// Registers LaneRun with the meta-type system, which QTest::addColumn and QFETCH need for a column
// of this type.
Q_DECLARE_METATYPE(decision::LaneRun)

class TestRaceDecision : public QObject {
    Q_OBJECT

private slots:
    /// The knockout table with and without the dial-in rule: every step
    /// that applies, the winner the row ends with, and its note.
    void decideRace_data() {
        // Each row gives both runs, whether the dial-in rule applies, the message of every step in
        // order, the winner of the last step and the last note written.
        QTest::addColumn<decision::LaneRun>("a");
        QTest::addColumn<decision::LaneRun>("b");
        QTest::addColumn<bool>("dialInRule");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("winner");  // "" nothing decided, "0" decided for nobody
        QTest::addColumn<QString>("obs");     // "-": the note is not written

        // A dials 9.850 and runs 9.900 with a late light: final 10.200, package 0.350.
        // B dials 10.250 and runs 10.300 with a quick light: final 10.350, package 0.100.
        const auto slowLightA = ran("Valido", 0.300, 9.900, 9.850);
        const auto quickLightB = ran("Valido", 0.050, 10.300, 10.250);
        // The package is final time minus dial-in. With the rule the lower package wins, and the
        // note repeats the message.
        QTest::newRow("both clean: lower package wins with the higher final time")
            << slowLightA << quickLightB << true << QStringList{"B Ganhou"} << "B" << "B Ganhou";
        // Without the rule only the final time counts: A's 10.200 beats B's 10.350, and no note is
        // written.
        QTest::newRow("the same pair without the rule: lower final time")
            << slowLightA << quickLightB << false << QStringList{"A Ganhou"} << "A" << "-";
        // A: 0.020 + 9.860 − 9.850 = 0.030, below B's 0.100.
        QTest::newRow("both clean, A's package lower")
            << ran("Valido", 0.020, 9.860, 9.850) << quickLightB << true << QStringList{"A Ganhou"} << "A"
            << "A Ganhou";

        // 9.800 under a 9.850 dial: a breakout however good the package.
        const auto breakoutA = ran("Valido", 0.010, 9.800, 9.850);
        // A's package here is −0.040, lower than B's, yet the breakout is judged first and A
        // loses.
        QTest::newRow("A broke out, B clean") << breakoutA << quickLightB << true
                                              << QStringList{"B Ganhou, A Quebrou"} << "B" << "B Ganhou, A Quebrou";
        QTest::newRow("B broke out, A clean")
            << slowLightA << ran("Valido", 0.010, 10.249, 10.250) << true << QStringList{"A Ganhou, B Quebrou"}
            << "A" << "A Ganhou, B Quebrou";
        // A is 0.010 under its dial (9.840 against 9.850) and B is 0.050 under (10.200 against
        // 10.250). The smaller breakout wins whatever the reactions are.
        QTest::newRow("both broke out, A by less")
            << ran("Valido", 0.3, 9.840, 9.850) << ran("Valido", 0.01, 10.200, 10.250) << true
            << QStringList{"A Ganhou, quebra menor"} << "A" << "A Ganhou, quebra menor";
        // A is 0.150 under its dial and B only 0.001 under.
        QTest::newRow("both broke out, B by less")
            << ran("Valido", 0.01, 9.700, 9.850) << ran("Valido", 0.3, 10.249, 10.250) << true
            << QStringList{"B Ganhou, quebra menor"} << "B" << "B Ganhou, quebra menor";
        // Both lanes are 0.050 under their dials. No step is produced, so the winner stays empty
        // and the note stays "-".
        QTest::newRow("equal breakouts decide nothing")
            << ran("Valido", 0.01, 9.800, 9.850) << ran("Valido", 0.3, 10.200, 10.250) << true << QStringList{}
            << "" << "-";
        // 0.2 + 9.95 − 9.85 and 0.1 + 10.15 − 9.95 differ in the last bits of the doubles.
        QTest::newRow("equal packages decide nothing")
            << ran("Valido", 0.2, 9.95, 9.85) << ran("Valido", 0.1, 10.15, 9.95) << true << QStringList{} << ""
            << "-";
        // A breakout is measured on track time against the dial. A's 9.850 equals its dial and
        // counts as clean, while B's 10.249 is 0.001 under.
        QTest::newRow("running the dial-in exactly is no breakout")
            << ran("Valido", 0.1, 9.850, 9.850) << ran("Valido", 0.05, 10.249, 10.250) << true
            << QStringList{"A Ganhou, B Quebrou"} << "A" << "A Ganhou, B Quebrou";
        // These are the runs of "A broke out, B clean", but only the final time counts: A's 0.010
        // + 9.800 = 9.810 beats B's 10.350.
        QTest::newRow("without the rule a breakout is an ordinary run")
            << breakoutA << quickLightB << false << QStringList{"A Ganhou"} << "A" << "-";

        // Everything but two valid runs is decided as always.
        QTest::newRow("breakout against a foul: the foul loses")
            << ran("Queimou", -0.02, 9.700, 9.850) << ran("Valido", 0.01, 10.100, 10.250) << true
            << QStringList{"B Ganhou, A Fora"} << "B" << "A Fora: Queimou";
        // Both reactions are negative, and B's −0.05 is the lower value, so B wins. Track times of
        // zero play no part.
        QTest::newRow("both fouled: the smaller reaction")
            << ran("Queimou", -0.02, 0, 9.850) << ran("Queimou", -0.05, 0, 10.250) << true
            << QStringList{"Reaçao Queima B Menor"} << "B" << "Reaçao Queima B Menor";
        // A lane that is out gets the note "<lane> Fora: <status>" rather than the step's message.
        // The foul row above has the same form.
        QTest::newRow("disqualified against a clean run")
            << ran("Valido", 0.1, 9.9, 9.85) << ran("Desclass", 0.1, 10.3, 10.25) << true
            << QStringList{"A Ganhou, B Fora"} << "A" << "B Fora: Desclass";
        // A lane with walkOver set adds a second step after the "Fora" step. The row checks the
        // last step's winner and note.
        QTest::newRow("B walk-over after no finish: the later step stands")
            << ran("Valido", 0.1, 9.9, 9.85) << ran("ErroFB", 0, 0, 10.25, true) << true
            << QStringList{"A Ganhou, B Fora", "A Ganhou, B WO"} << "A" << "A Ganhou, B WO";
        // With both lanes walked over, the single step names no lane, so winnerOf gives "0".
        QTest::newRow("both walk-overs") << ran("ErroFA", 0, 0, 9.85, true) << ran("ErroFB", 0, 0, 10.25, true)
                                         << true << QStringList{"A e B WO"} << "0" << "A e B WO";
        // 0.1 + 7.0 and 0.2 + 6.9 both give a final time of 7.1, and the tie decides nothing.
        QTest::newRow("equal final times without the rule")
            << ran("Valido", 0.1, 7.0) << ran("Valido", 0.2, 6.9) << false << QStringList{} << "" << "-";
    }
    void decideRace() {
        QFETCH(decision::LaneRun, a);
        QFETCH(decision::LaneRun, b);
        QFETCH(bool, dialInRule);
        QFETCH(QStringList, messages);
        QFETCH(QString, winner);
        QFETCH(QString, obs);

        const QList<decision::Step> steps = decision::decideRace(a, b, dialInRule);
        QStringList shown;
        QString lastWinner;
        // "-" stands for a note never written, so rows that write none compare equal to this start
        // value.
        QString lastObs = QStringLiteral("-");
        // Only the last step's winner survives the loop. The note keeps the latest step that wrote
        // one, because a null obs leaves the previous note in place.
        for (const decision::Step& s : steps) {
            shown << s.message;
            lastWinner = winnerOf(s);
            if (!s.obs.isNull()) lastObs = s.obs;
        }
        QCOMPARE(shown, messages);
        QCOMPARE(lastWinner, winner);
        QCOMPARE(lastObs, obs);
    }

    void walkOverFlags() {
        const auto steps =
            decision::decideRace(ran("ErroFA", 0, 0, 9.85, true), ran("Valido", 0.1, 10.3, 10.25), true);
        // A walk-over by A against a valid B gives two steps, as B's walk-over does in the table.
        // The flags are read from the last step.
        QCOMPARE(steps.size(), 2);
        QVERIFY(steps.last().walkOverA);
        QVERIFY(!steps.last().walkOverB);
    }

    void packageAndMargin() {
        const auto a = ran("Valido", 0.300, 9.900, 9.850);
        const auto b = ran("Valido", 0.050, 10.300, 10.250);
        // QCOMPARE on doubles is fuzzy, so 10.200 − 9.850 matches 0.350 despite rounding in the
        // subtraction.
        QCOMPARE(decision::packageOf(a), 0.350);
        QCOMPARE(decision::packageOf(b), 0.100);
        // The margin is the distance between the packages, 0.350 − 0.100, and it is the same in
        // either order.
        QCOMPARE(*decision::marginOf(a, b), 0.250);
        QCOMPARE(*decision::marginOf(b, a), 0.250);
        // A package can be below zero: a breakout with a quick light.
        QCOMPARE(decision::packageOf(ran("Valido", 0.010, 9.800, 9.850)), -0.040);
        // When either lane fouled there is no margin, and marginOf returns an empty value.
        QVERIFY(!decision::marginOf(a, ran("Queimou", -0.1, 10.3, 10.25)));
        // No dial-in, no breakout: a lane loaded without one is never "QUEBROU".
        QVERIFY(!decision::brokeOut(ran("Valido", 0.1, 6.5, 0)));
    }

    /// The lane named to the companions at "fim", before the save.
    void finishWinner_data() {
        QTest::addColumn<bool>("dialIn");
        QTest::addColumn<QString>("foul");
        QTest::addColumn<QString>("winner");
        // A runs 0.300 + 9.900 on a 9.850 dial and B runs 0.050 + 10.300 on 10.250. Dial-in names
        // B (package 0.100 against 0.350); heads-up names A (10.200 against 10.350).
        QTest::newRow("dial-in: the better package with the higher final time") << true << "" << "B";
        QTest::newRow("heads-up: the lower final time") << false << "" << "A";
        QTest::newRow("dial-in: A fouled") << true << "A" << "B";
        QTest::newRow("dial-in: B fouled") << true << "B" << "A";
    }
    void finishWinner() {
        QFETCH(bool, dialIn);
        QFETCH(QString, foul);
        QFETCH(QString, winner);
        RacePair pair;
        pair.a = dialInLane(1, 0.300, 9.900, 9.850);
        pair.b = dialInLane(2, 0.050, 10.300, 10.250);
        // Setting both lanes to "N" turns the dial-in rule off for the pair.
        if (!dialIn) pair.a.categoryBreakout = pair.b.categoryBreakout = QStringLiteral("N");
        // A foul flag of "S" loses that lane the race, whatever its package.
        if (foul == u"A") pair.a.foulFlag = QStringLiteral("S");
        if (foul == u"B") pair.b.foulFlag = QStringLiteral("S");
        const auto lane = dialin::finishWinner(pair, QString(), QString());
        // A null result maps to an empty letter, so an undecided race would compare against "".
        QCOMPARE(lane ? laneLetter(*lane) : QString(), winner);
    }

    /// The desk after the finish: packages, the breakout, the margin.
    void deskTexts() {
        // ScreenModel holds the label texts without any widgets, which is all showDialIn needs
        // here.
        ScreenModel screen;
        RacePair pair;
        pair.a = dialInLane(1, 0.010, 9.800, 9.850);  // broke out
        pair.b = dialInLane(2, 0.050, 10.300, 10.250);
        dialin::showDialIn(screen, pair);
        // The labels use a decimal comma and three places: −0.040 for A and 0.100 for B.
        QCOMPARE(screen.text(QStringLiteral("lblPacoteA")), QStringLiteral("Pacote -0,040"));
        QCOMPARE(screen.text(QStringLiteral("lblPacoteB")), QStringLiteral("Pacote 0,100"));
        // Only A's track time, 9.800 under its 9.850 dial, earns "QUEBROU". B's label is left as a
        // null string.
        QCOMPARE(screen.text(QStringLiteral("lblQuebraA")), QStringLiteral("QUEBROU"));
        QCOMPARE(screen.text(QStringLiteral("lblQuebraB")), QString());
        // The margin is 0.100 − (−0.040) = 0.140.
        QCOMPARE(screen.text(QStringLiteral("lblVantagem")), QStringLiteral("Vantagem 0,140"));
        // The status label stays the stored status.
        QCOMPARE(screen.text(QStringLiteral("lblStatusA")), QString());

        // After the save a lane below the category minimum is no run to compare.
        screen.setText(QStringLiteral("lblStatusB"), QStringLiteral("Desclass"));
        // showDialIn reads lblStatusB back from the screen. A "Desclass" status there drops B's
        // package and the margin.
        dialin::showDialIn(screen, pair);
        QCOMPARE(screen.text(QStringLiteral("lblPacoteB")), QString());
        QCOMPARE(screen.text(QStringLiteral("lblVantagem")), QString());

        // A lane outside a dial-in category shows nothing.
        screen.setText(QStringLiteral("lblStatusB"), QString());
        // Only A leaves the dial-in category. B still shows its package, but no margin is shown
        // without two dial-in lanes.
        pair.a.categoryBreakout = QStringLiteral("N");
        dialin::showDialIn(screen, pair);
        QCOMPARE(screen.text(QStringLiteral("lblPacoteA")), QString());
        QCOMPARE(screen.text(QStringLiteral("lblQuebraA")), QString());
        QCOMPARE(screen.text(QStringLiteral("lblPacoteB")), QStringLiteral("Pacote 0,100"));
        QCOMPARE(screen.text(QStringLiteral("lblVantagem")), QString());
    }
};

// No QApplication object is created, since these checks touch only values and the ScreenModel.
QTEST_APPLESS_MAIN(TestRaceDecision)
#include "tst_racedecision.moc"

/*
 * Checks the knockout bracket planner against fixed layouts, the winner-slot rule and the
 * shortened pilot name. planFor(n) is checked for its bracket size, for its first round as spelled
 * out by spell, and for placing each qualifier exactly once; winnerSlot maps a race to a half-race
 * one round on; nameLine keeps a pilot's first and last word.
 */
#include "knockout/BracketPlan.h"

#include <QtTest>

using namespace knockout;

namespace {

/// A plan as one line: "1v8 4v5 …"; "1vWO" a W.O. bye, "1v>" a seed waiting
/// in round 2, "v" an empty race.
QString spell(const BracketPlan& plan) {
    QStringList races;
    for (const PlannedRace& r : plan.races) {
        QString s = (r.seed1 ? QString::number(r.seed1) : QString()) + u'v';
        // A zero second seed shows as "WO" only when the race is a walkover, else as nothing, so
        // "1v" (seed 1 alone, no bye) and "1vWO" stay apart; the ">" mark comes after both seeds.
        s += r.seed2 ? QString::number(r.seed2) : r.walkover ? QStringLiteral("WO") : QString();
        if (r.waitsInNextRound) s += u'>';
        races << s;
    }
    return races.join(u' ');
}

}  // namespace

class TestBracketPlan : public QObject {
    Q_OBJECT
private slots:
    void pairings_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("roundOne");
        // Places is 0 for fewer than two qualifiers, else the power of two at or above n (3 gives
        // 4, 9 gives 16, 17 gives 32); in full brackets the seeds meeting in round 1 add up to
        // places + 1, e.g. 1v8 and 4v5 for 8.
        QTest::newRow("0") << 0 << 0 << "";
        QTest::newRow("1") << 1 << 0 << "";
        QTest::newRow("2") << 2 << 2 << "1v2";
        QTest::newRow("3") << 3 << 4 << "1v> 2v3";
        QTest::newRow("4") << 4 << 4 << "1v4 2v3";
        // Fields of 5 and 6 show empty races, and for 5 seed 1 sits alone without a W.O.; of the
        // fields under 8, only 7 marks a W.O.
        QTest::newRow("5") << 5 << 8 << "1v 3v4 2v5 v";
        QTest::newRow("6") << 6 << 8 << "1v6 v 2v5 3v4";
        QTest::newRow("7") << 7 << 8 << "1vWO 4v5 2v7 3v6";
        QTest::newRow("8") << 8 << 8 << "1v8 4v5 2v7 3v6";
        // With 9 of 16 only seeds 8 and 9 race and every other seed gets a W.O., while 12 of 16
        // leaves byes to seeds 1 to 4 alone.
        QTest::newRow("9") << 9 << 16 << "1vWO 8v9 4vWO 5vWO 2vWO 7vWO 3vWO 6vWO";
        QTest::newRow("12") << 12 << 16 << "1vWO 8v9 4vWO 5v12 2vWO 7v10 3vWO 6v11";
        QTest::newRow("16") << 16 << 16 << "1v16 8v9 4v13 5v12 2v15 7v10 3v14 6v11";
        QTest::newRow("17") << 17 << 32
                            << "1vWO 16v17 8vWO 9vWO 4vWO 13vWO 5vWO 12vWO 2vWO 15vWO 7vWO 10vWO 3vWO 14vWO "
                               "6vWO 11vWO";
        QTest::newRow("31") << 31 << 32
                            << "1vWO 16v17 8v25 9v24 4v29 13v20 5v28 12v21 2v31 15v18 7v26 10v23 3v30 14v19 "
                               "6v27 11v22";
        QTest::newRow("32") << 32 << 32
                            << "1v32 16v17 8v25 9v24 4v29 13v20 5v28 12v21 2v31 15v18 7v26 10v23 3v30 14v19 "
                               "6v27 11v22";
    }
    void pairings() {
        QFETCH(int, n);
        QFETCH(int, places);
        QFETCH(QString, roundOne);
        const BracketPlan plan = planFor(n);
        QCOMPARE(plan.places, places);
        QCOMPARE(spell(plan), roundOne);
        // Every qualifier is placed exactly once, and nobody else is.
        QSet<int> seeds;
        for (const PlannedRace& r : plan.races)
            for (int s : {r.seed1, r.seed2})
                if (s) {
                    QVERIFY2(!seeds.contains(s), qPrintable(QString::number(s)));
                    seeds.insert(s);
                }
        // Below two qualifiers no bracket is planned, so no seed may appear at all; otherwise the
        // count of distinct seeds must equal n.
        QCOMPARE(seeds.size(), places ? n : 0);
    }

    void winnerGoesToTheHalfRaceOfTheNextRound_data() {
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("race");
        QTest::addColumn<int>("toRace");
        QTest::addColumn<int>("toVehicle");
        QTest::newRow("R1 race 1") << 1 << 1 << 1 << 1;
        QTest::newRow("R1 race 2") << 1 << 2 << 1 << 2;
        QTest::newRow("R1 race 3") << 1 << 3 << 2 << 1;
        QTest::newRow("R1 race 16") << 1 << 16 << 8 << 2;
        QTest::newRow("R2 race 2") << 2 << 2 << 1 << 2;
        QTest::newRow("final of 8") << 3 << 1 << 1 << 1;
    }
    void winnerGoesToTheHalfRaceOfTheNextRound() {
        QFETCH(int, round);
        QFETCH(int, race);
        QFETCH(int, toRace);
        QFETCH(int, toVehicle);
        // The winner moves to race (race + 1) / 2 of the next round, as vehicle 1 from an odd race
        // and vehicle 2 from an even one: race 3 goes to race 2 as vehicle 1, race 16 to race 8 as
        // vehicle 2.
        QCOMPARE(winnerSlot(round, race), (Slot{round + 1, toRace, toVehicle}));
    }

    void nameLine_data() {
        QTest::addColumn<QString>("pilot");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three words") << "Carlos Eduardo Ferreira" << "Carlos Ferreira";
        QTest::newRow("one word") << "Cadu" << "Cadu";
        QTest::newRow("same first and last") << "Ana Maria Ana" << "Ana";
        QTest::newRow("stray blanks") << "  José  da Silva " << "José Silva";
        QTest::newRow("empty") << "" << "";
    }
    void nameLine() {
        QFETCH(QString, pilot);
        QFETCH(QString, shown);
        QCOMPARE(knockout::nameLine(pilot), shown);
    }
};

QTEST_APPLESS_MAIN(TestBracketPlan)
#include "tst_bracketplan.moc"

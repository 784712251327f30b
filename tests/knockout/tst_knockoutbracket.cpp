/*
 * Checks how KnockoutBracket qualifies, seeds, lays out and advances a field, using a Field
 * fixture whose data module and test database back the bracket. Each test resets the shared Field,
 * qualifies vehicles or records runs, then builds a bracket on f.dm and calls select for the
 * knockout category. It then checks the qualifiers, the layout and the stored rows. The layout is
 * compared as the string f.races() returns: each race reads round.race:vehicle1-vehicle2, 0 is an
 * empty place, /wN names the winner, and /WO1 or /WO2 marks an absence. refresh carries winners
 * forward and storeFinalPositions writes the podium.
 */
#include "KnockoutField.h"
#include "knockout/KnockoutBracket.h"

#include <QtTest>

using knockout::KnockoutBracket;

class TestKnockoutBracket : public QObject {
    Q_OBJECT
    std::unique_ptr<Field> m_field;

    // Every test shares one Field, created on first use and reset each time to the given quantity,
    // which caps the qualifiers: with 8, twelve qualified vehicles yield eight.
    Field& field(int quantity = 32) {
        if (!m_field) m_field = std::make_unique<Field>();
        m_field->reset(quantity);
        return *m_field;
    }

private slots:
    void cleanupTestCase() { m_field.reset(); }

    // Each row adds one run of vehicle 3 to two qualified vehicles. Only the first row (valid
    // status, numbered heat, nonzero total, event 1, parent category) makes vehicle 3 a third
    // qualifier.
    void onlyValidRacedTotalsOfTheParentQualify_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("heat");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("qualifies");
        QTest::newRow("valid") << "Valido" << "2" << 7.5 << 1 << kParent << true;
        QTest::newRow("practice") << "Valido" << "T" << 7.5 << 1 << kParent << false;
        QTest::newRow("foul") << "Queimou" << "1" << 7.5 << 1 << kParent << false;
        QTest::newRow("zero total") << "Valido" << "1" << 0.0 << 1 << kParent << false;
        QTest::newRow("other event") << "Valido" << "1" << 7.5 << 2 << kParent << false;
        QTest::newRow("in the knockout itself") << "Valido" << "1" << 7.5 << 1 << kKnockout << false;
    }
    void onlyValidRacedTotalsOfTheParentQualify() {
        QFETCH(QString, status);
        QFETCH(QString, heat);
        QFETCH(double, total);
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(bool, qualifies);
        Field& f = field();
        f.qualify(2);
        f.run(3, total, status, heat, event, category);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        // A qualifying run shows in three places: the bracket's qualifiers, MATA_MATA_TOTAL_VEIC
        // of category 2, and an inscricao entry for vehicle 3.
        QCOMPARE(b.qualifiers().size(), qualifies ? 3 : 2);
        QCOMPARE(f.tdb.scalar("select MATA_MATA_TOTAL_VEIC from categoria where CODIGO=2").toInt(), qualifies ? 3 : 2);
        QCOMPARE(f.tdb.scalar("select count(*) from inscricao where COD_VEICULO=3").toInt(), qualifies ? 1 : 0);
    }

    void quantityTakesTheBestAndEntersThem() {
        Field& f = field(8);
        f.qualify(12);
        f.run(12, 6.5, "Valido", "T");  // a practice run does not lift it
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        QCOMPARE(b.qualifiers().size(), 8);
        QCOMPARE(b.qualifiers().last().vehicle, 8);
        // Seeds in each race of eight sum to nine: 1-8, 4-5, 2-7, 3-6.
        QCOMPARE(f.races(), QString("1.1:1-8 1.2:4-5 1.3:2-7 1.4:3-6"));
        QCOMPARE(f.tdb.scalar("select count(*) from inscricao where COD_EVENTO=1 and COD_CATEGORIA=2 "
                              "and VALIDO='S' and COD_VEICULO<=8").toInt(),
                 8);
        QCOMPARE(f.tdb.scalar("select count(*) from inscricao where COD_VEICULO>8").toInt(), 0);
    }

    // Vehicles 3, 2 and 1 all reach 7.200 in that order of runs, so the earlier run ranks higher;
    // vehicle 1's 7.300 is not its best and plays no part.
    void equalBestTimesGoToTheEarlierRun() {
        Field& f = field();
        f.run(3, 7.200);
        f.run(1, 7.300);
        f.run(2, 7.200);
        f.run(1, 7.200);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        QCOMPARE(b.qualifiers().size(), 3);
        QCOMPARE(b.qualifiers().at(0).vehicle, 3);
        QCOMPARE(b.qualifiers().at(1).vehicle, 2);
        QCOMPARE(b.qualifiers().at(2).vehicle, 1);
    }

    // Under two qualifiers no race is made. A seed without an opponent is placed in round 2 at
    // once, and its first race is either left without a winner, as with 3, or given to it by W.O.,
    // as with 7 and 12. With 5 and 6, a race holding nobody is left out.
    void roundOneLayout_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("races");
        QTest::newRow("nobody") << 0 << "";
        QTest::newRow("one") << 1 << "";
        QTest::newRow("3: seed 1 waits in the final") << 3 << "1.1:1-0 1.2:2-3 2.1:1-0";
        QTest::newRow("5: an empty race 4") << 5 << "1.1:1-0 1.2:3-4 1.3:2-5";
        QTest::newRow("6: an empty race 2") << 6 << "1.1:1-6 1.3:2-5 1.4:3-4";
        QTest::newRow("7: seed 1 by W.O.") << 7 << "1.1:1-0/w1/WO2 1.2:4-5 1.3:2-7 1.4:3-6 2.1:1-0";
        QTest::newRow("12: four byes") << 12
                                       << "1.1:1-0/w1/WO2 1.2:8-9 1.3:4-0/w4/WO2 1.4:5-12 1.5:2-0/w2/WO2 "
                                          "1.6:7-10 1.7:3-0/w3/WO2 1.8:6-11 2.1:1-0 2.2:4-0 2.3:2-0 2.4:3-0";
    }
    void roundOneLayout() {
        QFETCH(int, n);
        QFETCH(QString, races);
        Field& f = field();
        f.qualify(n);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        QCOMPARE(f.races(), races);
        // A freshly laid-out bracket is not under way, and a second select must reproduce the same
        // layout rather than add races.
        QVERIFY(!b.underWay());
        // Nobody is champion of a bracket that has not been raced.
        QCOMPARE(f.positions(), QString());
        // A second selection finds everything in place.
        b.select(kKnockout);
        QCOMPARE(f.races(), races);
    }

    void anExistingEntryIsLeftAsItIs() {
        Field& f = field();
        f.qualify(4);
        f.tdb.sql().execute("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values (1, 2, 1, 'N')");
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        QCOMPARE(f.tdb.scalar("select count(*) from inscricao where COD_VEICULO=1").toInt(), 1);
        QCOMPARE(f.tdb.scalar("select VALIDO from inscricao where COD_VEICULO=1").toString(), QString("N"));
        QCOMPARE(f.tdb.scalar("select VALIDO from inscricao where COD_VEICULO=2").toString(), QString("S"));
    }

    // Until a race has a winner, select reseeds from the latest runs: vehicle 8's 6.900 makes it
    // seed 1, and every pair is rebuilt around it.
    void reseedingOnlyUntilARaceIsDecided() {
        Field& f = field();
        f.qualify(8);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        f.run(8, 6.900);  // vehicle 8 becomes seed 1
        b.select(kKnockout);
        QCOMPARE(f.races(), QString("1.1:8-7 1.2:3-4 1.3:1-6 1.4:2-5"));

        // Once vehicle 4 wins race 1.2 the layout stays fixed, and that winner becomes vehicle 2
        // of race 2.1.
        f.decide(1, 2, 4);
        f.run(7, 6.800);  // would be seed 1 now, but the bracket is under way
        b.select(kKnockout);
        QVERIFY(b.underWay());
        QCOMPARE(f.races(), QString("1.1:8-7 1.2:3-4/w4 1.3:1-6 1.4:2-5 2.1:0-4"));
    }

    // The W.O. given to seed 1 of seven is withdrawn when an eighth vehicle qualifies before any
    // decision: race 1.1 gets vehicle 8, and race 2.1 is emptied to 0-0.
    void aGrowingFieldTakesBackItsBye() {
        Field& f = field();
        f.qualify(7);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        f.qualify(8);
        b.select(kKnockout);
        QCOMPARE(f.races(), QString("1.1:1-8 1.2:4-5 1.3:2-7 1.4:3-6 2.1:0-0"));
    }

    // refresh places the winners of races 1 and 2 in race 2.1 and those of races 3 and 4 in race
    // 2.2, the odd race's winner as vehicle 1. With both absent, as in race 1.4, the place stays
    // 0.
    void decidedRacesCarryTheirWinners() {
        Field& f = field();
        f.qualify(8);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        f.decide(1, 1, 1);
        f.decide(1, 3, 7);                          // vehicle 2 of the race won
        f.decide(1, 4, 0, ", WO1='S', WO2='S'");  // both absent: nobody goes on
        b.refresh();
        QCOMPARE(f.races(), QString("1.1:1-8/w1 1.2:4-5 1.3:2-7/w7 1.4:3-6/WO1/WO2 2.1:1-0 2.2:7-0"));
        // A winner who is not in the race is not carried.
        f.decide(1, 2, 30);
        b.refresh();
        QCOMPARE(b.race(2, 1)->vehicle2, 0);
    }

    void racedToAChampion_data() {
        QTest::addColumn<int>("n");
        for (int n : {2, 3, 4, 6, 7, 8, 12, 16, 20, 32}) QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void racedToAChampion() {
        QFETCH(int, n);
        Field& f = field();
        f.qualify(n);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        const int rounds = b.plan().rounds();
        // Race round after round: the better seed wins, a lone vehicle wins by W.O.
        for (int round = 1; round <= rounds; ++round) {
            // Races already decided, such as byes, and races with nobody in them are skipped.
            for (const knockout::RaceRow& r : b.races())
                if (r.round == round && r.winner == 0 && r.vehicle1 + r.vehicle2 > 0)
                    f.decide(round, r.race, r.vehicle1 ? r.vehicle1 : r.vehicle2);
            b.refresh();
            if (round < rounds) {
                // Nobody is champion before the final is decided.
                b.storeFinalPositions();
                QCOMPARE(f.positions(), QString());
            }
        }
        // The champion is vehicle 1 of the single race one round past the final; with the better
        // seed always winning, that is vehicle 1.
        const knockout::RaceRow* champion = b.race(rounds + 1, 1);
        QVERIFY(champion);
        QCOMPARE(champion->vehicle1, 1);
        b.storeFinalPositions();
        // Each entry is position:vehicle, so the beaten finalist, seed 2, is second, and no third
        // place is stored.
        QCOMPARE(f.positions(), QString("1:1 2:2"));
        QCOMPARE(b.positions().size(), 2);
        QCOMPARE(b.positions().first().plate, QString("101"));
    }

    // The new first and second, vehicles 3 and 1, replace both rows of vehicle 9. The row placing
    // vehicle 10 first and vehicle 3's third place remain.
    void finalPositionsRewriteFirstAndSecondAndKeepThird() {
        Field& f = field();
        f.qualify(4);
        KnockoutBracket b(*f.dm);
        b.select(kKnockout);
        f.tdb.sql().execute("insert into mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) values "
                            "(1, 2, 9, 1), (1, 2, 10, 1), (1, 2, 9, 2), (1, 2, 3, 3)");
        f.decide(1, 1, 1);
        f.decide(1, 2, 3);
        b.refresh();
        f.decide(2, 1, 3);  // the final of four is round 2; its winner goes to round 3
        b.refresh();
        QCOMPARE(b.race(3, 1)->vehicle1, 3);
        b.storeFinalPositions();
        // A repeated call leaves the same rows, with no duplicates.
        b.storeFinalPositions();
        QCOMPARE(f.positions(), QString("1:3 1:10 2:1 3:3"));
    }
};

QTEST_MAIN(TestKnockoutBracket)
#include "tst_knockoutbracket.moc"

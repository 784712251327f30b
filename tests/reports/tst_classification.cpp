#include "ClassificationFixture.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "race/Classification.h"
#include "reports/TimeBands.h"

#include <QtTest>
#include <memory>

using namespace reports;

namespace {

QList<int> codes(const QList<RankedValue>& list) {
    QList<int> out;
    for (const RankedValue& r : list) out << r.vehicleCode;
    return out;
}

QList<int> codes(const CategoryClassification& page) {
    QList<int> out;
    for (const ClassifiedVehicle& v : page.vehicles) out << v.vehicleCode;
    return out;
}

const ClassifiedVehicle* find(const CategoryClassification& page, int code) {
    for (const ClassifiedVehicle& v : page.vehicles)
        if (v.vehicleCode == code) return &v;
    return nullptr;
}

const CategoryRef kFL{1, "FL", "Força Livre"};
const CategoryRef kT75{2, "T75", "Turbo 7.5"};

}  // namespace

class TestClassification : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void initTestCase() {
        m_db = std::make_unique<TestDatabase>();
        loadClassificationFixture(*m_db);
    }
    void cleanupTestCase() { m_db.reset(); }

    void valueTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("bySpeed");
        QTest::addColumn<QString>("text");
        QTest::newRow("below a minute") << 59.999 << false << "59.999";
        QTest::newRow("a minute") << 60.0 << false << "1:00.000";
        QTest::newRow("minutes and seconds") << 75.123 << false << "1:15.123";
        QTest::newRow("leading zero") << 7.0 << false << "07.000";
        QTest::newRow("rounds into the minute") << 59.9996 << false << "1:00.000";
        QTest::newRow("speed") << 203.8 << true << "203.8";
        QTest::newRow("slow speed") << 95.25 << true << "095.3";
    }
    void valueTexts() {
        QFETCH(double, value);
        QFETCH(bool, bySpeed);
        QFETCH(QString, text);
        QCOMPARE(rankedValueText(value, bySpeed), text);
    }

    /// Each measure ranks on its own column with its own floor; the reaction
    /// ranking takes the ten best of the whole event, whatever the category.
    void measures_data() {
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("category");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("total") << 0 << 1 << QList<int>{1, 2, 3, 4} << QList<double>{7.0, 7.0, 59.999, 60.0};
        QTest::newRow("track") << 1 << 1 << QList<int>{1, 2, 4, 3} << QList<double>{6.9, 6.95, 59.6, 59.699};
        QTest::newRow("reaction plus second partial") << 2 << 1 << QList<int>{2, 1, 3}
                                                      << QList<double>{4.45, 4.6, 4.75};
        QTest::newRow("second partial") << 3 << 1 << QList<int>{2, 3, 1} << QList<double>{4.4, 4.45, 4.5};
        QTest::newRow("reaction, whole event") << 4 << 3 << QList<int>{6, 2, 1, 8, 3, 4, 9, 10, 11, 12}
                                               << QList<double>{0.02, 0.05, 0.1, 0.25, 0.3, 0.4, 0.5, 0.51, 0.52, 0.53};
        QTest::newRow("first partial") << 5 << 1 << QList<int>{3, 1, 2} << QList<double>{2.9, 3.0, 3.1};
        QTest::newRow("on target") << 6 << 1 << QList<int>{2, 1} << QList<double>{0.01, 0.02};
        QTest::newRow("total between 0 and 2 ranks") << 0 << 2 << QList<int>{6, 8, 9, 10, 11, 12, 13, 14}
                                                     << QList<double>{1.5, 8.2, 8.5, 8.51, 8.52, 8.53, 8.54, 8.55};
    }
    void measures() {
        QFETCH(int, measure);
        QFETCH(int, category);
        QFETCH(QList<int>, order);
        QFETCH(QList<double>, values);
        const QList<RankedValue> ranked = Classifier(m_db->sql(), 1).rank(Measure(measure), category, false);
        QCOMPARE(codes(ranked), order);
        for (int i = 0; i < ranked.size(); ++i) QCOMPARE(thousandths(ranked[i].value), thousandths(values[i]));
    }

    /// 7.000 typed and 7.0000000001 computed are the same time: consecutive
    /// places by vehicle code, no gap between them, and each finds the run
    /// that made it.
    void equalTimesAndBestRun() {
        const CategoryClassification page = Classifier(m_db->sql(), 1).classify(kFL, Measure::Total, false);
        QCOMPARE(codes(page), (QList<int>{1, 2, 3, 4}));
        const ClassifiedVehicle& first = page.vehicles[0];
        const ClassifiedVehicle& second = page.vehicles[1];
        QCOMPARE(first.position, 1);
        QCOMPARE(second.position, 2);
        QCOMPARE(gapText(second.gapPrevious), QString("00.000"));
        QCOMPARE(gapText(second.gapLeader), QString("00.000"));
        QCOMPARE(gapText(page.vehicles[3].gapLeader), QString("53.000"));
        QCOMPARE(gapText(page.vehicles[3].gapPrevious), QString("00.001"));
        QCOMPARE(*first.bestReaction, 0.1);
        QCOMPARE(*first.bestTrack, 6.9);
        QCOMPARE(*second.bestReaction, 0.05);
        QCOMPARE(second.plate, QString("102"));
        QCOMPARE(second.pilot, QString("Piloto 2"));
        // v1's lines: both of its runs, in heat order.
        QCOMPARE(first.runs.size(), 2);
        QCOMPARE(first.runs[0].heat, QString("1"));
        QCOMPARE(first.runs[1].heat, QString("2"));
        // For another measure the ranked value is no total: no best run.
        const CategoryClassification track = Classifier(m_db->sql(), 1).classify(kFL, Measure::Track, false);
        QVERIFY(!track.vehicles[0].bestReaction && !track.vehicles[0].bestTrack);
    }

    /// Practice runs are never ranked nor listed; a total up to 2 s ranks
    /// but is no line; a foul neither.
    void practiceFoulsAndShortTotals() {
        const Classifier c(m_db->sql(), 1);
        const CategoryClassification fl = c.classify(kFL, Measure::Total, false);
        QVERIFY(!find(fl, 5));
        QVERIFY(!find(fl, 7));
        const CategoryClassification t75 = c.classify(kT75, Measure::Total, false);
        QCOMPARE(t75.vehicles[0].vehicleCode, 6);
        QVERIFY(find(t75, 6)->runs.isEmpty());
        const ClassifiedVehicle* v8 = find(t75, 8);
        QCOMPARE(v8->runs.size(), 1);
        QCOMPARE(v8->runs[0].heat, QString("1"));
        // The summary asks for no lines at all.
        QVERIFY(c.classify(kFL, Measure::Total, false, false).vehicles[0].runs.isEmpty());
    }

    /// A flying start ranks the highest final speed of runs with a track
    /// time, whatever their total.
    void flyingStartBySpeed() {
        const CategoryClassification page =
            Classifier(m_db->sql(), 2).classify({6, "LAN", "Lançada"}, Measure::Total, true);
        QVERIFY(page.bySpeed);
        QCOMPARE(codes(page), (QList<int>{16, 15}));
        QCOMPARE(rankedValueText(page.vehicles[0].value, true), QString("260.1"));
        QCOMPARE(gapText(page.vehicles[1].gapLeader), QString("-09.600"));
        // v15's only run has no total: ranked, not listed.
        QVERIFY(page.vehicles[1].runs.isEmpty());
    }

    void emptyCategory() {
        QVERIFY(Classifier(m_db->sql(), 1).classify({3, "VAZ", ""}, Measure::Total, false).vehicles.isEmpty());
    }

    /// The demo's second stage comes with runs, so the classification shows
    /// something before anyone races.
    void demoStageHasRuns() {
        TestDatabase db;
        const QString data = qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/";
        db.loadFile(data + "demo.sql");
        db.loadFile(data + "demo-reports-classification.sql");
        const Classifier c(db.sql(), 2);
        const CategoryClassification t75 = c.classify(kT75, Measure::Total, false);
        QCOMPARE(t75.vehicles.size(), 9);
        const CategoryClassification fl = c.classify(kFL, Measure::Total, false);
        QCOMPARE(codes(fl), (QList<int>{1, 2, 3}));
        QCOMPARE(gapText(fl.vehicles[2].gapPrevious), QString("00.000"));
        QVERIFY(!fl.vehicles[2].runs.isEmpty());
    }

    // ---- the time-band sorter, each case on a database of its own ----

    void sorterMovesIntoTheOneBand() {
        TestDatabase db;
        loadClassificationFixture(db);
        // v8 ran 7.200 of track in T75: FL's band. Its shark-tank copy, a
        // list run and a knockout run stay where they are.
        db.sql().execute(
            "INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, TPISTA, TFINAL, "
            "SHARKTANK, LISTA, WEB) VALUES "
            "(1, 8, 2, 'Valido', '2', 7.2, 7.4, 'N', 'N', 'S'),"
            "(1, 8, 5, 'Valido', '2', 7.2, 7.4, 'S', NULL, 'S'),"
            "(1, 8, 2, 'Valido', '3', 7.3, 7.5, 'N', 'S', 'S'),"
            "(1, 8, 4, 'Valido', '1', 7.25, 7.45, 'N', 'N', 'S')");
        const QStringList lines = sortIntoBands(db.sql(), 1, 1, BandBasis::Track);
        QVERIFY2(lines.contains("FL : 7,2 : 108"), qPrintable(lines.join('\n')));
        QCOMPARE(db.scalar("select count(*) from resultados where cod_veiculo=8 and cod_categoria=1 "
                           "and WEB='A'").toInt(),
                 3);  // the two ordinary runs and the practice run
        QCOMPARE(categoryOf(db, "cod_veiculo=8 and SHARKTANK='S'"), 5);
        QCOMPARE(categoryOf(db, "cod_veiculo=8 and LISTA='S'"), 2);
        QCOMPARE(categoryOf(db, "cod_veiculo=8 and BATERIA='1' and TPISTA=7.25"), 4);
        QCOMPARE(db.scalar("select WEB from resultados where cod_veiculo=8 and SHARKTANK='S'").toString(),
                 QString("S"));
        // v9..v14 (8.0 of track) already are in T75: a line, nothing changed.
        QVERIFY(lines.contains("T75 : 8 : 109"));
        QCOMPARE(db.scalar("select count(*) from resultados where cod_veiculo=9 and WEB='A'").toInt(), 0);
        // v6's 1.48 falls in FL and the knockout's band: the knockout is no
        // candidate, so FL alone.
        QVERIFY(lines.contains("FL : 1,48 : 106"));
    }

    /// Band edges at thousandths: a computed 7.5000000001 is 7.500, the
    /// first time T75 takes; a time in two bands moves nowhere.
    void sorterEdgesAndOverlaps() {
        TestDatabase db;
        loadClassificationFixture(db);
        db.sql().execute("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, "
                         "TEMPO_MAX, MIN_PISTA_TOTAL, MATA_MATA, SHARKTANK, LISTA) VALUES "
                         "(7, 'OV1', 'Faixa 1', 1, 10, 12, 'T', 'N', 'N', 'N'),"
                         "(8, 'OV2', 'Faixa 2', 1, 11, 13, 'T', 'N', 'N', 'N')");
        db.sql().execute("DELETE FROM resultados WHERE cod_evento=1");
        db.sql().execute(
            "INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, TPISTA, TFINAL, "
            "SHARKTANK, LISTA) VALUES "
            "(1, 1, 1, 'Valido', '1', 7.5000000001, 11.5, 'N', 'N'),"
            "(1, 2, 1, 'Valido', '1', 7.0, 10.5, 'N', 'N'),"
            "(1, 3, 1, 'Queimou', '1', 7.0, 7.1, 'N', 'N')");
        const QStringList byTrack = sortIntoBands(db.sql(), 1, 1, BandBasis::Track);
        QCOMPARE(byTrack, (QStringList{"T75 : 7,5 : 101", "FL : 7 : 102"}));
        QCOMPARE(categoryOf(db, "cod_veiculo=1"), 2);
        const QStringList byTotal = sortIntoBands(db.sql(), 1, 1, BandBasis::Total);
        QCOMPARE(byTotal, QStringList{"OV1 : 10,5 : 102"});
        QCOMPARE(categoryOf(db, "cod_veiculo=1"), 2);  // 11.5 is in both OV1 and OV2
        QCOMPARE(categoryOf(db, "cod_veiculo=3"), 1);  // a foul is no best time
    }

private:
    static int categoryOf(TestDatabase& db, const QString& where) {
        return db.scalar("select COD_CATEGORIA from resultados where " + where).toInt();
    }
};

QTEST_GUILESS_MAIN(TestClassification)

#include "tst_classification.moc"

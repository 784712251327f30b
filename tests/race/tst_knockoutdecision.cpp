#include "race/KnockoutDecision.h"

#include <QtTest>

using knockoutrace::LaneOutcome;

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(14, 5, 9));

/// The race row as it reads once every write is applied in order.
QVariantMap applied(const knockoutrace::Decision& d) {
    QVariantMap row;
    for (const auto& [column, value] : d.writes) row.insert(column, value);
    return row;
}

}  // namespace

/// The knockout winner where the rules meet: the recorder's own tests cover
/// each rule on its own through a stored race.
class TestKnockoutDecision : public QObject {
    Q_OBJECT
private slots:
    void edges_data() {
        QTest::addColumn<QString>("statusA");
        QTest::addColumn<bool>("walkOverA");
        QTest::addColumn<double>("finalA");
        QTest::addColumn<QString>("statusB");
        QTest::addColumn<bool>("walkOverB");
        QTest::addColumn<double>("finalB");
        QTest::addColumn<int>("winner");  // -1: nothing to write
        QTest::addColumn<double>("storedFinal");
        QTest::addColumn<QString>("obs");

        // Times closer than a thousandth are a tie, as the display shows them.
        QTest::newRow("a tie below the thousandth")
            << "Valido" << false << 7.7004 << "Valido" << false << 7.7001 << -1 << 0.0 << "";
        QTest::newRow("a thousandth apart") << "Valido" << false << 7.7014 << "Valido" << false << 7.7001 << 22
                                            << 7.7001 << "";
        // The walk-over comes last: it takes the race from the faster lane,
        // and the loser's time must not stay in the row.
        QTest::newRow("the faster lane walked over")
            << "Valido" << true << 7.5 << "Valido" << false << 7.9 << 22 << 7.9 << "B Ganhou, A WO";
        QTest::newRow("a walk-over beats a foul") << "Queimou" << false << 0.0 << "Valido" << true << 7.9 << 11
                                                  << 0.0 << "A Ganhou, B WO";
        QTest::newRow("two fouls, equal reactions") << "Queimou" << false << 0.0 << "Queimou" << false << 0.0
                                                    << -1 << 0.0 << "";
        QTest::newRow("neither valid nor fouled") << "ErroFA" << false << 0.0 << "ErroFB" << false << 0.0 << -1
                                                  << 0.0 << "";
    }

    void edges() {
        QFETCH(QString, statusA);
        QFETCH(bool, walkOverA);
        QFETCH(double, finalA);
        QFETCH(QString, statusB);
        QFETCH(bool, walkOverB);
        QFETCH(double, finalB);
        QFETCH(int, winner);
        QFETCH(double, storedFinal);
        QFETCH(QString, obs);

        const auto d = knockoutrace::decide({statusA, walkOverA, 11, 0.05, finalA},
                                            {statusB, walkOverB, 22, 0.05, finalB}, kNow);
        if (winner < 0) {
            QVERIFY(d.writes.isEmpty());
            QVERIFY(d.messages.isEmpty());
            return;
        }
        const QVariantMap row = applied(d);
        QCOMPARE(d.winner, winner);
        QCOMPARE(row.value("CD_GANHOU").toInt(), winner);
        QCOMPARE(row.value("TTOTAL").toDouble(), storedFinal);
        QCOMPARE(row.value("OBS").toString(), obs);
        QCOMPARE(row.value("DATA").toDate(), kNow.date());
    }

    /// Both lanes walked over: nobody wins, whatever an earlier rule chose.
    void bothWalkedOverUndoesAWinner() {
        const auto d = knockoutrace::decide({"Valido", true, 11, 0.05, 7.5}, {"Valido", true, 22, 0.05, 7.9}, kNow);
        QCOMPARE(d.winner, 0);
        QCOMPARE(d.messages, (QStringList{"A Ganhou", "A e B WO"}));
        const QVariantMap row = applied(d);
        QCOMPARE(row.value("CD_GANHOU").toInt(), 0);
        QCOMPARE(row.value("WO1").toString(), QString("S"));
        QCOMPARE(row.value("WO2").toString(), QString("S"));
    }
};

QTEST_APPLESS_MAIN(TestKnockoutDecision)
#include "tst_knockoutdecision.moc"

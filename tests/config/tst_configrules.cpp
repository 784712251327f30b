/*
 * Tests the rules behind the settings window that need no window: how the weather reader splits
 * serial text into reports, how values are written out, when a report is stale, the scoreboard
 * test sequence, the address offered to clients and the ticket mode flag. Each case calls a static
 * function or a small object directly, and the data-driven slots lay out inputs and expected
 * outputs row by row.
 */
#include "config/ConfigMenu.h"
#include "config/ScoreboardTest.h"
#include "config/WeatherReader.h"
#include "config/uConfiguracoes.h"

#include <QtTest>

class TestConfigRules : public QObject {
    Q_OBJECT
private slots:
    // Each row is a list of reads fed in order, the four values after them joined by |, how many
    // report ends and errors fired, and what is left in the unfinished-line buffer; lines end at
    // CR only, an LF is dropped without ending a line, and fimEst ends a report.
    void readsReports_data() {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QString>("values");  // temp|hum|press|alt after the reads
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("buffer");

        const QByteArray full = "tempAmb:23.4\r\numidAmb:61\r\npressAtm:1013.25\r\naltitude:530.5\r\nfimEst\r\n";
        QTest::newRow("one report, CR LF") << QList<QByteArray>{full} << "23.4|61|1013.25|530.5" << 1 << 0 << "";
        QTest::newRow("CR alone ends a line")
            << QList<QByteArray>{"tempAmb:-2.5\rfimEst\r"} << "-2.5|0|0|0" << 1 << 0 << "";
        QByteArray bytes = full;
        QList<QByteArray> single;
        for (char c : bytes) single << QByteArray(1, c);
        // The same report split into one-byte reads must give the same result, so partial lines
        // are carried across feeds.
        QTest::newRow("one character per read") << single << "23.4|61|1013.25|530.5" << 1 << 0 << "";
        QTest::newRow("LF does not end a line")
            << QList<QByteArray>{"tempAmb:20\nfimEst\n"} << "0|0|0|0" << 0 << 0 << "tempAmb:20fimEst";
        QTest::newRow("unfinished line waits")
            << QList<QByteArray>{"tempAmb:21\r", "umidAmb:4"} << "21|0|0|0" << 0 << 0 << "umidAmb:4";
        // The malformed temperature fires one error and is skipped, and the full report later in
        // the same read still lands.
        QTest::newRow("bad number dropped, rest of the read kept")
            << QList<QByteArray>{"tempAmb:2#.5\r" + full} << "23.4|61|1013.25|530.5" << 1 << 1 << "";
        QTest::newRow("decimal comma refused")
            << QList<QByteArray>{"tempAmb:19\rtempAmb:23,4\rfimEst\r"} << "19|0|0|0" << 1 << 1 << "";
        // Only the exact keys count: a different key, the upper-case key and a key without a colon
        // change nothing, while the fimEstacao line still ends a report.
        QTest::newRow("other lines ignored")
            << QList<QByteArray>{"tempPista:40\rTEMPAMB:3\rtempAmb 5\rfimEstacao\r"} << "0|0|0|0" << 1 << 0 << "";
        // A second report with only humidity updates that value and keeps the other three from the
        // first.
        QTest::newRow("missing line keeps the value")
            << QList<QByteArray>{full, "umidAmb:70\rfimEst\r"} << "23.4|70|1013.25|530.5" << 2 << 0 << "";
    }
    void readsReports() {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, values);
        QFETCH(int, reports);
        QFETCH(int, errors);
        QFETCH(QString, buffer);

        WeatherReader r;
        int ended = 0;
        QStringList failed;
        // onReportEnd and onError are plain callbacks the reader calls while feeding, so counting
        // them gives the reports and errors of the whole run.
        r.onReportEnd = [&] { ++ended; };
        r.onError = [&](const QString& m) { failed << m; };
        for (const QByteArray& read : reads) r.feed(read);
        const WeatherValues& v = r.values();
        QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(v.airTemp).arg(v.humidity).arg(v.airPressure).arg(v.altitudeM),
                 values);
        QCOMPARE(ended, reports);
        QCOMPARE(failed.size(), errors);
        QCOMPARE(r.weatherBuffer(), buffer);
    }

    void reportEndSeesTheValuesOfItsOwnReport() {
        WeatherReader r;
        QList<double> seen;
        // The callback runs as soon as fimEst is read, before later lines in the same read, so it
        // sees 20 then 21; the trailing 22 has no report end.
        r.onReportEnd = [&] { seen << r.values().airTemp; };
        r.feed("tempAmb:20\rfimEst\rtempAmb:21\rfimEst\rtempAmb:22\r");
        QCOMPARE(seen, (QList<double>{20, 21}));
    }

    // oneDecimal rounds to one place and drops the sign of a result that rounds to zero, so -0.04
    // gives 0.0 while fourPlaces keeps -0.0400; 1013.25 rounds up to 1013.3 and 99.99996 carries
    // into 100.0.
    void texts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("oneDecimal");
        QTest::addColumn<QString>("fourPlaces");
        QTest::newRow("23.4") << 23.4 << "23.4" << "23.4000";
        QTest::newRow("pressure") << 1013.25 << "1013.3" << "1013.2500";
        QTest::newRow("zero") << 0.0 << "0.0" << "0.0000";
        QTest::newRow("below zero") << -1.23456 << "-1.2" << "-1.2346";
        QTest::newRow("small negative") << -0.04 << "0.0" << "-0.0400";
        QTest::newRow("rounds up") << 99.99996 << "100.0" << "100.0000";
    }
    void texts() {
        QFETCH(double, value);
        QFETCH(QString, oneDecimal);
        QFETCH(QString, fourPlaces);
        QCOMPARE(WeatherReader::oneDecimal(value), oneDecimal);
        QCOMPARE(WeatherReader::fourPlaces(value), fourPlaces);
    }

    void summaryAndReportLines() {
        // Summary and report lines both use one decimal, so 61 becomes 61.0 and 530.04 becomes
        // 530.0.
        const WeatherValues v{23.4, 61, 1013.25, 530.04};
        QCOMPARE(WeatherReader::summary(QTime(14, 5, 9), v),
                 QStringLiteral("14:05:09 | T: 23.4ºc | U: 61.0% | P: 1013.3hPa | A: 530.0m"));
        QCOMPARE(WeatherReader::reportLines(v),
                 (QStringList{"tempAmb:23.4", "umidAmb:61.0", "pressAtm:1013.3", "altitude:530.0"}));
    }

    // Stale means more than five minutes old: exactly five is fresh, five minutes and one second
    // is not; 23:59 seen at 00:02 is fresh while 23:56 is stale, and a report one minute ahead of
    // now is not stale.
    void staleness_data() {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QTime>("last");
        QTest::addColumn<bool>("stale");
        QTest::newRow("4 min") << QTime(10, 0) << QTime(9, 56) << false;
        QTest::newRow("exactly 5 min") << QTime(10, 0) << QTime(9, 55) << false;
        QTest::newRow("5 min 1 s") << QTime(10, 0) << QTime(9, 54, 59) << true;
        QTest::newRow("just after midnight, report before it") << QTime(0, 2) << QTime(23, 59) << false;
        QTest::newRow("just after midnight, old report") << QTime(0, 2) << QTime(23, 56) << true;
        QTest::newRow("report in the future") << QTime(10, 0) << QTime(10, 1) << false;
    }
    void staleness() {
        QFETCH(QTime, now);
        QFETCH(QTime, last);
        QFETCH(bool, stale);
        QCOMPARE(WeatherReader::isStale(now, last), stale);
    }

    void scoreboardTestCountsAndStartsOver() {
        ScoreboardTest t;
        // 0, 11, ... 9999 on every display.
        for (int n = 0; n <= 9999; n += 11) {
            const ScoreboardTest::Step s = t.next();
            QCOMPARE(s.time, QString::number(n));
            QCOMPARE(s.speed, QString::number(n));
        }
        // After 9999, the last multiple of 11 in range, one step clears the displays with the
        // texts shown, and the count then starts over at 11, not 0.
        const ScoreboardTest::Step cleared = t.next();
        QCOMPARE(cleared.time, QStringLiteral("00000"));
        QCOMPARE(cleared.speed, QStringLiteral("10010"));
        const ScoreboardTest::Step again = t.next();
        QCOMPARE(again.time, QStringLiteral("11"));
        QCOMPARE(again.speed, QStringLiteral("11"));
        QCOMPARE(t.next().time, QStringLiteral("22"));
        // commands turns a step's four texts into one command per display, XA and YA for lane A,
        // XB and YB for lane B, each ending in @.
        QCOMPARE(ScoreboardTest::commands("1", "2", "3", "4"),
                 (QStringList{"XA1@", "YA2@", "XB3@", "YB4@"}));
    }

    // Entries before the first non-loopback IPv4 address are passed over; with only loopback
    // entries the IPv4 one wins over the IPv6 one, and an empty list falls back to the IPv4
    // loopback.
    void addressForClients_data() {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("address");
        QTest::newRow("loopback from the name service skipped")
            << QStringList{"127.0.1.1", "fe80::1", "192.168.0.10", "10.0.0.2"} << "192.168.0.10";
        QTest::newRow("only loopback") << QStringList{"::1", "127.0.1.1"} << "127.0.1.1";
        QTest::newRow("nothing") << QStringList{} << "127.0.0.1";
    }
    void addressForClients() {
        QFETCH(QStringList, candidates);
        QFETCH(QString, address);
        QCOMPARE(TfrmCofiguracoes::firstAddress(candidates), address);
    }

    // Only A maps to S; M and an empty mode both give N.
    void ticketModeToBox() {
        QCOMPARE(config::ticketAutoFlag("A"), QStringLiteral("S"));
        QCOMPARE(config::ticketAutoFlag("M"), QStringLiteral("N"));
        QCOMPARE(config::ticketAutoFlag(QString()), QStringLiteral("N"));
    }
};

QTEST_GUILESS_MAIN(TestConfigRules)
#include "tst_configrules.moc"

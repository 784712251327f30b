/*
 * Exercises the weather-station part of the main window against a pseudo-terminal and against the
 * separate simulator program. Each test builds a window over the shared DemoStation, finds its
 * WeatherStation, connects it to a port, pins the clock with platform::Clock::setFixed, sends
 * report text, waits for it to be parsed, then calls storageTick by hand and checks the status
 * panel and the estacao table. init empties estacao and cleanup unpins the clock, so each test
 * starts with no rows. The simulator tests launch it through WeatherSimProcess, which waits for
 * its "ready" line to learn the device path.
 */
#include "DemoStation.h"
#include "Pty.h"
#include "app/uDM.h"
#include "config/WeatherStation.h"
#include "db/Schema.h"
#include "platform/Clock.h"
#include "race/SerialLink.h"
#include "station/uPrincipal.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The day every fixed clock falls on unless a test passes another; lastRow prints day/month/year,
// so expected row strings depend on it.
const QDate kDay(2026, 11, 14);
// A full report: four key:value lines, each ending in CRLF, closed by the fimEst line. The tests
// expect these values rounded to one place on screen and kept with four decimals in the table.
const QByteArray kReport = "tempAmb:23.4\r\numidAmb:61.5\r\npressAtm:1013.25\r\naltitude:530\r\nfimEst\r\n";

/// The weather simulator in a process of its own.
class WeatherSimProcess {
public:
    // Starts the simulator and blocks for up to 10 s until a whole line is readable, polling in
    // 100 ms steps and stopping early if the process exits. Only a first line starting with "ready
    // " sets the path, to the text after those six characters; otherwise path stays empty, which
    // callers check as failure.
    explicit WeatherSimProcess(const QStringList& args) {
        m_process.setProgram(QStringLiteral(VUD_WEATHER_SIM));
        m_process.setArguments(args);
        m_process.start();
        QElapsedTimer waited;
        waited.start();
        while (!m_process.canReadLine() && waited.elapsed() < 10000 &&
               m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(100);
        const QByteArray first = m_process.readLine().trimmed();
        if (first.startsWith("ready ")) m_path = QString::fromLocal8Bit(first.mid(6));
    }
    // Asks the process to end, kills it if it has not finished within 3 s, then waits again so the
    // QProcess is not destroyed while the child still runs.
    ~WeatherSimProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000)) m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    const QString& path() const { return m_path; }
    // Exposed so a failing test can print the simulator's standard error.
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_path;
};

}  // namespace

class TestWeatherStation : public QObject {
    Q_OBJECT

    DemoStation m_st;

    // Every window is built over the same DemoStation data module and environment, with
    // serverFound set first.
    std::unique_ptr<TfrmPrincipal> makeWindow() {
        m_st.dm->serverFound = QStringLiteral("S");
        return std::make_unique<TfrmPrincipal>(m_st.dm.get(), m_st.env);
    }

    // Seconds default to zero and the day to kDay, so at(9, 3, 30) pins 09:03:30 on that day.
    static void at(int h, int m, int s = 0, const QDate& day = kDay) {
        platform::Clock::setFixed(QDateTime(day, QTime(h, m, s)));
    }

    // init empties estacao, so this is the number of rows the current test has stored.
    int rows() { return m_st.tdb->scalar(QStringLiteral("select count(*) from estacao")).toInt(); }
    // Newest row by codigo as pipe-joined text: the timestamp, the four readings, then tempPista
    // or "-" when it is null.
    QString lastRow() {
        return m_st.tdb
            ->scalar(QStringLiteral(
                "select concat_ws('|', date_format(data_hora, '%d/%m/%Y %H:%i:%s'), tempAmb, umidAmb, "
                "pressAtm, altitude, ifnull(tempPista, '-')) from estacao order by codigo desc limit 1"))
            .toString();
    }

    /// Waits until the station has read what was sent.
    static bool settle(WeatherStation& st, const QTime& expectedClock) {
        // Polls every 10 ms for up to 5 s; tests pin a new time before each send, so a matching
        // clock shows the new text was handled and not an earlier report.
        QElapsedTimer waited;
        waited.start();
        while (st.lastWeatherClock() != expectedClock && waited.elapsed() < 5000) QTest::qWait(10);
        return st.lastWeatherClock() == expectedClock;
    }

private slots:
    void initTestCase() { m_st.open(); }
    void cleanupTestCase() { m_st.close(); }
    // Deleting from estacao gives rows() a zero baseline for each test.
    void init() {
        m_st.startTest();
        m_st.tdb->sql().execute(QStringLiteral("delete from estacao"));
    }
    void cleanup() {
        // An empty QDateTime, so one test's fixed time does not carry into the next.
        platform::Clock::setFixed({});
        m_st.endTest();
    }

    // The timer is idle until connectPort, then runs at 15 s; after the first storageTick it
    // switches to 300000 ms. The display rounds 1013.25 to 1013.3 and shows altitude as 530.0,
    // while the row keeps 1013.2500, and the row's time is the tick's 14:05:24, not the report's
    // 14:05:09.
    void reportIsShownAndStoredWithFourPlaces() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        QVERIFY(st);
        QCOMPARE(st->link().objectName(), QStringLiteral("VaCommEst"));
        QVERIFY(!st->timer()->isActive());  // nothing before the port is connected
        st->connectPort(pty.path());
        QVERIFY(st->timer()->isActive());
        QCOMPARE(st->timer()->interval(), 15000);

        at(14, 5, 9);
        pty.send(kReport);
        QVERIFY(settle(*st, QTime(14, 5, 9)));
        QCOMPARE(w->statusPanelText(3),
                 QStringLiteral("14:05:09 | T: 23.4ºc | U: 61.5% | P: 1013.3hPa | A: 530.0m"));
        QCOMPARE(st->mEstacao,
                 (QStringList{"tempAmb:23.4", "umidAmb:61.5", "pressAtm:1013.3", "altitude:530.0"}));

        at(14, 5, 24);
        st->storageTick();
        QCOMPARE(st->timer()->interval(), 300000);
        QCOMPARE(rows(), 1);
        QCOMPARE(lastRow(), QStringLiteral("14/11/2026 14:05:24|23.4000|61.5000|1013.2500|530.0000|-"));
    }

    // A lone fimEst with no values still moves the report clock to 09:03:30 and redraws panel 3
    // with the values kept from the earlier report.
    void endLineAloneRefreshesClockAndDisplay() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        st->connectPort(pty.path());
        at(9, 0);
        pty.send(kReport);
        QVERIFY(settle(*st, QTime(9, 0)));
        at(9, 3, 30);
        pty.send("fimEst\r");
        QVERIFY(settle(*st, QTime(9, 3, 30)));
        QCOMPARE(w->statusPanelText(3),
                 QStringLiteral("09:03:30 | T: 23.4ºc | U: 61.5% | P: 1013.3hPa | A: 530.0m"));
    }

    /// Storage stops once reports stop for more than five minutes, says so
    /// at each tick, and starts again after the next report.
    void staleStationStoresNothingUntilItReportsAgain() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        st->connectPort(pty.path());

        at(10, 0);
        st->storageTick();  // no report yet: the zeros of start-up are no reading
        QCOMPARE(rows(), 0);
        QCOMPARE(w->statusPanelText(3), QStringLiteral("10:00:00 ESTAÇAO SEM DADOS HA MAIS DE 5 MIN"));

        // Sent while the clock still reads 10:00, so the report is stamped 10:00.
        pty.send(kReport);
        QVERIFY(settle(*st, QTime(10, 0)));
        // At 10:05 the report is five minutes old and is stored; at 10:10 it is ten minutes old,
        // so the tick stores nothing and shows the no-data message with the tick's time.
        at(10, 5);
        st->storageTick();
        QCOMPARE(rows(), 1);
        at(10, 10);
        st->storageTick();
        QCOMPARE(rows(), 1);
        QCOMPARE(w->statusPanelText(3), QStringLiteral("10:10:00 ESTAÇAO SEM DADOS HA MAIS DE 5 MIN"));
        at(10, 12);
        // A partial report changes only tempAmb; the row stored at 10:15 keeps the earlier
        // humidity of 61.5.
        pty.send("tempAmb:25\rfimEst\r");
        QVERIFY(settle(*st, QTime(10, 12)));
        at(10, 15);
        st->storageTick();
        QCOMPARE(rows(), 2);
        QVERIFY(lastRow().contains(QStringLiteral("|25.0000|61.5000|")));
    }

    // Report at 23:59, tick at 00:02 the next day: the test needs this to count as three minutes
    // old, and the row to carry the new day.
    void reportBeforeMidnightIsRecentJustAfter() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        st->connectPort(pty.path());
        at(23, 59);
        pty.send(kReport);
        QVERIFY(settle(*st, QTime(23, 59)));
        at(0, 2, 0, kDay.addDays(1));
        st->storageTick();
        QCOMPARE(rows(), 1);
        QVERIFY(lastRow().startsWith(QStringLiteral("15/11/2026 00:02:00|")));
    }

    void badNumberIsLoggedAndTheNextReportStillStored() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        st->connectPort(pty.path());
        at(11, 0);
        // A one-value report, a line with a bad number, then a full report, all in one write. The
        // bad text must reach panel 0 and logErro.txt, and the final values must be the full
        // report's, so the bad line does not stop what follows from being parsed.
        pty.send("tempAmb:30\rfimEst\rumidAmb:7x\r" + kReport);  // one read
        QVERIFY(settle(*st, QTime(11, 0)));
        // settle only shows the clock matched; a short extra wait comes before the error output is
        // checked.
        QTest::qWait(50);
        QVERIFY2(w->statusPanelText(0).contains(QStringLiteral("7x")), qPrintable(w->statusPanelText(0)));
        QVERIFY(QFile::exists(m_st.env.home + QStringLiteral("logErro.txt")));
        QCOMPARE(st->reader().values().airTemp, 23.4);
        QCOMPARE(st->reader().values().humidity, 61.5);
        st->storageTick();
        QVERIFY(lastRow().contains(QStringLiteral("|23.4000|61.5000|")));
    }

    void storageErrorGoesToTheHandlerAndTheNextTickTriesAgain() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        st->connectPort(pty.path());
        at(12, 0);
        pty.send(kReport);
        QVERIFY(settle(*st, QTime(12, 0)));
        // With the table renamed the insert fails; the error shown in panel 0 names estacao,
        // nothing is stored, and once the name is back the next tick stores the same reading.
        m_st.tdb->sql().execute(QStringLiteral("rename table estacao to estacao_fora"));
        st->storageTick();
        m_st.tdb->sql().execute(QStringLiteral("rename table estacao_fora to estacao"));
        QVERIFY(w->statusPanelText(0).contains(QStringLiteral("estacao"), Qt::CaseInsensitive));
        QCOMPARE(rows(), 0);
        st->storageTick();
        QCOMPARE(rows(), 1);
    }

    // Sets up an older database: two columns narrowed to two decimals, one row, schema version 1.
    // Schema::apply must widen the decimal columns of estacao to four places, keep 23.45 and
    // 1013.25, and record kVersion.
    void upgradeKeepsOldReadingsWithFourPlaces() {
        auto& c = m_st.tdb->sql();
        c.execute(QStringLiteral("alter table estacao modify column tempAmb decimal(10,2), "
                                 "modify column pressAtm decimal(10,2)"));
        c.execute(QStringLiteral("insert into estacao (data_hora, tempAmb, pressAtm) values (now(), 23.45, 1013.25)"));
        c.execute(QStringLiteral("delete from vud_schema"));
        c.execute(QStringLiteral("insert into vud_schema (VERSAO) values (1)"));
        db::Schema::apply(c);
        QCOMPARE(m_st.tdb->scalar(QStringLiteral("select concat(tempAmb, '|', pressAtm) from estacao")).toString(),
                 QStringLiteral("23.4500|1013.2500"));
        // The distinct scales concatenate to "4" only when every decimal column has scale 4; a mix
        // such as "2,4" converts to 0 and fails.
        QCOMPARE(m_st.tdb->scalar(QStringLiteral(
                     "select group_concat(distinct numeric_scale) from information_schema.columns where "
                     "table_schema = database() and table_name = 'estacao' and data_type = 'decimal'")).toInt(), 4);
        QCOMPARE(db::Schema::installedVersion(c), db::Schema::kVersion);
    }

    /// The simulator through its pseudo-terminal, as the demo runs it.
    void simulatorEndToEnd_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stored");  // what the row holds after the report; empty: no row
        // Whether panel 0 must show the simulator's bad-line text.
        QTest::addColumn<bool>("error");
        QTest::newRow("fixed report")
            << QStringList{"--period", "0.1", "--report", "23.4,55.5,1012.25,530"} << "23.4000|55.5000|1012.2500|530.0000"
            << false;
        // With --bad-line the test expects the text "2#.5" in panel 0, yet the report after it is
        // still stored.
        QTest::newRow("bad line before each report")
            << QStringList{"--period", "0.1", "--report", "19,40,990,12.5", "--bad-line"} << "19.0000|40.0000|990.0000|12.5000"
            << true;
        // --silent sends no reports, so no row is stored and the no-data message is shown.
        QTest::newRow("silent") << QStringList{"--period", "0.1", "--silent"} << "" << false;
    }
    void simulatorEndToEnd() {
        QFETCH(QStringList, args);
        QFETCH(QString, stored);
        QFETCH(bool, error);
        QTemporaryDir dir;
        // The simulator is asked to create this symlink to its device; the station connects
        // through the link, which must point at the path from the ready line.
        const QString link = dir.filePath(QStringLiteral("estacao"));
        WeatherSimProcess sim(args + QStringList{QStringLiteral("--link"), link});
        QVERIFY2(!sim.path().isEmpty(), sim.process().readAllStandardError().constData());
        QCOMPARE(QFileInfo(link).symLinkTarget(), sim.path());

        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        st->connectPort(link);
        at(16, 0);
        QElapsedTimer waited;
        waited.start();
        while (st->mEstacao.isEmpty() && waited.elapsed() < (stored.isEmpty() ? 1000 : 10000)) QTest::qWait(20);
        QCOMPARE(st->mEstacao.isEmpty(), stored.isEmpty());
        QCOMPARE(w->statusPanelText(0).contains(QStringLiteral("2#.5")), error);
        st->storageTick();
        if (stored.isEmpty()) {
            QCOMPARE(rows(), 0);
            QVERIFY(w->statusPanelText(3).endsWith(QStringLiteral(" ESTAÇAO SEM DADOS HA MAIS DE 5 MIN")));
        } else {
            QCOMPARE(lastRow(), QStringLiteral("14/11/2026 16:00:00|") + stored + QStringLiteral("|-"));
            QVERIFY(w->statusPanelText(3).startsWith(QStringLiteral("16:00:00 | T: ")));
        }
    }

    /// The weather simulator stopped and started again on the same link:
    /// the status bar turns red at once, green again by itself, and the
    /// next report is shown and stored.
    void simulatorRestartedOnTheSameLink() {
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("estacao"));
        const QStringList first{"--period", "0.2", "--report", "20,50,1000,100", "--link", link};
        at(16, 0);
        // The clock is pinned before the simulator starts, so every report and the stored row
        // carry 16:00.
        auto sim = std::make_unique<WeatherSimProcess>(first);
        QVERIFY(!sim->path().isEmpty());
        auto w = makeWindow();
        WeatherStation* st = WeatherStation::of(*w);
        auto* label = w->findChild<QLabel*>(QStringLiteral("lblLinkEstacao"));
        QVERIFY(label);
        // The label stays empty until the first connectPort.
        QCOMPARE(label->text(), QString());
        QVERIFY(st->connectPort(link));
        QCOMPARE(label->text(), QStringLiteral("ESTAÇÃO CONECTADA"));
        QTRY_VERIFY(w->statusPanelText(3).contains(QStringLiteral("T: 20.0ºc")));

        // Destroying the simulator ends its device; the label must turn to the disconnected text,
        // isConnected must be false and the storage timer must keep running.
        sim.reset();
        QTRY_COMPARE(label->text(), QStringLiteral("ESTAÇÃO DESCONECTADA"));
        QVERIFY(!st->isConnected());
        QVERIFY(st->timer()->isActive());  // the five-minute rhythm goes on

        // A new simulator on the same link path: without another connectPort call the station must
        // reconnect within 3 s, log exactly one reconnect line, and show and store the new values.
        sim = std::make_unique<WeatherSimProcess>(
            QStringList{"--period", "0.2", "--report", "24.5,60,1010,100", "--link", link});
        QVERIFY(!sim->path().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("ESTAÇÃO CONECTADA"), 3000);
        QTRY_VERIFY(w->statusPanelText(3).contains(QStringLiteral("T: 24.5ºc")));
        QCOMPARE(w->runLog.lines().filter(QStringLiteral("#Estação reconectada")).size(), 1);
        st->storageTick();
        QCOMPARE(lastRow(), QStringLiteral("14/11/2026 16:00:00|24.5000|60.0000|1010.0000|100.0000|-"));
    }

    void simulatorRefusesBadOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("period") << QStringList{"--period", "0"};
        QTest::newRow("report") << QStringList{"--report", "1,2,3"};
        QTest::newRow("seed") << QStringList{"--seed", "x"};
    }
    // Each bad option must make the simulator exit with code 2 within 5 s, without the ready line
    // on standard output.
    void simulatorRefusesBadOptions() {
        QFETCH(QStringList, args);
        QProcess p;
        p.start(QStringLiteral(VUD_WEATHER_SIM), args);
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!p.readAllStandardOutput().startsWith("ready"));
    }
};

QTEST_MAIN(TestWeatherStation)
#include "tst_weatherstation.moc"

/*
 * Drives the main station window and its settings window against a demo database to check the
 * backup tab end to end: listing and taking backups, the rule that blocks a restore while a pair
 * is on the desk, declining a restore, bringing back deleted data, and recovering from a failed
 * backup. Tests that need the station call startStation first: it builds the window, attaches the
 * backup scheduler and waits until the backup taken at start-up is done. The demo station records
 * dialogs, so tests queue answers and then read the messages and questions it saw.
 */
#include "DemoStation.h"
#include "UiTest.h"
#include "app/StationBackups.h"
#include "app/uDM.h"
#include "backup/BackupScheduler.h"
#include "config/BackupTab.h"
#include "config/uConfiguracoes.h"
#include "db/Query.h"
#include "race/RacePair.h"
#include "station/uPrincipal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using uitest::required;

class TestBackupTab : public QObject {
    Q_OBJECT

    DemoStation m_st;
    std::unique_ptr<TfrmPrincipal> m_w;
    backup::BackupScheduler* m_scheduler = nullptr;

    /// The main station's window with its automatic backups, as start-up leaves it.
    void startStation() {
        m_w = std::make_unique<TfrmPrincipal>(m_st.dm.get(), m_st.env);
        TfrmPrincipal* w = m_w.get();
        // Errors from the scheduler go to the window's exception handler, which is how a failed
        // backup reaches the status panel and the error log in the last test.
        m_scheduler = stationbackups::attach(*w, *m_st.dm, m_st.env.home,
                                             [w](const QString& message) { w->ManipulaExcecoes(message); });
        QVERIFY(m_scheduler);
        // Start-up takes a backup right away; waiting until the scheduler is idle lets tests see
        // its row and keeps them from racing it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_scheduler->isBusy(), 60000);
    }

    // Shows the settings window and switches its tab widget to the backup page, which tests then
    // query by object name.
    std::unique_ptr<TfrmCofiguracoes> openSettings() {
        auto s = std::make_unique<TfrmCofiguracoes>(*m_w);
        s->show();
        auto* tabs = required<QTabWidget>(s.get(), "pcConfig");
        tabs->setCurrentWidget(required<QWidget>(s.get(), "tabBackup"));
        return s;
    }

    QString panel() const { return required<QLabel>(m_w.get(), "pnlBackup")->text(); }
    // The table name is appended to the query as it is, so only fixed names from the tests go in.
    qint64 count(const QString& table) {
        return m_st.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // True if any recorded question had this caption; the demo dialogs keep questions apart from
    // plain messages.
    bool wasAsked(const QString& caption) const {
        for (const auto& a : m_st.dialogs->asked)
            if (a.caption == caption) return true;
        return false;
    }

private slots:
    void initTestCase() { m_st.open(); }
    void cleanupTestCase() { m_st.close(); }
    // serverFound is set to S before any window of the test is built.
    void init() {
        m_st.startTest();
        m_st.dm->serverFound = QStringLiteral("S");
    }
    // The window goes before the scheduler pointer is cleared and the test ends, and the minutes
    // variable set by the failure test is removed so it cannot shorten the next test's interval.
    void cleanup() {
        m_w.reset();
        m_scheduler = nullptr;
        qunsetenv("VUD_BACKUP_MINUTES");
        m_st.endTest();
    }

    void theTabListsTheBackupsAndTakesOneOnRequest() {
        startStation();
        QVERIFY2(panel().startsWith(QStringLiteral("Backup: ")), qPrintable(panel()));
        auto settings = openSettings();
        auto* tabs = required<QTabWidget>(settings.get(), "pcConfig");
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral(" Backup "));
        auto* list = required<QTableWidget>(settings.get(), "grdBackups");
        // One row, the backup taken at start-up; its columns are time, size in KB, the count of
        // runs and the event's name.
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->item(0, 2)->text(), QString::number(count(QStringLiteral("resultados"))));
        QCOMPARE(list->item(0, 3)->text(), m_st.dm->qryEvento->text(QStringLiteral("EVENTO")));
        QVERIFY(list->item(0, 1)->text().endsWith(QStringLiteral(" KB")));

        uitest::click(settings.get(), "btnBackupAgora");
        // A backup on request adds a second row; the list shows the newest first, and both files
        // sit in the backup folder of the home directory.
        QTRY_COMPARE_WITH_TIMEOUT(list->rowCount(), 2, 60000);
        const auto when = [list](int row) {
            return QDateTime::fromString(list->item(row, 0)->text(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        };
        QVERIFY(when(0) > when(1));
        QVERIFY(required<QLabel>(settings.get(), "lblBackup")->text().startsWith(QStringLiteral("Último backup: ")));
        QCOMPARE(QDir(m_st.env.home + QStringLiteral("backup")).entryList({QStringLiteral("vud-*.sql.gz")}).size(), 2);
    }

    // A pair is on the desk when either lane has a vehicle and the new-race button is disabled;
    // with it enabled, even a saved pair with both vehicles no longer counts.
    void pairOnDeskRule_data() {
        QTest::addColumn<int>("vehicleA");
        QTest::addColumn<int>("vehicleB");
        QTest::addColumn<bool>("newRaceEnabled");
        QTest::addColumn<bool>("onDesk");
        QTest::newRow("idle desk") << 0 << 0 << true << false;
        QTest::newRow("new race, nothing loaded yet") << 0 << 0 << false << false;
        QTest::newRow("lane A loaded") << 7 << 0 << false << true;
        QTest::newRow("lane B loaded") << 0 << 9 << false << true;
        QTest::newRow("saved, waiting for the next pair") << 7 << 9 << true << false;
    }
    void pairOnDeskRule() {
        QFETCH(int, vehicleA);
        QFETCH(int, vehicleB);
        QFETCH(bool, newRaceEnabled);
        QFETCH(bool, onDesk);
        RacePair pair;
        pair.a.vehicleCode = vehicleA;
        pair.b.vehicleCode = vehicleB;
        QCOMPARE(pairOnDesk(pair, newRaceEnabled), onDesk);
    }

    void restoreWaitsForThePairOnTheDesk() {
        startStation();
        // Lane A holds vehicle 7 and btnNova is off, which counts as a pair on the desk, so the
        // restore must stop at a message without asking or starting work.
        m_w->racePair().a.vehicleCode = 7;
        m_w->screen().setEnabled(QStringLiteral("btnNova"), false);
        auto settings = openSettings();
        uitest::click(settings.get(), "btnRestaurar");
        QCOMPARE(m_st.dialogs->messages, QStringList{QStringLiteral("Termine a largada antes de restaurar")});
        QVERIFY(!wasAsked(QStringLiteral("Restaurar")));
        QVERIFY(!m_scheduler->isBusy());
    }

    void answeringNoRestoresNothing() {
        startStation();
        auto settings = openSettings();
        // No answer is queued; the one question must default to No and offer Yes and No, and
        // afterwards the scheduler stays idle and the progress bar hidden.
        uitest::click(settings.get(), "btnRestaurar");
        QCOMPARE(m_st.dialogs->asked.size(), 1);
        const auto& asked = m_st.dialogs->asked.first();
        QCOMPARE(asked.caption, QStringLiteral("Restaurar"));
        QCOMPARE(asked.defaultButton, platform::Dialogs::No);
        QCOMPARE(asked.buttons, platform::Dialogs::Yes | platform::Dialogs::No);
        QVERIFY(!m_scheduler->isBusy());
        QVERIFY(required<QProgressBar>(settings.get(), "pbRestaurar")->isHidden());
    }

    /// The newcomer's mistake: a vehicle deleted with its runs, brought back
    /// from the backup the station took when the event was opened.
    void aVehicleDeletedByMistakeComesBack() {
        startStation();
        const qint64 vehicles = count(QStringLiteral("veiculo"));
        const qint64 runs = count(QStringLiteral("resultados"));
        // The vehicle with the lowest code among those with runs, so deleting it also takes runs
        // away.
        const int victim = m_st.tdb->scalar(QStringLiteral("SELECT MIN(COD_VEICULO) FROM resultados")).toInt();
        db::Query* q = m_st.dm->qryVeiculo;
        // As start-up leaves it: the championship's vehicles.
        q->close();
        q->setParam(QStringLiteral("cod_camp"), m_st.dm->championshipCode());
        q->open();
        QVERIFY(q->locate(QStringLiteral("CODIGO"), victim));
        m_st.dialogs->answer(platform::Dialogs::Yes);  // "Deseja EXCLUIR esse registro ??"
        // remove() deletes the vehicle and its runs, as the two counts after it show.
        QVERIFY(q->remove());
        QCOMPARE(count(QStringLiteral("veiculo")), vehicles - 1);
        QVERIFY(count(QStringLiteral("resultados")) < runs);

        auto settings = openSettings();
        auto* list = required<QTableWidget>(settings.get(), "grdBackups");
        // Row 0 is the only backup, taken at start-up before the deletion; its date and its time
        // must both appear in the confirmation message.
        const QString taken = list->item(0, 0)->text();
        m_st.dialogs->messages.clear();
        m_st.dialogs->answer(platform::Dialogs::Yes);
        uitest::click(settings.get(), "btnRestaurar");
        QVERIFY(m_st.dialogs->messages.first().contains(taken.section(u' ', 0, 0)));
        QVERIFY(m_st.dialogs->messages.first().contains(taken.section(u' ', 1, 1)));
        // The second message arrives when the restore finishes in the background.
        QTRY_COMPARE_WITH_TIMEOUT(m_st.dialogs->messages.size(), 2, 60000);
        QCOMPARE(m_st.dialogs->messages.last(), QStringLiteral("Backup restaurado"));

        QCOMPARE(count(QStringLiteral("veiculo")), vehicles);
        QCOMPARE(count(QStringLiteral("resultados")), runs);
        // The station reads its data again: the vehicle is there for the desk.
        QVERIFY(m_st.dm->qryVeiculo->locate(QStringLiteral("CODIGO"), victim));
        QCOMPARE(m_st.dm->eventCode(), 2);
        // And the state it replaced was kept first.
        QCOMPARE(list->rowCount(), 2);
        QVERIFY(required<QProgressBar>(settings.get(), "pbRestaurar")->isHidden());
    }

    /// A failed backup is shown and logged, the station goes on, and the
    /// next interval tries again.
    void aFailedBackupIsToldAndTriedAgain() {
        // A plain file named backup sits where the backup folder goes, so the first backup fails;
        // the 0.03-minute interval, about 1.8 s, brings the retry quickly.
        QFile blocker(m_st.env.home + QStringLiteral("backup"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("VUD_BACKUP_MINUTES", "0.03");
        startStation();
        QCOMPARE(panel(), QStringLiteral("Backup falhou"));
        QVERIFY(m_w->statusPanelText(0).startsWith(QStringLiteral("Backup: a pasta")));
        QVERIFY(uitest::bytesOf(m_st.env.home + QStringLiteral("logErro.txt")).contains("Backup: a pasta"));

        // With the file gone, the next interval succeeds and sets lastGood.
        QVERIFY(blocker.remove());
        QTRY_VERIFY_WITH_TIMEOUT(panel().startsWith(QStringLiteral("Backup: ")), 30000);
        QVERIFY(m_scheduler->lastGood().isValid());
    }
};

// QTEST_MAIN, unlike the GUI-less main of the rule tests, creates an application that can show
// widgets.
QTEST_MAIN(TestBackupTab)
#include "tst_backuptab.moc"

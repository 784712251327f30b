/*
 * Exercises the main station window against a demo station database and scripted dialogs. The
 * tests cover its fit on the smallest screen, its start-up state, the main-computer question,
 * error and run logging, and how championship flags and settings reshape it. Each test builds a
 * fresh window through makeWindow, which first sets the discovery result that the constructor
 * reads. init and cleanup wrap every test in the station's startTest/endTest and pin the clock, so
 * folder and file names come out predictable. The helper methods write flags and settings straight
 * into the database and then refresh the matching data-module query, so a later applyActivation or
 * applyShow sees the new values.
 */
#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "UiTest.h"
#include "app/Discovery.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "db/DbError.h"
#include "platform/Clock.h"
#include "db/Query.h"
#include "race/LaneLoader.h"
#include "race/RaceActions.h"
#include "race/desk/LinkStateLabel.h"
#include "station/MainMenu.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QTableView>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

using platform::Dialogs;

namespace {

// Clock value fixed for every test. Its day gives the day-folder name and its full time gives the
// run-file name, which runLogFiles expects as the yyyyMMdd folder and the yyyyMMdd-hhmmss file.
const QDateTime kSaveTime(QDate(2026, 11, 14), QTime(9, 5, 7));

// Returns the contents decoded as UTF-8. If the file cannot be opened it returns a marker text
// instead, so a failed QCOMPARE shows that marker rather than an empty string.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                       : QStringLiteral("<missing>");
}

// True for a non-null widget that is not explicitly hidden. Unlike isVisible, this does not need
// the window on screen, so it works on windows that were never shown; a missing child counts as
// not shown.
bool shown(QWidget* w) {
    return w && !w->isHidden();
}

// Collects the texts of the actions in order and skips separators, so menu checks compare only
// real entries.
QStringList captions(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

}  // namespace

// QTest object. One DemoStation serves every test: it is opened in initTestCase, closed in
// cleanupTestCase, and reset around each test by init and cleanup.
class TestPrincipal : public QObject {
    Q_OBJECT

    DemoStation m_st;

    /// A window as start-up makes it; by default a main station was found,
    /// so no question is asked.
    std::unique_ptr<TfrmPrincipal> makeWindow(const QString& serverFound = QStringLiteral("S")) {
        // Set before construction because the window reads it while being built. In the tests, "S"
        // means a main station answered, and "N" makes the window ask whether this is the main
        // computer.
        m_st.dm->serverFound = serverFound;
        // The window shares the station's data module and environment; the caller owns the
        // returned window.
        return std::make_unique<TfrmPrincipal>(m_st.dm.get(), m_st.env);
    }

    template <typename T = QWidget>
    static T* child(TfrmPrincipal& w, const char* name) {
        // Searches children at any depth by object name and type T, and yields null when nothing
        // matches.
        return w.findChild<T*>(QString::fromLatin1(name));
    }

    void setChampionshipFlags(const QString& bonus, const QString& flying, const QString& jeep,
                              const QString& prosolo) {
        // Writes the four flags of championship 1 directly; the tests pass "S" or "N" for each.
        m_st.tdb->sql().execute(
            QStringLiteral("update campeonato set BONUS=:b, LARG_LANCADA=:l, JEEP=:j, PROSOLO=:p "
                           "where CODIGO=1"),
            {{QStringLiteral("b"), bonus},
             {QStringLiteral("l"), flying},
             {QStringLiteral("j"), jeep},
             {QStringLiteral("p"), prosolo}});
        // Without this re-read, the window would still see the old championship row.
        m_st.dm->qryCampeonato->refresh();
    }

    // Each key is a column name of configuracao and is spliced into the SQL text, while its value
    // is bound. No where clause is used, so every row of the table gets the value.
    void setSettings(const QVariantMap& columns) {
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            m_st.tdb->sql().execute(QStringLiteral("update configuracao set %1=:v").arg(it.key()),
                                 {{QStringLiteral("v"), it.value()}});
        // Refresh so the window's next read of the settings sees the new values.
        m_st.dm->qryConfiguracao->refresh();
    }

private slots:
    // Opens the demo station once for the whole run.
    void initTestCase() { m_st.open(); }

    void cleanupTestCase() { m_st.close(); }

    // Each test starts from a reset station, with one extra serial port offered and the clock
    // frozen at kSaveTime.
    void init() {
        m_st.startTest();
        // creationState looks for this path in SerialCombo.
        m_st.env.extraSerialPorts = {QStringLiteral("/tmp/vud-sim-port")};
        platform::Clock::setFixed(kSaveTime);
    }

    void cleanup() {
        platform::Clock::setFixed(QDateTime());
        m_st.endTest();
    }

    /// The station must fit the common 1366x768 laptop screen whole.
    void fitsTheSmallestScreen() {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The minimum size is checked first: if the layout cannot shrink to the screen, the resize
        // below would not reach 1366x768.
        const QSize least = w->minimumSizeHint();
        QVERIFY2(least.width() <= 1366 && least.height() <= 768,
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
        // At that size every toolbar button still shows its whole caption,
        // the longer one of the align button included.
        w->screen().setText(QStringLiteral("btnAlinhar"), QStringLiteral("Alinhar"));
        // The link's longest state beside the port list.
        w->findChild<LinkStateLabel*>(QStringLiteral("lblLinkControlador"))->setState(LinkState::Disconnected);
        // Leaves any maximized state so that resize applies the exact size.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1366, 768);
        // Gives the layouts a moment to settle before the widths are measured.
        QTest::qWait(50);
        // Each visible tool button narrower than its size hint is listed as "name width<hint", so
        // the failure message names every cut button.
        QStringList cut;
        for (auto* b : w->findChildren<QToolButton*>())
            if (b->isVisible() && b->width() < b->sizeHint().width())
                cut << QStringLiteral("%1 %2<%3").arg(b->objectName()).arg(b->width()).arg(b->sizeHint().width());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u' ')));
    }

    /// At 1366 px the weather summary and the link labels show whole; the
    /// message panel takes what is left.
    void statusBarShowsTheWeatherSummaryWhole() {
        auto w = makeWindow();
        // A normal state before resize, as in the previous test, so the width check below is
        // meaningful.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1366, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A full weather line, the longest text this panel is given here.
        w->screen().setText(QStringLiteral("pnlStatus3"),
                            QStringLiteral("14:05:09 | T: 23.4ºc | U: 61.0% | P: 1013.2hPa | A: 530.0m"));
        // A 200-character message that must not widen the window; panel 0 is the one that gives
        // way.
        w->setStatusMessage(QStringLiteral("Erro: ") + QString(200, u'x'));
        auto* weather = w->findChild<LinkStateLabel*>(QStringLiteral("lblLinkEstacao"));
        QVERIFY(weather);
        weather->setState(LinkState::Disconnected);
        QTest::qWait(50);
        QCOMPARE(w->width(), 1366);  // nothing pushes the window past the screen
        // Each fixed panel is at least as wide as its text needs.
        for (const char* name : {"pnlStatus1", "pnlStatus2", "pnlStatus3", "pnlStatus4"}) {
            auto* panel = child<QLabel>(*w, name);
            QVERIFY2(panel->width() >= panel->sizeHint().width(), name);
        }
        QVERIFY(weather->isVisible() && weather->width() >= weather->sizeHint().width());
        // Even with the long message squeezed, the message panel keeps at least 120 px.
        QVERIFY(child<QLabel>(*w, "pnlStatus0")->width() >= 120);
    }

    /// After "Nova Largada" the lane's vehicle row still holds the last pilot,
    /// but the new, empty pair must not print that name.
    void ticketAfterANewRaceNamesNobody() {
        auto w = makeWindow();
        setSettings({{QStringLiteral("IMPRESSORA_TICKET"), QStringLiteral("8")}});
        // Picks the lowest vehicle code among valid entries of event 2, category 2, so lookup is
        // sure to find the plate.
        const QString plate = m_st.tdb->scalar(QStringLiteral(
            "select v.PLACA from veiculo v join inscricao i on i.COD_VEICULO = v.CODIGO "
            "where i.COD_EVENTO = 2 and i.COD_CATEGORIA = 2 and i.VALIDO = 'S' order by v.CODIGO limit 1")).toString();
        w->laneLoader().chooseCategory(Lane::A, 2);
        w->screen().setText(QStringLiteral("edtPlacaA"), plate);
        // Loads lane A's pair from the plate; a positive vehicle code shows the lookup succeeded.
        w->laneLoader().lookup(Lane::A);
        QVERIFY(w->racePair().a.vehicleCode > 0);
        // The pilot text is remembered in order to check that the row survives newRace and that
        // the slip does not use it.
        const QString listed = w->laneLoader().vehicleRow(Lane::A)->text(QStringLiteral("PILOTO"));
        // newRace resets the pair's vehicle code to 0 but leaves the lane's vehicle row as it was.
        w->raceActions().newRace();
        QCOMPARE(w->racePair().a.vehicleCode, 0);
        QCOMPARE(w->laneLoader().vehicleRow(Lane::A)->text(QStringLiteral("PILOTO")), listed);
        // After this is created, report output lands in out.sent instead of going elsewhere; the
        // checks below read it from there.
        RecordingReportOutput out;
        child<QAbstractButton>(*w, "btnTicket")->click();
        // Exactly one output is made, and it goes to preview.
        QCOMPARE(out.hows(), QStringList{QStringLiteral("preview")});
        const QString slip = out.sent[0].doc.text();
        // The slip keeps its lane text even when the lane has no pilot.
        QVERIFY(slip.contains(QStringLiteral("ESQUERDA")));
        QVERIFY2(!slip.contains(listed), qPrintable(slip));
    }

    /// The lane's run grid shows times as the lane's figures do: a point and
    /// three decimals.
    void laneGridShowsRaceTimes() {
        auto w = makeWindow();
        // The same entry query as above, here returning both the plate and the vehicle code.
        const auto entry = m_st.tdb->sql().execute(QStringLiteral(
            "select v.PLACA, v.CODIGO from veiculo v join inscricao i on i.COD_VEICULO = v.CODIGO "
            "where i.COD_EVENTO = 2 and i.COD_CATEGORIA = 2 and i.VALIDO = 'S' order by v.CODIGO limit 1"));
        // One run with values chosen to show the format: 0.5 becomes "0.500", 1.8123 is cut to
        // "1.812", 6.5 becomes "6.500" and 7.0 becomes "7.000".
        m_st.tdb->sql().execute(
            QStringLiteral("insert into resultados (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, BATERIA, LADO_PISTA, "
                           "REACAO, TPES, TPISTA, TFINAL, STATUS) values (2, 2, :v, '3', 'Esquerda', 0.5, 1.8123, "
                           "6.5, 7.0, 'Valido')"),
            {{QStringLiteral("v"), entry.row(0).at(1)}});
        w->laneLoader().chooseCategory(Lane::A, 2);
        w->screen().setText(QStringLiteral("edtPlacaA"), entry.row(0).at(0).toString());
        w->laneLoader().lookup(Lane::A);
        // Lane A's run grid, filled by the lookup above.
        auto* grid = child<QTableView>(*w, "dbgResultPilotoA");
        QVERIFY(grid);
        QAbstractItemModel* m = grid->model();
        QVERIFY(m->rowCount() >= 1);
        QStringList row;
        // Collects the display text of the first row, column by column.
        for (int c = 0; c < m->columnCount(); ++c) row << m->index(0, c).data().toString();
        QCOMPARE(row, QStringList({"3", "Esquerda", "0.500", "1.812", "6.500", "7.000", "Valido"}));
        // Deletes the inserted run, matched by its heat and its unusual TPES value.
        m_st.tdb->sql().execute(QStringLiteral("delete from resultados where BATERIA = '3' and TPES = 1.8123"));
    }

    void creationState() {
        auto w = makeWindow();
        QCOMPARE(w->objectName(), QStringLiteral("frmPrincipal"));
        QCOMPARE(w->appDir, m_st.env.home);
        // Start-up defaults: controller version "0", random category off, and the monitor closed.
        QCOMPARE(w->racePair().controllerVersion, QStringLiteral("0"));
        QCOMPARE(w->racePair().randomCategory, QStringLiteral("N"));
        QCOMPARE(w->monitorOpen(), QStringLiteral("n"));
        // Only the saved-run folder of the day is made up front.
        QVERIFY(QDir(m_st.env.home + QStringLiteral("log/20261114")).exists());
        QVERIFY(!QDir(m_st.env.home + QStringLiteral("log2")).exists());

        // Status panels 1 to 3 carry the fixed product, support and version lines from creation
        // on.
        QCOMPARE((QStringList{w->statusPanelText(1), w->statusPanelText(2), w->statusPanelText(3)}),
                 (QStringList{QStringLiteral("VELTRANOX  -  VUD"),
                              QStringLiteral("Suporte técnico da cronometragem"),
                              QStringLiteral("Versão: 3.8.2 - 19/05/2025")}));

        // The extra port from init is listed, but the placeholder stays selected until the
        // operator picks a port.
        auto* ports = child<QComboBox>(*w, "SerialCombo");
        QVERIFY(ports->findText(QStringLiteral("/tmp/vud-sim-port")) >= 0);
        QCOMPARE(ports->currentText(), QStringLiteral("> Selecione <"));

        // The keep-alive timer is already running at creation, firing every 30000 ms.
        auto* ping = child<QTimer>(*w, "tmrPingMysql");
        QVERIFY(ping && ping->isActive());
        QCOMPARE(ping->interval(), 30000);
    }

    void mainComputerQuestion_data() {
        // Rows give the discovery result, the scripted answer (0 for none), whether a question is
        // expected, and the lblRede text and isMainStation value expected afterwards.
        QTest::addColumn<QString>("serverFound");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("rede");
        QTest::addColumn<QString>("mainStation");
        // No main station answered, so the operator is asked; yes makes this computer the server.
        QTest::newRow("nobody answered, operator says yes")
            << "N" << int(Dialogs::Yes) << true << "Server"
            << "S";
        QTest::newRow("nobody answered, operator says no")
            << "N" << int(Dialogs::No) << true << "...."
            << "N";
        // A main station answered, so nothing is asked and this station stays a client.
        QTest::newRow("a main station answered") << "S" << 0 << false << "Cliente"
                                                 << "N";
    }
    void mainComputerQuestion() {
        QFETCH(QString, serverFound);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, rede);
        QFETCH(QString, mainStation);
        m_st.dm->isMainStation = QStringLiteral("S");  // left over: creation must reset it
        // The last row passes 0, so no answer is queued and any question would go unanswered.
        if (answer)
            m_st.dialogs->answer(Dialogs::Button(answer));

        auto w = makeWindow(serverFound);

        // The question is asked at most once.
        QCOMPARE(m_st.dialogs->asked.size(), asked ? 1 : 0);
        if (asked) {
            const ScriptedDialogs::Asked& q = m_st.dialogs->asked.first();
            QCOMPARE(q.caption, QStringLiteral("Ativar Servidor"));
            QCOMPARE(q.text, QStringLiteral("Computador Principal ??"));
            QCOMPARE(q.icon, Dialogs::Icon::Exclamation);
            QCOMPARE(q.buttons, Dialogs::Yes | Dialogs::No);
            QCOMPARE(q.defaultButton, Dialogs::Yes);
        }
        QCOMPARE(child<QLabel>(*w, "lblRede")->text(), rede);
        QCOMPARE(m_st.dm->isMainStation, mainStation);
        // The discovery responder is always created, but it is active only on a main station.
        auto* responder = w->findChild<DiscoveryResponder*>(QStringLiteral("UDPServer"));
        QVERIFY(responder);
        QCOMPARE(responder->isActive(), mainStation == QStringLiteral("S"));
    }

    void mainStationAnswersWithTheAddressKnownAtActivation() {
        m_st.dm->serverAddress.clear();  // start-up settles it only after creating the window
        // Queues yes, so the window makes this station the main one.
        m_st.dialogs->answer(Dialogs::Yes);
        auto w = makeWindow(QStringLiteral("N"));
        // The address becomes known only after creation; applyActivation must take it from here.
        m_st.dm->serverAddress = QStringLiteral("192.168.0.7");
        w->applyActivation();

        // Plays another station: it binds an ephemeral localhost port and sends a probe to the
        // discovery port.
        QUdpSocket station;
        QVERIFY(station.bind(QHostAddress(QHostAddress::LocalHost), 0));
        station.writeDatagram(QByteArrayLiteral("PING"), QHostAddress(QHostAddress::LocalHost),
                              m_st.env.discoveryPort);
        // Spins the event loop until the responder has replied.
        QTRY_VERIFY(station.hasPendingDatagrams());
        // The reply is the address set before activation, not the empty one present at creation.
        QCOMPARE(station.receiveDatagram().data(), QByteArrayLiteral("192.168.0.7"));
    }

    void errorHandlerWritesTheWholeRunLog() {
        auto w = makeWindow();
        // A line already in the run log before any error arrives.
        w->runLog.append(QStringLiteral("09:05:01#Alinhar"));
        // Each call shows the message in status panel 0, appends it to the run log and rewrites
        // logErro.txt with the whole log.
        w->ManipulaExcecoes(QStringLiteral("Falha A"));
        w->ManipulaExcecoes(QStringLiteral("Falha B"));

        QCOMPARE(w->statusPanelText(0), QStringLiteral("Falha B"));
        // The file is replaced each time with everything logged so far.
        QCOMPARE(readAll(m_st.env.home + QStringLiteral("logErro.txt")),
                 QStringLiteral("09:05:01#Alinhar\nFalha A\nFalha B\n"));
        // Three lines: the earlier one plus the two errors.
        QCOMPARE(w->runLog.lines().size(), 3);
        // Errors are reported without any dialog.
        QVERIFY(m_st.dialogs->asked.isEmpty());
    }

    void errorHandlerSurvivesAnUnwritableLog() {
        auto w = makeWindow();
        QVERIFY(QDir().mkpath(m_st.env.home + QStringLiteral("logErro.txt")));  // a folder in the way
        // The failed write must log a warning naming the file; ignoreMessage both requires that
        // warning and keeps it from failing the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("logErro\\.txt")));
        w->ManipulaExcecoes(QStringLiteral("Disco cheio"));
        // Even with no log file written, the message still reaches the status panel and the run
        // log.
        QCOMPARE(w->statusPanelText(0), QStringLiteral("Disco cheio"));
        QCOMPARE(w->runLog.lines(), QStringList{QStringLiteral("Disco cheio")});
    }

    void errorEscapingAnEventHandlerReachesTheWindow() {
        auto w = makeWindow();
        // Thrown from a queued call, outside any test code; the VudApplication created in main
        // must catch it and hand it to the window.
        QTimer::singleShot(0, w.get(), [] {
            throw db::DbError(QStringLiteral("Lost connection to server during query"), 2013);
        });
        // QTRY_ keeps the event loop running until the single-shot has fired and the error has
        // been handled.
        QTRY_COMPARE(w->statusPanelText(0),
                     QStringLiteral("Lost connection to server during query"));
        // Only this message appears, because the run log was empty beforehand.
        QCOMPARE(readAll(m_st.env.home + QStringLiteral("logErro.txt")),
                 QStringLiteral("Lost connection to server during query\n"));

        // The program goes on: later events are still handled.
        bool later = false;
        QTimer::singleShot(0, w.get(), [&later] { later = true; });
        QTRY_VERIFY(later);
    }

    void runLogFiles_data() {
        // A saved run goes under log/, a controller stop under log2/, each in the fixed day's
        // folder.
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("folder");
        QTest::newRow("saved run") << false << "log/20261114/";
        QTest::newRow("controller stop") << true << "log2/20261114/";
    }
    void runLogFiles() {
        QFETCH(bool, stop);
        QFETCH(QString, folder);
        auto w = makeWindow();
        // Both writers return the full path of the file they wrote.
        auto write = [&] { return stop ? w->writeStopLog() : w->writeRunLog(); };

        // appendTimed prefixes the frozen clock time and "#", so the file shows 09:05:07# before
        // each entry.
        w->runLog.appendTimed(QStringLiteral("RA0.512"));
        w->runLog.appendTimed(QStringLiteral("BTN-Salvar!"));
        const QString path = write();
        QCOMPARE(path, m_st.env.home + folder + QStringLiteral("20261114-090507.txt"));
        QCOMPARE(readAll(path), QStringLiteral("09:05:07#RA0.512\n09:05:07#BTN-Salvar!\n"));
        // Saving a run empties the log, while a stop log leaves it in place.
        QCOMPARE(w->runLog.isEmpty(), !stop);

        // A second file within the same second takes the same name and replaces the first.
        w->runLog.clear();
        w->runLog.append(QStringLiteral("segunda"));
        QCOMPARE(write(), path);
        QCOMPARE(readAll(path), QStringLiteral("segunda\n"));
        // With the clock frozen, the second write reuses the path, so the folder still holds one
        // file.
        QCOMPARE(QDir(m_st.env.home + folder).count(), 3u);  // ".", ".." and the one file
    }

    void savePastMidnightUsesTheNewDayAndAFailureKeepsTheLog() {
        auto w = makeWindow();
        // A day later, the save goes to that day's folder, which is created on demand.
        platform::Clock::setFixed(kSaveTime.addDays(1));
        w->runLog.append(QStringLiteral("00:01:00#fim"));
        QCOMPARE(w->writeRunLog(), m_st.env.home + QStringLiteral("log/20261115/20261115-090507.txt"));

        // A day folder that cannot be made fails the save without losing the lines.
        platform::Clock::setFixed(kSaveTime.addDays(2));
        // A plain file with the next day folder's name makes that folder impossible to create.
        QFile blocker(m_st.env.home + QStringLiteral("log/20261116"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        w->runLog.append(QStringLiteral("00:02:00#fim"));
        // The failure surfaces as a std::runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, w->writeRunLog());
        // Only the new line remains: the earlier save emptied the log, and the failed one kept
        // what it had.
        QCOMPARE(w->runLog.lines(), QStringList{QStringLiteral("00:02:00#fim")});
    }

    void activationRules_data() {
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("flying");
        QTest::addColumn<QString>("jeep");
        QTest::addColumn<QString>("prosolo");
        QTest::addColumn<QString>("split1");
        QTest::addColumn<QString>("split2");
        QTest::addColumn<QString>("sixtyCaption");
        // Rows vary one flag at a time, plus all four together. split1/split2 are written as the
        // S_50M/S_100M settings and must show as-is on the split labels, and only the flying-start
        // flag turns the 60 ft caption into "Vel. Inic".
        QTest::newRow("plain") << "N"
                               << "N"
                               << "N"
                               << "N"
                               << "100M"
                               << "201M"
                               << "60 Ft";
        QTest::newRow("bonus") << "S"
                               << "N"
                               << "N"
                               << "N"
                               << "50M"
                               << "100M"
                               << "60 Ft";
        QTest::newRow("flying start") << "N"
                                      << "S"
                                      << "N"
                                      << "N"
                                      << "201M"
                                      << "402M"
                                      << "Vel. Inic";
        QTest::newRow("jeep") << "N"
                              << "N"
                              << "S"
                              << "N"
                              << "100M"
                              << "201M"
                              << "60 Ft";
        QTest::newRow("prosolo") << "N"
                                 << "N"
                                 << "N"
                                 << "S"
                                 << "100M"
                                 << "201M"
                                 << "60 Ft";
        QTest::newRow("all") << "S"
                             << "S"
                             << "S"
                             << "S"
                             << "50M"
                             << "402M"
                             << "Vel. Inic";
    }
    void activationRules() {
        QFETCH(QString, bonus);
        QFETCH(QString, flying);
        QFETCH(QString, jeep);
        QFETCH(QString, prosolo);
        QFETCH(QString, split1);
        QFETCH(QString, split2);
        QFETCH(QString, sixtyCaption);
        auto w = makeWindow();
        // First the opposite championship, so every rule has to undo as well as do.
        const auto flip = [](const QString& f) {
            return f == u"S" ? QStringLiteral("N") : QStringLiteral("S");
        };
        // Placeholder splits X and Y with the inverted flags, so the second activation must
        // replace the labels as well as reset each item.
        setChampionshipFlags(flip(bonus), flip(flying), flip(jeep), flip(prosolo));
        setSettings({{QStringLiteral("S_50M"), QStringLiteral("X")},
                     {QStringLiteral("S_100M"), QStringLiteral("Y")}});
        w->applyActivation();
        setChampionshipFlags(bonus, flying, jeep, prosolo);
        setSettings({{QStringLiteral("S_50M"), split1}, {QStringLiteral("S_100M"), split2}});
        // A leftover prosolo penalty that activation must clear.
        child<QLineEdit>(*w, "edtPenalAProsolo")->setText(QStringLiteral("7"));
        m_st.dm->serverAddress = QStringLiteral("192.168.2.20");
        w->applyActivation();

        // The bonus and penalty fields are enabled only under bonus, and are reset to "0" in every
        // case.
        for (const char* name : {"edtBonusA", "edtPenalA", "edtBonusB", "edtPenalB"}) {
            QCOMPARE(child<QLineEdit>(*w, name)->isEnabled(), bonus == u"S");
            QCOMPARE(child<QLineEdit>(*w, name)->text(), QStringLiteral("0"));
        }
        // The sums panel stays hidden whatever the flags are.
        QVERIFY(!shown(child(*w, "pnlSomas")));
        QCOMPARE(child<QLabel>(*w, "lbl60")->text(), sixtyCaption);
        QCOMPARE(child<QLabel>(*w, "lbl50m")->text(), split1);
        QCOMPARE(child<QLabel>(*w, "lbl100m")->text(), split2);

        const bool isJeep = jeep == u"S";
        // Jeep shows its own labels and lane-swap button, and hides the lane and speed labels
        // listed next.
        for (const char* name : {"lblVersaoJeep", "btnTrocaPista", "lblSomaA", "lblSomaB"})
            QVERIFY2(shown(child(*w, name)) == isJeep, name);
        for (const char* name :
             {"lblPista", "lblVel", "lbl50m", "lbl100m", "lbl60", "lbl50A", "lbl50B", "lbl100A",
              "lbl100B", "lblPA", "lblPB", "lblPistaA", "lblPistaB", "lblVA", "lblVB"})
            QVERIFY2(shown(child(*w, name)) != isJeep, name);
        // Reaction and final labels show in every championship.
        for (const char* name : {"lblRA", "lblRB", "lblFA", "lblFB"})
            QVERIFY2(shown(child(*w, name)), name);
        // Action visibility does not depend on the window being shown, so it can be compared
        // directly.
        QCOMPARE(child<QAction>(*w, "mnuTemposJeep")->isVisible(), isJeep);

        const bool isProsolo = prosolo == u"S";
        // Prosolo shows the penalty field, swaps the two-lane image for its own, and changes
        // lblParcAD's text.
        QCOMPARE(child<QLineEdit>(*w, "edtPenalAProsolo")->text(), QStringLiteral("0"));
        QCOMPARE(shown(child(*w, "edtPenalAProsolo")), isProsolo);
        QCOMPARE(shown(child(*w, "imgProsolo")), isProsolo);
        QCOMPARE(shown(child(*w, "imgDuasPistas")), !isProsolo);
        QCOMPARE(child<QLabel>(*w, "lblParcAD")->text(),
                 isProsolo ? QStringLiteral("PENALIZAR") : QStringLiteral("---"));

        // Status panel 4 shows the server address set just before activation.
        QCOMPARE(w->statusPanelText(4), QStringLiteral("192.168.2.20"));
    }

    void showRules_data() {
        // EQUIPAMENTO "V" gives the VELTRANOX label; any other letter, or a null value, gives VUD.
        QTest::addColumn<QVariant>("equipment");
        QTest::addColumn<QString>("random");
        QTest::addColumn<QString>("label");
        QTest::newRow("veltranox") << QVariant(QStringLiteral("V")) << "N"
                                   << "VELTRANOX";
        QTest::newRow("other letter") << QVariant(QStringLiteral("U")) << "S"
                                      << "VUD";
        QTest::newRow("never chosen") << QVariant() << "N"
                                      << "VUD";
    }
    void showRules() {
        QFETCH(QVariant, equipment);
        QFETCH(QString, random);
        QFETCH(QString, label);
        setSettings({{QStringLiteral("EQUIPAMENTO"), equipment}});
        auto w = makeWindow();
        // The random-category flag is read from the pair when applyShow runs.
        w->racePair().randomCategory = random;
        w->applyShow();

        // The title joins a fixed prefix with the demo data's championship and event names.
        QCOMPARE(
            w->windowTitle(),
            QStringLiteral("VELTRANOX & VUD | Campeonato Regional de Arrancada 2026 - 2ª Etapa"));
        QCOMPARE(child<QLabel>(*w, "lblEquip")->text(), label);
        // Exactly one of the two random-category images is shown.
        QCOMPARE(shown(child(*w, "imgCatAleOn")), random == u"S");
        QCOMPARE(shown(child(*w, "imgCatAleOff")), random == u"N");
    }

    void showAndActivationRunOnTheirOwnEvents() {
        setChampionshipFlags(QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                             QStringLiteral("N"));
        m_st.dm->serverAddress = QStringLiteral("192.168.33.4");
        auto w = makeWindow();
        // Showing alone sets the title, so applyShow runs from the show event.
        w->show();
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("VELTRANOX & VUD | ")));
        // Activation runs on the window-activate event; QTRY waits until it has filled status
        // panel 4.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTRY_COMPARE(w->statusPanelText(4), QStringLiteral("192.168.33.4"));
    }

    void menu() {
        setChampionshipFlags(QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                             QStringLiteral("N"));
        auto w = makeWindow();
        w->applyActivation();  // outside jeep it enables "Classificação", once that window exists

        // Top-level menus, in order.
        QMenuBar* bar = w->menuBar();
        QCOMPARE(captions(bar->actions()),
                 (QStringList{QStringLiteral("Cadastros"), QStringLiteral("Relatorios"),
                              QStringLiteral("Listas"), QStringLiteral("Configurações"),
                              QStringLiteral("Sobre")}));
        // Finds a submenu by object name.
        auto menu = [&](const char* name) {
            return w->findChild<QMenu*>(QString::fromLatin1(name));
        };
        QCOMPARE(captions(menu("mnuCadastros")->actions()),
                 (QStringList{QStringLiteral("Veiculos"), QStringLiteral("Categorias"),
                              QStringLiteral("Mata-Mata Class"), QStringLiteral("Mata-Mata"),
                              QStringLiteral("Eventos"), QStringLiteral("Campeonatos"),
                              QStringLiteral("Ajustes Piloto"), QStringLiteral("Dados Equip.")}));
        QCOMPARE(
            captions(menu("mnuRelatorios")->actions()),
            (QStringList{
                QStringLiteral("Classificação"), QStringLiteral("Pontuação do Campeonato"),
                QStringLiteral("Tempos do Piloto"), QStringLiteral("Tempos Treinos"), QStringLiteral("Pilotos por Categoria"),
                QStringLiteral("Imprimir Categorias"), QStringLiteral("OnTarget"),
                QStringLiteral("Separar Pilotos por Tempo"), QStringLiteral("Rank Largadas"),
                QStringLiteral("Tempos Jeep"), QStringLiteral("Melhores"),
                QStringLiteral("Classificação por Velocidade"), QStringLiteral("Desclassificações"),
                QStringLiteral("Imagem Tempo Veiculo"), QStringLiteral("Records"),
                QStringLiteral("Resumo do Evento"), QStringLiteral("Imagem Tempo Videos"),
                QStringLiteral("Exportar CSV")}));
        QCOMPARE(captions(menu("mnuResumoEvento")->actions()),
                 (QStringList{QStringLiteral("Informações Gerais"), QStringLiteral("Pilotos")}));
        QCOMPARE(captions(menu("mnuListas")->actions()),
                 (QStringList{QStringLiteral("Rodadas"), QStringLiteral("Shark Tank")}));

        // An entry is clickable exactly when something stands behind it (a
        // hidden one, like "Tempos Jeep" outside jeep championships, never is).
        int entries = 0;
        // Only leaf actions named mnu... are counted; submenu holders such as mnuResumoEvento are
        // skipped.
        for (QAction* a : w->findChildren<QAction*>()) {
            if (!a->objectName().startsWith(QStringLiteral("mnu")) || a->menu())
                continue;
            ++entries;
            // A leaf action is enabled exactly when mainmenu::opensWindow holds for it and it is
            // visible.
            QVERIFY2(a->isEnabled() == (mainmenu::opensWindow(a) && a->isVisible()), qPrintable(a->objectName()));
        }
        // The count is fixed at 31, so any added or removed entry is noticed.
        QCOMPARE(entries, 31);
        // "Resumo do Evento" > "Pilotos" has never done anything: present, disabled.
        QVERIFY(!w->findChild<QAction*>(QStringLiteral("mnuResumoPilotos"))->isEnabled());
        // The shark-tank list has never opened anything: a click does nothing.
        w->findChild<QAction*>(QStringLiteral("mnuSharkTank"))->trigger();
        // Triggering it raises no dialog.
        QVERIFY(m_st.dialogs->asked.isEmpty());
    }

    void keepAliveClosesADeadSessionQuietly() {
        auto w = makeWindow();
        // The data module's own connection, the one the keep-alive timer pings.
        db::Connection& c = m_st.dm->connection();
        // A query is run first so the session has a thread id to compare.
        c.execute(QStringLiteral("select 1"));
        const quint64 session = c.threadId();
        auto* timer = child<QTimer>(*w, "tmrPingMysql");

        // Emits timeout directly instead of waiting 30 s; a live session stays open with the same
        // id.
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(c.isOpen());
        QCOMPARE(c.threadId(), session);

        // Kills the session from the test's other connection.
        m_st.tdb->sql().execute(QStringLiteral("KILL ") + QString::number(session));
        QMetaObject::invokeMethod(timer, "timeout");
        // The dead session is closed, status panel 0 stays empty, and no dialog appears.
        QVERIFY(!c.isOpen());
        QCOMPARE(w->statusPanelText(0), QString());
        QVERIFY(m_st.dialogs->asked.isEmpty());
    }
};

// The VudApplication is built first, so the test object and the windows it makes exist under it.
int main(int argc, char** argv) {
    // The application object that catches errors escaping event handlers.
    VudApplication app(argc, argv);
    // Runs every private slot of TestPrincipal, including the data-driven rows.
    TestPrincipal test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_principal.moc"

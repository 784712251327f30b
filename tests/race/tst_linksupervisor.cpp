/*
 * Tests the link-status helpers, the serial port listing and the LinkSupervisor that keeps a
 * SerialLink open across losses. The data-driven slots call pure functions from linkstatus and
 * serialports with fixed inputs. The other slots pair a SerialLink with a LinkSupervisor watching
 * it. Pty pseudo-terminals behind a symlink set by pointAt stand in for a device that vanishes and
 * reappears. QSignalSpy on opened, failed, lost and stateChanged, together with state(), port()
 * and the retry timer, show what the supervisor did, and waits are sized in multiples of kRetryMs
 * so that they span several retry periods.
 */
#include "Pty.h"
#include "race/LinkStatus.h"
#include "race/LinkSupervisor.h"
#include "race/SerialLink.h"
#include "race/SerialPorts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The declarations let these enums serve as QTest data columns and be read back from spied
// QVariants with value<LinkState>().
Q_DECLARE_METATYPE(LinkDevice)
Q_DECLARE_METATYPE(LinkState)
Q_DECLARE_METATYPE(OpenFailure)

namespace {

/// Points `link` at `target`, replacing what was there, as a simulator
/// started again on the same link path does.
bool pointAt(const QString& link, const QString& target) {
    // QFile::link returns false when the link name already exists, so the old entry is removed
    // first.
    QFile::remove(link);
    return QFile::link(target, link);
}

}  // namespace

class TestLinkSupervisor : public QObject {
    Q_OBJECT

private slots:
    void labelStates_data();
    void labelStates();
    void openFailures_data();
    void openFailures();
    void portListOrder();
    void pathOfAnEntry_data();
    void pathOfAnEntry();

    void lostPortComesBackOnTheSamePath();
    void anotherPortEndsTheRetriesOnTheFirst();
    void failedConnectIsReportedOnceAndRetried();
    void releaseStopsTrying();
    void linkOpenedDirectlyIsKeptOnItsPath();
    void portHeldByAnotherLinkIsBusy();
};

void TestLinkSupervisor::labelStates_data() {
    QTest::addColumn<LinkDevice>("device");
    QTest::addColumn<LinkState>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    const auto c = LinkDevice::Controller;
    const auto w = LinkDevice::WeatherStation;
    // For both devices NoPort gives empty text and color, Connected gives green and Disconnected
    // gives red.
    QTest::newRow("controller, no port") << c << LinkState::NoPort << "" << "";
    QTest::newRow("controller open") << c << LinkState::Connected << "CONTROLADOR CONECTADO" << "green";
    QTest::newRow("controller trying again")
        << c << LinkState::Disconnected << "CONTROLADOR DESCONECTADO" << "red";
    QTest::newRow("weather, no port") << w << LinkState::NoPort << "" << "";
    QTest::newRow("weather open") << w << LinkState::Connected << "ESTAÇÃO CONECTADA" << "green";
    QTest::newRow("weather trying again")
        << w << LinkState::Disconnected << "ESTAÇÃO DESCONECTADA" << "red";
}

void TestLinkSupervisor::labelStates() {
    QFETCH(LinkDevice, device);
    QFETCH(LinkState, state);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QCOMPARE(linkstatus::text(device, state), text);
    // color takes only the state, so both devices share the same colors.
    QCOMPARE(linkstatus::color(state), color);
}

void TestLinkSupervisor::openFailures_data() {
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<bool>("accessAllowed");
    QTest::addColumn<OpenFailure>("failure");
    QTest::addColumn<bool>("reportedOnRetry");
    QTest::addColumn<QString>("message");
    // For Other failures the expected message is this raw detail verbatim, so failureMessage
    // passes the detail through unchanged.
    const QString detail = "/dev/ttyUSB0: No such file or directory";
    // PermissionError splits on accessAllowed: false yields Permission, whose advice names the
    // user passed in ("pista"), and true yields Busy.
    QTest::newRow("not in the dialout group")
        << QSerialPort::PermissionError << false << OpenFailure::Permission << true
        << "Sem permissão para abrir /dev/ttyUSB0: adicione o usuário ao grupo dialout "
           "(sudo usermod -aG dialout pista) e entre novamente no sistema";
    QTest::newRow("locked by another program")
        << QSerialPort::PermissionError << true << OpenFailure::Busy << true
        << "A porta /dev/ttyUSB0 está em uso por outro programa: feche-o e a conexão volta sozinha";
    // For any error but PermissionError the result is Other whatever accessAllowed says.
    QTest::newRow("unplugged") << QSerialPort::DeviceNotFoundError << true << OpenFailure::Other
                               << false << detail;
    // A device that vanished may also deny access to the path left behind;
    // only the permission error itself speaks of groups.
    QTest::newRow("unplugged, path unreadable")
        << QSerialPort::DeviceNotFoundError << false << OpenFailure::Other << false << detail;
    QTest::newRow("device refused") << QSerialPort::OpenError << true << OpenFailure::Other << false
                                    << detail;
}

void TestLinkSupervisor::openFailures() {
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(bool, accessAllowed);
    QFETCH(OpenFailure, failure);
    QFETCH(bool, reportedOnRetry);
    QFETCH(QString, message);
    QCOMPARE(linkstatus::classify(error, accessAllowed), failure);
    QCOMPARE(linkstatus::failureMessage(failure, "/dev/ttyUSB0", "pista",
                                        "/dev/ttyUSB0: No such file or directory"),
             message);
    // With false only Permission and Busy are worth reporting; with true every failure is.
    QCOMPARE(linkstatus::worthReporting(failure, false), reportedOnRetry);
    QVERIFY(linkstatus::worthReporting(failure, true));  // the operator always hears
}

// A fake /dev: two adapters with by-id links, a third without one, a
// built-in port, and a dangling link left by an adapter that went away.
void TestLinkSupervisor::portListOrder() {
    QTemporaryDir dev;
    QVERIFY(dev.isValid());
    QVERIFY(QDir(dev.path()).mkpath("serial/by-id"));
    const QString byId = dev.filePath("serial/by-id");
    for (const char* device : {"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyS0"}) {
        QFile f(dev.filePath(device));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The first link is absolute, the second relative ("../../ttyUSB0"), and the third dangles,
    // since ttyUSB9 is never created.
    QVERIFY(QFile::link(dev.filePath("ttyUSB1"), byId + "/usb-FTDI_FT232R_A1-if00-port0"));
    QVERIFY(QFile::link("../../ttyUSB0", byId + "/usb-Prolific_PL2303-if00-port0"));
    QVERIFY(QFile::link(dev.filePath("ttyUSB9"), byId + "/usb-gone-if00-port0"));
    QFile plain(byId + "/README");  // not a link: not a port
    QVERIFY(plain.open(QIODevice::WriteOnly));

    // The system list is in a different order from the expected output, and ttyUSB0 and ttyUSB1
    // are covered by by-id links.
    const QList<SystemPort> system{{dev.filePath("ttyS0"), ""},
                                   {dev.filePath("ttyUSB0"), "USB-Serial Controller"},
                                   {dev.filePath("ttyACM0"), "Arduino"},
                                   {dev.filePath("ttyUSB1"), "FT232R USB UART"}};
    // The extras include a duplicate, an empty entry and a port already in the system list; the
    // expected output lists each path once and drops the empty one.
    const QStringList extra{"/tmp/vud-sim", dev.filePath("ttyACM0"), "", "/tmp/vud-sim"};

    QStringList texts;
    for (const SystemPort& p : serialports::ordered(byId, system, extra))
        texts << serialports::entryText(p);
    // Each by-id link comes first with the description of the system port it resolves to, the
    // relative one included, while the dangling link stands bare. Next come system ports with no
    // link, then the new extras. README and the linked ttyUSB entries do not appear on their own,
    // and ttyS0, having an empty description, shows only its path.
    const QStringList expected{
        byId + "/usb-FTDI_FT232R_A1-if00-port0 — FT232R USB UART",
        byId + "/usb-Prolific_PL2303-if00-port0 — USB-Serial Controller",
        byId + "/usb-gone-if00-port0",
        dev.filePath("ttyS0"),
        dev.filePath("ttyACM0") + " — Arduino",
        "/tmp/vud-sim",
    };
    QCOMPARE(texts, expected);

    // Without the folder (no USB adapter ever plugged in) the rest stays.
    QCOMPARE(serialports::ordered(dev.filePath("none"), {}, {"/tmp/vud-sim"}).size(), 1);
}

void TestLinkSupervisor::pathOfAnEntry_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("path");
    QTest::newRow("entry with description")
        << "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0 — FT232R USB UART"
        << "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0";
    QTest::newRow("bare path") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    // pathOf trims blanks and drops everything from the " — " separator on.
    QTest::newRow("typed with blanks") << "  /tmp/controlador " << "/tmp/controlador";
    QTest::newRow("system name") << "ttyUSB0" << "ttyUSB0";
}

void TestLinkSupervisor::pathOfAnEntry() {
    QFETCH(QString, shown);
    QFETCH(QString, path);
    QCOMPARE(serialports::pathOf(shown), path);
    // Round trip: pathOf recovers the path from any entryText output.
    QCOMPARE(serialports::pathOf(serialports::entryText({path, "Any adapter"})), path);
}

// The controller simulator stopped and started again: its pseudo-terminal
// goes away and a new one appears behind the same link.
void TestLinkSupervisor::lostPortComesBackOnTheSamePath() {
    QTemporaryDir dir;
    const QString path = dir.filePath("controlador");
    // Held in a unique_ptr so that the pseudo-terminal can be destroyed in the middle of the test.
    auto first = std::make_unique<Pty>();
    QVERIFY(first->ok());
    QVERIFY(pointAt(path, first->path()));

    SerialLink link;
    LinkSupervisor keeper(link);
    QSignalSpy opened(&keeper, &LinkSupervisor::opened);
    QSignalSpy failed(&keeper, &LinkSupervisor::failed);
    QSignalSpy lost(&keeper, &LinkSupervisor::lost);
    QSignalSpy received(&link, &SerialLink::received);
    QVERIFY(keeper.connectTo(path));
    QCOMPARE(keeper.state(), LinkState::Connected);
    QCOMPARE(opened.count(), 1);
    // opened carries false for this direct connectTo and true when a retry opens the port.
    QCOMPARE(opened.at(0).at(0).toBool(), false);

    first.reset();  // the simulator ends: its link goes with it
    // The link is removed so that the retries meet a missing path.
    QFile::remove(path);
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(keeper.state(), LinkState::Disconnected);
    QVERIFY(keeper.retryTimer()->isActive());
    QTest::qWait(1500);  // a retry or two on a missing path
    // The loss was told once through lost; retries on the missing path raise no failed.
    QCOMPARE(failed.count(), 0);  // the loss was told; the retries stay quiet

    Pty second;
    QVERIFY(second.ok());
    QVERIFY(pointAt(path, second.path()));
    QTRY_COMPARE_WITH_TIMEOUT(keeper.state(), LinkState::Connected, 3000);
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.at(1).at(0).toBool(), true);
    QVERIFY(!keeper.retryTimer()->isActive());
    // port() keeps the link path, not the pseudo-terminal path behind it.
    QCOMPARE(keeper.port(), path);

    // Writing and reading through the second pseudo-terminal shows the reopened link works both
    // ways.
    link.write("reler@");
    QCOMPARE(second.take(6), QByteArray("reler@"));
    second.send("SysOK\n");
    QTRY_VERIFY(!received.isEmpty());
    QCOMPARE(received.last().at(0).toByteArray(), QByteArray("SysOK\n"));
}

void TestLinkSupervisor::anotherPortEndsTheRetriesOnTheFirst() {
    QTemporaryDir dir;
    const QString oldPath = dir.filePath("antiga");
    auto first = std::make_unique<Pty>();
    QVERIFY(pointAt(oldPath, first->path()));
    SerialLink link;
    LinkSupervisor keeper(link);
    QVERIFY(keeper.connectTo(oldPath));
    first.reset();
    QTRY_COMPARE(keeper.state(), LinkState::Disconnected);

    Pty other;
    // A connectTo on another path while disconnected replaces the retry target and stops the
    // timer.
    QVERIFY(keeper.connectTo(other.path()));
    QCOMPARE(keeper.port(), other.path());
    QVERIFY(!keeper.retryTimer()->isActive());

    // The old path comes back; nobody may take it.
    Pty back;
    QVERIFY(pointAt(oldPath, back.path()));
    // 2.5 retry periods give at least two retries the chance to take the old path back.
    QTest::qWait(int(LinkSupervisor::kRetryMs * 2.5));
    QCOMPARE(keeper.state(), LinkState::Connected);
    QCOMPARE(link.path(), other.path());
    link.write("check@");
    QCOMPARE(other.take(6), QByteArray("check@"));
    // Nothing reached the returned old path, so no retry opened it.
    QCOMPARE(back.pending(), QByteArray());
}

void TestLinkSupervisor::failedConnectIsReportedOnceAndRetried() {
    QTemporaryDir dir;
    const QString path = dir.filePath("estacao");
    SerialLink link;
    LinkSupervisor keeper(link);
    QSignalSpy failed(&keeper, &LinkSupervisor::failed);
    QSignalSpy states(&keeper, &LinkSupervisor::stateChanged);
    QSignalSpy opened(&keeper, &LinkSupervisor::opened);
    // connectTo returns false on a failed open, yet the supervisor goes to Disconnected and keeps
    // retrying.
    QVERIFY(!keeper.connectTo(path));
    QCOMPARE(keeper.state(), LinkState::Disconnected);
    QCOMPARE(failed.count(), 1);
    // QVERIFY2 prints the message if the path is missing from it.
    QVERIFY2(failed.at(0).at(0).toString().contains(path), qPrintable(failed.at(0).at(0).toString()));
    QTest::qWait(int(LinkSupervisor::kRetryMs * 2.5));
    QCOMPARE(failed.count(), 1);
    // A single state change shows the retries did not re-emit Disconnected.
    QCOMPARE(states.count(), 1);  // red once, not at every retry

    Pty pty;
    QVERIFY(pointAt(path, pty.path()));
    QTRY_COMPARE_WITH_TIMEOUT(keeper.state(), LinkState::Connected, 3000);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toBool(), true);

    // The operator's attempt on a port that still fails says so again.
    QFile::remove(path);
    // A failed connectTo made by the operator reports again, unlike the quiet retries.
    QVERIFY(!keeper.connectTo(path));
    QCOMPARE(failed.count(), 2);
}

void TestLinkSupervisor::releaseStopsTrying() {
    QTemporaryDir dir;
    const QString path = dir.filePath("controlador");
    SerialLink link;
    LinkSupervisor keeper(link);
    QSignalSpy states(&keeper, &LinkSupervisor::stateChanged);
    QVERIFY(!keeper.connectTo(path));
    keeper.release();
    QCOMPARE(keeper.state(), LinkState::NoPort);
    QVERIFY(keeper.port().isEmpty());
    QVERIFY(!keeper.retryTimer()->isActive());
    Pty pty;
    QVERIFY(pointAt(path, pty.path()));
    QTest::qWait(int(LinkSupervisor::kRetryMs * 1.5));
    // After release the link stays closed even though the path has come back.
    QVERIFY(!link.isOpen());
    QCOMPARE(states.count(), 2);  // red, then nothing chosen
    QCOMPARE(states.last().at(0).value<LinkState>(), LinkState::NoPort);

}

// A link opened past the supervisor (an older caller, a test) is kept as
// well once it is lost: on the path it was opened with.
void TestLinkSupervisor::linkOpenedDirectlyIsKeptOnItsPath() {
    QTemporaryDir dir;
    const QString path = dir.filePath("controlador");
    auto first = std::make_unique<Pty>();
    QVERIFY(pointAt(path, first->path()));
    SerialLink link;
    LinkSupervisor keeper(link);
    // Opened directly on the SerialLink, so the supervisor stays at NoPort until the loss and then
    // retries on the link's own path.
    link.open(path);
    QCOMPARE(keeper.state(), LinkState::NoPort);
    first.reset();
    QTRY_COMPARE(keeper.state(), LinkState::Disconnected);
    QCOMPARE(keeper.port(), path);
    Pty second;
    QVERIFY(pointAt(path, second.path()));
    QTRY_COMPARE_WITH_TIMEOUT(keeper.state(), LinkState::Connected, 3000);
}

// Another program holding the port: here another link of this process, which
// holds the port's lock as a second program would.
void TestLinkSupervisor::portHeldByAnotherLinkIsBusy() {
    Pty pty;
    QVERIFY(pty.ok());
    SerialLink holder;
    // The holder keeps the pseudo-terminal open, so the supervisor's open is refused and
    // classified as Busy.
    holder.open(pty.path());
    SerialLink link;
    LinkSupervisor keeper(link);
    QSignalSpy failed(&keeper, &LinkSupervisor::failed);
    QVERIFY(!keeper.connectTo(pty.path()));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             linkstatus::failureMessage(OpenFailure::Busy, pty.path(), {}, {}));
    holder.close();
    // Once the holder closes, a retry succeeds, and no further failed was emitted while the
    // retries waited.
    QTRY_COMPARE_WITH_TIMEOUT(keeper.state(), LinkState::Connected, 3000);
    QCOMPARE(failed.count(), 1);
}

// Runs the slots under a QCoreApplication, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestLinkSupervisor)
#include "tst_linksupervisor.moc"

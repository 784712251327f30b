/*
 * Checks how the station finds, plans, starts and watches its companion programs. processCheck
 * lays out process folders like /proc in a temporary folder and asks isProgramRunning about them;
 * launchPlan checks planLaunch's choice between running a file, running it through Wine, or
 * refusing with a message. The supervisor tests run small shell scripts or copies of sleep named
 * like the companions and poll with QTRY until the supervisor's timer tick catches up. The
 * main-window tests share one DemoStation opened in initTestCase and reset by init and cleanup,
 * and talk to the window's message hub over local TCP sockets.
 */
#include "DemoStation.h"
#include "net/CompanionLauncher.h"
#include "net/CompanionSupervisor.h"
#include "net/ProcessCheck.h"
#include "race/MessageHub.h"
#include "race/desk/ClickableLabel.h"
#include "race/desk/Lamp.h"
#include "station/uPrincipal.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <csignal>

using net::CompanionSupervisor;
using Program = CompanionSupervisor::Program;

namespace {

// Creates missing parent folders first; the executable flag adds owner execute bits so planLaunch
// sees a runnable file.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

/// A stand-in companion: a copy of `sleep` under the companion's name,
/// started by hand and ended by its PID.
struct StandIn {
    // The copy of sleep is named like the companion so a process scan finds it by name; it runs
    // for 60 s unless stopped.
    QTemporaryDir folder;
    qint64 pid = 0;
    explicit StandIn(const QString& name) {
        const QString path = folder.filePath(name);
        QFile::copy(QStandardPaths::findExecutable("sleep"), path);
        // Owner-only read, write and execute bits so the copy can run.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess::startDetached(path, {"60"}, folder.path(), &pid);
    }
    void stop() {
        // Zero means the start failed or stop already ran; resetting pid keeps the destructor from
        // signalling a second time.
        if (pid > 0) ::kill(pid_t(pid), SIGTERM);
        pid = 0;
    }
    ~StandIn() { stop(); }
};

/// A companion that notes where it was started from and with what.
QString recorder(const QString& note) {
    // The script writes its working folder and then each argument on its own line to the note
    // file, so a test can see how it was started.
    return "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" + note + "'\n";
}

QStringList lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // A missing note file gives an empty list, so QTRY_COMPARE keeps polling until the detached
    // script has written it.
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class TestCompanions : public QObject {
    Q_OBJECT

    DemoStation m_st;

private slots:
    // Each row describes one process folder: comm text, exe link target, NUL-separated cmdline and
    // the folder's name; lengths are given so embedded NULs survive, e.g. 29 path characters plus
    // the final NUL make 30.
    void processCheck_data() {
        QTest::addColumn<QString>("comm");
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QByteArray>("cmdline");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("running");
        const QString whats = "vud_EnvioWhatsapp.exe";
        // Rows expect a match through exe, through cmdline's first argument, through a Windows
        // path under Wine and through a script's second argument, with letter case ignored and a
        // trailing blank in comm trimmed.
        QTest::newRow("linux executable") << "vud_EnvioWhatsa" << "/opt/st/vud_EnvioWhatsapp.exe"
                                          << QByteArray("/opt/st/vud_EnvioWhatsapp.exe\0", 30) << "4711"
                                          << whats << true;
        QTest::newRow("other letter case") << "VUD_ENVIOWHATSA" << "/opt/st/VUD_ENVIOWHATSAPP.EXE"
                                           << QByteArray("./VUD_ENVIOWHATSAPP.EXE\0", 24) << "4711" << whats
                                           << true;
        QTest::newRow("under wine") << "vud_EnvioWhatsa" << "/usr/lib/wine/wine64-preloader"
                                    << QByteArray("C:\\vud\\vud_EnvioWhatsapp.exe\0", 29) << "4711" << whats
                                    << true;
        QTest::newRow("script") << "vud_EnvioWhatsa" << "/usr/bin/dash"
                                << QByteArray("/bin/sh\0/opt/st/vud_EnvioWhatsapp.exe\0", 38) << "4711"
                                << whats << true;
        QTest::newRow("name with a trailing blank") << "nimbora.exe " << "" << QByteArray() << "4711"
                                                    << "nimbora.exe" << true;
        // A 15-character comm matching only the start of a longer name must not count.
        QTest::newRow("longer name, same start") << "vud_EnvioWhatsa" << "/usr/bin/dash"
                                                 << QByteArray("/bin/sh\0/opt/vud_EnvioWhatsapp_v2.exe\0", 38)
                                                 << "4711" << whats << false;
        // A folder with no readable files, a non-numeric folder such as "self", a process in state
        // Z and a different program all count as not running.
        QTest::newRow("unreadable process") << "" << "" << QByteArray() << "4711" << whats << false;
        QTest::newRow("not a process folder") << whats << "" << QByteArray() << "self" << whats << false;
        QTest::newRow("ended, not yet collected") << "nimbora.exe" << "" << QByteArray() << "4711"
                                                  << "nimbora.exe" << false;
        QTest::newRow("another program") << "sleep" << "/usr/bin/sleep" << QByteArray("sleep\0", 6) << "4711"
                                         << "nimbora.exe" << false;
    }
    void processCheck() {
        QFETCH(QString, comm);
        QFETCH(QString, exe);
        QFETCH(QByteArray, cmdline);
        QFETCH(QString, folder);
        QFETCH(QString, program);
        QFETCH(bool, running);
        QTemporaryDir proc;
        const QString dir = proc.filePath(folder);
        QDir().mkpath(dir);
        // A process folder with no files must be skipped without ending the scan.
        QDir().mkpath(proc.filePath("1"));  // an idle process of nothing
        if (!comm.isEmpty()) writeFile(dir + "/comm", comm.toUtf8() + '\n');
        if (!cmdline.isEmpty()) writeFile(dir + "/cmdline", cmdline);
        if (!exe.isEmpty()) QFile::link(exe, dir + "/exe");
        // The stat line holds pid, comm in parentheses and state; only rows tagged "ended..." get
        // state Z.
        writeFile(dir + "/stat", "4711 (" + comm.toUtf8() + ") " +
                                     (QByteArray(QTest::currentDataTag()).startsWith("ended") ? "Z" : "S") + " 1 1");
        // The temporary folder is passed as the process root, so the real system is never scanned.
        QCOMPARE(net::isProgramRunning(program, proc.path()), running);
    }

    void launchPlan_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("wine");
        QTest::addColumn<QString>("expect");  // "direct", "wine" or the message
        // Rows expect an executable file, binary or script, to run directly whatever its name's
        // case, a Windows program to go through Wine when a Wine path is given, and a message
        // otherwise.
        QTest::newRow("missing") << QByteArray() << false << "" << "/usr/bin/wine"
                                 << "nimbora.exe não encontrado na pasta da estação";
        QTest::newRow("linux program") << QByteArray("\x7f" "ELF....") << true << "nimbora.exe" << ""
                                       << "direct";
        QTest::newRow("script") << QByteArray("#!/bin/sh\n") << true << "nimbora.exe" << "" << "direct";
        QTest::newRow("other letter case") << QByteArray("#!/bin/sh\n") << true << "NIMBORA.EXE" << ""
                                           << "direct";
        QTest::newRow("windows program with wine") << QByteArray("MZ\x90\0") << false << "nimbora.exe"
                                                   << "/usr/bin/wine" << "wine";
        QTest::newRow("windows program without wine")
            << QByteArray("MZ\x90\0") << false << "nimbora.exe" << ""
            << "nimbora.exe é um programa do Windows e o Wine não está instalado nesta estação";
        QTest::newRow("not a program") << QByteArray("texto") << false << "nimbora.exe" << "/usr/bin/wine"
                                       << "nimbora.exe não é um programa que esta estação possa executar";
    }
    void launchPlan() {
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(QString, fileName);
        QFETCH(QString, wine);
        QFETCH(QString, expect);
        QTemporaryDir station;
        if (!fileName.isEmpty()) writeFile(station.filePath(fileName), content, executable);
        // An empty Wine path means Wine is not installed.
        const net::LaunchPlan plan = net::planLaunch(station.path(), "nimbora.exe", wine);
        // The working folder is the station folder's absolute path in every row, including
        // refusals.
        QCOMPARE(plan.workingFolder, QDir(station.path()).absolutePath());
        if (expect == "direct") {
            QVERIFY(plan.ok);
            // The program is the file actually found, so "NIMBORA.EXE" is kept as written on disk.
            QCOMPARE(plan.program, station.filePath(fileName));
            QVERIFY(plan.arguments.isEmpty());
        } else if (expect == "wine") {
            QVERIFY(plan.ok);
            QCOMPARE(plan.program, wine);
            QCOMPARE(plan.arguments, QStringList{station.filePath(fileName)});
        } else {
            QVERIFY(!plan.ok);
            QCOMPARE(plan.message, expect);
        }
    }

    /// The program is started detached, from the station folder, directly or
    /// through Wine, and the next tick finds it running.
    void startsFromTheStationFolder() {
        // Dialog messages are collected in dialogs.messages instead of being shown.
        ScriptedDialogs dialogs;
        QTemporaryDir station;
        const QString note = station.filePath("started.txt");
        writeFile(station.filePath("nimbora.exe"), recorder(note).toUtf8(), true);
        // Without execute bits this file is planned as a Windows program and goes through the
        // "wine" script below.
        writeFile(station.filePath("vud_transfereWeb.exe"), QByteArray("MZ\x90\0", 4));
        // A recorder script named wine notes the folder it ran in and the program path it was
        // handed.
        writeFile(station.filePath("wine"), recorder(station.filePath("wine.txt")).toUtf8(), true);
        // The folder supplier ends with a slash; the run must still start from the folder itself.
        CompanionSupervisor s([&] { return station.path() + '/'; });
        s.setWineProgram(station.filePath("wine"));
        QVERIFY(s.start(Program::Nimbora));
        // The script reports the resolved folder, hence canonicalPath; QTRY is needed because the
        // start is detached.
        QTRY_COMPARE(lines(note), QStringList{QDir(station.path()).canonicalPath()});
        QVERIFY(s.start(Program::Transfer));
        QTRY_COMPARE(lines(station.filePath("wine.txt")),
                     QStringList({QDir(station.path()).canonicalPath(), station.filePath("vud_transfereWeb.exe")}));
        // The sender program is absent, so start fails and shows the not-found message.
        QVERIFY(!s.start(Program::WhatsApp));
        QCOMPARE(dialogs.messages, QStringList{"vud_EnvioWhatsapp.exe não encontrado na pasta da estação"});
    }

    /// A sender running under another letter case turns the indicator green
    /// at the next tick and is not started a second time; stopped, the next
    /// tick turns it red again.
    void supervisesARunningCompanion() {
        ScriptedDialogs dialogs;
        QTemporaryDir station;
        CompanionSupervisor s([&] { return station.path() + '/'; });
        // The timer is named, ticks every 10 s and runs from construction, but both flags stay
        // false until its first tick.
        QCOMPARE(s.timer()->objectName(), QString("tmrChecaAPP"));
        QCOMPARE(s.timer()->interval(), 10000);
        QVERIFY(s.timer()->isActive());
        QVERIFY(!s.whatsAppOn());
        QVERIFY(!s.nimboraOn());
        // The stand-ins of other tests are gone first.
        QTRY_VERIFY(!net::isProgramRunning("nimbora.exe") && !net::isProgramRunning("vud_EnvioWhatsapp.exe"));
        // A 20 ms tick lets each QTRY wait end well within its timeout.
        s.timer()->setInterval(20);
        StandIn sender("VUD_ENVIOWHATSAPP.EXE");
        QVERIFY(sender.pid > 0);
        QTRY_VERIFY(s.whatsAppOn());
        QVERIFY(!s.nimboraOn());
        // A running program is not started again; the refusal shows its already-open message.
        QVERIFY(!s.start(Program::WhatsApp));
        QCOMPARE(dialogs.messages, QStringList{"Envio para WhatsApp ja Aberto"});
        StandIn nimbora("nimbora.exe");
        QTRY_VERIFY(s.nimboraOn());
        QVERIFY(!s.start(Program::Nimbora));
        QCOMPARE(dialogs.messages.last(), QString("NIMBORA ja Aberto"));
        // Stopping the sender turns only its flag off at the next tick.
        sender.stop();
        QTRY_VERIFY(!s.whatsAppOn());
        QVERIFY(s.nimboraOn());
    }

    // One demo station serves all tests; startTest and endTest reset it around each.
    void initTestCase() { m_st.open(); }
    void cleanupTestCase() { m_st.close(); }
    void init() { m_st.startTest(); }
    void cleanup() { m_st.endTest(); }

    /// On the race desk: the indicators start red, follow the sender's exact
    /// status texts through the hub (logged), and every text is relayed.
    void mainWindowFollowsTheSendersStatus() {
        // Marks the server as found before the window is built.
        m_st.dm->serverFound = "S";
        TfrmPrincipal w(m_st.dm.get(), m_st.env);
        w.applyActivation();
        auto* lamp = w.findChild<Lamp*>("shpWhatsApp");
        QVERIFY(lamp && w.findChild<Lamp*>("shpNimbora"));
        QCOMPARE(lamp->colorName(), QString("red"));
        QCOMPARE(w.findChild<Lamp*>("shpNimbora")->colorName(), QString("red"));
        QCOMPARE(w.findChild<QLabel*>("lblWhatsApp")->text(), QString("WhatsApp"));
        QCOMPARE(w.findChild<QLabel*>("lblNimbora")->text(), QString("NIMBORA"));
        QCOMPARE(w.findChild<QToolButton*>("btnWeb")->toolTip(), QString("Eviar Site"));
        // The hub listens asynchronously, so the sockets connect only after it is ready.
        QTRY_VERIFY(w.hub().isListening());

        QTcpSocket sender, other;
        QByteArray relayed;
        connect(&other, &QTcpSocket::readyRead, this, [&] { relayed += other.readAll(); });
        sender.connectToHost(QHostAddress::LocalHost, w.hub().port());
        other.connectToHost(QHostAddress::LocalHost, w.hub().port());
        QVERIFY(sender.waitForConnected(3000) && other.waitForConnected(3000));
        // At least three clients, more than the two opened here, before writing anything.
        QTRY_VERIFY(w.hub().clientCount() >= 3);
        // Waiting and then clearing drops whatever the hub sends on connect, so only relayed
        // status texts are compared.
        QTest::qWait(100);
        relayed.clear();

        // Only the exact texts change the lamp: "Conectado" gives green, "Desconectou" red, and
        // "Conectado" with a trailing blank is not accepted as connected, leaving red.
        const struct {
            const char* text;
            const char* colour;
        } steps[] = {{"EnviaWhats:Conectado", "green"},
                     {"EnviaWhats:Desconectou", "red"},
                     {"EnviaWhats:Conectado ", "red"}};
        for (const auto& step : steps) {
            sender.write(step.text);
            // The other client receiving the text proves the hub relays it; the short wait lets
            // the lamp update.
            QTRY_VERIFY2(relayed.endsWith(step.text), step.text);
            QTest::qWait(20);
            QCOMPARE(lamp->colorName(), QString(step.colour));
        }
        QStringList logged;
        for (const QString& line : w.runLog.lines())
            if (line.startsWith("EnviaWhats")) logged << line;
        // The text with a trailing blank is relayed but not logged.
        QCOMPARE(logged, QStringList({"EnviaWhats:Conectado", "EnviaWhats:Desconectou"}));
    }

    /// Double clicks and the "Web" button reach the station folder and say
    /// what is missing there.
    void mainWindowStartsTheCompanions() {
        m_st.dm->serverFound = "S";
        TfrmPrincipal w(m_st.dm.get(), m_st.env);
        // The station folder holds no companions, so each control adds its not-found message in
        // click order.
        QTest::mouseDClick(w.findChild<ClickableLabel*>("lblWhatsApp"), Qt::LeftButton);
        QTest::mouseDClick(w.findChild<ClickableLabel*>("lblNimbora"), Qt::LeftButton);
        w.findChild<QToolButton*>("btnWeb")->click();
        QCOMPARE(m_st.dialogs->messages,
                 QStringList({"vud_EnvioWhatsapp.exe não encontrado na pasta da estação",
                              "nimbora.exe não encontrado na pasta da estação",
                              "vud_transfereWeb.exe não encontrado na pasta da estação"}));
        // With the transfer program running, the Web button refuses a second start and says it is
        // already open.
        StandIn transfer("vud_transfereWeb.exe");
        QTRY_VERIFY(net::isProgramRunning("vud_transfereWeb.exe"));
        w.findChild<QToolButton*>("btnWeb")->click();
        QCOMPARE(m_st.dialogs->messages.last(), QString("Envio para o Site ja Aberto"));
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestCompanions)
#include "tst_companions.moc"

/*
 * Tests the database set-up tool in two ways: through its functions called directly, and by
 * running the VUD_DBSETUP program as a child process with every VUD_ variable removed. The
 * functions cover password generation, the choice of station folder and the server configuration
 * text. Command-line refusals and the secondary mode need no database server. The main-mode tests
 * need root and the test server's socket; there SetupTarget gives each test a database and user of
 * its own, which its destructor drops through the administrator connection. Results are judged by
 * exit code against the kSetup constants and by the program's messages on stdout or stderr.
 */
#include "MainSetup.h"
#include "SetupOptions.h"
#include "core/StationConfig.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// exitCode is -1 unless the program ended normally, so a crash can never read as success or as a
// usage error.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the set-up program as a track would, with the environment of a
/// fresh shell: nothing of the test server's VUD_DB_* reaches it.
Result runSetup(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every VUD_ variable is removed, not only the database ones, so VUD_HOME from the test run
    // cannot steer where the program writes either.
    for (const QString& name : env.keys())
        if (name.startsWith(QStringLiteral("VUD_")))
            env.remove(name);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VUD_DBSETUP), args);
    // A program still running after two minutes is killed, so a hung set-up cannot hang the test.
    if (!p.waitForFinished(120000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Keeps only the permission bits, so 0600 means owner read and write only. A path that stat cannot
// reach gives 0, which matches no expected mode.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

/// A database and a user of the test's own on the test server, reached by
/// its administrator through the socket, and removed again.
struct SetupTarget {
    QTemporaryDir home;
    QString socket = qEnvironmentVariable("VUD_DB_SOCKET");
    // Process id and a number below 100000. For example, pid 4321 and 977 give database
    // vudsetup_4321_977 and user vs_4321_977, so parallel runs on one server are unlikely to
    // collide.
    QString suffix = QStringLiteral("%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QRandomGenerator::global()->bounded(100000));
    QString database = QStringLiteral("vudsetup_") + suffix;
    QString user = QStringLiteral("vs_") + suffix;

    ~SetupTarget() {
        // Runs even when a test stopped part-way. IF EXISTS covers objects the set-up never
        // created, and a DbError is swallowed because an exception leaving a destructor would end
        // the program.
        try {
            db::Connection a(admin());
            a.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
            // Both accounts of the name are dropped: the one for local connections and the one for
            // any host.
            a.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost', '%1'@'%'").arg(user));
        } catch (const db::DbError&) {
        }
    }
    // Root with no password set, the socket path placed in host. An empty db opens no database, as
    // the drops need.
    db::ConnectionSettings admin(const QString& db = {}) const {
        db::ConnectionSettings s;
        s.host = socket;
        s.user = QStringLiteral("root");
        s.database = db;
        return s;
    }
    // pathIn is given the folder with a trailing slash, the same form the setupHome results take.
    QString homePath() const { return home.path() + u'/'; }
    QString conf() const { return StationConfig::pathIn(homePath()); }
    // Identical on every call, so a second run meets the database, user and configuration file
    // left by the first.
    QStringList mainArgs() const {
        return {QStringLiteral("--main"),
                QStringLiteral("--socket"),
                socket,
                QStringLiteral("--home"),
                home.path(),
                QStringLiteral("--database"),
                database,
                QStringLiteral("--user"),
                user,
                QStringLiteral("--demo"),
                qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql")};
    }
    // Reads the single value of a COUNT(*). It shows that the demo rows arrived and that later
    // rows survive another run.
    int count(const QString& table) const {
        db::Connection c(admin(database));
        return c.execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).row(0).at(0).toInt();
    }
};

// Main-mode runs create databases and users as root through the socket, so they need an effective
// uid of 0 and VUD_DB_SOCKET set.
bool canAdministerTestServer() {
    return ::geteuid() == 0 && !qEnvironmentVariableIsEmpty("VUD_DB_SOCKET");
}

}  // namespace

class TestDbSetup : public QObject {
    Q_OBJECT
private slots:
    void generatedPasswords() {
        // Five letters or digits, a '#', then five more, for example aB3dE#f9hIj. Requiring twenty
        // distinct results from twenty calls catches a generator that repeats.
        static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{5}#[A-Za-z0-9]{5}$"));
        QSet<QString> seen;
        for (int i = 0; i < 20; ++i) {
            const QString p = generatePassword();
            QVERIFY2(shape.match(p).hasMatch(), qPrintable(p));
            seen.insert(p);
        }
        QCOMPARE(seen.size(), 20);
    }

    // sudo runs the set-up as root; the file belongs in the caller's station.
    void setupHome_data() {
        QTest::addColumn<QString>("homeOption");
        QTest::addColumn<QString>("vudHome");
        QTest::addColumn<QString>("sudoHome");
        QTest::addColumn<QString>("expected");
        // The rows trace the precedence: --home beats VUD_HOME, which beats the sudo caller's
        // home, which beats the process's own /root. 'Arrancada/' is appended only when neither
        // --home nor VUD_HOME is given.
        QTest::newRow("sudo") << ""
                              << ""
                              << "/home/pista"
                              << "/home/pista/Arrancada/";
        QTest::newRow("no sudo") << ""
                                 << ""
                                 << ""
                                 << "/root/Arrancada/";
        QTest::newRow("--home wins") << "/srv/estacao"
                                     << "/tmp/x"
                                     << "/home/pista"
                                     << "/srv/estacao/";
        QTest::newRow("VUD_HOME") << ""
                                  << "/tmp/x"
                                  << "/home/pista"
                                  << "/tmp/x/";
    }
    void setupHome() {
        QFETCH(QString, homeOption);
        QFETCH(QString, vudHome);
        QFETCH(QString, sudoHome);
        // A fresh environment holding at most VUD_HOME, so nothing from the test process takes
        // part.
        QProcessEnvironment env;
        if (!vudHome.isEmpty())
            env.insert(QStringLiteral("VUD_HOME"), vudHome);
        QTEST(::setupHome(homeOption, env, QStringLiteral("/usr/bin"), QStringLiteral("/usr/bin"),
                          sudoHome, QStringLiteral("/root")),
              "expected");
    }

    void serverConfig_data() {
        QTest::addColumn<int>("lowerCase");
        QTest::addColumn<QString>("bind");
        QTest::addColumn<bool>("skipNetworking");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("ready") << 1 << "0.0.0.0" << false << QStringList();
        QTest::newRow("every address by default") << 1 << "" << false << QStringList();
        QTest::newRow("Debian's defaults")
            << 0 << "127.0.0.1" << false
            << QStringList{"lower_case_table_names = 1", "bind-address = 0.0.0.0"};
        QTest::newRow("no network") << 1 << "" << true << QStringList{"skip-networking = 0"};
    }
    void serverConfig() {
        QFETCH(int, lowerCase);
        QFETCH(QString, bind);
        QFETCH(bool, skipNetworking);
        QFETCH(QStringList, lines);
        const QString text = serverConfigNeeded(lowerCase, bind, skipNetworking);
        // Empty text must pair with no expected lines. Each expected line must stand whole between
        // newlines, so it cannot pass as part of a longer setting.
        QCOMPARE(text.isEmpty(), lines.isEmpty());
        for (const QString& line : lines)
            QVERIFY2(text.contains(u'\n' + line + u'\n'), qPrintable(text));
    }

    void commandLineRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each refusal must pair the usage exit code with its own message on stderr. Wrong mode
        // combinations, a port above 65535, a user name holding quotes and '@', and a misspelt
        // option are all refused.
        QTest::newRow("secondary without password")
            << QStringList{"--secondary"} << "Falta a senha";
        QTest::newRow("both modes")
            << QStringList{"--main", "--secondary", "--password", "x"} << "não os dois";
        QTest::newRow("socket and port")
            << QStringList{"--main", "--socket", "/s", "--port", "3306"} << "não os dois";
        QTest::newRow("bad port") << QStringList{"--main", "--port", "70000"} << "Porta inválida";
        QTest::newRow("user name as SQL") << QStringList{"--main", "--user", "x'@'%"} << "inválido";
        QTest::newRow("unknown option") << QStringList{"--mian"} << "Opção desconhecida";
    }
    void commandLineRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = runSetup(args);
        QCOMPARE(r.exitCode, int(kSetupUsage));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    void secondaryWritesOnlyTheFile() {
        QTemporaryDir home;
        const QString conf = StationConfig::pathIn(home.path() + u'/');
        // Only a password and a folder are given and the test has no skip, so the secondary mode
        // runs without a database server.
        const QStringList args{"--secondary", "--password", "aB3dE#f9hIj", "--home", home.path()};
        Result r = runSetup(args);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(StationConfig::load(conf).value("database/password"),
                 QStringLiteral("aB3dE#f9hIj"));
        QVERIFY(!StationConfig::load(conf).contains("database/port"));  // the server's default
        // The file holds the database password, so only its owner may read it.
        QCOMPARE(modeOf(conf), mode_t(0600));
        // The station stops without a bd.ini; a new station folder gets one.
        QVERIFY(QFile::exists(home.path() + QStringLiteral("/bd.ini")));
        // A second identical run must succeed and report that nothing changed.
        r = runSetup(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("nada foi alterado"), qPrintable(r.out));
    }

    void mainTwiceKeepsPasswordAndRows() {
        if (!canAdministerTestServer())
            QSKIP("needs root and the test server's socket");
        SetupTarget t;
        Result first = runSetup(t.mainArgs());
        QVERIFY2(first.exitCode == 0, qPrintable(first.out + first.err));
        const StationConfig conf = StationConfig::load(t.conf());
        const QString password = conf.value("database/password");
        QVERIFY(!password.isEmpty());
        QVERIFY2(first.out.contains(password), "the other stations need the password");
        QCOMPARE(conf.value("database/port"), qEnvironmentVariable("VUD_DB_PORT"));
        QCOMPARE(modeOf(t.conf()), mode_t(0600));
        const int championships = t.count("campeonato");
        QVERIFY(championships > 0);

        // The station's users reach the database over the network with it.
        db::ConnectionSettings station;
        // The station user connects by port rather than socket, so this checks its grants over the
        // network, where the administrator is refused.
        station.port = qEnvironmentVariableIntValue("VUD_DB_PORT");
        station.database = t.database;
        station.user = t.user;
        station.password = password;
        {
            db::Connection c(station);
            // A row added after installation lets the second run show that it keeps data.
            c.execute("INSERT INTO campeonato (CAMPEONATO) VALUES ('Depois da instalação')");
        }

        const Result second = runSetup(t.mainArgs());
        QVERIFY2(second.exitCode == 0, qPrintable(second.out + second.err));
        QVERIFY2(second.out.contains("nada foi alterado"), qPrintable(second.out));
        QCOMPARE(StationConfig::load(t.conf()).value("database/password"), password);
        // Exactly one more than after the first run: the inserted row survived and the demo rows
        // were not loaded again.
        QCOMPARE(t.count("campeonato"), championships + 1);
        db::Connection again(station);
        // Connecting again with the first password shows that the second run left the user's
        // password as it was.
        again.open();
    }

    // The password lives only as a hash on the server: a lost vud.conf must
    // not lead to a new one that locks the other stations out.
    void existingUserNeedsItsPassword() {
        if (!canAdministerTestServer())
            QSKIP("needs root and the test server's socket");
        SetupTarget t;
        QCOMPARE(runSetup(t.mainArgs()).exitCode, 0);
        const QString password = StationConfig::load(t.conf()).value("database/password");
        // Leaves the server user in place while losing the only copy of its password.
        QVERIFY(QFile::remove(t.conf()));

        Result r = runSetup(t.mainArgs());
        // Without --password the run stops with kSetupPassword, names the option on stderr and
        // writes no new file.
        QCOMPARE(r.exitCode, int(kSetupPassword));
        QVERIFY2(r.err.contains("--password"), qPrintable(r.err));
        QVERIFY(!QFile::exists(t.conf()));

        // A wrong password gives the same code as a missing one.
        r = runSetup(t.mainArgs() << "--password"
                                  << "wrong#pass1");
        QCOMPARE(r.exitCode, int(kSetupPassword));

        // Only the original password is accepted, and it is written back into the new file.
        r = runSetup(t.mainArgs() << "--password" << password);
        QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
        QCOMPARE(StationConfig::load(t.conf()).value("database/password"), password);
    }

    void serverRefusesOrIsMissing_data() {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The test server lets its administrator in through the socket only.
        QTest::newRow("administrator refused")
            << QStringList{"--port", qEnvironmentVariable("VUD_DB_PORT")} << int(kSetupAdminRefused)
            << "recusou o administrador";
        // A socket path that cannot exist stands for a missing server.
        QTest::newRow("no server") << QStringList{"--socket", "/nonexistent/mysqld.sock"}
                                   << int(kSetupNoServer) << "Servidor MariaDB não encontrado";
    }
    void serverRefusesOrIsMissing() {
        QFETCH(QStringList, server);
        // Skipped without VUD_DB_PORT, which the refused-administrator row passes as its --port.
        if (qEnvironmentVariableIsEmpty("VUD_DB_PORT"))
            QSKIP("needs the test server");
        QTemporaryDir home;
        const Result r = runSetup(QStringList{"--main", "--home", home.path()} + server);
        QTEST(r.exitCode, "exitCode");
        QFETCH(QString, message);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Neither a refusal nor a missing server may leave a configuration file behind.
        QVERIFY(!QFile::exists(StationConfig::pathIn(home.path() + u'/')));
    }
};

// Starts without a GUI application object, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestDbSetup)
#include "tst_dbsetup.moc"

/*
 * Tests StationConfig, an INI file in the station folder, the functions that combine it with the
 * process environment into database settings, and stationfolder::choose. Tests write values with
 * setValue and save into a temporary folder, read them back with load, and check what
 * db::raceSettings, db::webSettings or resolvePort return. The environment is always an explicit
 * QProcessEnvironment built by envWith, so variables set for the test run itself play no part.
 */
#include "core/StationConfig.h"
#include "core/StationFolder.h"
#include "db/SettingsSources.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fresh environment holding only the given variables.
QProcessEnvironment envWith(const QMap<QString, QString>& values) {
    QProcessEnvironment env;
    for (auto it = values.cbegin(); it != values.cend(); ++it) env.insert(it.key(), *it);
    return env;
}

}  // namespace

class TestStationConfig : public QObject {
    Q_OBJECT
private slots:
    // The file holds what the track set up; the environment of a test or demo wins.
    void raceSettingsPrecedence_data() {
        // Empty file or environment columns mean the key or variable is left unset altogether,
        // since the test body skips empty values.
        QTest::addColumn<QString>("filePassword");
        QTest::addColumn<QString>("filePort");
        QTest::addColumn<QString>("envPassword");
        QTest::addColumn<QString>("envPort");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("port");
        QTest::newRow("file only") << "abcde#fghij"
                                   << "3307"
                                   << ""
                                   << ""
                                   << "abcde#fghij" << 3307;
        QTest::newRow("environment only") << ""
                                          << ""
                                          << "envpw"
                                          << "33761"
                                          << "envpw" << 33761;
        QTest::newRow("both") << "abcde#fghij"
                              << "3307"
                              << "envpw"
                              << "33761"
                              << "envpw" << 33761;
        QTest::newRow("neither") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "" << 3306;
        QTest::newRow("empty variable leaves the file") << "filepw"
                                                        << "3307"
                                                        << ""
                                                        << ""
                                                        << "filepw" << 3307;
        // "http" is not a port number, so the file's 3307 is used.
        QTest::newRow("no port in the environment") << ""
                                                    << "3307"
                                                    << ""
                                                    << "http"
                                                    << "" << 3307;
        // 99999 is beyond the TCP port range and 0 is refused for a database, so both give way to
        // the default 3306.
        QTest::newRow("no port anywhere") << ""
                                          << "99999"
                                          << ""
                                          << "0"
                                          << "" << 3306;
    }
    void raceSettingsPrecedence() {
        QFETCH(QString, filePassword);
        QFETCH(QString, filePort);
        QFETCH(QString, envPassword);
        QFETCH(QString, envPort);
        QTemporaryDir home;
        // pathIn takes the folder path with its trailing '/'.
        const QString path = StationConfig::pathIn(home.path() + u'/');
        StationConfig written;
        if (!filePassword.isEmpty())
            written.setValue(QStringLiteral("database/password"), filePassword);
        if (!filePort.isEmpty())
            written.setValue(QStringLiteral("database/port"), filePort);
        // The file is written only when some value was set, so the environment-only and neither
        // rows run with no file at all.
        if (!written.values().isEmpty())
            written.save(path);
        QMap<QString, QString> env;
        if (!envPassword.isEmpty())
            env.insert(QStringLiteral("VUD_DB_PASSWORD"), envPassword);
        if (!envPort.isEmpty())
            env.insert(QStringLiteral("VUD_DB_PORT"), envPort);

        const auto s = db::raceSettings(envWith(env), StationConfig::load(path));
        QTEST(s.password, "password");
        QTEST(s.port, "port");
        // Database and user names are vud in every row.
        QCOMPARE(s.database, QStringLiteral("vud"));
        QCOMPARE(s.user, QStringLiteral("vud"));
    }

    // Web settings come from the web_database section, not database: host and password from the
    // file, port from VUD_WEB_DB_PORT, and the database name portalevt by default.
    void webSettingsFromTheirOwnSection() {
        QTemporaryDir home;
        const QString path = StationConfig::pathIn(home.path() + u'/');
        StationConfig c;
        c.setValue(QStringLiteral("database/password"), QStringLiteral("race"));
        c.setValue(QStringLiteral("web_database/host"), QStringLiteral("portal.example"));
        c.setValue(QStringLiteral("web_database/password"), QStringLiteral("web"));
        c.save(path);
        const auto s =
            db::webSettings(envWith({{QStringLiteral("VUD_WEB_DB_PORT"), QStringLiteral("3310")}}),
                            StationConfig::load(path));
        QCOMPARE(s.host, QStringLiteral("portal.example"));
        QCOMPARE(s.port, 3310);
        QCOMPARE(s.password, QStringLiteral("web"));
        QCOMPARE(s.database, QStringLiteral("portalevt"));
    }

    // "Any free port" is a choice for the results page, never for a database.
    void zeroPortOnlyWhereAllowed() {
        const StationConfig none;
        const auto env = envWith({{QStringLiteral("VUD_WEB_PORT"), QStringLiteral("0")}});
        // With the last argument true, 0 from the environment is kept; without it the default 8080
        // is returned.
        QCOMPARE(none.resolvePort(env, QStringLiteral("VUD_WEB_PORT"),
                                  QStringLiteral("network/web_port"), 8080, true),
                 0);
        QCOMPARE(none.resolvePort(env, QStringLiteral("VUD_WEB_PORT"),
                                  QStringLiteral("network/web_port"), 8080),
                 8080);
    }

    // A password of the set-up has a '#'; INI files know '#' and ';' as comments.
    void passwordsSurviveTheFile_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("generated") << "aB3dE#f9hIj";
        QTest::newRow("comment characters") << "#abc;def";
        QTest::newRow("separators and quotes") << "a=b, \"c\" d\\e";
        QTest::newRow("accents and spaces") << " ção é ";
    }
    // Round trip through save and load, then through QSettings in IniFormat, so whatever quoting
    // save uses must read back the same in both.
    void passwordsSurviveTheFile() {
        QFETCH(QString, password);
        QTemporaryDir home;
        const QString path = StationConfig::pathIn(home.path() + u'/');
        StationConfig c;
        c.setValue(QStringLiteral("database/password"), password);
        c.save(path);
        QCOMPARE(StationConfig::load(path).value(QStringLiteral("database/password")), password);
        // Other programs of the station read it with QSettings as well.
        QCOMPARE(QSettings(path, QSettings::IniFormat)
                     .value(QStringLiteral("database/password"))
                     .toString(),
                 password);
    }

    // The file starts with mode 0644 and an unrelated backup section; with umask 022, save must
    // still leave it 0600 and keep backup/minutes.
    void fileIsPrivateAndKeepsOtherSections() {
        QTemporaryDir home;
        const QString path = StationConfig::pathIn(home.path() + u'/');
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[backup]\nminutes=15\n[database]\npassword=old\n");
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const mode_t old = ::umask(022);
        StationConfig c = StationConfig::load(path);
        c.setValue(QStringLiteral("database/password"), QStringLiteral("new"));
        c.save(path);
        ::umask(old);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        const StationConfig back = StationConfig::load(path);
        QCOMPARE(back.value(QStringLiteral("database/password")), QStringLiteral("new"));
        QCOMPARE(back.value(QStringLiteral("backup/minutes")), QStringLiteral("15"));
    }

    void missingFileHasNoValues() {
        QTemporaryDir home;
        const StationConfig c = StationConfig::load(StationConfig::pathIn(home.path() + u'/'));
        QVERIFY(!c.exists());
        QVERIFY(c.values().isEmpty());
    }

    void stationFolder_data() {
        QTest::addColumn<QString>("vudHome");
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<QString>("expected");
        // "bin" stands for the install's program folder, "user" for the home.
        QTest::newRow("build tree") << ""
                                    << "build"
                                    << "build/";
        // An ordinary program folder is used as is; the install folder, also through a symlink,
        // sends the choice to Arrancada in the home; VUD_HOME wins over both and ends with exactly
        // one slash.
        QTest::newRow("installed") << ""
                                   << "bin"
                                   << "user/Arrancada/";
        QTest::newRow("installed, through a link") << ""
                                                   << "bin-link"
                                                   << "user/Arrancada/";
        QTest::newRow("VUD_HOME over installed") << "station"
                                                 << "bin"
                                                 << "station/";
        QTest::newRow("VUD_HOME over build tree") << "station"
                                                  << "build"
                                                  << "station/";
        QTest::newRow("VUD_HOME with its slash") << "station/"
                                                 << "build"
                                                 << "station/";
    }
    void stationFolder() {
        QFETCH(QString, vudHome);
        QFETCH(QString, programDir);
        QTemporaryDir root;
        const QDir r(root.path());
        for (const char* folder : {"bin", "build", "user", "station"})
            QVERIFY(r.mkpath(QString::fromLatin1(folder)));
        // A symlink to bin checks that the install folder is recognised through a link.
        QVERIFY(
            QFile::link(r.filePath(QStringLiteral("bin")), r.filePath(QStringLiteral("bin-link"))));
        // Empty stays empty so an unset VUD_HOME reaches choose as empty; other names become paths
        // under the temporary root.
        auto at = [&r](const QString& p) { return p.isEmpty() ? p : r.filePath(p); };
        // Arguments in order: VUD_HOME, program folder, install program folder, home.
        const QString chosen =
            stationfolder::choose(at(vudHome), at(programDir), r.filePath(QStringLiteral("bin")),
                                  r.filePath(QStringLiteral("user")));
        QFETCH(QString, expected);
        // Each expected result is a path under the root with a trailing slash.
        QCOMPARE(chosen, r.path() + u'/' + expected);
    }
};

// No widgets are involved, so no GUI application is created.
QTEST_GUILESS_MAIN(TestStationConfig)
#include "tst_stationconfig.moc"

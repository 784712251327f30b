/*
 * Exercises BackupEngine end to end against a real TestDatabase loaded from demo.sql, covering
 * backups, restores, their manifests and what is left on disk when a step fails. init gives every
 * test a fresh database and temporary folder, and cleanup releases them. backupWith and
 * restoreWith turn the engine's finished signals into a returned Outcome by blocking in
 * waitForIdle. Shell scripts written by script() replace the dump or client program to provoke
 * failures. Table checksums and row counts are the measure of whether data came back unchanged.
 */
#include "TestDatabase.h"
#include "backup/BackupEngine.h"
#include "backup/BackupManifest.h"
#include "backup/BackupNames.h"
#include "db/Query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using Checksums = QMap<QString, QString>;

/// Every table of the database with its checksum: what "identical" means.
Checksums checksums(db::Connection& c) {
    Checksums out;
    const db::ResultSet tables = c.execute(QStringLiteral("SHOW TABLES"));
    for (int i = 0; i < tables.rowCount(); ++i) {
        const QString t = tables.row(i).at(0).toString();
        // CHECKSUM TABLE returns the table name and then the checksum, so column 1 is read. Keying
        // by table name makes two maps directly comparable.
        out.insert(t, c.execute(QStringLiteral("CHECKSUM TABLE `%1`").arg(t)).row(0).at(1).toString());
    }
    return out;
}

// Row counts per table, in the same shape as a manifest's rows map, so the two can be compared
// with QCOMPARE.
QMap<QString, qint64> rowCounts(db::Connection& c) {
    QMap<QString, qint64> out;
    const db::ResultSet tables = c.execute(QStringLiteral("SHOW TABLES"));
    for (int i = 0; i < tables.rowCount(); ++i) {
        const QString t = tables.row(i).at(0).toString();
        out.insert(t, c.execute(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(t)).row(0).at(0).toLongLong());
    }
    return out;
}

/// The folder's files, hidden ones too, for checking that nothing was left.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList backupsIn(const QString& folder) {
    // Only names matching vud-*.sql.gz count as backups, sorted by name.
    return QDir(folder).entryList({QStringLiteral("vud-*.sql.gz")}, QDir::Files, QDir::Name);
}

/// A stand-in for one of the server's tools: a shell script in `dir`.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body + '\n');
    f.close();
    // Execute permission is set after the body is written so the engine can run the file as a
    // program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Recreated in init and released in cleanup; the backup folder lives inside it.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Nothing here creates the folder; the tests expect the engine to create it when it writes.
    QString folder() const { return m_dir->filePath(QStringLiteral("backup")); }

    // An empty argument means the default folder. The schema version, event code and name are the
    // values the manifest checks expect.
    backup::BackupRequest request(const QString& into = {}) const {
        backup::BackupRequest r;
        r.folder = into.isEmpty() ? folder() : into;
        r.schemaVersion = 2;
        r.eventCode = 2;
        r.eventName = QStringLiteral("2ª Etapa");
        return r;
    }

    static backup::Outcome backupWith(backup::BackupEngine& engine, const backup::BackupRequest& r) {
        backup::Outcome out;
        // The outcome starts as "never finished" so a signal that never arrives shows up as such,
        // and becomes "refused" when startBackup turns the job down at once.
        out.error = QStringLiteral("never finished");
        // Using the engine as context ties the connection to the engine's lifetime.
        QObject::connect(&engine, &backup::BackupEngine::backupFinished, &engine,
                         [&out](const backup::Outcome& o) { out = o; });
        if (!engine.startBackup(r)) out.error = QStringLiteral("refused");
        engine.waitForIdle(120000);
        return out;
    }

    static backup::Outcome restoreWith(backup::BackupEngine& engine, const QString& file,
                                       const backup::BackupRequest& safety) {
        backup::Outcome out;
        out.error = QStringLiteral("never finished");
        QObject::connect(&engine, &backup::BackupEngine::restoreFinished, &engine,
                         [&out](const backup::Outcome& o) { out = o; });
        // The safety request says where the backup of the current state is written before the
        // restore replaces it.
        if (!engine.startRestore(file, safety)) out.error = QStringLiteral("refused");
        engine.waitForIdle(120000);
        return out;
    }

    backup::Outcome takeBackup() {
        // A new engine on each call, so programs set on another engine never carry over.
        backup::BackupEngine engine(m_db->settings());
        return backupWith(engine, request());
    }

private slots:
    void init() {
        // Each test gets a fresh database, so one test's deletions never reach the next.
        m_db = std::make_unique<TestDatabase>();
        const QDir data(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data"));
        m_db->loadFile(data.filePath(QStringLiteral("demo.sql")));
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        m_dir.reset();
        m_db.reset();
    }

    /// The whole road: a backup, the tables emptied and one dropped, the
    /// restore, and every table as it was.
    void backupWipeRestoreGivesEveryTableBack() {
        db::Connection& sql = m_db->sql();
        const Checksums before = checksums(sql);
        const auto counts = rowCounts(sql);
        // Result rows must be present, so the restore proves more than a set of empty tables.
        QVERIFY(counts.value(QStringLiteral("resultados")) > 0);

        const backup::Outcome taken = takeBackup();
        QVERIFY2(taken.ok, qPrintable(taken.error));
        QCOMPARE(backupsIn(folder()), QStringList{QFileInfo(taken.path).fileName()});
        backup::BackupManifest summary;
        QVERIFY(backup::BackupManifest::read(backup::manifestPathFor(taken.path), &summary));
        // The manifest must list every table's row count exactly, and its byte count must equal
        // the file's size on disk.
        QCOMPARE(summary.rows, counts);
        QCOMPARE(summary.eventName, QStringLiteral("2ª Etapa"));
        QCOMPARE(summary.schemaVersion, 2);
        QCOMPARE(summary.bytes, QFileInfo(taken.path).size());

        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            sql.execute(QStringLiteral("DELETE FROM `%1`").arg(it.key()));
        // Emptying every table and also dropping one makes the restore recreate a table as well as
        // refill rows.
        sql.execute(QStringLiteral("DROP TABLE resultados"));

        backup::BackupEngine engine(m_db->settings());
        QList<int> steps;
        connect(&engine, &backup::BackupEngine::progress, this, [&steps](int p) { steps << p; });
        const backup::Outcome restored = restoreWith(engine, taken.path, request());
        QVERIFY2(restored.ok, qPrintable(restored.error));
        QCOMPARE(checksums(sql), before);
        QCOMPARE(steps.last(), 100);
        // Progress must end at 100 and never go backwards.
        QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));

        // The wiped state was kept before it was replaced.
        QVERIFY(restored.path != taken.path);
        QVERIFY(QFile::exists(restored.path));
        backup::BackupManifest wiped;
        QVERIFY(backup::BackupManifest::read(backup::manifestPathFor(restored.path), &wiped));
        // The safety backup reflects the wiped state: zero vehicles and no resultados table at
        // all.
        QCOMPARE(wiped.rows.value(QStringLiteral("veiculo")), 0);
        QVERIFY(!wiped.rows.contains(QStringLiteral("resultados")));
    }

    /// A dump that does not end well never leaves a file with a backup's name.
    void aDumpThatDoesNotEndWellLeavesNoBackup_data() {
        QTest::addColumn<QByteArray>("dump");
        QTest::addColumn<bool>("wrongPassword");
        // Each row fails differently: a script that kills its own shell mid-stream, one that cuts
        // the dump short yet exits 0, a password the server rejects, and a program path that does
        // not exist. The second row must still fail although its exit status reports success.
        QTest::newRow("killed halfway") << QByteArray("mariadb-dump \"$@\" | head -c 3000\nkill -KILL $$") << false;
        QTest::newRow("cut short, yet ends with success")
            << QByteArray("mariadb-dump \"$@\" | head -n 60\nexit 0") << false;
        QTest::newRow("refused by the server") << QByteArray() << true;
        QTest::newRow("no such program") << QByteArray("-") << false;
    }
    void aDumpThatDoesNotEndWellLeavesNoBackup() {
        QFETCH(QByteArray, dump);
        QFETCH(bool, wrongPassword);
        db::ConnectionSettings settings = m_db->settings();
        // The wrong password goes only into this engine's settings, so m_db stays usable.
        if (wrongPassword) settings.password += QStringLiteral("x");
        backup::BackupEngine engine(settings);
        backup::Programs tools;
        // "-" marks the row whose program path names a file that is never created.
        if (dump == "-") tools.dump = m_dir->filePath(QStringLiteral("missing-dump"));
        else if (!dump.isEmpty()) tools.dump = script(*m_dir, QStringLiteral("dump.sh"), dump);
        engine.setPrograms(tools);

        const backup::Outcome o = backupWith(engine, request());
        QVERIFY(!o.ok);
        QVERIFY2(o.error.startsWith(QStringLiteral("Backup: ")), qPrintable(o.error));
        QCOMPARE(filesIn(folder()), QStringList{});
        // Nothing is stuck: the next backup goes through.
        engine.setPrograms({});
        if (!wrongPassword) QVERIFY(backupWith(engine, request()).ok);
    }

    /// A folder that cannot take the file: the operator is told which, and
    /// nothing is written anywhere. (Tests run as root, who ignores
    /// permission bits, so the folders fail the way a pulled pen drive does.)
    void anUnusableFolderIsReported_data() {
        QTest::addColumn<QString>("inside");
        QTest::newRow("its parent is a file") << "plain-file/backup";
        QTest::newRow("it is a file") << "plain-file";
    }
    void anUnusableFolderIsReported() {
        QFETCH(QString, inside);
        QFile plain(m_dir->filePath(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString target = m_dir->filePath(inside);
        backup::BackupEngine engine(m_db->settings());
        const backup::Outcome o = backupWith(engine, request(target));
        QVERIFY(!o.ok);
        QCOMPARE(o.error, QStringLiteral("Backup: a pasta %1 não existe e não pode ser criada").arg(target));
        // Only the plain file may remain, still empty, so nothing was written into it or beside
        // it.
        QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("plain-file")});
        QCOMPARE(QFileInfo(plain.fileName()).size(), 0);
    }

    /// The extra folder gets a whole copy; when it cannot, the backup itself
    /// still stands and the copy's failure is told apart.
    void theExtraFolderGetsACopy() {
        backup::BackupEngine engine(m_db->settings());
        backup::BackupRequest r = request();
        r.copyFolder = m_dir->filePath(QStringLiteral("pen"));
        const backup::Outcome o = backupWith(engine, r);
        QVERIFY2(o.ok && o.copyError.isEmpty(), qPrintable(o.error + o.copyError));
        const QString name = QFileInfo(o.path).fileName();
        // The copy must match byte for byte and come with its own manifest.
        QCOMPARE(bytesOf(QDir(r.copyFolder).filePath(name)), bytesOf(o.path));
        QVERIFY(QFile::exists(backup::manifestPathFor(QDir(r.copyFolder).filePath(name))));

        // A plain file named pulled makes pulled/backup impossible to create. The copy then fails,
        // and its error must name that folder.
        QFile(m_dir->filePath(QStringLiteral("pulled"))).open(QIODevice::WriteOnly);
        r.copyFolder = m_dir->filePath(QStringLiteral("pulled/backup"));
        const backup::Outcome noCopy = backupWith(engine, r);
        QVERIFY(noCopy.ok);
        QVERIFY(QFile::exists(noCopy.path));
        QVERIFY(noCopy.copyError.contains(r.copyFolder));
    }

    /// A restore that cannot be trusted stops before it changes anything:
    /// no backup of the current state is even needed.
    void aBadFileChangesNothing_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut in half") << "cut";
        QTest::newRow("summary disagrees with the file") << "summary";
        QTest::newRow("not a backup") << "text";
    }
    void aBadFileChangesNothing() {
        QFETCH(QString, damage);
        const backup::Outcome taken = takeBackup();
        QVERIFY(taken.ok);
        if (damage == "cut") {
            QFile f(taken.path);
            // Halving the file leaves a truncated backup.
            QVERIFY(f.resize(f.size() / 2));
        } else if (damage == "summary") {
            backup::BackupManifest m;
            QVERIFY(backup::BackupManifest::read(backup::manifestPathFor(taken.path), &m));
            // One extra vehicle in the manifest makes the summary disagree with the file.
            m.rows[QStringLiteral("veiculo")] += 1;
            QVERIFY(m.write(backup::manifestPathFor(taken.path), nullptr));
        } else {
            QFile f(taken.path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Plain SQL replaces the contents, so the file is no longer in the backup's format.
            f.write("DROP TABLE veiculo;\n");
        }
        // Deleting a row after the backup makes the current state differ from the file, so any
        // change the restore made would show in the checksums.
        m_db->sql().execute(QStringLiteral("DELETE FROM veiculo WHERE CODIGO = 1"));
        const Checksums before = checksums(m_db->sql());
        const QStringList files = filesIn(folder());

        backup::BackupEngine engine(m_db->settings());
        const backup::Outcome o = restoreWith(engine, taken.path, request());
        QVERIFY(!o.ok);
        QVERIFY2(o.error.startsWith(QStringLiteral("Restauração")), qPrintable(o.error));
        QCOMPARE(checksums(m_db->sql()), before);
        // An unchanged file list shows that not even a safety backup was written.
        QCOMPARE(filesIn(folder()), files);
    }

    /// A load that leaves other counts than the backup's is an error, and
    /// the operator is told where the state before it was kept.
    void countsThatDoNotMatchAreAnError() {
        const backup::Outcome taken = takeBackup();
        QVERIFY(taken.ok);
        m_db->sql().execute(QStringLiteral("DELETE FROM veiculo WHERE CODIGO = 1"));
        backup::BackupEngine engine(m_db->settings());
        backup::Programs tools;
        // The client script swallows its input and exits without loading anything, so the deleted
        // row stays missing and only the count comparison can catch it.
        tools.client = script(*m_dir, QStringLiteral("client.sh"), "cat > /dev/null");
        engine.setPrograms(tools);
        const backup::Outcome o = restoreWith(engine, taken.path, request());
        QVERIFY(!o.ok);
        QVERIFY2(o.error.contains(QStringLiteral("veiculo")), qPrintable(o.error));
        // The error must name the safety backup's path, and that file must exist.
        QVERIFY(o.error.contains(o.path));
        QVERIFY(QFile::exists(o.path));
    }

    void oneJobAtATime() {
        backup::BackupEngine engine(m_db->settings());
        backup::Programs tools;
        // The one-second sleep keeps the first backup running while the second start and the
        // restore are tried.
        tools.dump = script(*m_dir, QStringLiteral("slow.sh"), "sleep 1\nexec mariadb-dump \"$@\"");
        engine.setPrograms(tools);
        QVERIFY(engine.startBackup(request()));
        QVERIFY(!engine.startBackup(request()));
        QVERIFY(!engine.startRestore(QStringLiteral("/nonexistent.sql.gz"), request()));
        // A second station process on the same folder waits its turn too.
        backup::BackupEngine other(m_db->settings());
        backup::Outcome refused;
        connect(&other, &backup::BackupEngine::backupFinished, this,
                [&refused](const backup::Outcome& o) { refused = o; });
        // The second engine accepts the start, but its job must end with an error mentioning
        // "outro backup", so the exclusion reaches across engines and not just within one.
        QVERIFY(other.startBackup(request()));
        QVERIFY(other.waitForIdle(60000));
        QVERIFY(!refused.ok);
        QVERIFY2(refused.error.contains(QStringLiteral("outro backup")), qPrintable(refused.error));
        QVERIFY(engine.waitForIdle(60000));
        // Only the first engine's backup is left.
        QCOMPARE(backupsIn(folder()).size(), 1);
    }

    /// The station's closing wait has a limit; a backup still running then
    /// is abandoned without a trace.
    void anAbandonedBackupLeavesNothing() {
        backup::BackupEngine engine(m_db->settings());
        backup::Programs tools;
        // The script finishes the dump and then sleeps 30 s, far longer than the 1.5 s wait below.
        tools.dump = script(*m_dir, QStringLiteral("stuck.sh"), "mariadb-dump \"$@\"\nexec sleep 30");
        engine.setPrograms(tools);
        QVERIFY(engine.startBackup(request()));
        // waitForIdle returns false on timeout, yet afterwards the engine must not be busy and the
        // folder must be empty, so the partial file was removed.
        QVERIFY(!engine.waitForIdle(1500));
        QVERIFY(!engine.isBusy());
        QCOMPARE(filesIn(folder()), QStringList{});
    }

private:
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        // Returns empty on open failure, so a missing copy compares unequal to a non-empty
        // original.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"

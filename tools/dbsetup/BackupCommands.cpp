/*
 * Runs the backup engine to completion for the command-line tool. Each command opens a
 * race-database connection from the environment only to read the installed schema version into the
 * request, starts a backup or restore job, and then blocks in finish until the engine is idle,
 * keeping the outcome its finished signal delivers. report turns that outcome into an exit code
 * and messages. A restore's request points at the station's backup folder, where the current state
 * is saved before FILE is loaded.
 */
#include "BackupCommands.h"

#include "backup/BackupEngine.h"
#include "core/StationFolder.h"
#include "db/Connection.h"
#include "db/ConnectionSettings.h"
#include "db/Schema.h"

#include <QDir>
#include <QObject>
#include <QTextStream>

namespace backupcommands {

namespace {

QString stationBackupFolder() {
    return QDir(stationfolder::fromSystem()).filePath(QStringLiteral("backup"));
}

// The schema version travels with the request, so the connection is opened only for this one
// query.
backup::BackupRequest requestInto(const QString& folder, db::Connection& connection) {
    backup::BackupRequest r;
    r.folder = folder;
    r.schemaVersion = db::Schema::installedVersion(connection);
    return r;
}

/// Runs a job of the engine to its end; a restore reports its progress.
backup::Outcome finish(backup::BackupEngine& engine, bool restoring) {
    // result stays default-constructed if neither finished signal fires before the wait ends.
    backup::Outcome result;
    const auto keep = [&result](const backup::Outcome& o) { result = o; };
    QObject::connect(&engine, &backup::BackupEngine::backupFinished, keep);
    QObject::connect(&engine, &backup::BackupEngine::restoreFinished, keep);
    if (restoring) {
        QObject::connect(&engine, &backup::BackupEngine::progress, [](int percent) {
            QTextStream(stdout) << "\r" << percent << "%" << Qt::flush;
        });
    }
    // The wait is 24 h in milliseconds: 24 × 3600 × 1000 = 86,400,000, which fits in an int.
    engine.waitForIdle(24 * 3600 * 1000);
    if (restoring) QTextStream(stdout) << '\n';
    return result;
}

int report(const backup::Outcome& o, const QString& done) {
    if (!o.ok) {
        QTextStream(stderr) << "vud-dbsetup: " << o.error << '\n';
        return 1;
    }
    QTextStream(stdout) << done << '\n';
    // A copy error does not fail the command: the success line is printed, the exit code is 0, and
    // the copy error goes to stderr as a warning.
    if (!o.copyError.isEmpty()) QTextStream(stderr) << "vud-dbsetup: " << o.copyError << '\n';
    return 0;
}

}  // namespace

int backupInto(const QString& folder) {
    const auto settings = db::ConnectionSettings::raceFromEnvironment();
    db::Connection connection(settings);
    backup::BackupEngine engine(settings);
    engine.startBackup(requestInto(folder, connection));
    const backup::Outcome o = finish(engine, false);
    // For a backup, the success line is the path of the file it produced.
    return report(o, o.path);
}

int restoreFrom(const QString& file) {
    const auto settings = db::ConnectionSettings::raceFromEnvironment();
    db::Connection connection(settings);
    backup::BackupEngine engine(settings);
    engine.startRestore(file, requestInto(stationBackupFolder(), connection));
    const backup::Outcome o = finish(engine, true);
    return report(o, QStringLiteral("restaurado %1 (estado anterior em %2)").arg(file, o.path));
}

bool backupBeforeUpgrade(db::Connection& connection) {
    const int installed = db::Schema::installedVersion(connection);
    // Version 0 means no tables yet, so there is nothing to save, and a version at or above
    // kVersion needs no upgrade; in both cases the upgrade proceeds without a backup. Otherwise it
    // proceeds only when the backup returns 0.
    if (installed == 0 || installed >= db::Schema::kVersion) return true;
    return backupInto(stationBackupFolder()) == 0;
}

}  // namespace backupcommands

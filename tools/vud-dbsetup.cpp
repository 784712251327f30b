// Brings the race database up to the current schema and, on request, fills
// an empty one with the demo championship. Settings come from VUD_DB_*.
// --backup DIR and --restore FILE take and load backups as the station does.
#include "backup/BackupEngine.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTextStream>

namespace {

/// The station's folder, found the way the station finds it.
QString stationFolder() {
    const QString home = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VUD_HOME"));
    return home.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(home).absolutePath();
}

backup::BackupRequest requestInto(const QString& folder, db::Connection& connection) {
    backup::BackupRequest r;
    r.folder = folder;
    r.schemaVersion = db::Schema::installedVersion(connection);
    return r;
}

/// Runs a job of the engine to its end; a restore reports its progress.
backup::Outcome finish(backup::BackupEngine& engine, bool restoring) {
    backup::Outcome result;
    const auto keep = [&result](const backup::Outcome& o) { result = o; };
    QObject::connect(&engine, &backup::BackupEngine::backupFinished, keep);
    QObject::connect(&engine, &backup::BackupEngine::restoreFinished, keep);
    if (restoring) {
        QObject::connect(&engine, &backup::BackupEngine::progress, [](int percent) {
            QTextStream(stdout) << "\r" << percent << "%" << Qt::flush;
        });
    }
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
    if (!o.copyError.isEmpty()) QTextStream(stderr) << "vud-dbsetup: " << o.copyError << '\n';
    return 0;
}

int backupInto(const QString& folder) {
    const auto settings = db::ConnectionSettings::raceFromEnvironment();
    db::Connection connection(settings);
    backup::BackupEngine engine(settings);
    engine.startBackup(requestInto(folder, connection));
    const backup::Outcome o = finish(engine, false);
    return report(o, o.path);
}

/// The state being replaced is backed up first, into the station's own
/// backup folder, where the station lists it.
int restoreFrom(const QString& file) {
    const auto settings = db::ConnectionSettings::raceFromEnvironment();
    db::Connection connection(settings);
    backup::BackupEngine engine(settings);
    engine.startRestore(file, requestInto(QDir(stationFolder()).filePath(QStringLiteral("backup")), connection));
    const backup::Outcome o = finish(engine, true);
    return report(o, QStringLiteral("restaurado %1 (estado anterior em %2)").arg(file, o.path));
}

/// An upgrade changes tables in place: with data already there, it waits
/// for a good backup and does not start without one.
bool backupBeforeUpgrade(db::Connection& connection) {
    const int installed = db::Schema::installedVersion(connection);
    if (installed == 0 || installed >= db::Schema::kVersion) return true;
    return backupInto(QDir(stationFolder()).filePath(QStringLiteral("backup"))) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    QString demo;
    const int backupAt = int(args.indexOf(QStringLiteral("--backup")));
    const int restoreAt = int(args.indexOf(QStringLiteral("--restore")));
    try {
        if (backupAt > 0 && backupAt + 1 < args.size()) return backupInto(args.at(backupAt + 1));
        if (restoreAt > 0 && restoreAt + 1 < args.size()) return restoreFrom(args.at(restoreAt + 1));
    } catch (const db::DbError& e) {
        err << "vud-dbsetup: " << e.message() << '\n';
        return 1;
    }
    const int demoAt = int(args.indexOf(QStringLiteral("--demo")));
    if (demoAt > 0 && demoAt + 1 < args.size()) demo = args.at(demoAt + 1);
    try {
        db::Connection connection(db::ConnectionSettings::raceFromEnvironment());
        if (!backupBeforeUpgrade(connection)) return 1;
        db::Schema::apply(connection);
        if (!demo.isEmpty()) {
            const auto r = connection.execute(QStringLiteral("SELECT COUNT(*) FROM campeonato"));
            if (r.row(0).at(0).toInt() == 0) {
                db::runScriptFile(connection, demo);
                // Each subsystem keeps its own demo rows beside the main file
                // (demo-*.sql), loaded after it in name order.
                const QFileInfo main(demo);
                const QStringList extras = main.dir().entryList(
                    {QStringLiteral("demo-*.sql")}, QDir::Files, QDir::Name);
                for (const QString& extra : extras)
                    db::runScriptFile(connection, main.dir().filePath(extra));
                QTextStream(stdout) << "demo data loaded\n";
            }
        }
    } catch (const db::DbError& e) {
        err << "vud-dbsetup: " << e.message() << '\n';
        return 1;
    }
    return 0;
}

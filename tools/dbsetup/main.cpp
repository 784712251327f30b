// The database set-up of the station.
//   --main       makes this computer's MariaDB server the track's race database
//   --secondary  writes the vud.conf of a station that uses another's database
//   (neither)    brings the database of VUD_DB_* up to the current schema and,
//                with --demo FILE, fills an empty one with the demo championship
//   --backup DIR, --restore FILE  take and load backups as the station does
#include "BackupCommands.h"
#include "DemoData.h"
#include "MainSetup.h"
#include "SetupOptions.h"

#include "core/StationFolder.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <pwd.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QTextStream>

namespace {

/// The home folder of the user who ran sudo; empty without sudo.
QString sudoUserHome() {
    const QByteArray user = qgetenv("SUDO_USER");
    if (user.isEmpty() || user == "root")
        return {};
    const passwd* entry = ::getpwnam(user.constData());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

int updateSchema(const SetupOptions& options, QTextStream& err) {
    try {
        db::Connection connection(db::ConnectionSettings::raceFromEnvironment());
        if (!backupcommands::backupBeforeUpgrade(connection)) return kSetupDatabaseError;
        db::Schema::apply(connection);
        if (!options.demo.isEmpty()) {
            const auto r = connection.execute(QStringLiteral("SELECT COUNT(*) FROM campeonato"));
            if (r.row(0).at(0).toInt() == 0) {
                loadDemoFiles(connection, options.demo);
                QTextStream(stdout) << "demo data loaded\n";
            }
        }
    } catch (const db::DbError& e) {
        err << "vud-dbsetup: " << e.message() << '\n';
        return kSetupDatabaseError;
    }
    return kSetupOk;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << SetupOptions::usage();
        return kSetupOk;
    }
    const int backupAt = int(args.indexOf(QStringLiteral("--backup")));
    const int restoreAt = int(args.indexOf(QStringLiteral("--restore")));
    try {
        if (backupAt > 0 && backupAt + 1 < args.size())
            return backupcommands::backupInto(args.at(backupAt + 1));
        if (restoreAt > 0 && restoreAt + 1 < args.size())
            return backupcommands::restoreFrom(args.at(restoreAt + 1));
    } catch (const db::DbError& e) {
        err << "vud-dbsetup: " << e.message() << '\n';
        return kSetupDatabaseError;
    }
    const SetupOptions options = SetupOptions::parse(args);
    if (!options.error.isEmpty()) {
        err << options.error << '\n' << SetupOptions::usage();
        return kSetupUsage;
    }
    if (options.mode == SetupOptions::Mode::Schema)
        return updateSchema(options, err);
    const QString home =
        setupHome(options.home, QProcessEnvironment::systemEnvironment(),
                  QCoreApplication::applicationDirPath(), stationfolder::installBinDir(),
                  sudoUserHome(), QDir::homePath());
    if (options.mode == SetupOptions::Mode::Secondary)
        return runSecondarySetup(options, home, out, err);
    return MainSetup(options, home, out, err).run();
}

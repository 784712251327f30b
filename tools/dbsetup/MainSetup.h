#pragma once

#include "SetupOptions.h"

#include "db/ConnectionSettings.h"

#include <QTextStream>

namespace db {
class Connection;
class DbError;
}  // namespace db

/// Exit codes of the set-up, so scripts can tell the failures apart.
enum SetupExit {
    kSetupOk = 0,
    kSetupDatabaseError = 1,
    kSetupUsage = 2,
    kSetupNoServer = 3,
    kSetupAdminRefused = 4,
    kSetupServerConfig = 5,
    kSetupPassword = 6,
    kSetupFile = 7,
};

/// `vud-dbsetup --main`: makes the MariaDB server of this computer the race
/// database of the track. Every step looks first at what exists and leaves
/// it alone, so a second run changes nothing and says so.
class MainSetup {
public:
    MainSetup(SetupOptions options, QString home, QTextStream& out, QTextStream& err);

    int run();

private:
    db::ConnectionSettings adminSettings(const QString& database = {}) const;
    bool usesDebianService() const;
    int connectionFailure(const db::DbError& e) const;
    int prepareServer(db::Connection& admin);
    bool ensureDatabase(db::Connection& admin);
    int ensureUsers(db::Connection& admin, QString& password);
    bool passwordWorks(const QString& password) const;
    void applySchema();
    void loadDemo(db::Connection& connection);
    int writeConfiguration(int serverPort, const QString& password);
    void report(const QString& line, bool changed);

    SetupOptions m_options;
    QString m_home;
    QTextStream& m_out;
    QTextStream& m_err;
    bool m_changed = false;
};

/// `vud-dbsetup --secondary`: writes the station's vud.conf only.
int runSecondarySetup(const SetupOptions& options, const QString& home, QTextStream& out,
                      QTextStream& err);

/// What a server of the Debian service needs in its own configuration for
/// the station: empty when it is ready as it runs.
QString serverConfigNeeded(int lowerCaseTableNames, const QString& bindAddress,
                           bool skipNetworking);

/*
 * Builds connection settings for two databases, the race database and the event web site's
 * database. Each field goes through StationConfig, given an environment variable name, a config
 * key and, for most fields, a fallback value. Ports use resolvePort with a fallback of 3306; the
 * other fields use resolve.
 */
#include "SettingsSources.h"

#include "core/StationConfig.h"

namespace db {

ConnectionSettings raceSettings(const QProcessEnvironment& env, const StationConfig& config) {
    ConnectionSettings s;
    s.port = config.resolvePort(env, QStringLiteral("VUD_DB_PORT"), QStringLiteral("database/port"),
                                3306);
    s.database = config.resolve(env, QStringLiteral("VUD_DB_NAME"), QStringLiteral("database/name"),
                                QStringLiteral("vud"));
    s.user = config.resolve(env, QStringLiteral("VUD_DB_USER"), QStringLiteral("database/user"),
                            QStringLiteral("vud"));
    // No fallback is passed for either password, unlike the other fields.
    s.password =
        config.resolve(env, QStringLiteral("VUD_DB_PASSWORD"), QStringLiteral("database/password"));
    return s;
}

ConnectionSettings webSettings(const QProcessEnvironment& env, const StationConfig& config) {
    ConnectionSettings s;
    s.host = config.resolve(env, QStringLiteral("VUD_WEB_DB_HOST"),
                            QStringLiteral("web_database/host"), QStringLiteral("127.0.0.1"));
    s.port = config.resolvePort(env, QStringLiteral("VUD_WEB_DB_PORT"),
                                QStringLiteral("web_database/port"), 3306);
    s.database = config.resolve(env, QStringLiteral("VUD_WEB_DB_NAME"),
                                QStringLiteral("web_database/name"), QStringLiteral("portalevt"));
    s.user = config.resolve(env, QStringLiteral("VUD_WEB_DB_USER"),
                            QStringLiteral("web_database/user"), QStringLiteral("portalevt"));
    s.password = config.resolve(env, QStringLiteral("VUD_WEB_DB_PASSWORD"),
                                QStringLiteral("web_database/password"));
    return s;
}

}  // namespace db

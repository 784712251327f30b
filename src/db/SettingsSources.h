#pragma once

#include "ConnectionSettings.h"

#include <QProcessEnvironment>

class StationConfig;

namespace db {

/// The race database's settings from the station's `vud.conf` ([database])
/// with the environment (VUD_DB_PORT, VUD_DB_NAME, VUD_DB_USER,
/// VUD_DB_PASSWORD) taking precedence. The host is left to start-up.
ConnectionSettings raceSettings(const QProcessEnvironment& env, const StationConfig& config);

/// The same for the event web site's database ([web_database], VUD_WEB_DB_*).
ConnectionSettings webSettings(const QProcessEnvironment& env, const StationConfig& config);

}  // namespace db

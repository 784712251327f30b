#pragma once

#include "db/ConnectionSettings.h"

#include <QString>

/// What the operator reads when the station cannot reach its database at
/// start-up: one Portuguese message saying what to run, rather than the
/// client library's own words.
namespace startuperrors {

/// The message for a station that cannot know its database password: an
/// installed station without `vud.conf` and without VUD_DB_PASSWORD. Empty
/// when start-up may go on.
QString missingConfiguration(bool installed, bool configExists, bool passwordFromEnvironment);

/// The message for a database error of start-up, by the client library's
/// error code; errors it does not know keep the server's own text.
QString connectionMessage(unsigned int code, const QString& serverText,
                          const db::ConnectionSettings& settings);

}  // namespace startuperrors

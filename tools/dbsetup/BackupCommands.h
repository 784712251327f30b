#pragma once

#include <QString>

namespace db {
class Connection;
}

/// The set-up tool's backup commands: the same engine, settings and station
/// folder as the station, so a backup taken here is listed there.
namespace backupcommands {

/// `--backup DIR`: a backup of the race database into DIR; 0 when it is good.
int backupInto(const QString& folder);
/// `--restore FILE`: the current state is backed up into the station's
/// backup folder first, then FILE is loaded and its row counts checked.
int restoreFrom(const QString& file);
/// An upgrade changes tables in place: with data already there, it waits
/// for a good backup and does not start without one.
bool backupBeforeUpgrade(db::Connection& connection);

}  // namespace backupcommands

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DM;
class QMainWindow;
namespace backup {
class BackupScheduler;
}

/// The automatic backups of a running station.
namespace stationbackups {

/// The database is this PC's own when its host is a loopback address or
/// one of `localAddresses`: only that station backs it up.
bool isLocalHost(const QString& host, const QStringList& localAddresses);

/// Starts the automatic backups on `window` when this PC holds the race
/// database: the scheduler becomes the window's child (object name
/// "backupScheduler"), the status bar's last panel `pnlBackup` shows the time
/// of the last good backup, a failure goes to `reportError`, and closing the
/// window takes a last backup. Null on a station whose database is elsewhere.
backup::BackupScheduler* attach(QMainWindow& window, DM& dm, const QString& stationFolder,
                                std::function<void(const QString&)> reportError);

/// What the race database looks like from the data module after a restore:
/// every shared query read again, on the same championship and event.
void reopenData(DM& dm);

}  // namespace stationbackups

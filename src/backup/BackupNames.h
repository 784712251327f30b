#pragma once

#include <QDateTime>
#include <QString>

namespace backup {

/// "vud-AAAAMMDD-HHMMSS.sql.gz": the time the backup was taken, local time.
QString fileNameFor(const QDateTime& taken);
/// The time in a backup's file name; invalid for any other name (a
/// temporary file, a manifest, a stranger's file).
QDateTime timeOfFile(const QString& fileName);
/// The summary file beside a backup: the same name ending in ".json".
QString manifestPathFor(const QString& backupPath);
/// Where a backup is written until it is whole: a hidden name that no
/// listing of backups takes for one.
QString temporaryPathFor(const QString& backupPath);

}  // namespace backup

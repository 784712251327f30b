#pragma once

#include <QDateTime>
#include <QList>

namespace backup {

/// Which backups to remove, as indexes into `taken`: the newest 24 stay, and
/// the newest of each day of the last 60 days; the newest of all is never
/// removed, whatever the clock says.
QList<int> backupsToRemove(const QList<QDateTime>& taken, const QDateTime& now);

constexpr int kKeptRecent = 24;
constexpr int kKeptDays = 60;

}  // namespace backup

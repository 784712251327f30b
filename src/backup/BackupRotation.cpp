/*
 * Chooses which backups the rotation deletes, by ranking them newest first and keeping recent
 * ranks and each day's newest.
 */
#include "BackupRotation.h"

#include <QSet>
#include <algorithm>
#include <numeric>

namespace backup {

QList<int> backupsToRemove(const QList<QDateTime>& taken, const QDateTime& now) {
    QList<int> order(taken.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are ordered newest first; stable_sort keeps equal times in their input order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return taken[a] > taken[b]; });

    // With kKeptDays 60 this is 59 days before today, so today is one of the 60 days.
    const QDate oldestDay = now.date().addDays(-(kKeptDays - 1));
    QSet<QDate> daysKept;
    QList<int> removed;
    for (int rank = 0; rank < order.size(); ++rank) {
        const QDate day = taken[order[rank]].date();
        // Newest first, so the first file seen of a day is that day's newest.
        const bool newestOfDay = !daysKept.contains(day);
        if (newestOfDay) daysKept.insert(day);
        // The first 24 ranks stay whatever their day.
        if (rank < kKeptRecent) continue;
        if (newestOfDay && day >= oldestDay) continue;
        removed << order[rank];
    }
    // Back to ascending index order for the caller.
    std::sort(removed.begin(), removed.end());
    return removed;
}

}  // namespace backup

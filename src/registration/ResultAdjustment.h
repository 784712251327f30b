#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

/// The rules of the results-adjustment window, apart from the window.
namespace adjustment {

/// The status a run keeps when it is moved to a category whose minimum time
/// is `minimumTime` (0: none). A run faster on the track than the category
/// allows is disqualified; a transfer never makes a disqualified run valid.
QString statusAfterCategoryTransfer(const QString& status, double trackTime, double minimumTime);

/// One changed value of a run, as the adjustment log shows it.
struct Change {
    QString what;
    QString before;
    QString after;
};

/// A line of "ajustes.txt": when, which run, which vehicle, and every change.
QString logLine(const QDateTime& when, int runCode, const QString& plate,
                const QList<Change>& changes);

/// Appends `line` to `path`. Returns an empty text on success, otherwise why
/// it could not be written. The file is only ever appended to.
QString appendLogLine(const QString& path, const QString& line);

}  // namespace adjustment

/*
 * Holds the rules of the result-adjustment dialog outside any window. It decides a run's status
 * after a move to another category, builds one audit line per posted change, and appends that line
 * to a text file.
 */
#include "ResultAdjustment.h"

#include <QFile>
#include <QStringList>

namespace adjustment {

namespace {
// Times are stored with three decimals; a 6.2 typed and a 6.200 computed
// must compare as the same time.
qint64 thousandths(double seconds) { return qRound64(seconds * 1000.0); }
}  // namespace

QString statusAfterCategoryTransfer(const QString& status, double trackTime, double minimumTime) {
    // Both times are compared in whole thousandths. A minimum of 6.2 and a track time of 6.1995
    // both round to 6200, so the status stays. A track time of 6.150 (6150) is faster than the
    // minimum and becomes Desclass. A minimum of 0 or below skips the check.
    if (minimumTime > 0 && thousandths(minimumTime) > thousandths(trackTime))
        return QStringLiteral("Desclass");
    return status;
}

QString logLine(const QDateTime& when, int runCode, const QString& plate,
                const QList<Change>& changes) {
    QStringList parts{when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                      QStringLiteral("CODIGO ") + QString::number(runCode),
                      QStringLiteral("PLACA ") + plate};
    for (const Change& c : changes)
        parts << c.what + QStringLiteral(": ") + c.before + QStringLiteral(" -> ") + c.after;
    return parts.join(QStringLiteral(" | "));
}

QString appendLogLine(const QString& path, const QString& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return file.errorString();
    const QByteArray bytes = line.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return {};
}

}  // namespace adjustment

/*
 * Builds and parses backup file names, and derives a backup's manifest path and its hidden
 * temporary path from the backup's own path.
 */
#include "BackupNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace backup {

namespace {
const QString kPrefix = QStringLiteral("vud-");
const QString kSuffix = QStringLiteral(".sql.gz");
const QString kStamp = QStringLiteral("yyyyMMdd-HHmmss");
}  // namespace

QString fileNameFor(const QDateTime& taken) {
    return kPrefix + taken.toString(kStamp) + kSuffix;
}

QDateTime timeOfFile(const QString& fileName) {
    // Only an exact name matches: eight digits, a dash, six digits, between the prefix and suffix.
    static const QRegularExpression pattern(QStringLiteral("^vud-(\\d{8}-\\d{6})\\.sql\\.gz$"));
    const auto m = pattern.match(fileName);
    if (!m.hasMatch()) return {};
    return QDateTime::fromString(m.captured(1), kStamp);
}

QString manifestPathFor(const QString& backupPath) {
    QString path = backupPath;
    // The ".sql.gz" is replaced, so "vud-X.sql.gz" becomes "vud-X.json"; a path without it just
    // gets ".json" appended.
    if (path.endsWith(kSuffix)) path.chop(kSuffix.size());
    return path + QStringLiteral(".json");
}

QString temporaryPathFor(const QString& backupPath) {
    const QFileInfo info(backupPath);
    // The leading dot and the ".part" ending mean timeOfFile never matches this name.
    return info.dir().filePath(u'.' + info.fileName() + QStringLiteral(".part"));
}

}  // namespace backup

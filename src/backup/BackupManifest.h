#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

namespace backup {

/// What the station knows of a backup without opening it: the summary file
/// written beside it, read by the settings tab's list and checked by a restore.
struct BackupManifest {
    QDateTime taken;
    QString database;
    int schemaVersion = 0;
    int eventCode = 0;
    QString eventName;
    qint64 bytes = 0;
    QMap<QString, qint64> rows;  // table → row count in the file

    /// The runs of the season: the stored rows of `resultados`.
    qint64 runs() const { return rows.value(QStringLiteral("resultados")); }

    QByteArray toJson() const;
    /// False when the text is not a summary of ours.
    static bool fromJson(const QByteArray& json, BackupManifest* out);
    /// Written under a temporary name and renamed, like the backup itself.
    bool write(const QString& path, QString* error) const;
    static bool read(const QString& path, BackupManifest* out);
};

}  // namespace backup

#pragma once

#include <QString>

namespace backup {

/// The station's backup settings: `[backup]` of vud.conf in the station
/// folder; VUD_BACKUP_MINUTES overrides the interval.
struct BackupSettings {
    double minutes = 30;
    QString extraFolder;

    static BackupSettings load(const QString& stationFolder);
    /// Writes both keys back to vud.conf, leaving its other sections as they
    /// are; the file keeps mode 0600 since it holds the database passwords.
    bool save(const QString& stationFolder) const;

    static QString configPath(const QString& stationFolder);
    /// The interval in milliseconds, never below a second.
    int intervalMs() const;
};

}  // namespace backup

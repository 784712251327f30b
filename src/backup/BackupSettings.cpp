/*
 * Loads and saves the backup interval and the extra folder in the INI file vud.conf, with the
 * environment able to override the interval on load.
 */
#include "BackupSettings.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>

namespace backup {

namespace {
const QString kMinutes = QStringLiteral("backup/minutes");
const QString kExtraFolder = QStringLiteral("backup/extra_folder");
constexpr double kDefaultMinutes = 30;

// Above zero and at most one day (1440 minutes); NaN also fails `m > 0`.
bool validMinutes(double m) { return m > 0 && m <= 24 * 60; }
}  // namespace

QString BackupSettings::configPath(const QString& stationFolder) {
    return QDir(stationFolder).filePath(QStringLiteral("vud.conf"));
}

BackupSettings BackupSettings::load(const QString& stationFolder) {
    BackupSettings s;
    const QSettings file(configPath(stationFolder), QSettings::IniFormat);
    bool ok = false;
    const double stored = file.value(kMinutes).toDouble(&ok);
    // A missing, non-numeric or out-of-range stored value gives 30 minutes.
    s.minutes = ok && validMinutes(stored) ? stored : kDefaultMinutes;
    s.extraFolder = file.value(kExtraFolder).toString();
    const double fromEnv =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("VUD_BACKUP_MINUTES")).toDouble(&ok);
    // A valid environment value wins over the file. Because save() writes `minutes`, it then
    // stores this value in the file too.
    if (ok && validMinutes(fromEnv)) s.minutes = fromEnv;
    return s;
}

bool BackupSettings::save(const QString& stationFolder) const {
    const QString path = configPath(stationFolder);
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(kMinutes, minutes);
        file.setValue(kExtraFolder, extraFolder);
        // sync() writes now so that status() reports this write's result.
        file.sync();
        if (file.status() != QSettings::NoError) return false;
    }
    // Set after every save, so the file is owner-only even when this call created it.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

int BackupSettings::intervalMs() const {
    // 0.01 minutes gives 600 ms, which is raised to 1000.
    return qMax(1000, int(minutes * 60 * 1000));
}

}  // namespace backup

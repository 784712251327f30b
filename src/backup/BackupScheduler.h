#pragma once

#include "backup/BackupEngine.h"
#include "backup/BackupSettings.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class QTimer;

namespace backup {

/// The main station's automatic backups: one when the event is opened, one
/// every interval while the station runs, one when it closes, into
/// `backup/` of the station folder and a copy into the extra folder. A
/// failed backup is reported and simply tried again at the next interval.
class BackupScheduler : public QObject {
    Q_OBJECT
public:
    /// What a backup records of the station at the moment it is taken.
    struct Context {
        int schemaVersion = 0;
        int eventCode = 0;
        QString eventName;
    };

    BackupScheduler(const db::ConnectionSettings& database, const QString& stationFolder,
                    QObject* parent = nullptr);

    std::function<Context()> describe;

    BackupEngine& engine() { return *m_engine; }
    const BackupSettings& settings() const { return m_settings; }
    /// Keeps the new settings in vud.conf; a new interval counts from now.
    bool setSettings(const BackupSettings& settings);
    QString folder() const;

    /// The event is open: a backup now, then one every interval.
    void start();
    /// A backup now, unless one is already running (false then).
    bool backupNow();
    /// Loads `file` after a backup of the current state; false while busy.
    bool restore(const QString& file);
    /// The closing backup: waits for it at most `maxMs`.
    void finish(int maxMs);

    bool isBusy() const { return m_engine->isBusy(); }
    QDateTime lastGood() const { return m_lastGood; }

signals:
    void succeeded(const QDateTime& when, const QString& path);
    void failed(const QString& message);
    void restored(bool ok, const QString& message);
    void progress(int percent);
    void busyChanged(bool busy);

private:
    BackupRequest request() const;
    void backupEnded(const Outcome& outcome);
    void restoreEnded(const Outcome& outcome);

    QString m_home;
    BackupSettings m_settings;
    BackupEngine* m_engine;
    QTimer* m_timer;
    QDateTime m_lastGood;
};

}  // namespace backup

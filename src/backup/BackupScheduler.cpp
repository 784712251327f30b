/*
 * Runs the station's automatic backups through one BackupEngine and a timer. Each request is built
 * from the station folder, the settings and the optional describe callback. The engine's finished
 * signals become succeeded, failed, restored and busyChanged. busyChanged(true) is sent only when
 * the engine accepted the job, and busyChanged(false) when it reports the end.
 */
#include "BackupScheduler.h"

#include <QDir>
#include <QTimer>

namespace backup {

BackupScheduler::BackupScheduler(const db::ConnectionSettings& database, const QString& stationFolder,
                                 QObject* parent)
    : QObject(parent),
      m_home(stationFolder),
      m_settings(BackupSettings::load(stationFolder)),
      m_engine(new BackupEngine(database, this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("backupScheduler"));
    m_timer->setObjectName(QStringLiteral("tmrBackup"));
    // A tick while a job runs is refused by the engine and simply dropped.
    connect(m_timer, &QTimer::timeout, this, &BackupScheduler::backupNow);
    connect(m_engine, &BackupEngine::backupFinished, this, &BackupScheduler::backupEnded);
    connect(m_engine, &BackupEngine::restoreFinished, this, &BackupScheduler::restoreEnded);
    connect(m_engine, &BackupEngine::progress, this, &BackupScheduler::progress);
}

QString BackupScheduler::folder() const { return QDir(m_home).filePath(QStringLiteral("backup")); }

bool BackupScheduler::setSettings(const BackupSettings& settings) {
    m_settings = settings;
    // Only a running timer is restarted, so the new interval counts from now; settings changed
    // before start() do not start the schedule.
    if (m_timer->isActive()) m_timer->start(m_settings.intervalMs());
    // The new settings take effect even when saving them to vud.conf fails.
    return m_settings.save(m_home);
}

BackupRequest BackupScheduler::request() const {
    BackupRequest r;
    r.folder = folder();
    r.copyFolder = m_settings.extraFolder;
    // Without describe, the schema version, event code and name stay zero and empty.
    if (describe) {
        const Context c = describe();
        r.schemaVersion = c.schemaVersion;
        r.eventCode = c.eventCode;
        r.eventName = c.eventName;
    }
    return r;
}

void BackupScheduler::start() {
    // The timer starts before the first backup, so the interval counts from the event's opening.
    m_timer->start(m_settings.intervalMs());
    backupNow();
}

bool BackupScheduler::backupNow() {
    // One running already covers this moment well enough; a second at once
    // would only compete with it for the disk.
    if (!m_engine->startBackup(request())) return false;
    emit busyChanged(true);
    return true;
}

bool BackupScheduler::restore(const QString& file) {
    if (!m_engine->startRestore(file, request())) return false;
    emit busyChanged(true);
    return true;
}

void BackupScheduler::finish(int maxMs) {
    m_timer->stop();
    // A backup already running serves as the closing one; either way the wait is at most maxMs.
    if (!m_engine->isBusy()) backupNow();
    m_engine->waitForIdle(maxMs);
}

void BackupScheduler::backupEnded(const Outcome& outcome) {
    emit busyChanged(false);
    if (outcome.ok) {
        // The time comes from the manifest, the backup's own time rather than the time it ended.
        m_lastGood = outcome.manifest.taken;
        emit succeeded(m_lastGood, outcome.path);
    } else {
        emit failed(outcome.error);
    }
    // A copy error is reported even after a good backup, so one backup can send both succeeded and
    // failed.
    if (!outcome.copyError.isEmpty()) emit failed(outcome.copyError);
}

void BackupScheduler::restoreEnded(const Outcome& outcome) {
    emit busyChanged(false);
    emit restored(outcome.ok, outcome.ok ? QString() : outcome.error);
}

}  // namespace backup

#pragma once

#include "backup/BackupManifest.h"
#include "backup/DumpRowCounter.h"
#include "db/ConnectionSettings.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QProcess;
class QThread;

namespace backup {

class PacedDump;
struct DumpOutcome;

/// The server's own tools the engine runs; tests put stand-ins in their place.
struct Programs {
    QString dump = QStringLiteral("mariadb-dump");
    QString client = QStringLiteral("mariadb");
};

/// Where a backup goes and what it records about the station.
struct BackupRequest {
    QString folder;
    /// A second place (a USB stick) that gets a copy once the backup is whole.
    QString copyFolder;
    int schemaVersion = 0;
    int eventCode = 0;
    QString eventName;
    /// The backup taken before a restore leaves the folder as it is, so the
    /// file about to be loaded is never rotated away under it.
    bool rotate = true;
};

struct Outcome {
    bool ok = false;
    /// The backup written; after a restore, the backup of the state it replaced.
    QString path;
    /// What the operator is told when something failed.
    QString error;
    /// The backup itself is good but its copy to the second place failed.
    QString copyError;
    BackupManifest manifest;
};

/// Takes and restores backups of the race database with the server's own
/// tools, each in processes of its own: the dump is compressed, at a pace
/// the race desk does not feel, into a hidden file, which is read back
/// whole and only then renamed to a backup's name. The caller's thread never waits for the
/// database or the disk, and only one job runs at a time.
class BackupEngine : public QObject {
    Q_OBJECT
public:
    explicit BackupEngine(db::ConnectionSettings settings, QObject* parent = nullptr);
    ~BackupEngine() override;

    void setPrograms(const Programs& programs) { m_programs = programs; }
    const db::ConnectionSettings& settings() const { return m_settings; }

    bool isBusy() const { return m_job != Job::None; }
    /// False when a job is already running; otherwise `backupFinished` follows.
    bool startBackup(const BackupRequest& request);
    /// Checks `file`, backs up the current state into `safety`'s folder,
    /// loads the file in one client session and compares the row counts.
    /// False when a job is already running; otherwise `restoreFinished` follows.
    bool startRestore(const QString& file, const BackupRequest& safety);

    /// Runs the event loop until the job ends or `ms` pass; a job still
    /// running then is abandoned and leaves no file behind. True when idle.
    bool waitForIdle(int ms);
    /// Stops the running job at once; its hidden file is removed.
    void abort();

    /// Removes from `folder` the backups the rotation no longer keeps.
    static void rotate(const QString& folder);

signals:
    void backupFinished(const backup::Outcome& outcome);
    void restoreFinished(const backup::Outcome& outcome);
    void progress(int percent);
    void idle();

private:
    enum class Job { None, Backup, Restore };
    using Done = std::function<void(const Outcome&)>;

    void runBackup(const BackupRequest& request, Done done);
    void dumpEnded(const DumpOutcome& outcome);
    void backupVerified(const BackupScan& scan);
    void backupCopied(const QString& copyError);
    void endBackup(Outcome outcome);

    void restoreChecked(const BackupScan& scan);
    void loadFile();
    void pumpFile();
    void loadEnded();
    void endRestore(Outcome outcome);

    QStringList connectionArguments() const;
    QProcess* newProcess(const QString& program);
    /// Runs `work` on a thread of its own and hands its result to `then` here.
    template <typename T>
    void offThread(std::function<T()> work, std::function<void(const T&)> then);
    void dropProcesses();
    void finishJob();

    db::ConnectionSettings m_settings;
    Programs m_programs;
    Job m_job = Job::None;
    int m_generation = 0;  // results of an abandoned job are ignored
    QList<QThread*> m_threads;

    // The backup in progress.
    BackupRequest m_request;
    Done m_done;
    QString m_final;
    QString m_temp;
    std::unique_ptr<QLockFile> m_lock;
    std::shared_ptr<PacedDump> m_dump;
    Outcome m_outcome;

    // The restore in progress.
    QString m_restoreFile;
    QMap<QString, qint64> m_expected;
    QProcess* m_client = nullptr;
    void* m_source = nullptr;  // gzFile
    qint64 m_sourceSize = 0;
    Outcome m_restoreOutcome;
};

}  // namespace backup

Q_DECLARE_METATYPE(backup::Outcome)

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <sys/types.h>

namespace backup {

/// How a dump ended, in the words the operator will read.
struct DumpOutcome {
    /// The program could be started at all.
    bool started = false;
    /// It ran to its end and said so (exit status 0).
    bool ended = false;
    /// Everything it wrote is in the file.
    bool written = false;
    /// The last lines of its error output.
    QString toolSaid;
    /// Why the file could not be written.
    QString writeError;
};

/// The last lines a tool wrote to its error output: what it says went wrong.
QString toolSays(const QByteArray& errorOutput);

/// Runs a dump program and compresses what it writes into a file, no faster
/// than `bytesPerSecond`. The database server sends only as fast as the dump
/// is read, so the pace spreads the server's work into short bursts the race
/// desk slips between, instead of one that holds a core for as long as the
/// whole copy takes. The program is started without copying the station's
/// memory (the desk's thread never pays for it), in the idle scheduling
/// class, in a process group of its own so that cancelling ends all of it.
///
/// `run` blocks: it belongs on a thread of its own. `cancel` may be called
/// from any thread.
class PacedDump {
public:
    PacedDump(QString program, QStringList arguments, QProcessEnvironment environment, QString target,
              qint64 bytesPerSecond);

    DumpOutcome run();
    void cancel();

private:
    /// Reads the dump's output until its end, compressing and pacing it.
    void pump(int out, int err, DumpOutcome& outcome);

    QString m_program;
    QStringList m_arguments;
    QProcessEnvironment m_environment;
    QString m_target;
    qint64 m_bytesPerSecond;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;  // a pid is killed only while it is still ours
    pid_t m_pid = 0;
};

}  // namespace backup

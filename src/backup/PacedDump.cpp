#include "PacedDump.h"

#include <QFile>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace backup {

namespace {

constexpr int kChunk = 16 * 1024;
constexpr int kPollMs = 100;
constexpr qsizetype kKeptError = 16 * 1024;

/// Owns the strings an exec call reads, for as long as the call needs them.
struct CStrings {
    std::vector<QByteArray> kept;
    std::vector<char*> pointers;
    explicit CStrings(const QStringList& list) {
        kept.reserve(size_t(list.size()));
        for (const QString& s : list) kept.push_back(QFile::encodeName(s));
        for (QByteArray& b : kept) pointers.push_back(b.data());
        pointers.push_back(nullptr);
    }
    char** data() { return pointers.data(); }
};

struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    static void close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~Pipe() {
        close(read);
        close(write);
    }
};

/// Starts `argv` with its output and errors on the given pipes, in a group
/// of its own, in the idle class where the system allows it. posix_spawn
/// does not copy the caller's memory, unlike fork: no pause however large
/// the station has grown. Returns the pid, or 0.
pid_t spawnIdle(char** argv, char** envp, int out, int err) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, err, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);  // a reader gone ends the dump, as in a shell
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    const sched_param idle{};
    posix_spawnattr_setschedpolicy(&attr, SCHED_IDLE);
    posix_spawnattr_setschedparam(&attr, &idle);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSCHEDULER;
    posix_spawnattr_setflags(&attr, flags);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &files, &attr, argv, envp);
    if (rc == EPERM || rc == EINVAL) {
        // No idle class here: started as any other program.
        flags &= short(~POSIX_SPAWN_SETSCHEDULER);
        posix_spawnattr_setflags(&attr, flags);
        rc = posix_spawnp(&pid, argv[0], &files, &attr, argv, envp);
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : 0;
}

}  // namespace

QString toolSays(const QByteArray& errorOutput) {
    const QStringList lines = QString::fromLocal8Bit(errorOutput).trimmed().split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(qMax(0, int(lines.size()) - 2)).join(u' ');
}

PacedDump::PacedDump(QString program, QStringList arguments, QProcessEnvironment environment, QString target,
                     qint64 bytesPerSecond)
    : m_program(std::move(program)),
      m_arguments(std::move(arguments)),
      m_environment(std::move(environment)),
      m_target(std::move(target)),
      m_bytesPerSecond(qMax<qint64>(1, bytesPerSecond)) {}

void PacedDump::cancel() {
    m_cancelled = true;
    std::lock_guard lock(m_mutex);
    if (m_pid > 0) ::kill(-m_pid, SIGKILL);
}

DumpOutcome PacedDump::run() {
    DumpOutcome outcome;
    Pipe out, err;
    if (!out.open() || !err.open()) return outcome;
    CStrings argv(QStringList{m_program} + m_arguments);
    CStrings envp(m_environment.toStringList());
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled) return outcome;
        m_pid = spawnIdle(argv.data(), envp.data(), out.write, err.write);
        if (m_pid == 0) return outcome;
    }
    outcome.started = true;
    // Only the child writes now: its end closes the pipes.
    Pipe::close(out.write);
    Pipe::close(err.write);

    pump(out.read, err.read, outcome);

    // Waited for without reaping first, so that a cancel meanwhile never
    // kills a pid the system has already given to someone else.
    siginfo_t info{};
    while (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    pid_t ended;
    {
        std::lock_guard lock(m_mutex);
        ended = m_pid;
        m_pid = 0;
    }
    int status = 0;
    while (::waitpid(ended, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.ended = !m_cancelled && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

void PacedDump::pump(int out, int err, DumpOutcome& outcome) {
    gzFile file = gzopen(QFile::encodeName(m_target).constData(), "wb5");
    QString writeError;
    if (!file) writeError = QString::fromLocal8Bit(std::strerror(errno));
    QByteArray chunk(kChunk, Qt::Uninitialized);
    QByteArray said;
    qint64 total = 0;
    const auto began = std::chrono::steady_clock::now();
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && !m_cancelled) {
        pollfd fds[2] = {{outOpen ? out : -1, POLLIN, 0}, {errOpen ? err : -1, POLLIN, 0}};
        if (::poll(fds, 2, kPollMs) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents) {
            const ssize_t got = ::read(err, chunk.data(), size_t(chunk.size()));
            if (got > 0) said = (said + QByteArray(chunk.constData(), got)).right(kKeptError);
            else if (got == 0 || errno != EINTR) errOpen = false;
        }
        if (!fds[0].revents) continue;
        const ssize_t got = ::read(out, chunk.data(), size_t(chunk.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            outOpen = false;
            continue;
        }
        // A file that cannot be written is still read to the end: the dump
        // then finishes and says nothing of its own about it.
        if (file && writeError.isEmpty() && gzwrite(file, chunk.constData(), unsigned(got)) != int(got)) {
            int code = 0;
            const char* why = gzerror(file, &code);
            writeError = QString::fromLocal8Bit(code == Z_ERRNO ? std::strerror(errno) : why);
        }
        total += got;
        const auto due = began + std::chrono::microseconds(total * 1'000'000 / m_bytesPerSecond);
        const auto now = std::chrono::steady_clock::now();
        if (due > now) QThread::usleep(quint64(std::chrono::duration_cast<std::chrono::microseconds>(due - now).count()));
    }
    if (file && gzclose_w(file) != Z_OK && writeError.isEmpty())
        writeError = QString::fromLocal8Bit(std::strerror(errno));
    outcome.written = file && writeError.isEmpty() && !m_cancelled;
    outcome.writeError = writeError;
    outcome.toolSaid = toolSays(said);
}

}  // namespace backup

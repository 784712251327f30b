/*
 * Runs one backup or restore of the race database at a time from the Qt event loop, driving the
 * database's dump and client tools as child processes. A backup takes a folder lock, dumps at a
 * paced rate into a hidden part file on a worker thread, scans the result, writes a manifest,
 * renames the part file to its final name, optionally copies it to a second folder and prunes old
 * backups. A restore scans the chosen file and checks it against its manifest, makes a
 * non-rotating safety backup, streams the decompressed file into the client, then compares each
 * table's row count with the scan. Every step ends in a callback on the engine's thread, and a
 * generation counter lets abort() silence late worker results. m_job marks the running job, m_done
 * the pending backup callback and m_lock the held folder, until finishJob and endBackup clear
 * them.
 */
#include "BackupEngine.h"

#include "backup/BackupNames.h"
#include "backup/BackupRotation.h"
#include "backup/PacedDump.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <sched.h>
#include <QTimer>
#include <unistd.h>
#include <zlib.h>

namespace backup {

namespace {

// Cap on data queued for the client's input; pumpFile stops reading once this much waits, so below
// 2 MB plus one chunk is ever buffered.
constexpr qint64 kPipeAhead = 2 * 1024 * 1024;
// The pace of a dump. A season of 50,000 runs is some 11 MB of text: under
// two seconds at this pace, in bursts short enough for the desk.
constexpr qint64 kDumpBytesPerSecond = 6 * 1024 * 1024;
// Size of each gzread in pumpFile and of zlib's own buffer set in loadFile.
constexpr int kChunk = 256 * 1024;

// A crash and a nonzero exit code both count as failure.
bool endedWell(const QProcess* p) {
    return p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
}

/// A whole copy in `folder`, made the same way as the backup itself: under
/// a hidden name, renamed once complete. Runs off the station's thread,
/// since a USB stick may take seconds.
QString copyInto(const QString& folder, const QString& backupPath) {
    const QString failed = QStringLiteral("A cópia do backup para %1 falhou").arg(folder);
    if (!QDir().mkpath(folder)) return failed + QStringLiteral(": a pasta não pode ser criada");
    const QString target = QDir(folder).filePath(QFileInfo(backupPath).fileName());
    const QString temp = temporaryPathFor(target);
    const QString manifest = manifestPathFor(target);
    // Leftovers of an earlier failed copy are removed first, since QFile::copy does not overwrite
    // an existing file.
    QFile::remove(temp);
    QFile::remove(manifest);
    if (!QFile::copy(backupPath, temp)) {
        QFile::remove(temp);
        return failed;
    }
    // The manifest is copied before the rename, so a backup appears under its real name only once
    // its manifest is in place; on failure both partial files are removed.
    if (!QFile::copy(manifestPathFor(backupPath), manifest) || !QFile::rename(temp, target)) {
        QFile::remove(temp);
        QFile::remove(manifest);
        return failed;
    }
    // An empty string means success; backupCopied stores the result as copyError.
    return {};
}

QString quotedName(const QString& name) {
    QString n = name;
    // Backtick quoting for a table name taken from the scan, with inner backticks doubled: a`b
    // becomes `a``b`.
    return u'`' + n.replace(u'`', QStringLiteral("``")) + u'`';
}

}  // namespace

BackupEngine::BackupEngine(db::ConnectionSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)) {
    // Registered so Outcome can travel through queued signal connections.
    qRegisterMetaType<backup::Outcome>();
}

BackupEngine::~BackupEngine() {
    abort();
    // Worker threads cannot be stopped, so the destructor blocks until each ends; abort() has
    // already bumped the generation if a job was running, so their results are ignored.
    for (QThread* t : std::as_const(m_threads)) {
        t->wait();
        delete t;
    }
}

QStringList BackupEngine::connectionArguments() const {
    // No option files: what runs is what the station was told, whatever
    // the machine's own client settings say.
    return {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
            QStringLiteral("--host=") + m_settings.host,
            QStringLiteral("--port=") + QString::number(m_settings.port),
            QStringLiteral("--user=") + m_settings.user,
            QStringLiteral("--default-character-set=utf8mb4")};
}

QProcess* BackupEngine::newProcess(const QString& program) {
    auto* p = new QProcess(this);
    p->setProgram(program);
    // The race desk shares the laptop's cores with the backup: the tools run
    // only on time the desk leaves idle (and lowest in line where the idle
    // class is not allowed).
    p->setChildProcessModifier([] {
        // The modifier runs in the child between fork and exec, so only the tool's scheduling
        // changes; SCHED_IDLE takes priority 0, which the zeroed sched_param gives, and nice 19 is
        // the fallback when the call is refused.
        const sched_param idle{};
        if (::sched_setscheduler(0, SCHED_IDLE, &idle) != 0) (void)::nice(19);
    });
    return p;
}

/// The password reaches the tools through their environment: a command line
/// can be read by anyone on the machine.
static QProcessEnvironment withPassword(const QString& password) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), password);
    return env;
}

template <typename T>
void BackupEngine::offThread(std::function<T()> work, std::function<void(const T&)> then) {
    // The result is shared because the worker writes it and the finished handler on the engine's
    // thread reads it; both lambdas hold a copy, so it outlives whichever ends last.
    auto result = std::make_shared<T>();
    QThread* thread = QThread::create([work, result] { *result = work(); });
    // Captured at start: if abort() has bumped m_generation by the time the thread finishes, the
    // thread is still tidied up but then is never called.
    const int generation = m_generation;
    m_threads << thread;
    connect(thread, &QThread::finished, this, [this, thread, result, then, generation] {
        m_threads.removeOne(thread);
        thread->deleteLater();
        if (generation == m_generation) then(*result);
    });
    thread->start(QThread::IdlePriority);
}

bool BackupEngine::startBackup(const BackupRequest& request) {
    if (isBusy()) return false;
    m_job = Job::Backup;
    // finishJob clears the job and its callback before the signals go out, so slots see the engine
    // already finished.
    runBackup(request, [this](const Outcome& outcome) {
        finishJob();
        emit backupFinished(outcome);
        emit idle();
    });
    return true;
}

void BackupEngine::runBackup(const BackupRequest& request, Done done) {
    m_request = request;
    m_done = std::move(done);
    // Each run starts from an empty outcome and no part file, since a restore calls runBackup
    // again for its safety copy.
    m_outcome = {};
    m_temp.clear();
    const int generation = m_generation;
    // Failures found before anything runs are still reported from the event
    // loop, as every other ending is: callers see one order of events.
    const auto fail = [this, generation](const QString& error) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, error] {
                if (generation != m_generation) return;
                Outcome o;
                o.error = error;
                endBackup(o);
            },
            Qt::QueuedConnection);
    };

    const QString folder = request.folder;
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return fail(QStringLiteral("Backup: a pasta %1 não existe e não pode ser criada").arg(folder));
    QDir dir(folder);
    m_lock = std::make_unique<QLockFile>(dir.filePath(QStringLiteral(".vud-backup.lock")));
    // A running backup holds its lock for as long as it takes; only a dead
    // holder's lock is stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        // LockFailedError means another holder; any other lock error is reported as missing
        // permission.
        const bool denied = m_lock->error() != QLockFile::LockFailedError;
        m_lock.reset();
        return fail(denied ? QStringLiteral("Backup: sem permissão para gravar na pasta %1").arg(folder)
                           : QStringLiteral("Backup: outro backup está em andamento na pasta %1").arg(folder));
    }
    // Hidden files left by a crash or a pulled plug; the lock says none is being written.
    for (const QString& stale : dir.entryList({QStringLiteral(".vud-*.part")}, QDir::Files | QDir::Hidden))
        dir.remove(stale);

    QDateTime taken = QDateTime::currentDateTime();
    // Milliseconds are dropped so taken is a whole second; if that name exists the time moves on a
    // second at a time, e.g. two backups in the same second end up one second apart.
    taken.setTime(QTime(taken.time().hour(), taken.time().minute(), taken.time().second()));
    while (dir.exists(fileNameFor(taken))) taken = taken.addSecs(1);
    m_final = dir.filePath(fileNameFor(taken));
    m_temp = temporaryPathFor(m_final);
    {
        // An empty part file is opened as a write probe, so an unwritable folder fails before the
        // dump starts; the file is left for the dump to write into.
        QFile probe(m_temp);
        if (!probe.open(QIODevice::WriteOnly)) {
            const QString why = probe.errorString();
            m_temp.clear();
            return fail(QStringLiteral("Backup: não foi possível gravar na pasta %1: %2").arg(folder, why));
        }
    }

    // --single-transaction dumps a consistent snapshot of transactional tables, --quick streams
    // rows instead of buffering whole tables, and --hex-blob writes binary columns as hex text.
    auto dump = std::make_shared<PacedDump>(
        m_programs.dump,
        connectionArguments() << QStringLiteral("--single-transaction") << QStringLiteral("--routines")
                              << QStringLiteral("--events") << QStringLiteral("--quick")
                              << QStringLiteral("--hex-blob") << m_settings.database,
        withPassword(m_settings.password), m_temp, kDumpBytesPerSecond);
    // Kept so dropProcesses can cancel the dump while its thread runs.
    m_dump = dump;
    offThread<DumpOutcome>([dump] { return dump->run(); },
                           [this](const DumpOutcome& outcome) { dumpEnded(outcome); });
}

void BackupEngine::dumpEnded(const DumpOutcome& outcome) {
    m_dump.reset();
    QString error;
    // Checked in order, so the earliest failure is named: a tool that never started, then one that
    // did not end well, then a failed write.
    if (!outcome.started) {
        error = QStringLiteral("Backup: o programa %1 não pôde ser iniciado").arg(m_programs.dump);
    } else if (!outcome.ended) {
        error = QStringLiteral("Backup: a cópia do banco de dados falhou") +
                (outcome.toolSaid.isEmpty() ? QStringLiteral(" (mariadb-dump interrompido)")
                                            : QStringLiteral(": ") + outcome.toolSaid);
    } else if (!outcome.written) {
        error = QStringLiteral("Backup: a gravação do arquivo falhou") +
                (outcome.writeError.isEmpty() ? QString() : QStringLiteral(": ") + outcome.writeError);
    }
    if (!error.isEmpty()) {
        Outcome o;
        o.error = error;
        endBackup(o);
        return;
    }
    const QString temp = m_temp;
    // The part file is read back on a worker thread before any rename, so a file that does not
    // scan whole never gets a final name.
    offThread<BackupScan>([temp] { return scanBackup(temp); },
                          [this](const BackupScan& scan) { backupVerified(scan); });
}

void BackupEngine::backupVerified(const BackupScan& scan) {
    Outcome o;
    if (!scan.ok) {
        o.error = QStringLiteral("Backup: o arquivo gravado não confere: ") + scan.error;
        endBackup(o);
        return;
    }
    BackupManifest& m = o.manifest;
    // The manifest's time comes from the final file name, so both agree even when a clash moved
    // the name on.
    m.taken = timeOfFile(QFileInfo(m_final).fileName());
    m.database = m_settings.database;
    m.schemaVersion = m_request.schemaVersion;
    m.eventCode = m_request.eventCode;
    m.eventName = m_request.eventName;
    m.bytes = QFileInfo(m_temp).size();
    m.rows = scan.rows;
    QString why;
    // Manifest first, then rename; if either fails the manifest is removed, and endBackup deletes
    // the part file still named in m_temp.
    if (!m.write(manifestPathFor(m_final), &why) || !QFile::rename(m_temp, m_final)) {
        QFile::remove(manifestPathFor(m_final));
        o.error = QStringLiteral("Backup: não foi possível gravar %1 %2").arg(m_final, why);
        endBackup(o);
        return;
    }
    m_temp.clear();
    o.ok = true;
    o.path = m_final;
    // Saved because the copy step ends in backupCopied, which builds its result from this outcome.
    m_outcome = o;
    if (m_request.copyFolder.isEmpty()) {
        endBackup(o);
        return;
    }
    const QString folder = m_request.copyFolder;
    const QString path = m_final;
    offThread<QString>([folder, path] { return copyInto(folder, path); },
                       [this](const QString& copyError) { backupCopied(copyError); });
}

void BackupEngine::backupCopied(const QString& copyError) {
    Outcome o = m_outcome;
    // A failed copy leaves ok true; the failure travels only in copyError.
    o.copyError = copyError;
    endBackup(o);
}

void BackupEngine::endBackup(Outcome outcome) {
    // Removes the part file after any failure before the rename; after success m_temp is already
    // empty.
    if (!m_temp.isEmpty()) QFile::remove(m_temp);
    m_temp.clear();
    if (outcome.ok && m_request.rotate) {
        rotate(m_request.folder);
        // The copy folder is pruned only when the copy there succeeded.
        if (!m_request.copyFolder.isEmpty() && outcome.copyError.isEmpty()) rotate(m_request.copyFolder);
    }
    m_lock.reset();
    // m_done is taken out and cleared before it is called, so nothing later finds a spent callback
    // still set; abort() relies on m_done to tell a pending backup step from a restore step.
    Done done = std::move(m_done);
    m_done = {};
    if (done) done(outcome);
}

void BackupEngine::rotate(const QString& folder) {
    QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("vud-*.sql.gz")}, QDir::Files);
    QList<QDateTime> taken;
    QStringList backups;
    for (const QString& name : names) {
        const QDateTime t = timeOfFile(name);
        // Only names that yield a valid time take part, so other matching files are never removed.
        if (!t.isValid()) continue;
        taken << t;
        backups << name;
    }
    // The indexes refer to taken, which is filled in step with backups, so the same index names
    // the file; its manifest goes with it.
    for (int i : backupsToRemove(taken, QDateTime::currentDateTime())) {
        dir.remove(backups[i]);
        QFile::remove(manifestPathFor(dir.filePath(backups[i])));
    }
}

bool BackupEngine::startRestore(const QString& file, const BackupRequest& safety) {
    if (isBusy()) return false;
    m_job = Job::Restore;
    m_restoreFile = file;
    m_restoreOutcome = {};
    m_request = safety;
    emit progress(0);
    // The file is scanned before the safety backup, so a broken file is refused before anything
    // runs against the database.
    offThread<BackupScan>([file] { return scanBackup(file); },
                          [this](const BackupScan& scan) { restoreChecked(scan); });
    return true;
}

void BackupEngine::restoreChecked(const BackupScan& scan) {
    Outcome o;
    if (!scan.ok) {
        o.error = QStringLiteral("Restauração: %1 não é um backup inteiro: %2").arg(m_restoreFile, scan.error);
        endRestore(o);
        return;
    }
    BackupManifest summary;
    const QString summaryPath = manifestPathFor(m_restoreFile);
    // A missing manifest is accepted; a present one must be readable and list the same row counts
    // per table as the scan.
    if (QFile::exists(summaryPath) &&
        (!BackupManifest::read(summaryPath, &summary) || summary.rows != scan.rows)) {
        o.error = QStringLiteral("Restauração: o backup não confere com o seu resumo %1").arg(summaryPath);
        endRestore(o);
        return;
    }
    // The scan's counts per table are kept for the check after loading.
    m_expected = scan.rows;
    emit progress(5);
    BackupRequest safety = m_request;
    // The safety backup never rotates, so pruning cannot remove any backup, the chosen file among
    // them, while the restore runs.
    safety.rotate = false;
    runBackup(safety, [this](const Outcome& before) {
        if (!before.ok) {
            Outcome o;
            o.error = QStringLiteral("Restauração cancelada, nada foi alterado: ") + before.error;
            endRestore(o);
            return;
        }
        // The safety file's path is carried into every later outcome, so a later error can say
        // where the earlier state is kept.
        m_restoreOutcome.path = before.path;
        m_restoreOutcome.copyError = before.copyError;
        loadFile();
    });
}

void BackupEngine::loadFile() {
    emit progress(10);
    gzFile in = gzopen(QFile::encodeName(m_restoreFile).constData(), "rb");
    if (!in) {
        Outcome o;
        o.error = QStringLiteral("Restauração: não foi possível abrir %1").arg(m_restoreFile);
        endRestore(o);
        return;
    }
    gzbuffer(in, kChunk);
    m_source = in;
    // At least 1, so the progress division in pumpFile never divides by zero for an empty file.
    m_sourceSize = qMax<qint64>(1, QFileInfo(m_restoreFile).size());
    m_client = newProcess(m_programs.client);
    m_client->setProcessEnvironment(withPassword(m_settings.password));
    m_client->setArguments(connectionArguments() << QStringLiteral("--batch")
                                                 << QStringLiteral("--silent") << m_settings.database);
    // The client's normal output is discarded; only its error output is read, in loadEnded.
    m_client->setStandardOutputFile(QProcess::nullDevice());
    // started and every bytesWritten call pumpFile, so feeding follows the pace at which the
    // client takes its input.
    connect(m_client, &QProcess::started, this, &BackupEngine::pumpFile);
    connect(m_client, &QProcess::bytesWritten, this, &BackupEngine::pumpFile);
    connect(m_client, &QProcess::finished, this, &BackupEngine::loadEnded);
    connect(m_client, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // Other errors also end in finished, which loadEnded handles; a failed start never emits
        // finished and is ended here.
        if (e != QProcess::FailedToStart) return;
        const QString program = m_client->program();
        dropProcesses();
        Outcome o;
        o.error = QStringLiteral("Restauração: o programa %1 não pôde ser iniciado").arg(program);
        endRestore(o);
    });
    m_client->start();
}

/// Keeps the client's input a little ahead of it, so the whole file goes
/// through one session without being held in memory.
void BackupEngine::pumpFile() {
    if (!m_source || !m_client) return;
    auto* in = static_cast<gzFile>(m_source);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    while (m_client->bytesToWrite() < kPipeAhead) {
        const int got = gzread(in, chunk.data(), unsigned(chunk.size()));
        if (got <= 0) {
            gzclose_r(in);
            m_source = nullptr;
            // A read error leaves the statement unfinished, and the client
            // then fails on it: the file was checked whole before, so this
            // only happens when it changed on disk meanwhile.
            m_client->closeWriteChannel();
            return;
        }
        m_client->write(chunk.constData(), got);
    }
    // Progress runs from 10 to 95 by compressed bytes read: a 100 MB file read to 40 MB gives 10 +
    // 85 * 40 / 100 = 44.
    emit progress(10 + int(85 * gzoffset(in) / m_sourceSize));
}

void BackupEngine::loadEnded() {
    // A client that ended before the file ran out leaves the reader open; it is closed here.
    if (m_source) {
        gzclose_r(static_cast<gzFile>(m_source));
        m_source = nullptr;
    }
    Outcome o = m_restoreOutcome;
    // Exit state and error output are read before dropProcesses clears m_client.
    const bool loaded = endedWell(m_client);
    const QString said = toolSays(m_client->readAllStandardError());
    dropProcesses();
    if (!loaded) {
        o.error = QStringLiteral("Restauração: o carregamento falhou") +
                  (said.isEmpty() ? QString() : QStringLiteral(": ") + said) +
                  QStringLiteral(". O estado anterior está em %1").arg(o.path);
        endRestore(o);
        return;
    }
    QStringList differ;
    try {
        // A fresh connection with the engine's settings counts each table; a mismatch reads like
        // "veiculo (118 de 120)", and a database error ends the check and is listed the same way.
        db::Connection c(m_settings);
        c.open();
        for (auto it = m_expected.cbegin(); it != m_expected.cend(); ++it) {
            const qint64 found =
                c.execute(QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(it.key())).row(0).at(0).toLongLong();
            if (found != it.value())
                differ << QStringLiteral("%1 (%2 de %3)").arg(it.key()).arg(found).arg(it.value());
        }
    } catch (const db::DbError& e) {
        differ << e.message();
    }
    if (!differ.isEmpty()) {
        o.error = QStringLiteral("Restauração: as linhas não conferem com o backup: ") +
                  differ.join(QStringLiteral(", ")) + QStringLiteral(". O estado anterior está em %1").arg(o.path);
        endRestore(o);
        return;
    }
    o.ok = true;
    emit progress(100);
    endRestore(o);
}

void BackupEngine::endRestore(Outcome outcome) {
    if (m_source) {
        gzclose_r(static_cast<gzFile>(m_source));
        m_source = nullptr;
    }
    // Failures reported through the safety backup carry no path of their own, so the safety file's
    // path, if one was made, is filled in here.
    if (outcome.path.isEmpty()) outcome.path = m_restoreOutcome.path;
    finishJob();
    emit restoreFinished(outcome);
    emit idle();
}

void BackupEngine::dropProcesses() {
    if (m_dump) m_dump->cancel();
    m_dump.reset();
    for (QProcess** slot : {&m_client}) {
        QProcess* p = *slot;
        if (!p) continue;
        *slot = nullptr;
        // Each slot is cleared and its signals disconnected before the kill, so the kill cannot
        // reach loadEnded or a handler reading m_client.
        disconnect(p, nullptr, this, nullptr);
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            // Waits up to two seconds for the kill; deleteLater then frees the object from the
            // event loop.
            p->waitForFinished(2000);
        }
        p->deleteLater();
    }
}

void BackupEngine::finishJob() {
    m_job = Job::None;
    m_done = {};
    m_lock.reset();
}

void BackupEngine::abort() {
    if (!isBusy()) return;
    // Bumped first, so a worker thread still running and a queued early failure both find a stale
    // generation and stay silent.
    ++m_generation;
    dropProcesses();
    if (!m_temp.isEmpty()) QFile::remove(m_temp);
    m_temp.clear();
    // A set m_done means a backup step is pending, either a plain backup or a restore's safety
    // backup; for a restore, the safety callback turns this error into a cancelled restore.
    if (m_done) {
        Outcome o;
        o.error = QStringLiteral("Backup interrompido");
        endBackup(o);
    } else if (m_job == Job::Restore) {
        Outcome o;
        o.error = QStringLiteral("Restauração interrompida");
        endRestore(o);
    }
}

bool BackupEngine::waitForIdle(int ms) {
    if (!isBusy()) return true;
    QEventLoop loop;
    // The loop quits on idle or after ms milliseconds, whichever comes first; still busy after
    // that, the job is aborted and false returned.
    connect(this, &BackupEngine::idle, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    if (!isBusy()) return true;
    abort();
    return false;
}

}  // namespace backup

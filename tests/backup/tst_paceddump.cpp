/*
 * Runs small shell scripts through PacedDump in place of a dump tool, so each way a dump can end
 * is produced on demand: a whole run, a failing tool, a full disk, a closed pipe, a missing
 * program and a cancel from another thread. shell wraps a script as sh -c with the system
 * environment and the given output path, and unzipped reads the gzip output back for comparison.
 * Each case checks the DumpOutcome fields that run() returns.
 */
#include "backup/PacedDump.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <zlib.h>

using backup::DumpOutcome;
using backup::PacedDump;

namespace {

PacedDump shell(const QString& script, const QString& target) {
    return PacedDump(QStringLiteral("sh"), {QStringLiteral("-c"), script}, QProcessEnvironment::systemEnvironment(),
                     target, 64 * 1024 * 1024);
}

// Reads the gzip file in 4096-byte chunks until gzread returns zero or less, and returns all
// decompressed bytes.
QByteArray unzipped(const QString& path) {
    QByteArray text;
    gzFile in = gzopen(QFile::encodeName(path).constData(), "rb");
    char buffer[4096];
    for (int got; (got = gzread(in, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    gzclose(in);
    return text;
}

}  // namespace

/// The dump's own process, run from a thread of the engine: how it ends is
/// told apart, and nothing it leaves behind outlives a cancel.
class TestPacedDump : public QObject {
    Q_OBJECT
private slots:
    // ended means the tool finished with success, written that the output was stored, and said is
    // what the tool wrote to its error stream: a nonzero exit with a message gives ended false
    // while the output still counts as written, and a full device fails the write but not the
    // tool; in the last row yes loses its reader after one line, yet the script exits 0.
    void howItEnds_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("said");
        QTest::newRow("whole") << "seq 1 20000" << "" << true << true << "";
        QTest::newRow("fails and says why") << "seq 1 10; echo 'Got error: 1045' >&2; exit 2" << "" << false << true
                                            << "Got error: 1045";
        QTest::newRow("disk full") << "seq 1 200000" << "/dev/full" << true << false << "";
        QTest::newRow("reader gone ends the writer") << "yes | head -n 1; exit 0" << "" << true << true << "";
    }
    void howItEnds() {
        QFETCH(QString, script);
        QFETCH(QString, target);
        QFETCH(bool, ended);
        QFETCH(bool, written);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString file = target.isEmpty() ? dir.filePath(QStringLiteral("dump.gz")) : target;
        PacedDump dump = shell(script, file);
        const DumpOutcome o = dump.run();
        QVERIFY(o.started);
        QCOMPARE(o.ended, ended);
        QCOMPARE(o.written, written);
        QCOMPARE(o.toolSaid, said);
        // Every failed write must say why.
        if (!written) QVERIFY(!o.writeError.isEmpty());
        // Only the whole run compares content: the numbers 1 to 20000, one per line, must come out
        // of the gzip file unchanged.
        if (QTest::currentDataTag() == QByteArray("whole")) {
            QByteArray expected;
            for (int i = 1; i <= 20000; ++i) expected += QByteArray::number(i) + '\n';
            QCOMPARE(unzipped(file), expected);
        }
    }

    void aMissingProgramIsNotStarted() {
        QTemporaryDir dir;
        // A path in an empty temporary folder names no program, so run() reports that it never
        // started.
        PacedDump dump(dir.filePath(QStringLiteral("no-such-dump")), {}, QProcessEnvironment::systemEnvironment(),
                       dir.filePath(QStringLiteral("dump.gz")), 1024);
        QVERIFY(!dump.run().started);
    }

    /// A program whose children still hold its output open: a cancel ends
    /// them all, and the thread running the dump comes back.
    void aCancelEndsEveryProcessOfTheDump() {
        QTemporaryDir dir;
        // The shell starts one sleep in the background and one in front, then waits; stopping only
        // the shell would leave a sleep holding the output open for 30 seconds.
        PacedDump dump = shell(QStringLiteral("sleep 30 & sleep 30; wait"), dir.filePath(QStringLiteral("dump.gz")));
        DumpOutcome o;
        QThread* runner = QThread::create([&] { o = dump.run(); });
        runner->start();
        // Gives the dump 300 ms to start before cancel is called from the test's thread while
        // run() blocks on the other one.
        QTest::qWait(300);
        dump.cancel();
        // The thread must return within 5 s, far below the sleeps' 30 s, and the outcome must be
        // started but neither ended nor written.
        QVERIFY(runner->wait(5000));
        delete runner;
        QVERIFY(o.started);
        QVERIFY(!o.ended);
        QVERIFY(!o.written);
    }
};

QTEST_GUILESS_MAIN(TestPacedDump)
#include "tst_paceddump.moc"

/*
 * Checks the backup rules that need no database: which backups rotation removes, how file names
 * carry a backup's time, how the row counter reads a dump's text, how a compressed file is
 * scanned, and how backup settings are loaded and saved. Most tests are data driven: each _data
 * slot lays out named rows that Qt Test feeds one at a time to the slot of the same name. Rotation
 * cases are built from a fixed now with the series and daysAgo helpers, and dump cases from
 * literal text, so results depend neither on the clock nor on a server.
 */
#include "backup/BackupNames.h"
#include "backup/BackupRotation.h"
#include "backup/BackupSettings.h"
#include "backup/DumpRowCounter.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

using Rows = QMap<QString, qint64>;
// Registers the table-to-rows map with Qt's meta-type system, which QTest::addColumn and QFETCH
// need in order to carry it as a column of test data.
Q_DECLARE_METATYPE(Rows)

namespace {

// Fixed moment taken as now by every rotation case, so ages in days count from its date and not
// from the real clock; at 18:00 it stays later than the noon that daysAgo uses by default.
const QDateTime kNow(QDate(2026, 12, 13), QTime(18, 0));

/// `count` backups, the first `first`, then one every `stepMinutes` earlier.
QList<QDateTime> series(const QDateTime& first, int count, int stepMinutes) {
    // For example series(kNow, 3, 30) gives now, half an hour before and an hour before, newest
    // first, which is the order the rotation cases index into.
    QList<QDateTime> out;
    for (int i = 0; i < count; ++i) out << first.addSecs(-qint64(i) * stepMinutes * 60);
    return out;
}

// Noon, or the given hour, of the day `days` before now's date; now's time plays no part, so
// daysAgo(1, 20) is yesterday evening although that is under a day before 18:00 today.
QDateTime daysAgo(int days, int hour = 12) { return QDateTime(kNow.date().addDays(-days), QTime(hour, 0)); }

// Dump text whose two INSERT rows carry brackets, a semicolon, an escaped quote and an escaped
// backslash inside quoted values, plus a second table that is created but never filled; the last
// line is the completion comment that makes a dump complete.
const char* kDump =
    "-- MariaDB dump\n"
    "CREATE TABLE `veiculo` (\n"
    "  `CODIGO` int(11) NOT NULL AUTO_INCREMENT,\n"
    ") ENGINE=InnoDB;\n"
    "INSERT INTO `veiculo` VALUES\n"
    "(1,'Opala (6cc)','it\\'s'),\n"
    "(2,'a;b','c:\\\\');\n"
    "CREATE TABLE `estacao` (\n"
    ") ENGINE=InnoDB;\n"
    "-- Dump completed on 2026-12-13  5:36:38\n";

// Writes the text as a gzip file through zlib, so the scan test starts from a well-formed
// compressed dump that it can then damage.
void writeGzip(const QString& path, const QByteArray& text) {
    gzFile out = gzopen(QFile::encodeName(path).constData(), "wb");
    gzwrite(out, text.constData(), unsigned(text.size()));
    gzclose(out);
}

}  // namespace

class TestBackupRules : public QObject {
    Q_OBJECT

private slots:
    // Each row lists the backup times found and the subset rotation must remove. Read together,
    // the rows give the rule: the 24 newest always stay whatever their age, past them only the
    // newest backup of each day younger than 60 days stays, and so a lone backup is never removed.
    void rotationKeepsRecentDailyAndNewest_data() {
        QTest::addColumn<QList<QDateTime>>("taken");
        QTest::addColumn<QList<QDateTime>>("removed");

        QTest::newRow("a few of today: all stay") << series(kNow, 5, 30) << QList<QDateTime>{};
        // Twenty-six backups twenty minutes apart span 500 minutes, so all fall on today; indexes
        // 24 and 25 are the two oldest and lie past the newest 24, while today's newest is kept by
        // the count anyway.
        const auto today26 = series(kNow, 26, 20);
        QTest::newRow("26 of today: the two oldest go, the day's newest is among the 24")
            << today26 << QList<QDateTime>{today26[24], today26[25]};
        // Twenty-four backups today at ten-minute steps fill the newest 24; of yesterday's two,
        // 20:00 is that day's newest and stays, 09:00 goes.
        auto withYesterday = series(kNow, 24, 10);
        withYesterday << daysAgo(1, 20) << daysAgo(1, 9);
        QTest::newRow("past the 24, an earlier day keeps its newest")
            << withYesterday << QList<QDateTime>{daysAgo(1, 9)};
        // Past the 24 of today, 59 days back keeps its daily newest while exactly 60 days back is
        // already too old, so the cut-off lies under 60 days.
        auto sixtyDays = series(kNow, 24, 10);
        sixtyDays << daysAgo(59) << daysAgo(60) << daysAgo(200);
        QTest::newRow("days older than 60 go") << sixtyDays << QList<QDateTime>{daysAgo(60), daysAgo(200)};
        QTest::newRow("the only backup stays however old") << QList<QDateTime>{daysAgo(400)}
                                                           << QList<QDateTime>{};
        // Thirty hourly backups from 300 days back: age alone removes none of the newest 24, so
        // only the six oldest, old.mid(24), go.
        const auto old = series(daysAgo(300), 30, 60);
        QTest::newRow("a station away for a year keeps its newest 24")
            << old << old.mid(24);
        // Only four backups, all within the newest 24, so none goes although three are older than
        // 60 days; listing them out of order checks that rotation sorts by time rather than by
        // position.
        QList<QDateTime> shuffled{daysAgo(90), kNow, daysAgo(70), daysAgo(80)};
        QTest::newRow("order of the listing does not matter") << shuffled << QList<QDateTime>{};
        // A backup three days ahead of now is put first and counted among the newest 24, which
        // pushes the oldest of today's series out; that one is not today's newest, so nothing
        // keeps it.
        auto future = series(kNow, 24, 10);
        future.prepend(kNow.addDays(3));
        QTest::newRow("a file from a clock set ahead counts as the newest")
            << future << QList<QDateTime>{future.last()};
    }
    void rotationKeepsRecentDailyAndNewest() {
        QFETCH(QList<QDateTime>, taken);
        QFETCH(QList<QDateTime>, removed);
        QList<QDateTime> got;
        // backupsToRemove returns positions in `taken`; mapping them back to times and sorting
        // both sides makes the comparison independent of the order the indexes come in.
        for (int i : backup::backupsToRemove(taken, kNow)) got << taken[i];
        std::sort(got.begin(), got.end());
        std::sort(removed.begin(), removed.end());
        QCOMPARE(got, removed);
    }

    // Only a name of the exact backup form, prefix, date, time and the .sql.gz ending, yields a
    // time; the temporary .part file, the JSON summary, an impossible month and a name with an
    // extra leading character all give an invalid QDateTime.
    void onlyBackupNamesCarryATime_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("time");
        QTest::newRow("backup") << "vud-20261213-053758.sql.gz" << QDateTime(QDate(2026, 12, 13), QTime(5, 37, 58));
        QTest::newRow("being written") << ".vud-20261213-053758.sql.gz.part" << QDateTime();
        QTest::newRow("its summary") << "vud-20261213-053758.json" << QDateTime();
        QTest::newRow("no such month") << "vud-20261313-053758.sql.gz" << QDateTime();
        QTest::newRow("someone else's") << "xvud-20261213-053758.sql.gz" << QDateTime();
    }
    void onlyBackupNamesCarryATime() {
        QFETCH(QString, name);
        QFETCH(QDateTime, time);
        QCOMPARE(backup::timeOfFile(name), time);
    }

    // fileNameFor and timeOfFile must be inverses to the second, and the summary and temporary
    // paths come from a backup path in the same folder: the .sql.gz ending becomes .json, or the
    // name gains a leading dot and a .part ending.
    void namesRoundTrip() {
        const QDateTime t(QDate(2027, 1, 2), QTime(3, 4, 5));
        QCOMPARE(backup::fileNameFor(t), QStringLiteral("vud-20270102-030405.sql.gz"));
        QCOMPARE(backup::timeOfFile(backup::fileNameFor(t)), t);
        QCOMPARE(backup::manifestPathFor(QStringLiteral("/b/vud-20270102-030405.sql.gz")),
                 QStringLiteral("/b/vud-20270102-030405.json"));
        QCOMPARE(backup::temporaryPathFor(QStringLiteral("/b/vud-20270102-030405.sql.gz")),
                 QStringLiteral("/b/.vud-20270102-030405.sql.gz.part"));
    }

    // Each row gives a dump text, the rows expected per table and whether the closing line was
    // seen; table names come out lower case, and a table created but never filled is still listed
    // with 0.
    void rowCounterReadsTheValues_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("complete");
        QTest::newRow("one row per line, quotes, brackets and ; in values")
            << QByteArray(kDump) << Rows{{"veiculo", 2}, {"estacao", 0}} << true;
        QTest::newRow("all rows on one line")
            << QByteArray("INSERT INTO `Resultados` VALUES (1,'x'),(2,'y'),(3,NULL);\n-- Dump completed\n")
            << Rows{{"resultados", 3}} << true;
        QTest::newRow("two statements of one table add up")
            << QByteArray("INSERT INTO `t` VALUES (1),(2);\nINSERT INTO `t` VALUES (3);\n-- Dump completed\n")
            << Rows{{"t", 3}} << true;
        // The backslash keeps the quote after a from closing the value, so the first bracket holds
        // one string running up to b and the text has two rows, not three.
        QTest::newRow("an escaped quote does not end the value")
            << QByteArray("INSERT INTO `t` VALUES ('a\\'),(b'),('c');\n-- Dump completed\n") << Rows{{"t", 2}}
            << true;
        // The completion line sits inside a quoted value, so it does not mark the dump complete;
        // with no real closing line complete stays false while both rows still count.
        QTest::newRow("a closing comment inside a value is data")
            << QByteArray("INSERT INTO `t` VALUES\n('x\n-- Dump completed'),\n('y');\n") << Rows{{"t", 2}} << false;
        // The first 120 bytes end inside the INSERT header of veiculo, so the table is known with
        // 0 rows and the dump is incomplete.
        QTest::newRow("cut before the closing line") << QByteArray(kDump).left(120) << Rows{{"veiculo", 0}}
                                                     << false;
        // Statements between DELIMITER ;; and DELIMITER ; belong to a trigger body and are not
        // counted, so only the rows 1 and 4 make the total of 2.
        QTest::newRow("an INSERT in a trigger's body is code")
            << QByteArray("INSERT INTO `t` VALUES (1);\nDELIMITER ;;\nBEGIN\nINSERT INTO `t` VALUES (2),(3);\nEND ;;\n"
                          "DELIMITER ;\nINSERT INTO `t` VALUES (4);\n-- Dump completed\n")
            << Rows{{"t", 2}} << true;
        // The hex literal is not read as quotes or brackets, and the closing line has no newline,
        // so finish() must still take the last unterminated line for the dump to count as
        // complete.
        QTest::newRow("hex blobs") << QByteArray("INSERT INTO `t` VALUES (1,0x28292C27),(2,NULL);\n-- Dump completed")
                                   << Rows{{"t", 2}} << true;
    }
    void rowCounterReadsTheValues() {
        QFETCH(QByteArray, text);
        QFETCH(Rows, rows);
        QFETCH(bool, complete);
        // However the stream is cut into reads, the counts are the same.
        for (int piece : {1, 3, 7, 4096}) {
            // Pieces of 1, 3 and 7 bytes split names, quotes and the closing line across feeds,
            // while 4096 takes each text in one read; a fresh counter per size keeps counts from
            // adding up across sizes.
            backup::DumpRowCounter counter;
            for (qsizetype at = 0; at < text.size(); at += piece) counter.feed(text.mid(at, piece));
            // finish() comes before reading rows and complete, since the last line may still be
            // waiting in the counter for its end.
            counter.finish();
            QCOMPARE(counter.rows(), rows);
            QCOMPARE(counter.complete(), complete);
        }
    }

    // Damage kinds: none, the compressed file cut to half, one byte in the middle changed, the
    // file emptied, or the dump itself missing its closing line while the gzip stream stays whole.
    void scanAcceptsOnlyWholeFiles_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("ok");
        QTest::newRow("whole") << "" << true;
        QTest::newRow("cut in half") << "cut" << false;
        QTest::newRow("a byte changed") << "flip" << false;
        QTest::newRow("empty file") << "empty" << false;
        QTest::newRow("dump cut short, compressed whole") << "short" << false;
    }
    void scanAcceptsOnlyWholeFiles() {
        QFETCH(QString, damage);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString path = dir.filePath("vud-20261213-053758.sql.gz");
        // Enough text that the damage lands inside the compressed data.
        QByteArray text = "CREATE TABLE `veiculo` (\n) ENGINE=InnoDB;\nINSERT INTO `veiculo` VALUES\n";
        // The 2000 rows here plus the (0,'') row below make 2001 rows for veiculo, which a whole
        // scan must report.
        for (int i = 0; i < 2000; ++i) text += "(" + QByteArray::number(i) + ",'" + QByteArray::number(i * 7919) + "'),\n";
        text += "(0,'');\n";
        // For "short" the closing line is left out before compressing, so only the dump's own
        // check can catch it.
        if (damage != "short") text += "-- Dump completed\n";
        writeGzip(path, text);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Damage is applied to the compressed bytes read back, which are then written over the
        // file after resize(0) empties it.
        if (damage == "cut") bytes.truncate(bytes.size() / 2);
        if (damage == "flip") bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
        if (damage == "empty") bytes.clear();
        f.resize(0);
        f.write(bytes);
        f.close();

        const backup::BackupScan scan = backup::scanBackup(path);
        QCOMPARE(scan.ok, ok);
        // A failed scan must always come with an error text and a good one with none.
        QCOMPARE(scan.error.isEmpty(), ok);
        if (ok) QCOMPARE(scan.rows.value("veiculo"), 2001);
    }

    // Minutes come from the [backup] section of vud.conf in the home folder, VUD_BACKUP_MINUTES
    // overrides the file, and the default is 30; with both a negative file value and a non-numeric
    // environment value the default stands.
    void settingsComeFromTheFileAndTheEnvironment_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<double>("minutes");
        QTest::newRow("nothing set") << "" << QByteArray() << 30.0;
        QTest::newRow("the file") << "[backup]\nminutes=12\n" << QByteArray() << 12.0;
        QTest::newRow("the environment wins") << "[backup]\nminutes=12\n" << QByteArray("0.05") << 0.05;
        QTest::newRow("nonsense is ignored") << "[backup]\nminutes=-3\n" << QByteArray("abc") << 30.0;
    }
    void settingsComeFromTheFileAndTheEnvironment() {
        QFETCH(QString, file);
        QFETCH(QByteArray, env);
        QFETCH(double, minutes);
        QTemporaryDir home;
        if (!file.isEmpty()) {
            QFile f(home.filePath("vud.conf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file.toUtf8());
        }
        // Unset rather than left over from an earlier row, so rows without an environment value
        // really read the file or the default.
        if (env.isEmpty()) qunsetenv("VUD_BACKUP_MINUTES");
        else qputenv("VUD_BACKUP_MINUTES", env);
        const auto s = backup::BackupSettings::load(home.path());
        // Cleared right after load so the variable cannot reach later tests.
        qunsetenv("VUD_BACKUP_MINUTES");
        QCOMPARE(s.minutes, minutes);
    }

    /// The file holds the database passwords: saving the backup keys keeps
    /// them, and keeps the file readable by its owner only.
    void savingKeepsTheOtherSectionsPrivate() {
        // vud.conf starts with only a [database] section and owner-only permissions; after save
        // the group and other bits must all be clear, the owner can still read, the database key
        // is intact, and the saved keys read back through both QSettings and load.
        QTemporaryDir home;
        const QString path = home.filePath("vud.conf");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[database]\npassword=segredo\n");
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        backup::BackupSettings s;
        s.minutes = 15;
        s.extraFolder = "/media/pen/backup";
        QVERIFY(s.save(home.path()));
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                            QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(path) & QFile::ReadOwner);
        const QSettings back(path, QSettings::IniFormat);
        QCOMPARE(back.value("database/password").toString(), QStringLiteral("segredo"));
        QCOMPARE(back.value("backup/minutes").toDouble(), 15.0);
        QCOMPARE(backup::BackupSettings::load(home.path()).extraFolder, QStringLiteral("/media/pen/backup"));
    }
};

// QTEST_GUILESS_MAIN builds a main that runs every private slot without a GUI application; the moc
// include supplies the meta-object code for the class declared in this file.
QTEST_GUILESS_MAIN(TestBackupRules)
#include "tst_backuprules.moc"

// A season of 300 vehicles and 50,000 runs: how long a backup and a restore
// take, and whether the race desk's line-to-hub latency notices a backup
// running beside it (99th percentile, idle against during backups).
#include "LineToHub.h"
#include "TestDatabase.h"
#include "backup/BackupEngine.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

using benchsupport::percentile;

namespace {

// Season sizes. kLines and kLineGapUs are the two arguments given to each desk.run below, so the
// idle and the busy runs send the same load.
constexpr int kVehicles = 300;
constexpr int kRuns = 50000;
constexpr int kEvents = 10;
constexpr int kCategories = 12;
constexpr int kLines = 2000;
constexpr int kLineGapUs = 3000;

/// A value for a column of `type` in row `n`, as a SQL literal.
QString literal(const QString& type, int n, int column) {
    // The type is upper-cased, so matching ignores case. The tests run in order: DATETIME must be
    // tried before DATE, because it also starts with "DATE", and VARCHAR(1) before the general
    // text case.
    const QString t = type.toUpper();
    // Integers stay in 0..4999. For example, n = 2 and column = 3 give (62 + 3) % 5000 = 65.
    if (t.startsWith(QStringLiteral("INT"))) return QString::number((n * 31 + column) % 5000);
    // Decimals run from 4.000 to 12.999. For example, n = 1 and column = 0 give 4 + 7919 / 1000.0
    // = 11.919.
    if (t.startsWith(QStringLiteral("DOUBLE")) || t.startsWith(QStringLiteral("DECIMAL")))
        return QString::number(4 + ((n * 7919 + column * 104729) % 9000) / 1000.0, 'f', 3);
    // Only the minute varies: it is n % 60, padded to two digits, so n = 65 gives minute 05.
    if (t.startsWith(QStringLiteral("DATETIME"))) return QStringLiteral("'2026-05-01 10:%1:00'").arg(n % 60, 2, 10, QLatin1Char('0'));
    if (t.startsWith(QStringLiteral("DATE"))) return QStringLiteral("'2026-05-01'");
    if (t.startsWith(QStringLiteral("TIME"))) return QStringLiteral("'10:00:00'");
    // This uses contains rather than startsWith, so any type with BLOB in its name gets NULL.
    if (t.contains(QStringLiteral("BLOB"))) return QStringLiteral("NULL");
    // One-character flag columns alternate: odd n gives 'S' and even n gives 'N'.
    if (t.startsWith(QStringLiteral("VARCHAR(1)"))) return n % 2 ? QStringLiteral("'S'") : QStringLiteral("'N'");
    // Text columns get what fits them: the server refuses longer values.
    const qsizetype open = t.indexOf(u'(');
    // The width is read from the parentheses. "VARCHAR(3)" has open = 7 and ')' at 9, so it reads
    // "3". A type with no '(' (open = -1) falls back to 20.
    const int width = open > 0 ? t.mid(open + 1, t.indexOf(u')') - open - 1).toInt() : 20;
    // The text is "v" plus n % 997, cut to the width. n = 1234 with width 3 gives "v237" cut to
    // "v23".
    return u'\'' + QStringLiteral("v%1").arg(n % 997).left(width) + u'\'';
}

/// `count` rows of `table`, every column filled, the listed ones set.
void fill(db::Connection& c, const QString& table, int count,
          const std::function<QMap<QString, QString>(int)>& fixed = {}) {
    // The table must be known to db::Schema, because def is dereferenced without a check.
    const db::TableDef* def = db::Schema::table(table);
    QStringList names;
    for (const db::ColumnDef& col : def->columns) names << col.name;
    // Rows go out 1000 per INSERT, so count = 2500 sends statements of 1000, 1000 and 500 rows.
    for (int start = 0; start < count; start += 1000) {
        QStringList rows;
        for (int n = start; n < std::min(count, start + 1000); ++n) {
            // A fixed value replaces the generated literal for its column name. It is inserted
            // verbatim, so text values must carry their own quotes, as 'Piloto %1' does.
            const QMap<QString, QString> set = fixed ? fixed(n) : QMap<QString, QString>{};
            QStringList values;
            for (int i = 0; i < def->columns.size(); ++i)
                values << set.value(def->columns[i].name, literal(def->columns[i].type, n, i));
            rows << u'(' + values.join(u',') + u')';
        }
        // The column list and each value tuple both follow the schema's column order, so they line
        // up.
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, names.join(u','), rows.join(u',')));
    }
}

// Tables are filled from parents down: championship, events, categories, vehicles, entries, runs.
void makeSeason(db::Connection& c) {
    fill(c, QStringLiteral("campeonato"), 1);
    fill(c, QStringLiteral("evento"), kEvents, [](int) { return QMap<QString, QString>{{QStringLiteral("COD_CAMPEONATO"), QStringLiteral("1")}}; });
    fill(c, QStringLiteral("categoria"), kCategories, [](int) { return QMap<QString, QString>{{QStringLiteral("COD_CAMPEONATO"), QStringLiteral("1")}}; });
    fill(c, QStringLiteral("veiculo"), kVehicles, [](int n) {
        return QMap<QString, QString>{{QStringLiteral("COD_CAMPEONATO"), QStringLiteral("1")},
                                      {QStringLiteral("PILOTO"), QStringLiteral("'Piloto %1'").arg(n)}};
    });
    // There are 900 entries, with the vehicle cycling by n % 300 + 1 and the event by n % 10 + 1.
    // For example, n = 305 gives vehicle 6 and event 6.
    fill(c, QStringLiteral("inscricao"), kVehicles * 3, [](int n) {
        return QMap<QString, QString>{{QStringLiteral("COD_VEICULO"), QString::number(n % kVehicles + 1)},
                                      {QStringLiteral("COD_EVENTO"), QString::number(n % kEvents + 1)}};
    });
    // For example, run n = 12345 gets vehicle 46 (12345 % 300 = 45), event 6 and category 10
    // (12345 % 12 = 9).
    fill(c, QStringLiteral("resultados"), kRuns, [](int n) {
        return QMap<QString, QString>{{QStringLiteral("COD_VEICULO"), QString::number(n % kVehicles + 1)},
                                      {QStringLiteral("COD_EVENTO"), QString::number(n % kEvents + 1)},
                                      {QStringLiteral("COD_CATEGORIA"), QString::number(n % kCategories + 1)},
                                      {QStringLiteral("STATUS"), QStringLiteral("'Valido'")}};
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TestDatabase season;
    QElapsedTimer t;
    t.start();
    makeSeason(season.sql());
    out << QStringLiteral("season: %1 vehicles, %2 runs, generated in %3 ms\n").arg(kVehicles).arg(kRuns).arg(t.elapsed())
        << Qt::flush;

    QTemporaryDir dir;
    backup::BackupRequest request;
    // The backup folder sits inside the temporary directory, which is deleted when dir goes out of
    // scope.
    request.folder = dir.filePath(QStringLiteral("backup"));
    backup::BackupEngine engine(season.settings());
    backup::Outcome last;
    // Both finish signals write into the same variable, so after each waitForIdle, last holds the
    // outcome of the operation that just ended.
    QObject::connect(&engine, &backup::BackupEngine::backupFinished, [&last](const backup::Outcome& o) { last = o; });
    QObject::connect(&engine, &backup::BackupEngine::restoreFinished, [&last](const backup::Outcome& o) { last = o; });

    t.restart();
    engine.startBackup(request);
    engine.waitForIdle(600000);
    const qint64 backupMs = t.elapsed();
    if (!last.ok) {
        out << "backup failed: " << last.error << '\n';
        return 1;
    }
    // This file, written by the backup above, is the source of the restore below.
    const QString file = last.path;
    out << QStringLiteral("backup: %1 ms (goal < 5000), %2 KB\n").arg(backupMs).arg(QFileInfo(file).size() / 1024)
        << Qt::flush;

    // Stays 0 unless a progress of exactly 10 is seen. If that happens, the whole restore is
    // reported under "load and count".
    qint64 loadStarted = 0;
    QObject::connect(&engine, &backup::BackupEngine::progress, [&](int p) {
        // The !loadStarted guard keeps only the first time 10 is reached. It also makes the
        // connection a no-op during the later backups.
        if (p == 10 && !loadStarted) loadStarted = t.elapsed();
    });
    // The timer is restarted after connecting, so loadStarted is measured from the start of the
    // restore.
    t.restart();
    engine.startRestore(file, request);
    engine.waitForIdle(600000);
    const qint64 restoreMs = t.elapsed();
    if (!last.ok) {
        out << "restore failed: " << last.error << '\n';
        return 1;
    }
    out << QStringLiteral("restore: %1 ms (goal < 15000), of which check and backup of the current state %2 ms, load and count %3 ms\n")
               .arg(restoreMs).arg(loadStarted).arg(restoreMs - loadStarted)
        << Qt::flush;

    benchsupport::LineToHub desk;
    if (!desk.ready()) {
        out << "the hub or the line did not come up\n";
        return 1;
    }
    // Baseline: the p99 of arrival times with no backup running.
    const double idle = percentile(desk.run(kLines, kLineGapUs).toArrive(), 99);
    int backups = 0;
    benchsupport::LineToHub::Options backingUp;
    // On each tick, a new backup starts whenever the engine is free. Only starts the engine
    // accepts are counted, so backups run back to back for the whole second run.
    backingUp.tick = [&] {
        if (!engine.isBusy() && engine.startBackup(request)) ++backups;
    };
    const double busy = percentile(desk.run(kLines, kLineGapUs, backingUp).toArrive(), 99);
    // Lets the last backup started by the tick finish before the figures are printed and the
    // program exits.
    engine.waitForIdle(600000);
    out << QStringLiteral("line to hub p99: idle %1 us, during backups %2 us (%3 backups ran; goal: within 1000 us)\n")
               .arg(idle, 0, 'f', 0).arg(busy, 0, 'f', 0).arg(backups);
    return 0;
}

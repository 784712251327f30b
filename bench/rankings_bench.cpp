// Rankings: the time from a menu entry to the laid-out pages, on the demo
// championship grown to 300 vehicles and 6,000 stored runs in one event
// (with their shark-tank copies). Each ranking is computed from the database
// and laid out, as the menu does before the preview; the records update and
// the starts rebuild write as they do for the operator.
// Needs the test MariaDB server (VUD_DB_*), like the tests.
#include "TestDatabase.h"
#include "platform/report/ReportLayout.h"
#include "reports/Rankings.h"
#include "reports/uMelhores.h"
#include "reports/uPrintClassifVeloc.h"
#include "reports/uPrintNaMosca.h"
#include "reports/uPrintRecord.h"
#include "reports/uRankLargadas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// Total vehicle count after growth. New codes are added only above those already present.
constexpr int kVehicles = 300;
// The 6000 generated runs do not include their shark-tank copies.
constexpr int kRuns = 6000;
// Seven timings per case, so the median is the fourth after sorting.
constexpr int kRepeats = 7;

// One insert per 500 rows, so the runs and their copies go in 23 statements.
void insertBatches(db::Connection& c, const QString& head, const QStringList& rows) {
    for (qsizetype at = 0; at < rows.size(); at += 500) c.execute(head + rows.mid(at, 500).join(u','));
}

void grow(TestDatabase& tdb) {
    db::Connection& c = tdb.sql();
    // New codes start after the current count, which assumes existing codes are 1 to count. If 300
    // or more already exist, the list is empty and nothing is inserted.
    const int existing = tdb.scalar(QStringLiteral("select count(*) from veiculo")).toInt();
    QStringList vehicles;
    for (int v = existing + 1; v <= kVehicles; ++v)
        vehicles << QStringLiteral("(%1, '%2', 1, 'Carro %1', 'Piloto %1', 'Equipe %1', 'Cidade %1')").arg(v).arg(v + 100);
    insertBatches(c,
                  QStringLiteral("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, EQUIPE, CIDADE) "
                                 "values "),
                  vehicles);
    QStringList runs;
    // A fixed seed makes every run of the bench build the same data.
    QRandomGenerator random(11);
    for (int i = 0; i < kRuns; ++i) {
        // Each vehicle gets 6000 / 300 = 20 runs. Its category comes from its code; for example, v
        // = 3 gives category 4.
        const int v = 1 + i % kVehicles;
        const int category = 1 + v % 5;  // FL, T75, ST10, ONT, HC
        // Track time runs from 6.5 to 11.49 s, and miss from −0.05 to 0.349.
        const double track = 6.5 + random.bounded(500) / 100.0;
        const double miss = random.bounded(400) / 1000.0 - 0.05;
        // Every tenth run is a foul: 600 in all.
        const QString status = i % 10 == 0 ? QStringLiteral("Queimou") : QStringLiteral("Valido");
        // %9 and %10 are left open so the same row text can take its SHARKTANK flag and lane
        // afterwards. NA_MOSCA is set only in category 4; elsewhere it is an unquoted NULL.
        const QString row = QStringLiteral("(1, %1, %2, '%3', '%4', 0.2, %5, %6, %7, %8, '%9', '%10', '2026-11-14', "
                                           "'14:00:00')")
                                .arg(v)
                                .arg(category)
                                .arg(status)
                                .arg(1 + i % 4)
                                .arg(track, 0, 'f', 3)
                                .arg(track + 0.2, 0, 'f', 3)
                                .arg(150 + random.bounded(600) / 10.0, 0, 'f', 1)
                                .arg(category == 4 ? QString::number(miss, 'f', 3) : QStringLiteral("NULL"));
        runs << row.arg(QStringLiteral("N")).arg(QStringLiteral("Esquerda"));
        // Each of the 5400 non-fouled runs also gets a category-7 copy with SHARKTANK 'S', so
        // 11400 rows are inserted in all.
        if (status != QLatin1String("Queimou"))
            runs << QStringLiteral("(1, %1, 7, 'Valido', '%2', 0.2, %3, %4, 160, NULL, 'S', 'Esquerda', '2026-11-14', "
                                   "'14:00:00')")
                        .arg(v)
                        .arg(1 + i % 4)
                        .arg(track, 0, 'f', 3)
                        .arg(track + 0.2, 0, 'f', 3);
    }
    insertBatches(c,
                  QStringLiteral("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, "
                                 "REACAO, TPISTA, TFINAL, VEL_FINAL, NA_MOSCA, SHARKTANK, LADO_PISTA, DATA, HORA) "
                                 "values "),
                  runs);
}

// Takes the list by value so the caller's order is kept. It returns the upper middle, which is
// index 3 of 7.
double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is used only when no platform is set, so a real platform can still be chosen from
    // the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    TestDatabase tdb;
    tdb.loadFile(QStringLiteral(VUD_SOURCE_DIR "/data/demo.sql"));
    grow(tdb);
    out << QStringLiteral("database: %1 vehicles, %2 runs\n")
               .arg(tdb.scalar(QStringLiteral("select count(*) from veiculo")).toInt())
               .arg(tdb.scalar(QStringLiteral("select count(*) from resultados")).toInt());

    db::Connection& c = tdb.sql();
    const rankings::PageContext page;
    // A single timestamp serves every layout, so repeated runs lay out the same data.
    const QDateTime at = QDateTime::currentDateTime();
    const auto pages = [&](const rankings::RankingReport& r) {
        return platform::report::layOut(r.definition, r.data, at).pages.size();
    };
    // Each case runs the database query and then the layout. The records update reports its number
    // of changes in place of pages.
    const QList<std::pair<QString, std::function<qsizetype()>>> cases{
        {QStringLiteral("Melhores"), [&] { return pages(reports::melhoresReport(rankings::bestTimes(c, 1), page)); }},
        {QStringLiteral("Velocidade"),
         [&] { return pages(reports::classifVelocReport(rankings::speedRanking(c, 1), page)); }},
        {QStringLiteral("OnTarget"), [&] { return pages(reports::naMoscaReport(rankings::onTarget(c, 1), page)); }},
        {QStringLiteral("Rank Largadas"),
         [&] { return pages(reports::rankLargadasReport(rankings::rebuildStarts(c, 1, 1), page)); }},
        {QStringLiteral("Records ATUALIZA"),
         [&] { return qsizetype(rankings::updateRecords(c, 1).size()); }},
        {QStringLiteral("Records IMPRIMIR"),
         [&] { return pages(reports::recordsReport(rankings::recordCategories(c, 1), page)); }},
    };
    for (const auto& [name, run] : cases) {
        QList<double> ms;
        qsizetype result = 0;
        for (int i = 0; i < kRepeats; ++i) {
            QElapsedTimer t;
            t.start();
            result = run();
            // Nanoseconds keep sub-millisecond timings visible.
            ms << t.nsecsElapsed() / 1e6;
        }
        // A width of −18 left-aligns the name in an 18-character column.
        out << QStringLiteral("%1: median %2 ms, worst %3 ms (%4 pages or changes)\n")
                   .arg(name, -18)
                   .arg(median(ms), 0, 'f', 1)
                   .arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 1)
                   .arg(result);
        // Flushed after each case so results show while later cases still run.
        out.flush();
    }
    return 0;
}

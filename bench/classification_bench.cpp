// Category classification: every category of an event to PDF, as the
// operator's "Imprimir" with "Imprimir Todas Categorias" and "Gerar Arquivo
// PDF" does it, on an event of 200 vehicles in 12 categories with 1,500
// runs. Ranking, layout and the real PDF writer are all inside the figure.
// Needs the test MariaDB server (VUD_DB_*), like the tests.
#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "app/uDM.h"
#include "reports/uPrintclassificacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

// The event size measured, and how many timed rounds each series runs.
constexpr int kVehicles = 200;
constexpr int kCategories = 12;
constexpr int kRuns = 1500;
constexpr int kRounds = 5;

void insertBatches(db::Connection& c, const QString& head, const QStringList& rows) {
    // Sends 500 rows per INSERT, so the 1500 runs go out as three statements.
    for (qsizetype at = 0; at < rows.size(); at += 500) c.execute(head + rows.mid(at, 500).join(u','));
}

void fill(TestDatabase& tdb) {
    db::Connection& c = tdb.sql();
    c.execute(QStringLiteral("INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'Bench', 'N')"));
    c.execute(QStringLiteral("INSERT INTO evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, COMPRIMENTO_PISTA) "
                             "VALUES (1, 'Etapa', '2026-12-12', 'Pista', 1, 201)"));
    c.execute(QStringLiteral("INSERT INTO configuracao (S_50M, S_100M) VALUES ('100M', '201M')"));
    QStringList categories, vehicles, runs;
    for (int k = 1; k <= kCategories; ++k)
        categories << QStringLiteral("(%1, 'C%1', 'Categoria %1', 1)").arg(k);
    // The plate is 100 + v, so vehicle 1 gets plate '101'.
    for (int v = 1; v <= kVehicles; ++v)
        vehicles << QStringLiteral("(%1, '%2', 1, 'Carro %1', 'Piloto número %1', 'Cidade', 'Equipe')")
                        .arg(v)
                        .arg(100 + v);
    // The global generator is seeded by the system, so times differ from one execution to the
    // next.
    auto* rnd = QRandomGenerator::global();
    for (int r = 0; r < kRuns; ++r) {
        // Vehicles cycle every 200 runs, and each vehicle always maps to the same category:
        // vehicle 13 goes to category 1.
        const int v = 1 + r % kVehicles;
        const int k = 1 + (v - 1) % kCategories;
        const double reaction = 0.05 + rnd->bounded(400) / 1000.0;
        // Reaction is 0.050 to 0.449 s. Track time grows with the category: k = 12 gives 12.000 to
        // 12.899 s.
        const double track = 6.0 + k * 0.5 + rnd->bounded(900) / 1000.0;
        // BATERIA is 1 + r / 200, so heats run 1 to 8. The first 100 vehicles get 8 runs and the
        // rest get 7, since 1500 = 7 × 200 + 100.
        runs << QStringLiteral("(1, %1, %2, '%3', 'Valido', '%4', '14:00:00', %5, %6, %7, 1.5, %8, %9, 180.5)")
                    .arg(v)
                    .arg(k)
                    .arg(r % 2 ? QStringLiteral("Direita") : QStringLiteral("Esquerda"))
                    .arg(1 + r / kVehicles)
                    .arg(reaction, 0, 'f', 3)
                    .arg(track, 0, 'f', 3)
                    .arg(reaction + track, 0, 'f', 3)
                    .arg(track * 0.66, 0, 'f', 3)
                    .arg(track * 0.45, 0, 'f', 3);
    }
    // Categories and vehicles are inserted before the runs that refer to them.
    insertBatches(c, QStringLiteral("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO) VALUES "),
                  categories);
    insertBatches(c,
                  QStringLiteral("INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, CIDADE, "
                                 "EQUIPE) VALUES "),
                  vehicles);
    insertBatches(c,
                  QStringLiteral("INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, "
                                 "STATUS, BATERIA, HORA, REACAO, TPISTA, TFINAL, TPES, T100, T50, VEL_FINAL) VALUES "),
                  runs);
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the report window be built with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase tdb;
    fill(tdb);
    DM dm(tdb.settings());
    openEvent(dm, 1, 1);
    ScriptedDialogs dialogs;
    QTemporaryDir home;

    QList<qint64> ms;
    int files = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round writes into its own station folder, so one round's file count is never mixed
        // with an earlier round's.
        const QString station = home.path() + QStringLiteral("/r%1/").arg(round);
        TfrmPrintClassificacao w(&dm, station);
        // findChild's result is dereferenced unchecked, so these object names must exist on the
        // form.
        w.findChild<QCheckBox*>(QStringLiteral("ckTodas"))->setChecked(true);
        w.findChild<QCheckBox*>(QStringLiteral("ckPDF"))->setChecked(true);
        QElapsedTimer clock;
        clock.start();
        w.run();
        ms << clock.elapsed();
        // The count comes from the folder named after the event's date inserted in fill. Only the
        // last round's count survives, and it decides the exit code.
        files = int(QDir(station + QStringLiteral("PDF/20261212")).entryList(QDir::Files).size());
    }
    // Sorting makes ms[kRounds / 2] the median: index 2 of 5.
    std::sort(ms.begin(), ms.end());
    QTextStream(stdout) << "all categories to PDF (" << kVehicles << " vehicles, " << kCategories
                        << " categories, " << kRuns << " runs, " << files << " files): median " << ms[kRounds / 2]
                        << " ms, best " << ms.first() << " ms, worst " << ms.last() << " ms (goal < 3000 ms)\n";

    // The same without the PDF writer: how much of it is ranking and layout.
    QList<qint64> inner;
    {
        // kept exists only in this block, so this series runs with it in place and the first
        // series ran without it.
        RecordingReportOutput kept;
        for (int round = 0; round < kRounds; ++round) {
            TfrmPrintClassificacao w(&dm, home.path() + QStringLiteral("/kept/"));
            w.findChild<QCheckBox*>(QStringLiteral("ckTodas"))->setChecked(true);
            w.findChild<QCheckBox*>(QStringLiteral("ckPDF"))->setChecked(true);
            QElapsedTimer clock;
            clock.start();
            w.run();
            inner << clock.elapsed();
            // Cleared each round so recorded output does not pile up across rounds.
            kept.sent.clear();
        }
    }
    std::sort(inner.begin(), inner.end());
    QTextStream(stdout) << "  of which ranking and layout: median " << inner[kRounds / 2] << " ms\n";
    // Succeeds only if the last round wrote one file per category, 12 in all.
    return files == kCategories ? 0 : 1;
}

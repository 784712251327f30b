// Championship standings: a season of 10 events, 300 vehicles in 10
// categories and 50,000 runs, one knockout under the first category with 8
// places in every event. Measures every category's standings read from the
// database, and the window's "Todas Categorias" to PDF (standings, layout
// and the real PDF writer). Needs the test MariaDB server (VUD_DB_*).
#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "app/uDM.h"
#include "race/ChampionshipStandings.h"
#include "reports/uPontuacaoCampeonato.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

// Events 1 to 10 of championship 1; event 10 is the one opened.
constexpr int kEvents = 10;
constexpr int kVehicles = 300;
constexpr int kCategories = 10;
constexpr int kRuns = 50000;
constexpr int kRounds = 5;
// The knockout is inserted with MATA_MATA 'S' and parent category 1.
constexpr int kKnockout = 100;  // category code of the knockout under category 1

// 1000 rows per statement, so the 50,000 runs go in 50 inserts.
void insertBatches(db::Connection& c, const QString& head, const QStringList& rows) {
    for (qsizetype at = 0; at < rows.size(); at += 1000)
        c.execute(head + rows.mid(at, 1000).join(u','));
}

void fill(TestDatabase& tdb) {
    db::Connection& c = tdb.sql();
    // One championship with DESCARTES 2 and PONTOS_PARTICIPACAO 1, which all events refer to.
    c.execute(QStringLiteral(
        "INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA, DESCARTES, PONTOS_PARTICIPACAO) "
        "VALUES (1, 'Temporada', 'N', 2, 1)"));
    c.execute(QStringLiteral("INSERT INTO configuracao (S_50M, S_100M) VALUES ('100M', '201M')"));
    QStringList events, categories, vehicles, runs, knockout;
    // Event e is dated the first of month e, so event 10 is 2026-10-01. That date is the folder
    // the PDF check expects.
    for (int e = 1; e <= kEvents; ++e)
        events << QStringLiteral("(%1, '%1ª Etapa', '2026-%2-01', 'Pista', 1, 201)")
                      .arg(e)
                      .arg(e, 2, 10, QLatin1Char('0'));
    for (int k = 1; k <= kCategories; ++k)
        categories << QStringLiteral("(%1, 'C%1', 'Categoria %1', 1, 'N', 0)").arg(k);
    categories << QStringLiteral("(%1, 'MM1', 'Mata-Mata 1', 1, 'S', 1)").arg(kKnockout);
    for (int v = 1; v <= kVehicles; ++v)
        vehicles << QStringLiteral("(%1, '%2', 1, 'Carro %1', 'Piloto número %1', 'Cidade')")
                        .arg(v)
                        .arg(100 + v);
    auto* rnd = QRandomGenerator::global();
    // Runs go in blocks of 300, one per vehicle, with the event advancing each block and wrapping
    // after 10. Vehicles 1, 11, 21 … are in category 1.
    for (int r = 0; r < kRuns; ++r) {
        const int v = 1 + r % kVehicles;
        const int k = 1 + (v - 1) % kCategories;
        const int e = 1 + (r / kVehicles) % kEvents;
        const double reaction = 0.05 + rnd->bounded(400) / 1000.0;
        // Track time grows with category; category 1 gets 6.5 to 7.399 s.
        const double track = 6.0 + k * 0.5 + rnd->bounded(900) / 1000.0;
        // Some fouls, disqualifications and practice, as a real day has.
        const int kind = rnd->bounded(20);
        const char* status = kind == 0 ? "Queimou" : kind == 1 ? "Desclass" : "Valido";
        const char* heat = kind == 2 ? "T" : "1";
        runs << QStringLiteral("(%1, %2, %3, 'Esquerda', '%4', '%5', '14:00:00', %6, %7, %8)")
                    .arg(e)
                    .arg(v)
                    .arg(k)
                    .arg(QLatin1String(status), QLatin1String(heat))
                    .arg(reaction, 0, 'f', 3)
                    .arg(track, 0, 'f', 3)
                    .arg(reaction + track, 0, 'f', 3);
    }
    // (p × 7 + e) % 30 gives eight different values for p from 1 to 8. Each event's eight places
    // therefore go to eight distinct category-1 vehicles. For example, e = 1 and p = 1 give
    // vehicle 81.
    for (int e = 1; e <= kEvents; ++e)
        for (int p = 1; p <= 8; ++p)
            knockout << QStringLiteral("(%1, %2, %3, %4)")
                            .arg(e)
                            .arg(kKnockout)
                            .arg(1 + ((p * 7 + e) % 30) * kCategories)
                            .arg(p);
    // Events, categories, vehicles, runs and knockout places are inserted in that order.
    insertBatches(
        c,
        QStringLiteral(
            "INSERT INTO evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, COMPRIMENTO_PISTA) "
            "VALUES "),
        events);
    insertBatches(c,
                  QStringLiteral("INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, "
                                 "MATA_MATA, CATEG_PAI) "
                                 "VALUES "),
                  categories);
    insertBatches(
        c,
        QStringLiteral(
            "INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, CIDADE) VALUES "),
        vehicles);
    insertBatches(
        c,
        QStringLiteral(
            "INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, "
            "BATERIA, HORA, REACAO, TPISTA, TFINAL) VALUES "),
        runs);
    insertBatches(
        c,
        QStringLiteral(
            "INSERT INTO mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) VALUES "),
        knockout);
}

// Returns the upper middle, which is the third of five.
qint64 median(QList<qint64> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Forced to offscreen so the window runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase tdb;
    fill(tdb);
    DM dm(tdb.settings());
    openEvent(dm, 1, kEvents);
    ScriptedDialogs dialogs;
    QTemporaryDir home;

    // The station's own connection, as the window reads; the first round
    // also meets the freshly written rows still being flushed.
    QList<qint64> standings;
    int rows = 0;
    // Round 0 is run but not timed, so the kRounds figures leave out the first read.
    for (int round = 0; round <= kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const reports::SeasonStandings s = reports::StandingsReader(dm.connection(), 1, kEvents).all();
        if (round > 0)
            standings << clock.elapsed();
        // Rows are counted from the last read; the exit status needs at least one.
        rows = 0;
        for (const reports::CategoryStandings& c : s.categories) rows += int(c.rows.size());
    }
    QTextStream(stdout) << "standings of all categories (" << kEvents << " events, " << kVehicles << " vehicles, "
                        << kCategories << " categories, " << kRuns << " runs, " << rows << " rows): median "
                        << median(standings) << " ms, worst " << *std::max_element(standings.begin(), standings.end())
                        << " ms (goal < 500 ms)\n";

    // Every category to one PDF, as the window's options ask for it.
    const auto timedPdf = [&dm](const QString& station) {
        TfrmPontuacaoCampeonato w(&dm, station);
        // The boxes are found by object name: all categories, no preview, output to PDF.
        w.findChild<QCheckBox*>(QStringLiteral("ckTodas"))->setChecked(true);
        w.findChild<QCheckBox*>(QStringLiteral("ckPreVisualizar"))->setChecked(false);
        w.findChild<QCheckBox*>(QStringLiteral("ckPDF"))->setChecked(true);
        QElapsedTimer clock;
        clock.start();
        w.run();
        return clock.elapsed();
    };
    QList<qint64> pdf;
    bool written = true;
    for (int round = 0; round < kRounds; ++round) {
        // Each round writes to its own folder, so the existence check sees only that round's file.
        const QString station = home.path() + QStringLiteral("/r%1/").arg(round);
        pdf << timedPdf(station);
        // Stays true only if every round wrote campeonato.pdf under the folder named for event
        // 10's date.
        written = written && QFile::exists(station + QStringLiteral("PDF/20261001/campeonato.pdf"));
    }
    QTextStream(stdout) << "all categories to one PDF: median " << median(pdf)
                        << " ms (goal < 3000 ms)\n";

    QList<qint64> inner;
    {
        // These rounds run while kept exists and are printed as the standings and layout share.
        // Its sent list is cleared each round so it does not grow.
        RecordingReportOutput kept;
        for (int round = 0; round < kRounds; ++round) {
            inner << timedPdf(home.path() + QStringLiteral("/kept/"));
            kept.sent.clear();
        }
    }
    QTextStream(stdout) << "  of which standings and layout: median " << median(inner) << " ms\n";
    // Fails if any PDF round wrote no file or the standings read no rows.
    return written && rows > 0 ? 0 : 1;
}

// Selecting a 32-car knockout category in the bracket window: the field read
// from the parent's runs, the 32 entries checked, round 1 kept (the bracket
// is under way), the advancement pass over a fully decided bracket, the
// final positions stored and read, and the board drawn into a picture.
// Needs the test MariaDB server (VUD_DB_*), like the tests.
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "app/uDM.h"
#include "knockout/BracketBoard.h"
#include "knockout/uMataMata.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

namespace {

// Vehicles are coded 1000 to 1031. The knockout category also gets code 1000, a category code
// rather than a vehicle code.
constexpr int kField = 32;
constexpr int kFirstVehicle = 1000;
constexpr int kKnockout = 1000;
constexpr int kSelections = 30;

/// 32 vehicles with two runs each in the parent category "T75" of the open
/// event, and a 32-place knockout category fed by it.
void prepare(TestDatabase& tdb) {
    // Writes into championship 1, event 2 and category 2, which prepare does not create itself.
    db::Connection& c = tdb.sql();
    QStringList vehicles, entries, runs;
    for (int i = 0; i < kField; ++i) {
        const int v = kFirstVehicle + i;
        vehicles << QStringLiteral("(%1, '%2', 1, 'Carro %1', 'Piloto %1 da Silva')").arg(v).arg(500 + i);
        entries << QStringLiteral("(2, 2, %1, 'S')").arg(v);
        // Two heats per vehicle. Times rise with i, so vehicle 1000 is fastest: heat 1 gives
        // TPISTA 7.603 and TFINAL 7.803.
        for (int heat = 1; heat <= 2; ++heat)
            runs << QStringLiteral("(2, %1, 2, 'Valido', '%2', 0.2, %3, %4)")
                        .arg(v)
                        .arg(heat)
                        .arg(7.6 + i * 0.01 + heat * 0.003, 0, 'f', 3)
                        .arg(7.8 + i * 0.01 + heat * 0.003, 0, 'f', 3);
    }
    c.execute(QStringLiteral("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO) values ") +
              vehicles.join(u','));
    c.execute(QStringLiteral("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values ") +
              entries.join(u','));
    c.execute(QStringLiteral("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, "
                             "REACAO, TPISTA, TFINAL) values ") +
              runs.join(u','));
    // CATEG_PAI 2 points the knockout at the category the runs were stored in, with 32 places.
    c.execute(QStringLiteral("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, "
                             "CATEG_PAI, MATA_MATA_QUANT) values (%1, 'MM32', 'Mata-Mata 32', 1, 'S', 2, 32)")
                  .arg(kKnockout));
}

/// Every race decided at the start line, round after round, the better seed winning.
void raceToTheEnd(TestDatabase& tdb, knockout::KnockoutBracket& bracket) {
    // In each round, every undecided race is given to vehicle1. refresh then rereads the bracket,
    // so the next round's rows reflect those winners.
    for (int round = 1; round <= bracket.plan().rounds(); ++round) {
        for (const knockout::RaceRow& r : bracket.races())
            if (r.round == round && r.winner == 0)
                tdb.sql().execute(QStringLiteral("update mata_mata set CD_GANHOU=:w, DATA=curdate() where "
                                                 "CD_EVENTO=2 and CD_CATEGORIA=:c and ROUND=:r and RACE=:k"),
                                  {{QStringLiteral("w"), r.vehicle1},
                                   {QStringLiteral("c"), kKnockout},
                                   {QStringLiteral("r"), round},
                                   {QStringLiteral("k"), r.race}});
        bracket.refresh();
    }
}

// Nearest rank by rounding p × (n − 1). With 30 values, p = 0.9 gives index 26 and p = 1.0 gives
// the maximum. The list must not be empty.
double percentile(QList<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.at(qsizetype(p * double(values.size() - 1) + 0.5));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ScriptedDialogs dialogs;

    TestDatabase tdb;
    // The demo data is loaded first, because prepare relies on its championship, event and parent
    // category.
    tdb.loadFile(QStringLiteral(VUD_SOURCE_DIR "/data/demo.sql"));
    prepare(tdb);
    DM dm(tdb.settings());
    dm.openSharedQueries();
    // Points the shared queries at championship 1 and event 2, where prepare put the field.
    dm.qryCampeonato->close();
    dm.qryCampeonato->setParam(QStringLiteral("codigo"), 1);
    dm.qryCampeonato->open();
    dm.qryEvento->close();
    dm.qryEvento->setParam(QStringLiteral("codigo"), 2);
    dm.qryEvento->open();

    TfrmMataMata window(&dm, QString());
    window.resize(1366, 768);
    window.show();
    // The combo row is found by its item data, the knockout category code.
    const int index = window.findChild<QComboBox*>(QStringLiteral("lkpCategoria"))->findData(kKnockout);
    QElapsedTimer clock;
    clock.start();
    window.selectCategory(index);
    // grab forces the board to paint, so drawing counts in the first timing.
    window.board()->grab();
    const double first = double(clock.nsecsElapsed()) / 1e6;

    raceToTheEnd(tdb, window.bracket());
    // The check expects vehicle1 of race (6, 1) to be kFirstVehicle, the fastest car from prepare,
    // since every race went to vehicle1.
    const int champion = window.bracket().race(6, 1) ? window.bracket().race(6, 1)->vehicle1 : 0;
    if (champion != kFirstVehicle) {
        out << "the bracket did not reach its champion\n";
        return 1;
    }

    QList<double> times;
    // Repeated selections of the now fully decided bracket, each timed through drawing the board.
    for (int i = 0; i < kSelections; ++i) {
        clock.restart();
        window.selectCategory(index);
        const QImage board = window.board()->grab().toImage();
        times << double(clock.nsecsElapsed()) / 1e6;
        // A null image from the board counts as a failure and ends the bench with exit code 1.
        if (board.isNull()) return 1;
    }
    out << QStringLiteral("first selection (32 entries and round 1 written, board drawn): %1 ms\n")
               .arg(first, 0, 'f', 1);
    out << QStringLiteral("selection of the decided 32-car bracket, board drawn, over %1 runs: median %2 ms, "
                          "p90 %3 ms, max %4 ms\n")
               .arg(kSelections)
               .arg(percentile(times, 0.5), 0, 'f', 1)
               .arg(percentile(times, 0.9), 0, 'f', 1)
               .arg(percentile(times, 1.0), 0, 'f', 1);
    return 0;
}

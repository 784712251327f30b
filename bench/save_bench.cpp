// Saving a pair: the time from F4 (the save) to the last row committed, for
// a valid two-lane pair of an ordinary category with its shark-tank copies,
// on the demo championship grown to 3,000 stored runs. The controller's
// pauses are instant, so the figure is the recorder and the database alone.
// Needs the test MariaDB server (VUD_DB_*), like the tests.
#include "DemoStation.h"
#include "RaceDoubles.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "app/uDM.h"
#include "core/NumberText.h"
#include "db/Query.h"
#include "race/RunRecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int kSaves = 200;
// Stored runs of event 2 before saving begins.
constexpr int kRuns = 3000;

// Nearest rank on p × (n − 1). For 200 values, p = 0.5 gives index 100, p = 0.9 gives 179.6,
// truncated to 179, and p = 1.0 gives 199, the maximum.
double percentile(QList<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.at(qsizetype(p * double(values.size() - 1) + 0.5));
}

/// Runs of event 2 up to kRuns, so positions and best times read a full day.
void grow(TestDatabase& tdb) {
    QStringList runs;
    for (int i = 0; i < kRuns; ++i) {
        // Track times run from 6.5 to 10.49 s; for example, i = 3 gives 111 / 100, so 7.61.
        // Vehicles cycle from 1 to 24.
        const double track = 6.5 + (i * 37 % 400) / 100.0;
        runs << QStringLiteral("(2, %1, 1, 'Esquerda', 'Valido', '1', 0.2, %2, %3)")
                    .arg(1 + i % 24)
                    .arg(track, 0, 'f', 3)
                    .arg(track + 0.2, 0, 'f', 3);
    }
    // 3000 rows in six statements of 500.
    for (qsizetype at = 0; at < runs.size(); at += 500)
        tdb.sql().execute(QStringLiteral("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, "
                                         "LADO_PISTA, STATUS, BATERIA, REACAO, TPISTA, TFINAL) values ") +
                          runs.mid(at, 500).join(u','));
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen only when no platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    TestDatabase tdb;
    tdb.loadFile(QStringLiteral(VUD_SOURCE_DIR "/data/demo.sql"));
    grow(tdb);
    DM dm(tdb.settings());
    openEvent(dm, 1, 2);
    ScriptedDialogs dialogs;

    // Lane A holds vehicle 1, lane B vehicle 2, both in category 1.
    db::Query vehicleA(&dm.connection(), QStringLiteral("select * from veiculo where CODIGO=1"));
    db::Query vehicleB(&dm.connection(), QStringLiteral("select * from veiculo where CODIGO=2"));
    db::Query category(&dm.connection(), QStringLiteral("select * from categoria where CODIGO=1"));
    // All three queries are opened before the recorder reads them through the hook.
    for (db::Query* q : {&vehicleA, &vehicleB, &category}) q->open();

    RaceRig rig;
    RunRecorder recorder(rig.ctx, dm);
    // The recorder gets each lane's record from that lane's vehicle query and the shared category
    // query.
    recorder.hooks.laneRecord = [&](Lane lane) {
        return RunRecorder::laneRecordOf(lane == Lane::A ? &vehicleA : &vehicleB, &category);
    };

    QList<double> ms;
    // The count before saving is kept so that only the rows added by these saves are counted.
    const qint64 before = tdb.scalar(QStringLiteral("select count(*) from resultados")).toLongLong();
    for (int i = 0; i < kSaves; ++i) {
        // Buttons and fields are set again on every pass, so each save starts from the same screen
        // state.
        rig.screen.setEnabled(QStringLiteral("btnSalvar"), true);
        rig.screen.setEnabled(QStringLiteral("btnNova"), false);
        for (const Lane lane : {Lane::A, Lane::B}) {
            const QString x = laneLetter(lane);
            LaneState& l = rig.pair.lane(lane);
            // The lane is reset to defaults so nothing carries over from the previous save.
            l = LaneState{};
            l.vehicleCode = lane == Lane::A ? 1 : 2;
            l.categoryCode = 1;
            l.categoryKnockout = QStringLiteral("N");
            // The times shift by 0.001 on each pass, so every save stores different values. For
            // example, at i = 10, lane A has reaction 0.11, track 6.61 and final 6.72, and lane B
            // has track 6.66 and final 6.77.
            l.reactionTime = 0.1 + 0.001 * i;
            l.trackTime = 6.6 + 0.001 * i + (lane == Lane::A ? 0 : 0.05);
            l.finalTime = l.reactionTime + l.trackTime;
            l.trapSpeed = 190.5;
            rig.screen.setEnabled(QStringLiteral("edtPlaca") + x, true);
            rig.screen.setText(QStringLiteral("edtPenal") + x, QStringLiteral("0"));
            rig.screen.setText(QStringLiteral("edtPlaca") + x,
                               (lane == Lane::A ? vehicleA : vehicleB).text(QStringLiteral("PLACA")));
            rig.screen.setText(QStringLiteral("cbBateria") + x, QStringLiteral("1"));
            rig.screen.setText(QStringLiteral("lblV") + x, numtext::commaText(190.5, QStringLiteral("0.0")));
            rig.screen.setText(QStringLiteral("lblStatus") + x, QString());
        }
        QElapsedTimer t;
        t.start();
        recorder.save();
        // Only save() is timed; filling the screen is left out.
        ms << double(t.nsecsElapsed()) / 1e6;
    }
    const qint64 stored = tdb.scalar(QStringLiteral("select count(*) from resultados")).toLongLong() - before;
    out << QStringLiteral("%1 saves, %2 rows stored (two runs and two shark-tank copies each)\n")
               .arg(kSaves)
               .arg(stored);
    out << QStringLiteral("F4 to last row committed: median %1 ms, p90 %2 ms, max %3 ms (goal: median < 30 ms)\n")
               .arg(percentile(ms, 0.5), 0, 'f', 2)
               .arg(percentile(ms, 0.9), 0, 'f', 2)
               .arg(percentile(ms, 1.0), 0, 'f', 2);
    // Succeeds only if exactly four rows were stored per save, 800 in all.
    return stored == 4 * kSaves ? 0 : 1;
}

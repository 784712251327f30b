// Time pictures: the strips of an event of 300 runs and the cards of a
// category of 100 entries, each written through its window's batch into a
// temporary station folder. Needs the test MariaDB server (VUD_DB_*).
#include "DemoStation.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "app/uDM.h"
#include "media/uImgTempoCarros.h"
#include "media/uImgTermposVideos.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

/// CPU time of this process so far, ms: the figure that does not depend on
/// what else the machine is running.
qint64 cpuMs() {
    // User and system time are added part by part. For example, 1 s 600000 us of user time and 0 s
    // 500000 us of system time give 1000 + 1100 = 2100 ms. The microsecond sum may pass a second
    // because it is divided only once, as a total.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// 300 runs, paired two to a race, so 150 races.
constexpr int kRuns = 300;
constexpr int kEntries = 100;
// The grown vehicles take codes 1000 to 1099, so the photo update can reach all of them with
// CODIGO >= this value.
constexpr int kFirstVehicle = 1000;

// Sends one multi-row insert for each 200 rows. The 300 runs go in two statements, of 200 and 100
// rows, and an empty list sends nothing.
void insertBatches(db::Connection& c, const QString& head, const QStringList& rows) {
    for (qsizetype at = 0; at < rows.size(); at += 200)
        c.execute(head + rows.mid(at, 200).join(u','));
}

// Encodes an 800×600 gradient as a JPEG of quality 85 in memory. The same bytes are then stored
// for every grown vehicle.
QByteArray photo() {
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 800, 600);
    g.setColorAt(0, QColor(30, 60, 120));
    g.setColorAt(1, QColor(200, 120, 40));
    p.fillRect(image.rect(), g);
    // Painting is ended before the image is encoded, so the saved JPEG holds the finished
    // gradient.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

/// kEntries vehicles with a car photo, entered and approved in category FL of
/// event 2, and kRuns runs of theirs in pairs, a race every two minutes.
void grow(TestDatabase& tdb) {
    db::Connection& c = tdb.sql();
    QStringList vehicles, entries, runs;
    for (int i = 0; i < kEntries; ++i) {
        const int v = kFirstVehicle + i;
        // Plates run from 100 to 199, and each vehicle's name and driver reuse its plate text.
        vehicles << QStringLiteral("(%1, '%2', 1, 'Carro %2', 'Piloto Numero %2 da Silva')")
                        .arg(v)
                        .arg(100 + i);
        // Each vehicle is entered in event 2 and category 1 with VALIDO 'S'.
        entries << QStringLiteral("(2, 1, %1, 'S')").arg(v);
    }
    insertBatches(c, QStringLiteral("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, "
                                    "PILOTO) values "),
                  vehicles);
    // A single bound update stores the photo, so the JPEG bytes travel as a parameter and never as
    // SQL text.
    c.execute(QStringLiteral("update veiculo set FOTO_CARRO = :f where CODIGO >= :v"),
              {{QStringLiteral("f"), photo()}, {QStringLiteral("v"), kFirstVehicle}});
    insertBatches(c, QStringLiteral("insert into inscricao (COD_EVENTO, COD_CATEGORIA, "
                                    "COD_VEICULO, VALIDO) values "),
                  entries);
    // Race r/2 starts 120 s after 09:00:00. Runs 0 and 1 are at 09:00:00, runs 2 and 3 at
    // 09:02:00, and run 299 (race 149) at 13:58:00.
    const QTime start(9, 0, 0);
    for (int r = 0; r < kRuns; ++r) {
        const int race = r / 2;
        const bool left = r % 2 == 0;
        // Runs 0, 23, 46 … 299 are fouls, 14 in all, with a total of 99.999. The others get 6.2 +
        // (r % 37) × 0.031; for example, r = 5 gives 6.355.
        const QString status = r % 23 == 0 ? QStringLiteral("Queimou") : QStringLiteral("Valido");
        const double total = status == QStringLiteral("Queimou") ? 99.999 : 6.2 + (r % 37) * 0.031;
        // Vehicle codes cycle through the 100 entries, so each vehicle gets three runs. The
        // three-argument .arg fills %2, %3 and %4 in one pass, the next calls fill %5 to %7, and
        // RACE is numbered from 1.
        runs << QStringLiteral("(2, %1, 1, '%2', '%3', '1', '2026-12-12', '%4', 0.2, %5, %6, 1.3, "
                               "4.1, 201.5, 201.5, 'N', %7)")
                    .arg(kFirstVehicle + (r % kEntries))
                    .arg(left ? QStringLiteral("Esquerda") : QStringLiteral("Direita"), status,
                         start.addSecs(race * 120).toString(QStringLiteral("hh:mm:ss")))
                    .arg(total - 0.2)
                    .arg(total)
                    .arg(race + 1);
    }
    insertBatches(c, QStringLiteral("insert into resultados (COD_EVENTO, COD_VEICULO, "
                                    "COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA, HORA, "
                                    "REACAO, TPISTA, TFINAL, TPES, T100, VEL_FINAL, TVEL_FINAL, "
                                    "SHARKTANK, RACE) values "),
                  runs);
}

}  // namespace

int main(int argc, char** argv) {
    // Forced to offscreen so the windows can be built and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    TestDatabase tdb;
    tdb.loadFile(QStringLiteral(VUD_SOURCE_DIR "/data/demo.sql"));
    // The grown rows land in event 2 of championship 1, which is the event opened on the next
    // lines.
    grow(tdb);
    DM dm(tdb.settings());
    openEvent(dm, 1, 2);
    ScriptedDialogs dialogs;

    // A folder on the command line keeps the pictures of the first round to look at.
    const QString keep = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Each round gets a new temporary folder, so files from an earlier round are neither counted
    // again nor overwritten. Only round 0 uses the kept folder.
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir home;
        const QString folder =
            round == 0 && !keep.isEmpty() ? QDir(keep).absolutePath() + u'/' : home.path() + u'/';

        TfrmImgTemposVideo strips(&dm, folder);
        QElapsedTimer t;
        t.start();
        // Wall time and CPU time are taken together; the CPU difference leaves out time spent
        // waiting.
        qint64 cpu = cpuMs();
        strips.filter();
        const qint64 stripMs = t.elapsed();
        const qint64 stripCpu = cpuMs() - cpu;
        // Strips are counted as PNG files in the folder the window reports.
        const int stripFiles = int(
            QDir(strips.outputFolder()).entryList({QStringLiteral("*.png")}, QDir::Files).size());

        TfrmImgTempoCarros cards(&dm, folder);
        // The window is shown and pending events are run before the clock restarts, so showing it
        // is not part of the card figure.
        cards.show();
        QApplication::processEvents();
        t.restart();
        cpu = cpuMs();
        cards.generate();
        const qint64 cardMs = t.elapsed();
        const qint64 cardCpu = cpuMs() - cpu;
        // Cards are counted as JPEG files under img/1/2/FL of the station folder.
        const int cardFiles = int(QDir(folder + QStringLiteral("img/1/2/FL"))
                                      .entryList({QStringLiteral("*.jpg")}, QDir::Files)
                                      .size());
        out << QStringLiteral("round %1: strips of %2 runs: %3 ms, cpu %4 ms (%5 files, goal < "
                              "3000 ms); cards of %6 entries: %7 ms, cpu %8 ms (%9 files, goal < "
                              "2000 ms)\n")
                   .arg(round + 1)
                   .arg(kRuns)
                   .arg(stripMs)
                   .arg(stripCpu)
                   .arg(stripFiles)
                   .arg(kEntries + 3)
                   .arg(cardMs)
                   .arg(cardCpu)
                   .arg(cardFiles);
        out.flush();
    }
    // The exit status is 0 only if a scripted dialog recorded the message "ok", and 1 otherwise.
    return dialogs.messages.contains(QStringLiteral("ok")) ? 0 : 1;
}

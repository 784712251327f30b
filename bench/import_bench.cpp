// The online registration import: 500 web sales of two entries each into an
// empty championship, then the same import again (every vehicle found, no
// entry new). Needs the test MariaDB server (VUD_DB_*), like the tests.
#include "TestDatabase.h"
#include "WebDatabase.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "net/OnlineImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

constexpr int kSales = 500;

// The shared queries are opened, then the championship and event queries are closed, given their
// codigo and reopened, so the importer sees championship 1 and event 1.
void openEvent(DM& dm, int championship, int event) {
    dm.openSharedQueries();
    for (auto [q, code] : {std::pair{dm.qryCampeonato, championship}, std::pair{dm.qryEvento, event}}) {
        q->close();
        q->setParam(QStringLiteral("codigo"), code);
        q->open();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The compiled-in source path is used only when the environment does not already set one.
    if (qEnvironmentVariableIsEmpty("VUD_SOURCE_DIR"))
        qputenv("VUD_SOURCE_DIR", VUD_SOURCE_DIR);
    QTextStream out(stdout);
    TestDatabase tdb;
    WebDatabase web;
    db::Connection& race = tdb.sql();
    // The organiser's web key matches the key given to web.addEvent below, which ties the web
    // event to this database.
    race.execute(QStringLiteral("update organizador set CONTROLEWEB = 'BENCH'"));
    race.execute(QStringLiteral("insert into campeonato (CODIGO, CAMPEONATO) values (1, 'Vazio')"));
    race.execute(QStringLiteral("insert into evento (CODIGO, EVENTO, COD_CAMPEONATO) values (1, 'Etapa', 1)"));
    // Local categories 1 and 2 match the two web categories added with the same codes.
    race.execute(QStringLiteral("insert into categoria (CODIGO, SIGLA, COD_CAMPEONATO) values (1, 'A', 1), (2, 'B', 1)"));

    const int event = web.addEvent(QStringLiteral("BENCH"), 1);
    const int a = web.addCategory(event, 1);
    const int b = web.addCategory(event, 2);
    for (int i = 0; i < kSales; ++i) {
        WebDatabase::Sale s;
        s.nome = QStringLiteral("Piloto %1 da Silva").arg(i);
        s.modelo = QStringLiteral("Carro %1").arg(i % 37);
        // Eleven-digit numbers starting at 10000000000, one per sale, so no two sales share a cpf.
        s.cpf = QStringLiteral("%1").arg(10000000000LL + i);
        s.numAdesivo = QString::number(100 + i);
        // Each sale enters both categories: 500 sales with 2 entries each, 1000 entries in all.
        s.webCategories = {a, b};
        web.addSale(event, s);
    }

    DM dm(tdb.settings(), web.settings());
    openEvent(dm, 1, 1);
    // Each pass uses a fresh importer on the same DM. The second pass finds the vehicles and
    // entries the first one stored.
    for (const char* pass : {"empty championship", "repeated import"}) {
        net::OnlineImporter importer(dm);
        QElapsedTimer clock;
        clock.start();
        const auto outcome = importer.run();
        const qint64 ms = clock.elapsed();
        const net::ImportSummary& s = importer.summary();
        out << pass << ": " << kSales << " sales in " << ms << " ms (" << s.created << " created, "
            << s.updated << " updated, " << s.entered << " entries)"
            << (outcome == net::OnlineImporter::Outcome::Imported ? QString() : QStringLiteral(" FAILED: ") + importer.error())
            << Qt::endl;
    }
    out << "goal: first pass under 5000 ms" << Qt::endl;
    return 0;
}

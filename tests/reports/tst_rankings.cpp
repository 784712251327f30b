/*
 * Tests the championship rankings: best times, speed, on-target, starts and category records.
 * `init` rebuilds one shared database through `Fixture::reset` before every test and every data
 * row. Each test adds runs with `Fixture::run`, calls a `rankings` function for event 1 and checks
 * its rows. It then lays out the matching report and reads it back as PDF text lines, checking
 * their order with `expectInOrder`. The records window test also needs a `DM` whose championship
 * and event queries are reopened on championship 1 and event 2, and the starts test runs two
 * threads, each on its own connection.
 */
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"
#include "reports/Rankings.h"
#include "reports/uMelhores.h"
#include "reports/uPrintClassifVeloc.h"
#include "reports/uPrintNaMosca.h"
#include "reports/uPrintRecord.h"
#include "reports/uRankLargadas.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

namespace report = platform::report;

namespace {

/// Championship 1 with events 1 and 2 (event 3 belongs to championship 2);
/// categories 1 "T75" (record 7.500), 2 "MM75" its knockout category, 3 the
/// shark tank, 4 "ST" without a record, 5 "FL" (record 6.000); vehicles 1
/// to 4 with plates 10 to 13 (4 never runs).
struct Fixture {
    // One database serves every test; `reset` brings it back to the same rows each time.
    TestDatabase tdb;

    // Only these six tables are emptied and refilled. Any other table, such as `organizador`,
    // keeps the rows the test database came with. Emptying `rank_largadas` makes each starts test
    // count only the rows of its own rebuilds.
    void reset() {
        for (const char* table : {"resultados", "categoria", "veiculo", "evento", "campeonato", "rank_largadas"})
            sql(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        // Championship 2 owns only event 3, so nothing of it should ever show in championship 1's
        // rankings or records.
        sql("insert into campeonato (CODIGO, CAMPEONATO) values (1, 'Regional'), (2, 'Copa')");
        // Event 1's date matches `Run`'s default date. Event 2's date, 2026-12-12, is the one the
        // record tests give their event 2 runs.
        sql("insert into evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO) values "
            "(1, '1ª Etapa', '2026-11-14', 'Pista do Vale', 1), (2, '2ª Etapa', '2026-12-12', 'Pista do Vale', 1), "
            "(3, 'Única', '2025-08-23', 'Aeródromo', 2)");
        // MM75 points to T75 through `CATEG_PAI` 1, which is how the record tests let a knockout
        // time beat T75's record. MM75, SHARK and ST start without a record time.
        sql("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, RECORD_TEMPO, RECORD_PILOTO, "
            "DATA_RECORD, MATA_MATA, SHARKTANK, LISTA, CATEG_PAI) values "
            "(1, 'T75', 'Turbo 7.5', 1, 7.5, '#90 - Antigo Recordista', '2025-05-01', 'N', 'N', 'N', 0), "
            "(2, 'MM75', 'Mata-Mata 7.5', 1, NULL, NULL, NULL, 'S', 'N', 'N', 1), "
            "(3, 'SHARK', 'Shark Tank', 1, NULL, NULL, NULL, 'N', 'S', 'N', 0), "
            "(4, 'ST', 'Street', 1, NULL, NULL, NULL, 'N', 'N', 'N', 0), "
            "(5, 'FL', 'Força Livre', 1, 6.0, '#91 - Outro', '2025-06-01', 'N', 'N', 'N', 0)");
        // A vehicle's number on the pages is its plate, so vehicle 2 prints as "#11". Vehicle 4
        // gets no run in any test, yet the starts ranking must still list it with 0.
        sql("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, EQUIPE, CIDADE) values "
            "(1, '10', 1, 'Opala 4.1', 'Ana Souza', 'Equipe A', 'Campo Grande'), "
            "(2, '11', 1, 'Chevette 2.0', 'Bruno Lima', 'Equipe B', 'Dourados'), "
            "(3, '12', 1, 'Fusca 2.2', 'Carla Dias', 'Equipe C', 'Corumbá'), "
            "(4, '13', 1, 'Gol GTI', 'Davi Rocha', 'Equipe D', 'Bonito')");
    }

    void sql(const QString& statement) { tdb.sql().execute(statement); }

    // The defaults describe a plain valid run: event 1, vehicle 1, T75, heat 1, track 8, total
    // 8.2, speed 170. Tests override only the fields they are about, with designated initializers.
    struct Run {
        int event = 1, vehicle = 1, category = 1;
        QString status = QStringLiteral("Valido");
        QString heat = QStringLiteral("1");
        double track = 8, total = 8.2, speed = 170;
        // Null leaves both `NA_MOSCA` and `TMP_ALVO` NULL, so the run has no target.
        QVariant miss{};  // NA_MOSCA
        QString shark = QStringLiteral("N");
        // Defaults to event 1's date; `updateRecords` takes the record date from a run's `DATA`.
        QString date = QStringLiteral("2026-11-14");
    };
    // Inserts one run and returns its insert id as an int. Reaction 0.2, hour 14:00:00 and the
    // left lane are fixed. The target time is total minus miss: total 11.537 with miss 0.037
    // stores 11.500, which the on-target page prints as "11,500".
    int run(const Run& r) {
        return int(tdb.sql()
                       .execute(QStringLiteral("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, "
                                               "STATUS, BATERIA, TPISTA, TFINAL, REACAO, VEL_FINAL, TMP_ALVO, "
                                               "NA_MOSCA, SHARKTANK, DATA, HORA, LADO_PISTA) values "
                                               "(:e, :v, :c, :s, :b, :p, :t, 0.2, :vel, :alvo, :m, :sh, :d, "
                                               "'14:00:00', 'Esquerda')"),
                                {{"e", r.event}, {"v", r.vehicle}, {"c", r.category}, {"s", r.status},
                                 {"b", r.heat}, {"p", r.track}, {"t", r.total}, {"vel", r.speed},
                                 {"alvo", r.miss.isNull() ? QVariant() : QVariant(r.total - r.miss.toDouble())},
                                 {"m", r.miss}, {"sh", r.shark}, {"d", r.date}})
                       .insertId);
    }
    QVariant scalar(const QString& statement) { return tdb.scalar(statement); }
};

// Header values shared by every page under test. `DATA` is a `QDate`, which the pages print as
// 14/11/2026.
rankings::PageContext page() {
    rankings::PageContext p;
    p.values = {{"CAMPEONATO", "Regional"},    {"EVENTO", "1ª Etapa"},
                {"DATA", QDate(2026, 11, 14)}, {"LOCAL", "Pista do Vale"},
                {"ORGANIZADOR", "Clube do Vale"}, {"SITE", "www.vale.com.br"},
                {"FONE", "(67) 3321-0000"},   {"EMAIL", "contato@vale.com.br"}};
    return p;
}

/// The report as a PDF reads: the outputs' own PDF through pdftotext.
QStringList pdfLines(const rankings::RankingReport& r) {
    // The temporary folder and the PDF are removed when this returns, after the text has been
    // read.
    QTemporaryDir dir;
    const QString path = dir.filePath("r.pdf");
    // A fixed print time makes the footer line "Impresso em: 14/11/2026 18:30" predictable.
    const auto doc = report::layOut(r.definition, r.data, QDateTime(QDate(2026, 11, 14), QTime(18, 30)));
    report::SystemReportOutput().savePdf(doc, path);
    // Blank lines are dropped, so `lineWith` and `expectInOrder` only look at lines that hold
    // text.
    return pdfText(path).split(u'\n', Qt::SkipEmptyParts);
}

/// Index of the first line at or after `from` holding all `parts`, or -1.
int lineWith(const QStringList& lines, const QStringList& parts, int from = 0) {
    for (int i = from; i < lines.size(); ++i) {
        bool all = true;
        // A line matches only if it contains every part; an empty `parts` list matches the first
        // line searched.
        for (const QString& p : parts) all = all && lines[i].contains(p);
        if (all) return i;
    }
    return -1;
}

/// Each group of parts on its own line, in this order.
void expectInOrder(const QStringList& lines, const QList<QStringList>& expected) {
    int at = -1;
    for (const QStringList& parts : expected) {
        const int found = lineWith(lines, parts, at + 1);
        // `found` is -1 when nothing matched, which is never greater than `at`. A group that is
        // missing and a group that comes too early fail the same way.
        QVERIFY2(found > at, qPrintable(parts.join(u' ') + " not in order in\n" + lines.join(u'\n')));
        at = found;
    }
}

// Vehicle codes in row order, to compare a ranking's order as one list.
QList<int> vehiclesOf(const QList<rankings::BestTimeRow>& rows) {
    QList<int> v;
    for (const auto& r : rows) v << r.vehicle.code;
    return v;
}

}  // namespace

// Runs every rankings test against the database of `m_f`.
class TestRankings : public QObject {
    Q_OBJECT
    Fixture m_f;

private slots:
    // Qt calls this before each test function and each data row, so no runs carry over between
    // rows.
    void init() { m_f.reset(); }

    /// Which runs each ranking counts: one run of vehicle 1 against a plain
    /// valid run of vehicle 2.
    void runFilters_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("heat");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("shark");
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("best");
        QTest::addColumn<bool>("speed");
        QTest::addColumn<bool>("onTarget");
        QTest::newRow("valid") << "Valido" << "1" << 8.2 << "N" << 1 << true << true << true;
        QTest::newRow("no finish") << "ErroFA" << "1" << 0.6 << "N" << 1 << true << false << false;
        QTest::newRow("disqualified") << "Desclass" << "2" << 7.1 << "N" << 1 << true << false << false;
        QTest::newRow("foul") << "Queimou" << "1" << 99.999 << "N" << 1 << false << false << false;
        QTest::newRow("practice") << "Valido" << "T" << 8.2 << "N" << 1 << false << false << false;
        QTest::newRow("no total") << "Valido" << "1" << 0.0 << "N" << 1 << false << false << true;
        QTest::newRow("shark-tank copy") << "Valido" << "1" << 8.2 << "S" << 1 << false << false << false;
        QTest::newRow("other event") << "Valido" << "1" << 8.2 << "N" << 2 << false << false << false;
    }
    void runFilters() {
        QFETCH(QString, status);
        QFETCH(QString, heat);
        QFETCH(double, total);
        QFETCH(QString, shark);
        QFETCH(int, event);
        QFETCH(bool, best);
        QFETCH(bool, speed);
        QFETCH(bool, onTarget);
        // Vehicle 2's plain run is always counted, so each ranking has 2 rows when vehicle 1's run
        // counts and 1 when it doesn't.
        m_f.run({.vehicle = 2, .miss = 0.3});
        // The miss of 0.1 gives vehicle 1 a target, so its only chance of leaving the on-target
        // list comes from the row's own column.
        m_f.run({.event = event, .status = status, .heat = heat, .total = total, .miss = 0.1, .shark = shark});
        db::Connection& c = m_f.tdb.sql();
        QCOMPARE(rankings::bestTimes(c, 1).size(), best ? 2 : 1);
        QCOMPARE(rankings::speedRanking(c, 1).size(), speed ? 2 : 1);
        QCOMPARE(rankings::onTarget(c, 1).size(), onTarget ? 2 : 1);
    }

    // Best total per vehicle, fastest first. Vehicle 1's best is 7.905, the smaller of its two
    // runs. Vehicle 3's disqualified 7.5 still ranks, so the order is 2 (7.010), 3 (7.500), 1
    // (7.905).
    void bestTimesPage() {
        m_f.run({.vehicle = 1, .total = 8.270});
        m_f.run({.vehicle = 1, .total = 7.905});
        m_f.run({.vehicle = 2, .total = 7.010});
        m_f.run({.vehicle = 3, .status = "Desclass", .total = 7.5});
        const auto rows = rankings::bestTimes(m_f.tdb.sql(), 1);
        QCOMPARE(vehiclesOf(rows), (QList<int>{2, 3, 1}));
        QCOMPARE(rows.at(2).best, 7.905);
        QCOMPARE(rows.at(2).position, 3);

        // The page prints times with a decimal comma, as in "7,010".
        const QStringList lines = pdfLines(reports::melhoresReport(rows, page()));
        expectInOrder(lines, {{"Campeonato:", "Regional"},
                              {"Evento:", "1ª Etapa"},
                              {"Data:", "14/11/2026", "Local:", "Pista do Vale"},
                              {"MELHORES TEMPOS (TOTAL)"},
                              {"POS", "Piloto", "Equipe / Mecanica", "Veiculo", "Tempo"},
                              {"1", "Bruno Lima", "Equipe B", "#11", "Chevette 2.0", "7,010"},
                              {"2", "Carla Dias", "7,500"},
                              {"3", "Ana Souza", "Opala 4.1", "7,905"},
                              {"Impresso em: 14/11/2026 18:30", "RESULTADOS EXTRA-OFICIAIS, SUJEITOS A DESCLASSIFICAÇÃO",
                               "Pag.: 1"}});
    }

    // Vehicle 2's highest speed, 185, comes from a run with a total of 1.5. That speed ranks it
    // first, but the run is not one of its listed runs. Vehicle 1's disqualified 190 is listed but
    // not ranked, so its maximum stays 171.5.
    void speedRanksTheHighestValidSpeedWithItsRuns() {
        m_f.run({.vehicle = 1, .total = 8.1, .speed = 171.5});
        m_f.run({.vehicle = 1, .status = "Desclass", .total = 7.2, .speed = 190.0});
        m_f.run({.vehicle = 2, .total = 75.123, .speed = 180.25});
        m_f.run({.vehicle = 2, .total = 1.5, .speed = 185});  // ranked but too short to list
        const auto rows = rankings::speedRanking(m_f.tdb.sql(), 1);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).vehicle.code, 2);
        QCOMPARE(rows.at(0).max, 185.0);
        QCOMPARE(rows.at(0).runs.size(), 1);
        // Status descending puts the valid run above the disqualified one.
        QCOMPARE(rows.at(1).runs.at(0).status, QStringLiteral("Valido"));
        QCOMPARE(rows.at(1).runs.at(1).status, QStringLiteral("Desclass"));

        // 180.25 prints rounded as "180,3", and the 75.123 total prints in minutes as "1:15,123".
        const QStringList lines = pdfLines(reports::classifVelocReport(rows, page()));
        expectInOrder(lines, {{"CLASSIFICAÇÃO POR VELOCIDADE - 804m"},
                              {"Clube do Vale", "Site:", "www.vale.com.br", "Fone:", "E-mail:"},
                              {"Pos.", "Nº", "Piloto", "Veiculo", "Maior Velocidade", "Cidade"},
                              {"B", "P", "Reação", "60 pés", "Vel. Final", "T. Pista", "Total (R+P)", "Status", "Hora",
                               "Penal.", "402M", "201M"},
                              {"1°", "11", "Bruno Lima", "Chevette 2.0", "185,0", "Dourados"},
                              {"180,3", "1:15,123", "Valido"},
                              {"2°", "10", "Ana Souza", "171,5"},
                              {"171,5", "08,100", "Valido"},
                              {"190,0", "07,200", "Desclass"}});
    }

    // Vehicle 1's two equal best runs of 0.037 are both listed, and they take places 2 and 3. Its
    // slower 0.3 run and its event 2 run are left out. Vehicle 3's -0.01 is under the target and
    // does not rank, so its 0.1 run stands. Vehicle 2's exact 0.0 leads.
    void onTargetListsEveryBestRunFromZeroUp() {
        m_f.run({.vehicle = 1, .total = 11.537, .miss = 0.037});
        m_f.run({.vehicle = 1, .total = 11.537, .miss = 0.037});
        m_f.run({.vehicle = 1, .total = 11.8, .miss = 0.3});
        m_f.run({.event = 2, .vehicle = 1, .total = 11.537, .miss = 0.037});  // same value, other event
        m_f.run({.vehicle = 2, .total = 8.9, .miss = 0.0});
        m_f.run({.vehicle = 3, .total = 10.79, .miss = -0.01});  // under the target
        m_f.run({.vehicle = 3, .total = 10.9, .miss = 0.1});
        const auto rows = rankings::onTarget(m_f.tdb.sql(), 1);
        QList<int> order;
        for (const auto& r : rows) order << r.vehicle.code;
        QCOMPARE(order, (QList<int>{2, 1, 1, 3}));
        QCOMPARE(rows.at(2).position, 3);

        const QStringList lines = pdfLines(reports::naMoscaReport(rows, page()));
        expectInOrder(lines, {{"CLASSIFICAÇÃO:", "OnTarget"},
                              {"#11 | Chevette 2.0", "TEMPO", "ALVO", "TOTAL"},
                              {"1°", "Bruno Lima", "8,900", "-", "8,900", "=", "0,000"},
                              {"Cidade: Dourados", "Equipe: Equipe B"},
                              {"#10 | Opala 4.1"},
                              {"2°", "Ana Souza", "11,537", "11,500", "0,037"},
                              {"#10 | Opala 4.1"},
                              {"3°", "Ana Souza", "0,037"},
                              {"#12 | Fusca 2.2"},
                              {"4°", "Carla Dias", "10,900", "10,800", "0,100"}});
    }

    void onTargetRanksTheOrganizersOpenEvent() {
        // `reset` does not fill `organizador`, so this update relies on a row the test database
        // already holds.
        m_f.sql("update organizador set COD_EVENTO_ABERTO = 2");
        QCOMPARE(rankings::organizerOpenEvent(m_f.tdb.sql()), 2);
    }

    // Totals under 60 s print as seconds with a leading zero; from 60 s they print as minutes:
    // 60.0 gives "1:00,000".
    void totalsPrintInMinutesFromOneMinuteOn_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << 8.27 << "08,270";
        QTest::newRow("just under") << 59.999 << "59,999";
        QTest::newRow("one minute") << 60.0 << "1:00,000";
        QTest::newRow("over") << 75.123 << "1:15,123";
    }
    void totalsPrintInMinutesFromOneMinuteOn() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(rankings::minutesText(seconds), text);
    }

    /// T75 (record 7.500) with runs of its own and of its knockout category
    /// MM75; ST has no record; FL (6.000) never runs.
    void recordUpdate_data() {
        QTest::addColumn<QList<double>>("own");       // valid track times in T75, event 2
        QTest::addColumn<QList<double>>("knockout");  // valid track times in MM75
        QTest::addColumn<double>("record");
        QTest::addColumn<QString>("holder");
        QTest::newRow("better run of another event") << QList<double>{7.6, 7.41} << QList<double>{} << 7.41
                                                     << "#11 - Bruno Lima";
        QTest::newRow("slower runs keep it") << QList<double>{7.6} << QList<double>{7.7} << 7.5
                                             << "#90 - Antigo Recordista";
        QTest::newRow("knockout category beats it") << QList<double>{7.45} << QList<double>{7.42} << 7.42
                                                    << "#12 - Carla Dias";
        QTest::newRow("knockout slower than own") << QList<double>{7.40} << QList<double>{7.42} << 7.40
                                                  << "#11 - Bruno Lima";
        QTest::newRow("no run keeps it") << QList<double>{} << QList<double>{} << 7.5 << "#90 - Antigo Recordista";
        // Track times of 0.9 and 1.0 are under the old 7.5 but do not count as runs, so the old
        // record stays.
        QTest::newRow("a second or less is no run") << QList<double>{0.9} << QList<double>{1.0} << 7.5
                                                    << "#90 - Antigo Recordista";
    }
    void recordUpdate() {
        QFETCH(QList<double>, own);
        QFETCH(QList<double>, knockout);
        QFETCH(double, record);
        QFETCH(QString, holder);
        // Each run is dated on event 2's date, which a new record would take.
        for (double t : own) m_f.run({.event = 2, .vehicle = 2, .category = 1, .track = t, .date = "2026-12-12"});
        for (double t : knockout) m_f.run({.event = 1, .vehicle = 3, .category = 2, .track = t});
        // Not valid, however fast.
        m_f.run({.event = 2, .vehicle = 1, .category = 1, .status = "Desclass", .track = 7.0});
        // Updates the records of championship 1's categories from the valid runs of its events.
        rankings::updateRecords(m_f.tdb.sql(), 1);
        QCOMPARE(m_f.scalar("select RECORD_TEMPO from categoria where CODIGO = 1").toDouble(), record);
        QCOMPARE(m_f.scalar("select RECORD_PILOTO from categoria where CODIGO = 1").toString(), holder);
        // FL never ran: untouched.
        QCOMPARE(m_f.scalar("select RECORD_TEMPO from categoria where CODIGO = 5").toDouble(), 6.0);
        QCOMPARE(m_f.scalar("select RECORD_PILOTO from categoria where CODIGO = 5").toString(), QStringLiteral("#91 - Outro"));
    }

    // ST has no record, so its best track time, 12.9 by vehicle 3, becomes the record along with
    // that run's date. The one change returned is ST's: T75 and FL have no runs here.
    void aCategoryWithoutRecordTakesItsBestRun() {
        m_f.run({.vehicle = 3, .category = 4, .track = 12.9, .date = "2026-11-14"});
        m_f.run({.vehicle = 1, .category = 4, .track = 13.5});
        const auto changes = rankings::updateRecords(m_f.tdb.sql(), 1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).sigla, QStringLiteral("ST"));
        QCOMPARE(m_f.scalar("select RECORD_TEMPO from categoria where CODIGO = 4").toDouble(), 12.9);
        QCOMPARE(m_f.scalar("select DATA_RECORD from categoria where CODIGO = 4").toDate(), QDate(2026, 11, 14));
        // Knockout and shark-tank categories keep no records.
        QVERIFY(m_f.scalar("select RECORD_TEMPO from categoria where CODIGO = 2").isNull());
    }

    // T75 gets a 7.41 of its own at event 2 and MM75 a 7.45, so the two "best" buttons must show
    // different pilots.
    void recordsWindowUpdatesShowsAndPrints() {
        m_f.run({.event = 2, .vehicle = 2, .category = 1, .track = 7.41, .date = "2026-12-12"});
        m_f.run({.vehicle = 3, .category = 2, .track = 7.45});
        QTemporaryDir home;
        ScriptedDialogs dialogs;
        RecordingReportOutput out;
        DM dm(m_f.tdb.settings());
        dm.openSharedQueries();
        // Reopens the shared championship and event queries on championship 1 and event 2 before
        // the window is built, so the window works on that event.
        for (auto [q, code] : {std::pair{dm.qryCampeonato, 1}, std::pair{dm.qryEvento, 2}}) {
            q->close();
            q->setParam(QStringLiteral("codigo"), code);
            q->open();
        }
        TfrmPrintRecord w(&dm, home.path() + u'/');
        QVERIFY(uitest::showAndWait(w));
        auto* categories = uitest::required<QTableView>(&w, "dbgCategorias");
        // Only FL, ST and T75 are listed, with the knockout and shark-tank categories left out.
        // Row 2 is therefore T75.
        QCOMPARE(categories->model()->rowCount(), 3);  // FL, ST, T75
        categories->selectRow(2);
        QCOMPARE(w.categories()->text(QStringLiteral("SIGLA")), QStringLiteral("T75"));

        uitest::click(&w, "btnMelhorMataMata");
        QCOMPARE(w.best()->text(QStringLiteral("PILOTO")), QStringLiteral("Carla Dias"));
        uitest::click(&w, "btnMelhorCategoria");
        QCOMPARE(w.best()->text(QStringLiteral("PILOTO")), QStringLiteral("Bruno Lima"));
        // The run's time of day as the station shows times, without the
        // milliseconds the TIME column comes with.
        auto* best = uitest::required<QTableView>(&w, "dbgMelhor");
        QCOMPARE(best->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Hora"));
        QCOMPARE(best->model()->index(0, 8).data().toString(), QStringLiteral("14:00:00"));

        // Updating shows the message "ok" and reloads the categories, so T75's record now reads
        // 7.41, which beats both 7.45 and the old 7.5.
        uitest::click(&w, "btnAtualiza");
        QCOMPARE(dialogs.messages, QStringList{"ok"});
        QCOMPARE(w.categories()->real(QStringLiteral("RECORD_TEMPO")), 7.41);

        uitest::click(&w, "btnImprimir");
        // With a preview the output records a single "preview" and prints nothing.
        QCOMPARE(out.hows(), QStringList{"preview"});
        const QStringList lines = out.sent.at(0).doc.text().split(u'\n');
        expectInOrder(lines, {{"RECORDES DO CAMPEONATO"},
                              {"FL", "Força Livre", "#91 - Outro", "6,000", "01/06/2025"},
                              {"ST", "Street"},
                              {"T75", "Turbo 7.5", "#11 - Bruno Lima", "7,410", "12/12/2026"}});
        // No record yet: an empty time, not 0,000.
        QVERIFY(!lines.at(lineWith(lines, {"ST", "Street"})).contains("0,000"));
    }

    // Vehicle 2 has a valid run, a shark-tank copy of it and a foul, and counts 2 starts, so the
    // copy is not counted again. Vehicle 1's run with a 0 total and its event 2 run both count 0
    // starts.
    void startsListEveryVehicleAndRebuildTheTable() {
        m_f.run({.vehicle = 2});
        m_f.run({.vehicle = 2, .shark = "S"});  // the same start filed again
        m_f.run({.vehicle = 2, .status = "Queimou", .total = 99.999});
        m_f.run({.vehicle = 3});
        m_f.run({.vehicle = 1, .total = 0});  // never crossed the finish
        m_f.run({.event = 2, .vehicle = 1});
        db::Connection& c = m_f.tdb.sql();
        const auto first = rankings::rebuildStarts(c, 1, 1);
        // A second rebuild must give the same four rows and leave four rows in `rank_largadas`,
        // not eight.
        const auto second = rankings::rebuildStarts(c, 1, 1);
        QCOMPARE(m_f.scalar("select count(*) from rank_largadas").toInt(), 4);

        const auto show = [](const QList<rankings::StartsRow>& rows) {
            QStringList s;
            for (const auto& r : rows) s << QStringLiteral("%1 %2 %3").arg(r.position).arg(r.pilot).arg(r.count);
            return s;
        };
        const QStringList expected{"1 Bruno Lima 2", "2 Carla Dias 1", "3 Ana Souza 0", "4 Davi Rocha 0"};
        QCOMPARE(show(first), expected);
        QCOMPARE(show(second), expected);

        const QStringList lines = pdfLines(reports::rankLargadasReport(second, page()));
        expectInOrder(lines, {{"RANK DE LARGADAS"},
                              {"Posição", "Piloto", "Largadas"},
                              {"1", "Bruno Lima", "2"},
                              {"4", "Davi Rocha", "0"},
                              {"Pag.: 1"}});
    }

    /// Two stations printing the starts at once each read a whole table of
    /// their own build: every vehicle once.
    void startsFromTwoStationsAtOnce() {
        m_f.run({.vehicle = 2});
        std::atomic<int> bad{0};
        // Each call opens its own connection on the same database and rebuilds 15 times. A read
        // counts as bad when it has other than 4 rows or lists a vehicle twice.
        const auto station = [this, &bad] {
            db::Connection c(m_f.tdb.settings());
            for (int i = 0; i < 15; ++i) {
                const auto rows = rankings::rebuildStarts(c, 1, 1);
                QSet<int> seen;
                for (const auto& r : rows) seen << r.vehicleCode;
                if (rows.size() != 4 || seen.size() != 4) ++bad;
            }
        };
        // The second station runs on a thread while this thread runs the first, so both rebuilds
        // overlap.
        std::thread other(station);
        station();
        other.join();
        // No read may have missed or repeated a vehicle, and the table must end with one row per
        // vehicle.
        QCOMPARE(bad.load(), 0);
        QCOMPARE(m_f.scalar("select count(*) from rank_largadas").toInt(), 4);
    }
};

QTEST_MAIN(TestRankings)
#include "tst_rankings.moc"

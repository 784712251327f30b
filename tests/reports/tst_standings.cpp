/*
 * Tests the championship standings at three levels: scoring, drops and tie order through
 * rankSeason on hand-built entries; results read by StandingsReader from a seeded database; and
 * the TfrmPontuacaoCampeonato window's PDF and preview output. The database is created and loaded
 * once in initTestCase and shared by every test function. init resets drops and participation
 * before each test and each data row, so a test that raises them cannot change the totals others
 * expect. The helpers rule and entry turn short lists into PointsRule and SeasonEntry, so each
 * data row reads as places and points.
 */
#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "race/ChampionshipStandings.h"
#include "reports/StandingsLayout.h"
#include "reports/uPontuacaoCampeonato.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using reports::PointsRule;
using reports::SeasonEntry;
using reports::StandingRow;

// Registers QList<bool> with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(QList<bool>)

namespace {

// Index i of the table is the points for place i + 1, so {10, 8, 6} maps 1 to 10, 2 to 8 and 3 to
// 6, and any later place has no entry.
PointsRule rule(const QList<int>& table, int participation = 0, int drops = 0) {
    PointsRule r;
    for (int i = 0; i < table.size(); ++i) r.pointsByPosition.insert(i + 1, table[i]);
    r.participation = participation;
    r.drops = drops;
    return r;
}

// The plate is the code as text, and there is one position per event, where 0 stands for an
// absence, as the data rows below treat it.
SeasonEntry entry(int code, const QList<int>& positions) {
    SeasonEntry e;
    e.vehicleCode = code;
    e.plate = QString::number(code);
    e.positions = positions;
    return e;
}

/// "x" for a dropped event, "-" for a counted one.
QString dropMarks(const QList<bool>& dropped) {
    QString s;
    // Marks follow the event order, so "-x-" means only the second event was dropped.
    for (bool d : dropped) s += d ? u'x' : u'-';
    return s;
}

/// A season of three events (the third after the open one) in category Q,
/// whose knockout KO decides the first event, plus the categories that never
/// get a table of their own. Points: 10, 8, 6, 5.
///
/// Event 1: Q runs v1 7.0, v2 7.1, v3 7.2, v4 7.3; v5 only a disqualified
///   6.5 and a practice 6.0. KO places v3 first and v2 second.
///   -> v3 1st, v2 2nd, v1 3rd, v4 4th, v5 absent.
/// Event 2: v1 7.0, v4 7.05; v5 a practice 6.0 again. -> v1 1st, v4 2nd.
/// Event 3 (after the open event 2): v5 6.0.
void loadSeason(TestDatabase& db) {
    // KO is a knockout (MATA_MATA 'S') under Q as its parent, SHK is a shark tank, TR is practice
    // and B is ordinary; v1's 8.1 run in B during event 2 gives B a table with one vehicle.
    const char* statements[] = {
        "INSERT INTO campeonato (CODIGO, CAMPEONATO, LARG_LANCADA) VALUES (1, 'Copa de Pontos', "
        "'N')",
        "INSERT INTO pontuacao (COD_CAMPEONATO, POSICAO, PONTOS) VALUES (1, 1, 10), (1, 2, 8), (1, "
        "3, 6), (1, 4, 5)",
        "INSERT INTO evento (CODIGO, EVENTO, DATA, LOCAL, COD_CAMPEONATO, COMPRIMENTO_PISTA) "
        "VALUES "
        "(1, 'Etapa Um', '2026-03-01', 'Pista', 1, 201), (2, 'Etapa Dois', '2026-04-01', 'Pista', "
        "1, 201), "
        "(3, 'Etapa Tres', '2026-05-01', 'Pista', 1, 201)",
        "INSERT INTO categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, CATEG_PAI, "
        "SHARKTANK, TREINO) "
        "VALUES (1, 'Q', 'Turbo', 1, 'N', 0, 'N', 'N'), (2, 'KO', 'Mata-Mata', 1, 'S', 1, 'N', "
        "'N'), "
        "(3, 'SHK', 'Shark', 1, 'N', 0, 'S', 'N'), (4, 'TR', 'Treino', 1, 'N', 0, 'N', 'S'), "
        "(5, 'B', 'Outra', 1, 'N', 0, 'N', 'N')",
        "INSERT INTO veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO) VALUES "
        "(1, '11', 1, 'Carro 1', 'Piloto Um'), (2, '12', 1, 'Carro 2', 'Piloto Dois'), "
        "(3, '13', 1, 'Carro 3', 'Piloto Tres'), (4, '14', 1, 'Carro 4', 'Piloto Quatro'), "
        "(5, '15', 1, 'Carro 5', 'Piloto Cinco')",
        "INSERT INTO resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, STATUS, BATERIA, REACAO, "
        "TPISTA, TFINAL) "
        "VALUES (1, 1, 1, 'Valido', '1', 0.1, 6.9, 7.0), (1, 2, 1, 'Valido', '1', 0.1, 7.0, 7.1), "
        "(1, 3, 1, 'Valido', '1', 0.1, 7.1, 7.2), (1, 4, 1, 'Valido', '1', 0.1, 7.2, 7.3), "
        "(1, 5, 1, 'Desclass', '1', 0.1, 6.4, 6.5), (1, 5, 1, 'Valido', 'T', 0.1, 5.9, 6.0), "
        "(1, 3, 2, 'Valido', '1', 0.1, 7.3, 7.4), "
        "(2, 1, 1, 'Valido', '1', 0.1, 6.9, 7.0), (2, 4, 1, 'Valido', '1', 0.1, 6.95, 7.05), "
        "(2, 5, 1, 'Valido', 'T', 0.1, 5.9, 6.0), (2, 1, 5, 'Valido', '1', 0.1, 8.0, 8.1), "
        "(3, 5, 1, 'Valido', '1', 0.1, 5.9, 6.0)",
        "INSERT INTO mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) VALUES (1, 2, "
        "3, 1), (1, 2, 2, 2)",
    };
    // Statements run in array order; drops and participation are left to init.
    for (const char* s : statements) db.sql().execute(QString::fromUtf8(s));
}

}  // namespace

class TestStandings : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

    // Reads championship 1 up to the event uptoEvent and keeps only category Q's rows; an
    // uptoEvent of 0 reads the whole season, as the "the whole season" row relies on.
    QList<StandingRow> seasonOfQ(int uptoEvent) {
        const reports::StandingsReader reader(m_db->sql(), 1, uptoEvent);
        return reader.category({1, "Q", "Turbo"}).rows;
    }

private slots:
    // One database for the whole case: any row a test inserts stays for the tests after it.
    void initTestCase() {
        m_db = std::make_unique<TestDatabase>();
        loadSeason(*m_db);
    }
    void cleanupTestCase() { m_db.reset(); }
    // Without this reset, the UPDATE in dropsAndParticipationAreTheChampionships would carry its
    // drop and participation point into eventResults.
    void init() {
        m_db->sql().execute("UPDATE campeonato SET DESCARTES = 0, PONTOS_PARTICIPACAO = 0");
    }

    // ---- points and drops -------------------------------------------------

    void pointsAndDrops_data() {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("participation");
        QTest::addColumn<int>("drops");
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<int>("total");
        // The table is 10, 8, 6 throughout.
        QTest::newRow("every event counts")
            << QList<int>{1, 2, 3} << 0 << 0 << QList<int>{10, 8, 6} << "---" << 24;
        QTest::newRow("a place past the table scores nothing")
            << QList<int>{4, 1} << 0 << 0 << QList<int>{0, 10} << "--" << 10;
        // Place 4 is past the table, so it scores 0 + 2 = 2 and the win scores 10 + 2 = 12, for
        // 14.
        QTest::newRow("taking part adds to any place")
            << QList<int>{4, 1} << 2 << 0 << QList<int>{2, 12} << "--" << 14;
        QTest::newRow("an absence earns no participation")
            << QList<int>{0, 1} << 2 << 0 << QList<int>{0, 12} << "--" << 12;
        // Points 10, 6, 8; dropping the 6 leaves 10 + 8 = 18.
        QTest::newRow("one drop takes the worst result")
            << QList<int>{1, 3, 2} << 0 << 1 << QList<int>{10, 6, 8} << "-x-" << 18;
        // The absence scores 0, lower than any place, so it is the one dropped.
        QTest::newRow("an absence is the first to drop")
            << QList<int>{1, 0, 2} << 0 << 1 << QList<int>{10, 0, 8} << "-x-" << 18;
        // Points 8, 8, 10: the first 8 is marked, giving "x--".
        QTest::newRow("of equal worst results the earlier drops")
            << QList<int>{2, 2, 1} << 0 << 1 << QList<int>{8, 8, 10} << "x--" << 18;
        // Points 6, 10, 0, 8: the 0 and the 6 go, leaving 18.
        QTest::newRow("two drops")
            << QList<int>{3, 1, 0, 2} << 0 << 2 << QList<int>{6, 10, 0, 8} << "x-x-" << 18;
        // Five drops over two events still leave one counted: the 8 is dropped and the 10 kept.
        QTest::newRow("drops never take every event")
            << QList<int>{1, 2} << 0 << 5 << QList<int>{10, 8} << "-x" << 10;
        QTest::newRow("a single event is never dropped")
            << QList<int>{3} << 0 << 1 << QList<int>{6} << "-" << 6;
    }
    // A single entry is ranked, so only scoring and drop marking are checked here; positions must
    // come back unchanged.
    void pointsAndDrops() {
        QFETCH(QList<int>, positions);
        QFETCH(int, participation);
        QFETCH(int, drops);
        const QList<StandingRow> rows =
            reports::rankSeason({entry(1, positions)}, rule({10, 8, 6}, participation, drops));
        QCOMPARE(rows.size(), 1);
        QTEST(rows[0].points, "points");
        QTEST(dropMarks(rows[0].dropped), "dropped");
        QTEST(rows[0].total, "total");
        QCOMPARE(rows[0].positions, positions);
    }

    // ---- ties -------------------------------------------------------------

    void tieRules_data() {
        QTest::addColumn<QList<int>>("a");
        QTest::addColumn<QList<int>>("b");
        QTest::addColumn<QString>("leader");
        // The table is 10, 6, 4, 2 throughout.
        QTest::newRow("more points first") << QList<int>{2, 2} << QList<int>{1, 0} << "a";
        // Both total 10: a's single win against b's 6 + 4.
        QTest::newRow("level on points: a win beats more results")
            << QList<int>{1, 0, 0} << QList<int>{2, 3, 0} << "a";
        QTest::newRow("level on points: a win beats two seconds")
            << QList<int>{2, 2, 4} << QList<int>{1, 3, 3} << "b";
        // Both total 18 with one win each; a's second place beats b's two thirds.
        QTest::newRow("level on wins: more second places")
            << QList<int>{1, 2, 4} << QList<int>{1, 3, 3} << "a";
        // Both total 16 with the same places; b won the second, latest event.
        QTest::newRow("level on every place: the latest event decides")
            << QList<int>{1, 2} << QList<int>{2, 1} << "b";
        // Both total 16; b was absent from the latest event, where a placed second.
        QTest::newRow("an absence in the latest event is the worse")
            << QList<int>{1, 0, 2} << QList<int>{2, 1, 0} << "a";
        // Both total 20; the latest event is a level third, the third a shared absence, and in the
        // second a won.
        QTest::newRow("level in the latest event: the one before decides")
            << QList<int>{2, 1, 0, 3} << QList<int>{1, 2, 0, 3} << "a";
    }
    // Each row is ranked twice with the entries swapped, and the leader is checked by vehicle
    // code, so input order cannot decide it.
    void tieRules() {
        QFETCH(QList<int>, a);
        QFETCH(QList<int>, b);
        QFETCH(QString, leader);
        const PointsRule r = rule({10, 6, 4, 2});
        // Listed both ways round: the number order must not decide.
        for (bool swapped : {false, true}) {
            const QList<SeasonEntry> entries = swapped
                                                   ? QList<SeasonEntry>{entry(2, b), entry(1, a)}
                                                   : QList<SeasonEntry>{entry(1, a), entry(2, b)};
            const QList<StandingRow> rows = reports::rankSeason(entries, r);
            // "a" is always built with code 1 and "b" with code 2.
            QCOMPARE(rows[0].vehicleCode, leader == "a" ? 1 : 2);
            QCOMPARE(rows[0].place, 1);
            QCOMPARE(rows[1].place, 2);
        }
    }

    // Vehicles 7 and 3 both score 6 + 10 = 16 with the same places, so they share place 1; vehicle
    // 5 scores 10 + 4 = 14 and takes place 3, skipping 2. Code 3 comes out ahead of 7, though 7
    // was listed first.
    void fullTieSharesThePlace() {
        const QList<StandingRow> rows = reports::rankSeason(
            {entry(7, {2, 1}), entry(3, {2, 1}), entry(5, {1, 3})}, rule({10, 6, 4}));
        QCOMPARE(rows[0].vehicleCode, 3);  // 16 points and the win in the latest event
        QCOMPARE(rows[1].vehicleCode, 7);
        QCOMPARE(rows[0].place, 1);
        QCOMPARE(rows[1].place, 1);
        QCOMPARE(rows[2].vehicleCode, 5);
        QCOMPARE(rows[2].place, 3);
    }

    // ---- event results from the database -----------------------------------

    /// Knockout places come before the qualifying order; vehicles the
    /// knockout did not place follow in that order. Disqualified and
    /// practice runs place nobody; events after the open one are not read.
    void eventResults_data() {
        QTest::addColumn<int>("upto");
        QTest::addColumn<QList<int>>("vehicles");  // in standings order
        QTest::addColumn<QList<QList<int>>>("positions");
        QTest::addColumn<QList<int>>("totals");
        // Up to event 2: v1 6 + 10 = 16, v4 5 + 8 = 13, v3 10 + 0, v2 8 + 0.
        QTest::newRow("up to the second event")
            << 2 << QList<int>{1, 4, 3, 2} << QList<QList<int>>{{3, 1}, {4, 2}, {1, 0}, {2, 0}}
            << QList<int>{16, 13, 10, 8};
        // Event 1 alone follows the knockout: v3 10 and v2 8, then the qualifying order gives v1 6
        // and v4 5.
        QTest::newRow("up to the first event")
            << 1 << QList<int>{3, 2, 1, 4} << QList<QList<int>>{{1}, {2}, {3}, {4}}
            << QList<int>{10, 8, 6, 5};
        // v5 and v3 level on one win each: v5's is the latest.
        QTest::newRow("the whole season")
            << 0 << QList<int>{1, 4, 5, 3, 2}
            << QList<QList<int>>{{3, 1, 0}, {4, 2, 0}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}}
            << QList<int>{16, 13, 10, 10, 8};
    }
    // Codes, positions and totals are gathered in row order and compared as whole lists, so a
    // wrong order fails as surely as a wrong value.
    void eventResults() {
        QFETCH(int, upto);
        QFETCH(QList<int>, vehicles);
        QFETCH(QList<QList<int>>, positions);
        QFETCH(QList<int>, totals);
        const QList<StandingRow> rows = seasonOfQ(upto);
        QList<int> codes, sums;
        QList<QList<int>> places;
        for (const StandingRow& r : rows) {
            codes << r.vehicleCode;
            places << r.positions;
            sums << r.total;
        }
        QCOMPARE(codes, vehicles);
        QCOMPARE(places, positions);
        QCOMPARE(sums, totals);
    }

    // With one drop and one point for taking part: v1 scores 7 then 11 and drops the 7; v3 scores
    // 11 then 0 and drops the 0; v4 scores 6 and 9, v2 9 and 0, each keeping 9.
    void dropsAndParticipationAreTheChampionships() {
        m_db->sql().execute("UPDATE campeonato SET DESCARTES = 1, PONTOS_PARTICIPACAO = 1");
        const QList<StandingRow> rows = seasonOfQ(2);
        // v1 keeps its win (11) and drops the third place; v3 drops its
        // absence. Level on 11: v1 has the third place v3 lacks.
        QList<int> codes, totals;
        for (const StandingRow& r : rows) {
            codes << r.vehicleCode;
            totals << r.total;
        }
        QCOMPARE(codes, (QList<int>{1, 3, 4, 2}));
        QCOMPARE(totals, (QList<int>{11, 11, 9, 9}));
        QCOMPARE(rows[0].dropped, (QList<bool>{true, false}));
        QCOMPARE(rows[1].dropped, (QList<bool>{false, true}));
        // A dropped score is shown in parentheses, and a dropped absence as "(-)".
        QCOMPARE(reports::pointsText(rows[0], 0), QString("(7)"));
        QCOMPARE(reports::pointsText(rows[1], 1), QString("(-)"));
    }

    // Championship 9 has no pontuacao rows, so loadPointsRule gives the default table, where a win
    // is worth 20 and 16th place 0; with drops and participation unset, both read as 0.
    void championshipWithoutATableScoresByTheDefault() {
        m_db->sql().execute("INSERT INTO campeonato (CODIGO, CAMPEONATO) VALUES (9, 'Sem Tabela')");
        const PointsRule r = championship::loadPointsRule(m_db->sql(), 9);
        QCOMPARE(r.pointsByPosition, championship::defaultPointsTable());
        QCOMPARE(r.pointsFor(1), 20);
        QCOMPARE(r.pointsFor(16), 0);
        QCOMPARE(r.drops, 0);
        QCOMPARE(r.participation, 0);
    }

    // KO (a knockout under a parent), SHK (shark tank) and TR (practice) are left out; B comes
    // before Q although Q has the lower code.
    void onlyCategoriesOfTheirOwnGetATable() {
        QStringList siglas;
        for (const reports::CategoryRef& c : reports::StandingsReader::categoriesOf(m_db->sql(), 1))
            siglas << c.sigla;
        QCOMPARE(siglas, (QStringList{"B", "Q"}));
    }

    // ---- the printed table --------------------------------------------------

    /// Both categories to one PDF, read back in order: heading, event
    /// columns, the leader first with each event's points and the total.
    void standingsPdfReadsBackInOrder() {
        // The temporary directory stands in as the window's base path, so the PDF folder is
        // created inside it and removed with it.
        QTemporaryDir home;
        ScriptedDialogs dialogs;
        DM dm(m_db->settings());
        // Opens event 2 of championship 1, which bounds the standings at the second event.
        openEvent(dm, 1, 2);
        TfrmPontuacaoCampeonato w(&dm, home.path() + "/");
        QCOMPARE(w.windowTitle(), QString("Pontuação do Campeonato"));
        // All categories, no preview, PDF on: both tables go to a single file.
        uitest::required<QCheckBox>(&w, "ckTodas")->setChecked(true);
        uitest::required<QCheckBox>(&w, "ckPreVisualizar")->setChecked(false);
        uitest::required<QCheckBox>(&w, "ckPDF")->setChecked(true);
        uitest::click(&w, "btnImprimir");
        // The folder name follows event 2's date, 2026-04-01.
        const QString folder = home.path() + "/PDF/20260401";
        QCOMPARE(dialogs.messages, QStringList{"Relatorios salvos com Sucesso na pasta " + folder});
        const QString text = pdfText(folder + "/campeonato.pdf");
        // Each row reads: place, pilot, the points of each event, the number,
        // the car with the places, the total.
        VERIFY_IN_ORDER(text, {"Copa de Pontos",
                               "Etapa Dois",
                               "CLASSIFICAÇÃO DO CAMPEONATO",
                               "B - Outra",
                               "Etapa Um",
                               "Etapa Dois",
                               "TOTAL",
                               "1°",
                               "Piloto Um",
                               "-",
                               "10",
                               "#11",
                               "1º",
                               "10",
                               "Pag.: 1",
                               "Q - Turbo",
                               "Etapa Um",
                               "Etapa Dois",
                               "TOTAL",
                               "1°",
                               "Piloto Um",
                               "6",
                               "10",
                               "#11",
                               "3º",
                               "1º",
                               "16",
                               "2°",
                               "Piloto Quatro",
                               "5",
                               "8",
                               "#14",
                               "4º",
                               "2º",
                               "13",
                               "3°",
                               "Piloto Tres",
                               "10",
                               "-",
                               "#13",
                               "1º",
                               "10",
                               "4°",
                               "Piloto Dois",
                               "8",
                               "-",
                               "#12",
                               "2º",
                               "8",
                               "Pag.: 2"});
        // Event 3 is after the open event and must not appear as a column.
        QVERIFY(!text.contains("Etapa Tres"));    // after the open event
        // v5's only event 1 and 2 runs are disqualified or practice, and event 3 is beyond the
        // bound.
        QVERIFY(!text.contains("Piloto Cinco"));  // disqualified and practice only
        // The knockout category has no table of its own.
        QVERIFY(!text.contains("KO -"));
    }

    // The checkboxes keep the window's own settings; RecordingReportOutput records each report
    // sent instead of showing it.
    void oneCategoryGoesToThePreview() {
        RecordingReportOutput output;
        DM dm(m_db->settings());
        openEvent(dm, 1, 2);
        TfrmPontuacaoCampeonato w(&dm, QDir::tempPath() + "/");
        auto* grid = uitest::required<QTableWidget>(&w, "gridCategorias");
        // Two rows, B then Q, the same list categoriesOf gives.
        QCOMPARE(grid->rowCount(), 2);
        // Row 1 is Q, so only Q's table should be sent.
        grid->setCurrentCell(1, 0);
        uitest::click(&w, "btnImprimir");
        QCOMPARE(output.hows(), QStringList{"preview"});
        const QString text = output.sent[0].doc.text();
        VERIFY_IN_ORDER(text,
                        {"Q - Turbo", "Piloto Um", "Piloto Quatro", "Piloto Tres", "Piloto Dois"});
        QVERIFY(!text.contains("B - Outra"));
    }
};

// Creates the test application and runs every private slot in TestStandings.
QTEST_MAIN(TestStandings)
#include "tst_standings.moc"

/*
 * Tests the result reports and the vehicle registration form against the demo database. Each test
 * builds its own Station: a fresh database from demo.sql plus an empty test category 50, DM shared
 * queries opened on a championship and event, scripted dialogs, a temporary station folder and an
 * Outputs recorder that also writes real PDF files. Reports are started through their windows,
 * their print functions or keyboard shortcuts; lastText renders the last sent document to a PDF
 * and extracts its text, so assertions check what a printed page reads. Row helpers such as
 * enteredPilots, pilotRuns and minutesText are also checked directly on their returned values.
 */
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "registration/uCadVeiculo.h"
#include "station/VehicleWindowHooks.h"
#include "reports/ResultReportRows.h"
#include "reports/ResultReportWindows.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using platform::report::ItemKind;
using platform::report::LaidOutDocument;
using reports::PilotOrder;

namespace {

/// PDF text with the fonts' ligatures spelled out.
QString readable(QString text) {
    // U+FB01 and U+FB02 are the fi and fl ligature characters, which extracted PDF text can
    // contain where the page shows two letters; expanding them lets plain words match.
    return text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
}

/// Not a check: VUD_REPORT_PDFS names a folder that keeps a copy of every
/// checked PDF, to look at.
void keepToLookAt(const QString& path) {
    const QString folder = qEnvironmentVariable("VUD_REPORT_PDFS");
    // Without the variable set nothing is copied and the test runs unchanged.
    if (folder.isEmpty()) return;
    // Static, so numbering runs on across every test function in the process and copies never
    // overwrite each other, e.g. "<folder>/jeepListsVehiclesByBestTotal-4.pdf".
    static int n = 0;
    const QString name = QStringLiteral("%1/%2-%3.pdf").arg(folder, QString::fromLatin1(QTest::currentTestFunction())).arg(++n);
    // QFile::copy refuses to overwrite, so a copy left from an earlier run is removed first.
    QFile::remove(name);
    QFile::copy(path, name);
}

/// Preview and printer recorded; PDF files really written, their paths kept.
struct Outputs : RecordingReportOutput {
    QStringList pdfPaths;
    // The base call records the document as sent; the system output then writes the file for real,
    // so tests that read PDFs from disk find them.
    void savePdf(const LaidOutDocument& doc, const QString& path) override {
        RecordingReportOutput::savePdf(doc, path);
        platform::report::SystemReportOutput().savePdf(doc, path);
        pdfPaths << path;
    }
};

/// The demo station on championship 1, event 2, with a station folder of
/// its own. Category 50 (championship 1) is an empty one of the test's own.
struct Station {
    TestDatabase tdb;
    // Declared after tdb, so the database exists before the DM is built from its settings.
    DM dm{tdb.settings()};
    ScriptedDialogs dialogs;
    QTemporaryDir home;
    Outputs out;

    // Defaults to championship 1, event 2; printAll tests pass 2 and 3 to get a championship with
    // three vehicles.
    explicit Station(int championship = 1, int event = 2) {
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        // Category 50 is inserted before the shared queries open, so category lists read it like
        // any demo category.
        sql("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, RECORD_TEMPO, RECORD_PILOTO) "
            "values (50, 'ZZ', 'Categoria de Teste', 1, 9.876, 'Recordista')");
        dm.openSharedQueries();
        open(dm.qryCampeonato, championship);
        open(dm.qryEvento, event);
    }
    // Closing, setting the parameter and reopening makes the query reread for the new code.
    static void open(db::Query* q, int code) {
        q->close();
        q->setParam(QStringLiteral("codigo"), code);
        q->open();
    }
    void sql(const char* statement) { tdb.sql().execute(QString::fromUtf8(statement)); }
    QString homePath() const { return home.path() + u'/'; }

    /// The text of the last document sent, as a printed PDF reads.
    QString lastText() {
        // An empty string when nothing was sent makes later contains checks fail instead of
        // indexing an empty list.
        if (out.sent.isEmpty()) return {};
        // Every call writes over the same check.pdf, so only the latest document is read.
        const QString path = home.filePath(QStringLiteral("check.pdf"));
        platform::report::SystemReportOutput().savePdf(out.sent.last().doc, path);
        keepToLookAt(path);
        return readable(pdfText(path));
    }
    // Counts picture items over all pages of the last document sent; it needs at least one
    // document sent.
    int pictures() const {
        int n = 0;
        for (const auto& page : out.sent.last().doc.pages)
            for (const auto& item : page.items) n += item.kind == ItemKind::Picture;
        return n;
    }
};

/// Entries of category 50 in event 2: start numbers 33, 2, 10, 7, 21, 5 with
/// pilots and teams that sort differently from the numbers.
void enterSixPilots(Station& s) {
    // Pilot names sort A to F in the order 33, 2, 10, 7, 21, 5, while team names and numbers each
    // give another order.
    s.sql("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, EQUIPE, CIDADE) values "
          "(101, '33', 1, 'Opala', 'ANA', 'Zeta', 'Dourados'), (102, '2', 1, 'Gol', 'BRUNO', 'Alfa', 'Campo Grande'), "
          "(103, '10', 1, 'Chevette', 'CARLA', 'Mecânica Beta', 'Corumbá'), (104, '7', 1, 'Fusca', 'DIEGO', 'Gama', 'Bonito'), "
          "(105, '21', 1, 'Uno', 'ELISA', 'Delta', 'Miranda'), (106, '5', 1, 'Passat', 'FABIO', 'Epsilon', 'Coxim')");
    // The last row enters vehicle 101 in event 1, so it must not show in event 2's lists.
    s.sql("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values "
          "(2, 50, 101, 'S'), (2, 50, 102, 'S'), (2, 50, 103, 'S'), (2, 50, 104, 'S'), (2, 50, 105, 'S'), "
          "(2, 50, 106, 'S'), (1, 50, 101, 'S')");
    // Waiting for approval: never listed.
    s.sql("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, PILOTO) values (107, '1', 1, 'AARAO')");
    // VALIDO 'N' keeps AARAO out even though the name would sort first.
    s.sql("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values (2, 50, 107, 'N')");
}

// QTime values are written as hh:mm:ss so times compare as plain text; every other value goes
// through toString.
QStringList column(const reports::Rows& rows, const char* name) {
    QStringList values;
    for (const QVariantMap& r : rows) {
        const QVariant v = r.value(QString::fromLatin1(name));
        values << (v.typeId() == QMetaType::QTime ? v.toTime().toString("hh:mm:ss") : v.toString());
    }
    return values;
}

// Finds category 50 among championship 1's category rows; an empty map comes back when it is
// missing.
QVariantMap category50(Station& s) {
    for (const QVariantMap& c : reports::categoryRows(s.dm.connection(), 1))
        if (c.value(QStringLiteral("CODIGO")).toInt() == 50) return c;
    return {};
}

}  // namespace

class TestResultReports : public QObject {
    Q_OBJECT

private slots:
    void trainingRowsAreNumberedInStoredOrder() {
        Station s;
        // Three runs in event 2 stored slowest first, plus one in event 1 that must stay off the
        // print.
        s.sql("insert into result_treinos (PLACA, VEICULO, PILOTO, LADO_PISTA, VEL_FINAL, STATUS, BATERIA, "
              "REACAO, TPISTA, TFINAL, TPES, COD_EVENTO) values "
              "('88', 'Opala', 'LENTO', 'Esquerda', 120, 'Valido', 'T', 0.3, 9.8, 10.1, 2.1, 2), "
              "('11', 'Gol', 'RAPIDO', 'Direita', 180, 'Valido', 'T', 0.2, 7.0, 7.2, 1.5, 2), "
              "('55', 'Uno', 'MEDIO', 'Esquerda', 150, 'Queimou', 'T', 0.1, 8.0, 8.1, 1.8, 2), "
              "('99', 'Outro', 'OUTRO EVENTO', 'Esquerda', 150, 'Valido', 'T', 0.1, 8.0, 8.1, 1.8, 1)");
        reports::TfrmImprimeTreinos w(s.dm, s.homePath());
        QCOMPARE(w.windowTitle(), QStringLiteral("Imprimir Resultados de Treinos"));
        uitest::click(&w, "btnImprimir");
        QCOMPARE(s.out.hows(), QStringList{QStringLiteral("preview")});
        const QString text = s.lastText();
        QVERIFY(text.contains(QStringLiteral("TEMPOS DOS TREINOS")));
        // Captures the one-digit position, the start number and the first word of the pilot name
        // from each numbered line.
        const QRegularExpression numbered(QStringLiteral("(\\d)°\\s+(\\d+)\\s+(\\w+)"));
        QStringList lines;
        for (auto it = numbered.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            lines << m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3);
        }
        // 88, 11, 55 is the insertion order, not time order, and the event 1 row is absent.
        QCOMPARE(lines, (QStringList{"1 88 LENTO", "2 11 RAPIDO", "3 55 MEDIO"}));
        // TFINAL 10.1 prints with three decimals and a comma.
        QVERIFY(text.contains(QStringLiteral("10,100")));
        QVERIFY(text.contains(QStringLiteral("Status: Queimou")));
        QVERIFY(!text.contains(QStringLiteral("OUTRO EVENTO")));

        // Each print counts from 1 again.
        uitest::click(&w, "btnImprimir");
        QVERIFY(s.lastText().contains(QStringLiteral("1°")));
    }

    void enteredPilotsOrders_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("numbers");
        // Pilot order ANA, BRUNO, CARLA, DIEGO, ELISA, FABIO gives start numbers 33, 2, 10, 7, 21,
        // 5.
        QTest::newRow("Nome") << int(PilotOrder::Name) << QStringList{"33", "2", "10", "7", "21", "5"};
        // Numeric sort; a text sort would give 10, 2, 21, 33, 5, 7 instead.
        QTest::newRow("Numero: as numbers")
            << int(PilotOrder::Number) << QStringList{"2", "5", "7", "10", "21", "33"};
        // Teams Alfa, Delta, Epsilon, Gama, Mecânica Beta, Zeta map to 2, 21, 5, 7, 10, 33.
        QTest::newRow("Equipe") << int(PilotOrder::Team) << QStringList{"2", "21", "5", "7", "10", "33"};
        // No choice falls back to the same order as by pilot name.
        QTest::newRow("no choice: by pilot") << int(PilotOrder::None) << QStringList{"33", "2", "10", "7", "21", "5"};
    }
    void enteredPilotsOrders() {
        QFETCH(int, order);
        QFETCH(QStringList, numbers);
        Station s;
        enterSixPilots(s);
        QCOMPARE(column(reports::enteredPilots(s.dm.connection(), 2, 50, PilotOrder(order)), "PLACA"), numbers);
    }

    void enteredPilotsPrintFromTheWindow() {
        Station s;
        enterSixPilots(s);
        reports::TfrmPilotosCategoria w(s.dm, s.homePath());
        QCOMPARE(w.windowTitle(), QStringLiteral("Relatorio de Pilotos por Categoria"));
        // The combo must hold four choices with the random one at index 2.
        auto* order = uitest::required<QComboBox>(&w, QStringLiteral("cbOrdenar"));
        QCOMPARE(order->count(), 4);
        QCOMPARE(order->itemText(2), QStringLiteral("Aleatório"));
        QTableWidget* grid = w.categoryGrid();
        // Only the row whose first cell is ZZ gets selected, so the print is for category 50.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QLatin1String("ZZ")) grid->selectRow(r);
        // BRUNO before CARLA before ANA, checked below, holds for both number order and team
        // order.
        order->setCurrentIndex(1);
        uitest::click(&w, "btnImprimir");
        const QString text = s.lastText();
        // Six entered, not seven: AARAO's unapproved entry is not counted.
        for (const char* expected : {"Pilotos Inscritos", "ZZ", "Categoria de Teste", "Total Inscritos: 6",
                                     "Record: 9,876", "Recordista", "Equipe / Mecanica", "Mecânica Beta"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("AARAO")));
        QVERIFY(text.indexOf(QStringLiteral("BRUNO")) < text.indexOf(QStringLiteral("CARLA")));
        QVERIFY(text.indexOf(QStringLiteral("CARLA")) < text.indexOf(QStringLiteral("ANA")));
    }

    void randomOrderChangesBetweenPrints() {
        Station s;
        enterSixPilots(s);
        // Random draws must keep the same six numbers; only their order may change.
        const QStringList first = column(reports::enteredPilots(s.dm.connection(), 2, 50, PilotOrder::Random), "PLACA");
        bool changed = false;
        // Up to twenty more draws, stopping at the first that differs; if all 720 orders were
        // equally likely, twenty identical draws would be vanishingly rare.
        for (int i = 0; i < 20 && !changed; ++i) {
            const QStringList again =
                column(reports::enteredPilots(s.dm.connection(), 2, 50, PilotOrder::Random), "PLACA");
            QCOMPARE(QSet<QString>(again.begin(), again.end()), QSet<QString>(first.begin(), first.end()));
            changed = again != first;
        }
        QVERIFY(changed);
    }

    void emptyListsPrintHeaderAndFooterOnly_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("title");
        QTest::newRow("training") << "training" << "TEMPOS DOS TREINOS";
        QTest::newRow("entered pilots") << "pilots" << "Total Inscritos: 0";
        QTest::newRow("disqualifications") << "disq" << "Resultados Desclassificados";
        QTest::newRow("categories") << "categories" << "Campeonato Regional";
        QTest::newRow("jeep") << "jeep" << "CLASSIFICAÇÃO";
        QTest::newRow("general") << "general" << "Melhor Tempo";
    }
    void emptyListsPrintHeaderAndFooterOnly() {
        QFETCH(QString, which);
        QFETCH(QString, title);
        Station s;
        // Leaves championship 1 with only the empty category 50, so each list has no rows to
        // print.
        s.sql("delete from categoria where COD_CAMPEONATO = 1 and CODIGO <> 50");
        if (which == "training") reports::printTraining(s.dm, s.homePath(), nullptr);
        if (which == "pilots") reports::printEnteredPilots(s.dm, s.homePath(), category50(s), PilotOrder::None, nullptr);
        if (which == "disq") reports::printDisqualifications(s.dm, s.homePath(), nullptr);
        if (which == "categories") {
            // Categories list every category, so all of them are removed for this row.
            s.sql("delete from categoria");
            reports::printCategories(s.dm, s.homePath(), nullptr);
        }
        if (which == "jeep") reports::printJeep(s.dm, s.homePath(), category50(s), nullptr);
        if (which == "general") reports::printGeneralInfo(s.dm, s.homePath(), nullptr);
        // An empty list still sends one document of exactly one page.
        QCOMPARE(s.out.sent.size(), 1);
        QCOMPARE(s.out.sent.last().doc.pages.size(), 1);
        const QString text = s.lastText();
        // Header and footer must still appear: the title, event 2's name, the print stamp and the
        // page number.
        for (const QString& expected : {title, QStringLiteral("2ª Etapa"), QStringLiteral("Impresso em:"),
                                        QStringLiteral("Pag.: 1")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
    }

    void categoriesBySiglaAndDisqualificationsWithTheLogo() {
        Station s;
        reports::printCategories(s.dm, s.homePath(), nullptr);
        QString text = s.lastText();
        // The trailing spaces keep "FL " and "HC " from matching inside longer words; categories
        // print ordered by sigla.
        QVERIFY(text.indexOf(QStringLiteral("FL ")) < text.indexOf(QStringLiteral("HC ")));
        QVERIFY(text.indexOf(QStringLiteral("T75")) < text.indexOf(QStringLiteral("TR ")));
        QVERIFY(text.indexOf(QStringLiteral("TR ")) < text.indexOf(QStringLiteral("ZZ")));
        QVERIFY(!text.contains(QStringLiteral("LIV")));  // another championship
        QCOMPARE(s.pictures(), 0);  // no "logotipo.bmp": its place stays empty

        QImage logo(60, 40, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        // The logo is written into the station folder before the disqualifications print, which
        // then shows one picture.
        QVERIFY(logo.save(s.home.filePath(QStringLiteral("logotipo.bmp")), "BMP"));
        // COD_CATEGORIA 2 prints as T75; bateria and time come out as "Bateria: 1" and "Tempo:
        // 7,456".
        s.sql("insert into desclassicados (COD_EVENTO, COD_RESULTADO, MOTIVO, COD_CATEGORIA, COD_PILOTO, BATERIA, "
              "TFINAL) values (2, 1, 'Passou abaixo do índice', 2, 5, '1', 7.456)");
        reports::printDisqualifications(s.dm, s.homePath(), nullptr);
        text = s.lastText();
        for (const char* expected : {"Resultados Desclassificados", "Categ.: T75", "Bateria: 1", "Tempo: 7,456",
                                     "Motivo: Passou abaixo do índice"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(s.pictures(), 1);
    }

    void minutesText_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // 65.123 seconds is 1 minute and 5.123 seconds, shown as 1:05,123.
        QTest::newRow("over a minute") << 65.123 << "1:05,123";
        QTest::newRow("under a minute") << 15.5 << "0:15,500";
        // 59.9996 rounds to 60.000, which must carry into 1:00,000 rather than print 0:60,000.
        QTest::newRow("rounds into the next minute") << 59.9996 << "1:00,000";
        QTest::newRow("zero") << 0.0 << "0:00,000";
    }
    void minutesText() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(reports::minutesText(seconds), text);
    }

    void jeepListsVehiclesByBestTotal() {
        Station s;
        s.sql("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO) values "
              "(201, '40', 1, 'Jeep Willys', 'LENTO'), (202, '41', 1, 'Toyota Bandeirante', 'RAPIDO'), "
              "(203, '42', 1, 'Troller', 'ZERADO')");
        // Totals in event 2: LENTO 70.5 and 65.123, RAPIDO 59.25, ZERADO 0; ZERADO's zero total
        // keeps it off, and its event 1 total of 10 does not count.
        s.sql("insert into result_jeep (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, BATERIA, TOTAL_SEC) values "
              "(2, 201, 50, '1', 70.5), (2, 201, 50, '2', 65.123), (2, 202, 50, '1', 59.25), "
              "(2, 203, 50, '1', 0), (1, 203, 50, '1', 10)");
        // LENTO's runs: valid 35.2 and 30.0, an ErroFB run with no finish, and a practice run 'T'
        // of 12; only the two valid race runs are printed.
        s.sql("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, TBONUS, "
              "TPENALIZACAO, TFINAL, TPISTA) values "
              "(2, 201, 50, 'Esquerda', 'Valido', '1', 0, 1.5, 35.2, 33), "
              "(2, 201, 50, 'Direita', 'Valido', '1', 0.5, 0, 30.0, 29), "
              "(2, 201, 50, 'Direita', 'ErroFB', '2', 0, 0, 0, 0), "
              "(2, 201, 50, 'Direita', 'Valido', 'T', 0, 0, 12, 11), "
              "(2, 202, 50, 'Esquerda', 'Valido', '1', 0, 0, 29.25, 28)");
        reports::TfrmClassifJeep w(s.dm, s.homePath());
        QCOMPARE(w.windowTitle(), QStringLiteral("Classificação Jeep"));
        QTableWidget* grid = w.categoryGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QLatin1String("ZZ")) grid->selectRow(r);
        uitest::click(&w, "btnImprimir");
        const QString text = s.lastText();
        QVERIFY(text.contains(QStringLiteral("CLASSIFICAÇÃO")));
        QVERIFY(text.contains(QStringLiteral("Categoria: ZZ - Categoria de Teste")));
        QVERIFY(!text.contains(QStringLiteral("ZERADO")));
        // RAPIDO, start 41, leads with 0:59,250; LENTO, start 40, is second on its best total
        // 1:05,123.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("1°\\s+41"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("2°\\s+40"))), qPrintable(text));
        QVERIFY(text.indexOf(QStringLiteral("RAPIDO")) < text.indexOf(QStringLiteral("LENTO")));
        QVERIFY(text.indexOf(QStringLiteral("0:59,250")) < text.indexOf(QStringLiteral("1:05,123")));
        // LENTO's counted runs: best first, no practice, no missing finish.
        const qsizetype at = text.indexOf(QStringLiteral("LENTO"));
        // Searching from LENTO's name on, its 30.0 run comes before its 35.2 run.
        QVERIFY(text.indexOf(QStringLiteral("0:30,000"), at) < text.indexOf(QStringLiteral("0:35,200"), at));
        QVERIFY(!text.contains(QStringLiteral("ErroFB")));
        QVERIFY(!text.contains(QStringLiteral("0:12,000")));
    }

    void pilotRunsWithDifferencesAndChart() {
        Station s;
        // Vehicle 5 in event 2: an older run with every sensor, a newer one
        // without the second partial, a practice run and a shark-tank copy.
        s.sql("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, DATA, "
              "HORA, REACAO, TPES, T50, T100, TPISTA, TFINAL, VEL_FINAL, SHARKTANK) values "
              "(2, 5, 2, 'Esquerda', 'Valido', '1', '2026-12-12', '10:00:00', 0.2, 1.6, 5.4, 6.0, 8.1, 8.3, 167.5, 'N'), "
              "(2, 5, 2, 'Direita', 'Valido', '2', '2026-12-12', '11:30:00', 0.25, 1.7, 5.5, 0, 8.2, 8.45, 166.0, 'n'), "
              "(2, 5, 2, 'Direita', 'Valido', 'T', '2026-12-12', '09:00:00', 0.3, 1.8, 5.6, 6.1, 8.4, 8.7, 160.0, 'N'), "
              "(2, 5, 7, 'Esquerda', 'Valido', '1', '2026-12-12', '10:00:00', 0.2, 1.6, 5.4, 6.0, 8.1, 8.3, 167.5, 'S')");
        // The practice run and the shark-tank copy are dropped, leaving two rows newest first; the
        // lowercase 'n' still counts as not shark tank.
        const reports::Rows rows = reports::pilotRuns(s.dm.connection(), 2, 5);
        QCOMPARE(column(rows, "HORA"), (QStringList{"11:30:00", "10:00:00"}));
        // The newer run has no 100m time, so its differences come out 0 instead of negative.
        QCOMPARE(rows.at(0).value("DIF_100_PISTA").toDouble(), 0.0);
        QCOMPARE(rows.at(0).value("DIF_60_100").toDouble(), 0.0);
        // Older run: T100 6.0 minus TPES 1.6 gives 4.4.
        QCOMPARE(rows.at(1).value("DIF_60_100").toDouble(), 6.0 - 1.6);
        // Direita is shortened to D.
        QCOMPARE(rows.at(0).value("LADO").toString(), QStringLiteral("D"));

        // The lambda supplies vehicle 5 as the chosen one; true means the report was shown.
        QVERIFY(reports::showPilotRuns(s.dm, s.homePath(), nullptr, [] { return 5; }));
        const QString text = s.lastText();
        for (const char* expected : {"RESULTADOS DO PILOTO", "Veiculo: ", "| Equipe: ", "60ft - 100m", "201M",
                                     "100-201", "V. Final"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Newer run: 1,700 then zeros for the missing partial and its differences, then 166,0
        // km/h; the older run shows 4,400 (6.0−1.6) and 2,100 (8.1−6.0).
        const QRegularExpression newer(QStringLiteral("11:30:00[^\\n]*1,700\\s+0,000\\s+0,000\\s+0,000\\s+166,0"));
        QVERIFY2(newer.match(text).hasMatch(), qPrintable(text));
        const QRegularExpression older(QStringLiteral("10:00:00[^\\n]*1,600\\s+4,400\\s+6,000\\s+2,100\\s+167,5"));
        QVERIFY2(older.match(text).hasMatch(), qPrintable(text));
        QVERIFY(text.indexOf(QStringLiteral("11:30:00")) < text.indexOf(QStringLiteral("10:00:00")));
        QVERIFY(!text.contains(QStringLiteral("09:00:00")));
        QCOMPARE(s.pictures(), 2);  // the station's picture and the chart
    }

    void pilotRunsWithoutAVehicle() {
        Station s;
        // Vehicle 0 returns false, shows "Piloto nao encontrado" and sends nothing.
        QVERIFY(!reports::showPilotRuns(s.dm, s.homePath(), nullptr, [] { return 0; }));
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Piloto nao encontrado")});
        QVERIFY(s.out.sent.isEmpty());
    }

    void registrationFormGoesToThePrinter() {
        Station s;
        QImage logo(80, 40, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        // The event logo is stored as PNG bytes with a file name that carries a "../" part.
        s.tdb.sql().execute(QStringLiteral("update evento set IMG_LOGO_EVENTO = :img, ARQ_LOGO_EVENTO = '../etapa2.png' "
                                           "where CODIGO = 2"),
                            {{QStringLiteral("img"), png}});
        TfrmCadVeiculo w(&s.dm, s.homePath(), nullptr, mainmenu::vehicleWindowHooks(s.dm, s.homePath()));
        // The window must be shown and active for the Ctrl+P key press to reach it.
        QVERIFY(uitest::showAndWait(w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Ctrl+P prints the current record, so vehicle 1 is located first.
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 1));
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        // The form goes straight to the printer, with no preview.
        QCOMPARE(s.out.hows(), QStringList{QStringLiteral("print")});
        const QVariantMap v = reports::vehicleRow(s.dm.connection(), 1);
        // Title is "VUD - TERMO: " plus the vehicle's PLACA, " - " and PILOTO.
        QCOMPARE(s.out.sent.last().doc.title, QStringLiteral("VUD - TERMO: ") + v.value("PLACA").toString() +
                                                  QStringLiteral(" - ") + v.value("PILOTO").toString());
        // simplified() joins text that the layout split over lines, so multi-word phrases still
        // match.
        const QString text = s.lastText().simplified();
        for (const QString& expected :
             {QStringLiteral("FICHA DE INSCRIÇÃO"), v.value("PILOTO").toString(), v.value("CPF").toString(),
              QStringLiteral("Identificação"), QStringLiteral("Termo de Responsabilidade"),
              QStringLiteral("Aceito e firmo o presente."), QStringLiteral("12/12/2026"), QStringLiteral("SIM"),
              QStringLiteral("NÃO"), QStringLiteral("Vistoriador:")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QCOMPARE(s.pictures(), 2);  // the station's picture and the event logo
        // The logo lands in logoseventos under its bare file name; the "../" never puts it in the
        // station folder itself.
        QVERIFY(QFile::exists(s.home.filePath(QStringLiteral("logoseventos/etapa2.png"))));
        QVERIFY(!QFile::exists(s.home.filePath(QStringLiteral("etapa2.png"))));
    }

    void printAllWritesOnePdfPerVehicle() {
        Station s(2, 3);  // three vehicles, event of 23/08/2025
        TfrmCadVeiculo w(&s.dm, s.homePath(), nullptr, mainmenu::vehicleWindowHooks(s.dm, s.homePath()));
        w.show();
        QCOMPARE(w.query()->rowCount(), 3);
        // With print-all checked, the button writes files instead of sending to a printer.
        uitest::required<QCheckBox>(&w, QStringLiteral("chkImprimeTodos"))->setChecked(true);
        uitest::click(&w, "btnImprimir");
        QVERIFY(!s.out.hows().contains(QStringLiteral("print")));
        // One folder under INSCRICOES, named after the event's date in year-month-day digits.
        const QDir folder(s.home.filePath(QStringLiteral("INSCRICOES/20250823")));
        QStringList expected;
        for (int row = 0; row < 3; ++row)
            expected << w.query()->valueAt(row, QStringLiteral("PLACA")).toString() + QStringLiteral(".pdf");
        expected.sort();
        // Exactly one PDF per vehicle, each named after its PLACA.
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), expected);
        const QString text = readable(pdfText(folder.filePath(expected.first())));
        QVERIFY(text.contains(QStringLiteral("FICHA DE INSCRIÇÃO")));
        QVERIFY(text.contains(QStringLiteral("Etapa Única")));
    }

    void printAllIntoAFolderThatCannotBeMade() {
        Station s(2, 3);
        // A plain file named INSCRICOES stands where the folder must go, so creating the folder
        // fails.
        QFile blocker(s.home.filePath(QStringLiteral("INSCRICOES")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TfrmCadVeiculo w(&s.dm, s.homePath(), nullptr, mainmenu::vehicleWindowHooks(s.dm, s.homePath()));
        w.show();
        uitest::required<QCheckBox>(&w, QStringLiteral("chkImprimeTodos"))->setChecked(true);
        uitest::click(&w, "btnImprimir");
        // Nothing is sent, and one message names the folder that could not be made.
        QVERIFY(s.out.sent.isEmpty());
        QCOMPARE(s.dialogs.messages.size(), 1);
        QVERIFY(s.dialogs.messages.first().startsWith(QStringLiteral("Não foi possível criar a pasta")));
    }
};

QTEST_MAIN(TestResultReports)
#include "tst_resultreports.moc"

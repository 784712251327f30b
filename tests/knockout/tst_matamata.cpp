/*
 * Checks the knockout window TfrmMataMata and its BracketBoard, over the shared Field fixture and
 * over the demo data. Each test builds the window on a data module and reads labels by object
 * name. Slot labels follow round, race and vehicle place, as in lblR1R1V2, with suffixes _Cod,
 * _Nome and _Result; knockout::slotName builds such names. Buttons are clicked as an operator
 * would, and each click is followed by checks of labels, the qualifiers grid and the stored rows.
 */
#include "KnockoutField.h"
#include "UiTest.h"
#include "app/VudApplication.h"
#include "knockout/BracketBoard.h"
#include "knockout/uMataMata.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using knockout::BracketBoard;

namespace {

// Returns the label's text, or a "<no name>" marker so that a missing label fails the comparison
// by name instead of dereferencing null.
QString text(QWidget& w, const QString& name) {
    auto* l = w.findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<no %1>").arg(name);
}

}  // namespace

class TestMataMata : public QObject {
    Q_OBJECT
    std::unique_ptr<Field> m_field;

    // One Field serves every test, reset to the given quantity (32 unless stated), which lblQuant
    // then shows rather than n.
    Field& field(int quantity = 32) {
        if (!m_field) m_field = std::make_unique<Field>();
        m_field->reset(quantity);
        return *m_field;
    }

private slots:
    void cleanupTestCase() { m_field.reset(); }

    // places is the count of first-round slots: the field size rounded up to a power of two, so 3
    // gives 4 and 12 gives 16. Each shown entry is split at its first '=' into a label name and
    // its expected text. In slot labels, -- marks an empty place and WO a bye; otherwise the label
    // shows the seed.
    void boardFollowsTheField_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("places");
        QTest::addColumn<QStringList>("shown");  // "item=text"
        QTest::newRow("2") << 2 << 2 << QStringList{"lblR1R1V2=2º", "lblR1R1V2_Cod=#102 - Carro 2"};
        QTest::newRow("3") << 3 << 4
                           << QStringList{"lblR1R1V2=--", "lblR1R1V2_Cod=", "lblR2R1V1_Cod=#101 - Carro 1",
                                          "lblR1R2V2=3º"};
        QTest::newRow("7") << 7 << 8
                           << QStringList{"lblR1R1V2=--", "lblR1R1V2_Cod=WO", "lblR2R1V1_Cod=#101 - Carro 1",
                                          "lblR1R4V2=6º", "lblR4R1V1_Cod="};
        QTest::newRow("12") << 12 << 16
                            << QStringList{"lblR1R3V2_Cod=WO", "lblR1R4V2=12º", "lblR2R2V1_Cod=#104 - Carro 4",
                                           "lblR5R1V1_Cod="};
        QTest::newRow("32") << 32 << 32 << QStringList{"lblR1R16V2=22º", "lblR1R16V2_Nome=Piloto Sobrenome"};
    }
    void boardFollowsTheField() {
        QFETCH(int, n);
        QFETCH(int, places);
        QFETCH(QStringList, shown);
        Field& f = field();
        f.qualify(n);
        TfrmMataMata w(f.dm.get(), QString());
        QCOMPARE(w.windowTitle(), QString("VUD Crono Mata-Mata"));
        QCOMPARE(w.board()->places(), places);
        QCOMPARE(text(w, "lblTotalClass"), QString::number(n));
        QCOMPARE(text(w, "lblCodCategoria"), QString("2"));
        QCOMPARE(text(w, "lblQuant"), QString("32"));
        QCOMPARE(text(w, "lblEvento"), QString("Copa Teste - Etapa 1"));
        QCOMPARE(text(w, "lblLocalData"), QString("02/05/2026 | Autódromo"));
        QCOMPARE(text(w, "lblCategoria"), QString("Categoria: Classificatória"));
        QCOMPARE(text(w, "lblR1R1V1"), QString("1º"));
        QCOMPARE(text(w, "lblR1R1V1_Cod"), QString("#101 - Carro 1"));
        QCOMPARE(text(w, "lblR1R1V1_Nome"), QString("Piloto Sobrenome"));
        for (const QString& s : shown) {
            const QString name = s.section(u'=', 0, 0);
            QCOMPARE(text(w, name), s.section(u'=', 1));
        }
        // The champion's place exists one round after the final, and no further.
        const int rounds = w.bracket().plan().rounds();
        QVERIFY(w.findChild<QLabel*>(knockout::slotName(rounds + 1, 1, 1, "_Cod")));
        QVERIFY(!w.findChild<QLabel*>(knockout::slotName(rounds + 2, 1, 1, "_Cod")));

        // The grid lists the n qualifiers in seed order, with totals in decimal-comma form: 7,010
        // for seed 1.
        auto* grid = w.findChild<QTableWidget*>("grdClass");
        QCOMPARE(grid->rowCount(), n);
        QCOMPARE(grid->item(0, 0)->text(), QString("1º"));
        QCOMPARE(grid->item(0, 1)->text(), QString("101"));
        QCOMPARE(grid->item(0, 2)->text(), QString("7,010"));
        QCOMPARE(grid->item(n - 1, 0)->text(), QString::number(n) + "º");
    }

    // Follows a four-car bracket from an empty board to the podium; at first there is neither a
    // podium nor a notice.
    void aFinishedBracketShowsRunsWinnersAndPodium() {
        Field& f = field();
        f.qualify(4);
        TfrmMataMata w(f.dm.get(), QString());
        QCOMPARE(text(w, "lblPos01"), QString());
        QCOMPARE(text(w, "lblAviso"), QString());
        f.decide(1, 1, 1);
        f.decide(1, 2, 3);
        f.run(3, 7.2, "Valido", "1", 1, kKnockout);
        // This ties vehicle 3's knockout run to race 1.2 through MMROUND and MMRACE, so
        // btnAtualizar shows its status, reaction and total on that race's vehicle 2 slot.
        f.tdb.sql().execute("update resultados set REACAO=0.123, MMROUND=1, MMRACE=2 where COD_CATEGORIA=2");
        uitest::click(&w, "btnAtualizar");
        QCOMPARE(text(w, "lblR1R2V2_Result"), QString("Valido | Reação: 0,123 | Total: 7,200"));
        QCOMPARE(text(w, "lblR2R1V2_Cod"), QString("#103 - Carro 3"));
        // With a race decided, the notice says round 1 stays fixed; lblQtdClass is 0 because no
        // positions are stored yet.
        QCOMPARE(text(w, "lblAviso"), QString("Chave em andamento: o round 1 fica como está"));
        QCOMPARE(text(w, "lblQtdClass"), QString("0"));

        f.decide(2, 1, 3);
        uitest::click(&w, "btnAtualizar");
        QCOMPARE(text(w, "lblR3R1V1_Cod"), QString("#103 - Carro 3"));
        // A third place entered by hand sits beside the first and second that btnClass stores, so
        // the podium shows three.
        f.tdb.sql().execute("insert into mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) values (1, 2, 2, 3)");
        uitest::click(&w, "btnClass");
        QCOMPARE(text(w, "lblPos01"), QString("#103 | Piloto Sobrenome"));
        QCOMPARE(text(w, "lblPos02"), QString("#101 | Piloto Sobrenome"));
        QCOMPARE(text(w, "lblPos03"), QString("#102 | Piloto Sobrenome"));
        QCOMPARE(text(w, "lblQtdClass"), QString("3"));

        // The picture of the whole board, one file per event and category.
        QTemporaryDir home;
        // A second window gets a temporary home ending in '/'. Its picture lands under
        // imgMataMata, named by event 1 and category 2, with the board's size, and lblImagem
        // reports the path.
        TfrmMataMata again(f.dm.get(), home.path() + u'/');
        uitest::click(&again, "btnSalvarImagem");
        const QString path = home.filePath("imgMataMata/MataMata_E1_C2.png");
        QVERIFY(QFile::exists(path));
        QImage picture(path);
        QCOMPARE(picture.size(), again.board()->size());
        QVERIFY(text(again, "lblImagem").endsWith(path));
    }

    // Both demo scripts are read from the tree named by VUD_SOURCE_DIR. The list offers exactly
    // two categories, and choosing each one rebuilds the board for its qualifiers.
    void theDemoOffersAnEightAndATwelveCarBracket() {
        TestDatabase tdb;
        for (const char* file : {"/data/demo.sql", "/data/demo-knockout.sql"})
            tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QLatin1String(file));
        DM dm(tdb.settings());
        openEvent(dm, 1, 2);
        TfrmMataMata w(&dm, QString());
        auto* list = w.findChild<QComboBox*>("lkpCategoria");
        const QList<std::pair<QString, int>> expected{{"Mata-Mata Força Livre", 12}, {"Mata-Mata Turbo 7.5", 8}};
        QCOMPARE(list->count(), int(expected.size()));
        for (int i = 0; i < list->count(); ++i) {
            list->setCurrentIndex(i);
            QCOMPARE(list->itemText(i), expected[i].first);
            QCOMPARE(text(w, "lblTotalClass"), QString::number(expected[i].second));
            // Every first-round race has its vehicle 1 on the board.
            for (const knockout::PlannedRace& r : w.bracket().plan().races)
                QVERIFY(text(w, knockout::slotName(1, r.race, 1, "_Cod")).startsWith("#"));
        }
    }

    // With MATA_MATA set to N, nothing is offered and nothing is written: no mata_mata row and no
    // inscricao entry.
    void aChampionshipWithoutKnockoutShowsNothing() {
        Field& f = field();
        f.qualify(8);
        f.tdb.sql().execute("update categoria set MATA_MATA='N' where CODIGO=2");
        TfrmMataMata w(f.dm.get(), QString());
        QCOMPARE(w.findChild<QComboBox*>("lkpCategoria")->count(), 0);
        QCOMPARE(w.board()->places(), 0);
        QCOMPARE(f.tdb.scalar("select count(*) from mata_mata").toInt(), 0);
        QCOMPARE(f.tdb.scalar("select count(*) from inscricao").toInt(), 0);
    }
};

// Runs the tests inside VudApplication rather than the plain application QTEST_MAIN would create.
int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    TestMataMata test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_matamata.moc"

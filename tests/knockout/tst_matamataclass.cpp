/*
 * Checks the TfrmMataMata_class form, which lists, enters, edits, deletes and prints knockout
 * positions from mata_mata_class per category. initTestCase loads one database from the demo
 * script and adds three knockout categories and their entries. init restores the same six position
 * rows and a fresh ScriptedDialogs that records messages and questions. Each test opens a window
 * resting on category 6 and works it by clicks, typing and Enter. It then checks the window's
 * query, the stored rows or the printed report.
 */
#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "knockout/uMataMata_Class.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using uitest::click;

namespace {

QPushButton* buttonOf(QWidget* w, const char* name) { return uitest::required<QPushButton>(w, QLatin1String(name)); }

/// Types into the position box as the operator does.
void typePosition(TfrmMataMata_class& w, const QString& text) {
    // Selecting all first makes the typed text replace whatever the box held.
    auto* box = uitest::required<QComboBox>(&w, "cbPosicao");
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}

// Picks a pilot by its text, failing the test if it is not offered. activated is emitted
// explicitly because setCurrentIndex does not emit it the way a user's choice does.
void choosePilot(TfrmMataMata_class& w, const QString& pilot) {
    auto* box = uitest::required<QComboBox>(&w, "lkpPiloto");
    const int index = box->findText(pilot);
    QVERIFY2(index >= 0, qPrintable(pilot));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace

/// The demo championship 1 with three knockout categories in event 2:
///   10 "Zebra Mata-Mata Livre", parent Força Livre: no rows
///   11 "Alfa Mata-Mata Street", parent Street Índice 10: 1º Vinícius (15)
///    6 "Mata-Mata Turbo 7.5", parent Turbo Índice 7.5: 1º 16, 2º 21, 3º 14 and 3º 17
/// and 12, whose parent is gone.
class TestMataMataClass : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    std::unique_ptr<DM> m_dm;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QTemporaryDir m_home;

    QVariant scalar(const QString& sql) { return m_tdb->scalar(sql); }
    void exec(const QString& sql) { m_tdb->sql().execute(sql); }
    // Counts rows across all events and categories; init leaves six.
    int rows() { return scalar("select count(*) from mata_mata_class").toInt(); }

    // The window is shown and waited on before category 6 is chosen; the class comment lists that
    // category's rows.
    std::unique_ptr<TfrmMataMata_class> openWindow() {
        auto w = std::make_unique<TfrmMataMata_class>(m_dm.get(), m_home.path() + '/');
        uitest::showAndWait(*w);
        w->selectCategory(6);
        return w;
    }

private slots:
    void initTestCase() {
        m_tdb = std::make_unique<TestDatabase>();
        m_tdb->loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        // Category 12 points at parent 999, which is gone, so it must never be offered.
        exec("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA, CATEG_PAI) values "
             "(10, 'MMFL', 'Zebra Mata-Mata Livre', 1, 'S', 1), (11, 'MMST', 'Alfa Mata-Mata Street', 1, 'S', 3), "
             "(12, 'MMX', 'Orfa', 1, 'S', 999)");
        // Category 6 has vehicles 5, 7 and 8 as valid entries and 12 as invalid; vehicle 15 is the
        // only entry of category 11.
        exec("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values "
             "(2, 6, 5, 'S'), (2, 6, 7, 'S'), (2, 6, 8, 'S'), (2, 6, 12, 'N'), (2, 11, 15, 'S')");
        m_dm = std::make_unique<DM>(m_tdb->settings());
        openEvent(*m_dm, 1, 2);
    }
    void cleanupTestCase() {
        m_dm.reset();
        m_tdb.reset();
    }
    void init() {
        m_dialogs.reset();  // the one going would uninstall its successor
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // Four rows for category 6 of event 2 (with a shared third place), one for category 11,
        // and one of event 1 that no window on event 2 may show.
        exec("delete from mata_mata_class");
        exec("insert into mata_mata_class (CD_EVENTO, CD_CATEGORIA, CD_VEICULO, POSICAO) values "
             "(2, 6, 7, 1), (2, 6, 12, 2), (2, 6, 5, 3), (2, 6, 8, 3), (2, 11, 15, 1), (1, 6, 9, 1)");
    }

    // Zebra comes first because the list follows the parents' names. Category 6 shows its parent,
    // four rows ending with the last third place, and four pilots, including invalid vehicle 12.
    void showsTheCategorysRows() {
        auto w = openWindow();
        auto* categories = uitest::required<QComboBox>(w.get(), "lkpCategoria");
        // In the parents' order; the category without a parent is not offered.
        QCOMPARE(categories->count(), 3);
        QCOMPARE(categories->itemText(0), QString("Zebra Mata-Mata Livre"));
        QCOMPARE(uitest::required<QLineEdit>(w.get(), "edtCategPai")->text(), QString("Turbo Índice 7.5"));
        QCOMPARE(w->query()->rowCount(), 4);
        QCOMPARE(w->query()->valueAt(3, "PILOTO").toString(), QString("Leandro da Silva Moraes"));
        // The category's entries, valid or not, are the pilots offered.
        QCOMPARE(uitest::required<QComboBox>(w.get(), "lkpPiloto")->count(), 4);
    }

    /// Saving stamps the open event and the category shown, whatever the
    /// row held; "Salvar" works only between "Novo"/"Editar" and the end.
    void saveStampsEventAndCategory_data() {
        QTest::addColumn<bool>("editing");
        QTest::newRow("a new row") << false;
        QTest::newRow("an edited row") << true;
    }
    // A new or an edited row is stored under event 2 and category 6, even though its fields were
    // set to event 1 and category 2. Enter on the pilot box completes the save and disables
    // Salvar. Editing replaces vehicle 8's row, keeping six rows, while a new row makes seven;
    // position 12 lists last.
    void saveStampsEventAndCategory() {
        QFETCH(bool, editing);
        auto w = openWindow();
        QPushButton* save = buttonOf(w.get(), "btnSalvar");
        QVERIFY(!save->isEnabled());
        if (editing) {
            QVERIFY(w->query()->locate("CD_VEICULO", 8));
            click(w.get(), "btnEditar");
        } else {
            click(w.get(), "btnNovo");
        }
        QVERIFY(save->isEnabled());
        // A row that somehow carries another event and category.
        w->query()->setValue("CD_EVENTO", 1);
        w->query()->setValue("CD_CATEGORIA", 2);
        typePosition(*w, "12");  // above the offered ten
        uitest::pressEnter(uitest::required<QComboBox>(w.get(), "cbPosicao"));
        choosePilot(*w, "Anderson Luiz Pereira");
        uitest::pressEnter(uitest::required<QComboBox>(w.get(), "lkpPiloto"));
        QVERIFY(!save->isEnabled());
        QCOMPARE(rows(), editing ? 6 : 7);
        QCOMPARE(scalar("select count(*) from mata_mata_class where CD_EVENTO=2 and CD_CATEGORIA=6 and "
                        "POSICAO=12 and CD_VEICULO=7")
                     .toInt(),
                 1);
        QCOMPARE(w->query()->rowCount(), editing ? 4 : 5);
        QCOMPARE(w->query()->valueAt(w->query()->rowCount() - 1, "POSICAO").toInt(), 12);
    }

    /// A row without a vehicle would be stored and never shown again.
    void aRowWithoutVehicleIsRefused() {
        // Saving with a position but no pilot warns, stores nothing, and stays in editing until
        // Cancelar.
        auto w = openWindow();
        click(w.get(), "btnNovo");
        typePosition(*w, "4");
        click(w.get(), "btnSalvar");
        QCOMPARE(m_dialogs->messages, QStringList{"Selecionar o Piloto!"});
        QCOMPARE(rows(), 6);
        QVERIFY(buttonOf(w.get(), "btnSalvar")->isEnabled());
        click(w.get(), "btnCancelar");
        QVERIFY(!buttonOf(w.get(), "btnSalvar")->isEnabled());
    }

    // Delete asks nothing and removes vehicle 12's row from the table and the query at once,
    // leaving editing off.
    void deleteTakesEffectAtOnce() {
        auto w = openWindow();
        QVERIFY(w->query()->locate("CD_VEICULO", 12));
        click(w.get(), "btnDelete");
        QVERIFY(m_dialogs->asked.isEmpty());
        QCOMPARE(scalar("select count(*) from mata_mata_class where CD_VEICULO=12").toInt(), 0);
        QCOMPARE(w->query()->rowCount(), 3);
        QVERIFY(!buttonOf(w.get(), "btnSalvar")->isEnabled());
    }

    /// Every knockout category in the order of its parent's name, each under
    /// that name, both third places included; the window then rests on the
    /// last category.
    void reportInParentOrder() {
        auto w = openWindow();
        w->selectCategory(10);
        RecordingReportOutput out;
        click(w.get(), "btnImprimir");
        QCOMPARE(out.hows(), QStringList{"preview"});
        QTemporaryDir pdfDir;
        platform::report::SystemReportOutput().savePdf(out.sent.at(0).doc, pdfDir.path() + "/mm.pdf");
        const QString text = pdfText(pdfDir.path() + "/mm.pdf");
        QStringList order;
        for (const QString& line : text.split('\n')) {
            const QString t = line.simplified();
            if (t.isEmpty()) continue;
            // A place line keeps its first three words, as in "1º Anderson Luiz"; a heading is
            // kept whole.
            if (t == "Força Livre" || t == "Street Índice 10" || t == "Turbo Índice 7.5" || t.startsWith("3º") ||
                t.startsWith("1º"))
                order << t.section(' ', 0, t.startsWith("1º") || t.startsWith("3º") ? 2 : -1);
        }
        QCOMPARE(order, (QStringList{"Força Livre", "Street Índice 10", "1º Vinícius Martins", "Turbo Índice 7.5",
                                     "1º Anderson Luiz", "3º João Pedro", "3º Leandro da"}));
        // Fixed report texts, the event and championship names, and a vehicle model from the demo
        // data.
        for (const char* expected : {"CLASSIFICAÇÃO DO MATA-MATA", "2ª Etapa", "Pista de Arrancada do Pantanal",
                                        "Campeonato Regional de Arrancada 2026", "Pag.: 1",
                                        "RESULTADOS EXTRA-OFICIAIS, SUJEITOS A DESCLASSIFICAÇÃO", "Uno 1.6 Turbo"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + " not in\n" + text));
        QVERIFY(!text.contains("Orfa") && !text.contains("Ricardo José Monteiro"));  // no parent; event 1
        QCOMPARE(w->categoryCode(), 6);
        QCOMPARE(uitest::required<QComboBox>(w.get(), "lkpCategoria")->currentText(), QString("Mata-Mata Turbo 7.5"));
    }

    // A second data module is opened on an event whose championship has no knockout category.
    // Nothing is listed and Novo is off, yet printing still gives one page with the title and no
    // place.
    void aChampionshipWithoutKnockoutCategories() {
        DM other(m_tdb->settings());
        openEvent(other, 2, 3);
        TfrmMataMata_class w(&other, m_home.path() + '/');
        uitest::showAndWait(w);
        QCOMPARE(uitest::required<QComboBox>(&w, "lkpCategoria")->count(), 0);
        QVERIFY(!buttonOf(&w, "btnNovo")->isEnabled());
        RecordingReportOutput out;
        w.printClassification();
        const platform::report::LaidOutDocument& doc = out.sent.at(0).doc;
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(doc.text().contains("CLASSIFICAÇÃO DO MATA-MATA"));
        QVERIFY(!doc.text().contains("º"));
    }
};

// Runs the tests inside VudApplication rather than the plain application QTEST_MAIN would create.
int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    TestMataMataClass test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_matamataclass.moc"

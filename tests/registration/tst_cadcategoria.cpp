/*
 * Drives the category registration window TfrmCadCategoria end to end against a freshly loaded
 * demo database, with dialogs answered by a script. Each slot builds its own Station, so every
 * test starts from the same eight categories of championship 1 and nothing carries over between
 * slots. Tests act only through widgets found by object name, then read the categoria table
 * directly, so both what the form shows and what it stored are checked. The last slot opens the
 * window from the main window's menu and checks that the shared queries are back in browse state
 * and current after it closes.
 */
#include "DemoStation.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/StationEnvironment.h"
#include "station/uPrincipal.h"
#include "registration/uCadCategoria.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using platform::Dialogs;

namespace {

/// The demo station with championship 1 current: its categories, by sigla,
/// are FL (1), HC (5), MM75 (6, knockout, parent T75), ONT (4), SHARK (7),
/// ST10 (3), T75 (2) and TR (8); championship 2 has LIV (9).
struct Station {
    TestDatabase tdb;
    // Must stay after tdb: members are initialised in declaration order, so tdb.settings() is
    // ready when dm is built.
    DM dm{tdb.settings()};
    ScriptedDialogs dialogs;

    Station() {
        // VUD_SOURCE_DIR must be set when the tests run; the demo script is what the sigla lists
        // and codes in these tests rely on.
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        dm.openSharedQueries();
        // Reopening the championship query with codigo 1 makes championship 1 current; the window
        // loads only that championship's categories, which is why LIV never appears.
        dm.qryCampeonato->close();
        dm.qryCampeonato->setParam(QStringLiteral("codigo"), 1);
        dm.qryCampeonato->open();
    }
    // Reads one column of one row straight from the table, bypassing the window's queries, so a
    // check sees what was actually written.
    QVariant stored(const QString& column, int code) {
        return tdb.scalar(
            QStringLiteral("select %1 from categoria where CODIGO = %2").arg(column).arg(code));
    }
    // Counts stored categories that match a raw SQL condition, for example "SIGLA = 'ZZ'" to prove
    // a cancelled row was never written.
    int count(const QString& where) {
        return tdb.scalar(QStringLiteral("select count(*) from categoria where ") + where).toInt();
    }
};

// Short form used throughout; T defaults to QWidget when only focus or clicks are needed.
template <typename T = QWidget>
T* child(QWidget* w, const QString& name) {
    return uitest::required<T>(w, name);
}

using uitest::click;
using uitest::showAndWait;

// Collects a combo box's item texts in order, to check which parent names are offered.
QStringList items(QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
}

// Collects the SIGLA of every loaded row in the query's own order; the expected lists below are in
// alphabetical sigla order, so they depend on that ordering.
QStringList siglas(db::Query* q) {
    QStringList list;
    for (int i = 0; i < q->rowCount(); ++i) list << q->valueAt(i, QStringLiteral("SIGLA")).toString();
    return list;
}

}  // namespace

// Each slot creates its Station and window on the stack, so both are destroyed when the slot
// returns.
class TestCadCategoria : public QObject {
    Q_OBJECT
private slots:
    // ---- the window as it opens ------------------------------------------

    void opensOnTheChampionshipsCategories() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Categorias"));
        QCOMPARE(w.objectName(), QStringLiteral("frmCadCategoria"));
        // The window works on the DM's shared category query, so whatever it changes is what the
        // rest of the station sees.
        QCOMPARE(w.query(), s.dm.qryCategoria);
        QCOMPARE(w.query()->rowCount(), 8);  // not championship 2's LIV
        // Equal minimum and maximum size means the window cannot be resized.
        QCOMPARE(w.minimumSize(), w.maximumSize());

        QStringList titles;
        for (int i = 0; i < w.gridModel()->columnCount(); ++i)
            titles << w.gridModel()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titles, (QStringList{"CODIGO", "SIGLA", "CATEGORIA", "TXT_PAINEL", "TEMPO_MINIMO",
                                      "PISTA/TOTAL"}));
        // Opening on FL shows the first row by sigla is current; 7,500 shows the max time uses a
        // comma and three decimals.
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("edtSigla"))->text(), QStringLiteral("FL"));
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("edtTempoMax"))->text(), QStringLiteral("7,500"));
        // The code is never typed; novoFillsTheDefaults shows a code being given to a new row on
        // save.
        QVERIFY(child<QLineEdit>(&w, QStringLiteral("edtCodigo"))->isReadOnly());
    }

    /// "Sair" is shown disabled whatever happens; "Criar Trenios" does nothing.
    void toolbarExtras() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        auto* exit = child<QPushButton>(&w, QStringLiteral("btnSair"));
        auto* practice = child<QPushButton>(&w, QStringLiteral("btnCriarTreinos"));
        QCOMPARE(practice->text(), QStringLiteral("Criar Trenios"));
        // The practice button sits to the left of the exit button.
        QVERIFY(practice->x() < exit->x());
        // Each check comes before its click, so the states checked are browse, inserting and
        // browse again; the Editar click is undone by the Cancelar below before the last check.
        for (int step = 0; step < 3; ++step) {
            QVERIFY(!exit->isEnabled());
            QVERIFY(!practice->isEnabled());
            click(&w, step == 0 ? "btnNovo" : step == 1 ? "btnCancelar" : "btnEditar");
        }
        click(&w, "btnCancelar");
        QVERIFY(!exit->isEnabled());
        // The close box still closes it.
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
    }

    // ---- "Novo" and saving -------------------------------------------------

    void novoFillsTheDefaults() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        // Added by someone else after the window opened: "Novo" reads it too.
        s.tdb.sql().execute(QStringLiteral(
            "insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO) values "
            "(20, 'AAA', 'OUTRA ESTACAO', 1)"));
        // Novo rereads the table before appending, so row 20, inserted behind the window's back,
        // is listed.
        click(&w, "btnNovo");
        QVERIFY(siglas(w.query()).contains(QStringLiteral("AAA")));
        // Polled with QTRY because focus may settle after the click returns.
        QTRY_COMPARE(w.focusWidget(), child<QWidget>(&w, QStringLiteral("edtSigla")));
        QVERIFY(child<QPushButton>(&w, QStringLiteral("btnSalvar"))->isEnabled());
        // Typed in lower case; the stored checks below expect upper case.
        QTest::keyClicks(w.focusWidget(), QStringLiteral("pro"));
        // Enter moves focus to the next editor in the chain that enterOrder checks, here from
        // sigla to category name.
        uitest::pressEnter(nullptr);
        QTest::keyClicks(w.focusWidget(), QStringLiteral("Pro Street"));
        uitest::pressEnter(nullptr);
        // Reaching "Texto Placar:" of the new row offers the sigla.
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("edtTxtPainel"))->text(),
                 QStringLiteral("PRO"));
        // Saving with sigla, name and the carried-over scoreboard text must raise no message and
        // leave edit mode.
        click(&w, "btnSalvar");
        QVERIFY(s.dialogs.messages.isEmpty());
        QVERIFY(!w.isEditing());
        QVERIFY(!child<QPushButton>(&w, QStringLiteral("btnSalvar"))->isEnabled());

        const int code = w.query()->integer(QStringLiteral("CODIGO"));
        // Row 20 already exists, so a code above it shows the new row got a fresh code.
        QVERIFY(code > 20);
        QCOMPARE(s.stored(QStringLiteral("COD_CAMPEONATO"), code).toInt(), 1);
        QCOMPARE(s.stored(QStringLiteral("SIGLA"), code).toString(), QStringLiteral("PRO"));
        QCOMPARE(s.stored(QStringLiteral("CATEGORIA"), code).toString(),
                 QStringLiteral("PRO STREET"));
        QCOMPARE(s.stored(QStringLiteral("TXT_PAINEL"), code).toString(), QStringLiteral("PRO"));
        // Each yes/no flag of a new category is stored as "N".
        for (const char* flag : {"TREINO", "MATA_MATA", "SHARKTANK", "LISTA", "NA_MOSCA"})
            QCOMPARE(s.stored(QString::fromLatin1(flag), code).toString(), QStringLiteral("N"));
    }

    void novoBelongsToTheCurrentChampionship() {
        Station s;
        // Switching to championship 2 before the window opens changes which categories it loads
        // and which championship a new row is given.
        s.dm.qryCampeonato->close();
        s.dm.qryCampeonato->setParam(QStringLiteral("codigo"), 2);
        s.dm.qryCampeonato->open();
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        QCOMPARE(siglas(w.query()), QStringList{QStringLiteral("LIV")});
        click(&w, "btnNovo");
        QTest::keyClicks(w.focusWidget(), QStringLiteral("x2"));
        click(&w, "btnSalvar");
        QCOMPARE(s.count(QStringLiteral("SIGLA = 'X2' and COD_CAMPEONATO = 2")), 1);
        // LIV plus the new X2.
        QCOMPARE(w.query()->rowCount(), 2);
    }

    void cancelarDropsTheNewRow() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        QTest::keyClicks(w.focusWidget(), QStringLiteral("zz"));
        // Cancelar must leave no trace: nothing stored, eight rows again and the first row
        // current.
        click(&w, "btnCancelar");
        QVERIFY(!w.isEditing());
        QCOMPARE(s.count(QStringLiteral("SIGLA = 'ZZ'")), 0);
        QCOMPARE(w.query()->rowCount(), 8);
        QCOMPARE(child<QLineEdit>(&w, QStringLiteral("edtSigla"))->text(), QStringLiteral("FL"));
    }

    // ---- "Texto Placar:" ---------------------------------------------------

    void scoreboardTextFromSigla_data() {
        QTest::addColumn<QVariant>("text");  // TXT_PAINEL stored before
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("shown");  // after entering "Texto Placar:"
        QTest::addColumn<bool>("editing");
        // Each row sets TXT_PAINEL and SIGLA of category 1. Entering the scoreboard editor copies
        // the sigla and starts editing when the text is null or empty; null and empty behave
        // alike, a present text is kept, and with no sigla there is nothing to copy so no edit
        // starts.
        QTest::newRow("null, filled") << QVariant() << "PRO"
                                      << "PRO" << true;
        QTest::newRow("empty, filled") << QVariant(QString()) << "PRO"
                                       << "PRO" << true;
        QTest::newRow("present, kept") << QVariant(QStringLiteral("LIVRE")) << "PRO"
                                       << "LIVRE" << false;
        QTest::newRow("no sigla either") << QVariant() << ""
                                         << "" << false;
    }
    void scoreboardTextFromSigla() {
        QFETCH(QVariant, text);
        QFETCH(QString, sigla);
        QFETCH(QString, shown);
        QFETCH(bool, editing);
        Station s;
        // Bound parameters keep a null text null; refresh makes the shared query see the change
        // before the window opens.
        s.tdb.sql().execute(
            QStringLiteral("update categoria set SIGLA = :s, TXT_PAINEL = :t where CODIGO = 1"),
            {{QStringLiteral("s"), sigla}, {QStringLiteral("t"), text}});
        s.dm.qryCategoria->refresh();
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 1));
        auto* edit = child<QLineEdit>(&w, QStringLiteral("edtTxtPainel"));
        // Before focus the editor shows the stored text, an empty string for both null and empty.
        QCOMPARE(edit->text(), text.toString());
        // Focus alone, with no typing, is what triggers the copy.
        edit->setFocus();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(w.isEditing(), editing);
        // Only when the copy began an edit is there anything to save; the stored text must then
        // equal what was shown.
        if (editing) {
            click(&w, "btnSalvar");
            QCOMPARE(s.stored(QStringLiteral("TXT_PAINEL"), 1).toString(), shown);
        }
    }

    /// Once the sigla has been carried over, changing the sigla does not
    /// overwrite what the scoreboard shows.
    void scoreboardTextIsNotFollowedAfterwards() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        auto* sigla = child<QLineEdit>(&w, QStringLiteral("edtSigla"));
        auto* text = child<QLineEdit>(&w, QStringLiteral("edtTxtPainel"));
        QTest::keyClicks(sigla, QStringLiteral("ab"));
        // First visit copies "AB"; the second visit, with the sigla now "ABC", leaves "AB" because
        // the text is no longer empty.
        text->setFocus();
        QCOMPARE(text->text(), QStringLiteral("AB"));
        sigla->setFocus();
        QTest::keyClicks(sigla, QStringLiteral("c"));
        text->setFocus();
        QCOMPARE(text->text(), QStringLiteral("AB"));
    }

    // ---- editors -------------------------------------------------------------

    void numericEditorsTakeNoLetters_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored");
        // Each row types into one numeric editor of a new row. Letters and minus signs are dropped
        // ("a7x,5b" keeps "7,5"), a point is kept as typed and stored as a decimal separator
        // (9.25), and digits past the third decimal are refused ("8,12345" keeps "8,123").
        QTest::newRow("tempo minimo") << "edtTempoMinimo"
                                      << "TEMPO_MINIMO"
                                      << "a7x,5b" << "7,5" << QVariant(7.5);
        QTest::newRow("tempo max, point as comma")
            << "edtTempoMax"
            << "TEMPO_MAX"
            << "9.25q" << "9.25" << QVariant(9.25);
        QTest::newRow("tempo max, three decimals at most")
            << "edtTempoMax"
            << "TEMPO_MAX"
            << "8,12345" << "8,123" << QVariant(8.123);
        QTest::newRow("record tempo") << "edtRecordTempo"
                                      << "RECORD_TEMPO"
                                      << "6-,4x12" << "6,412" << QVariant(6.412);
    }
    void numericEditorsTakeNoLetters() {
        QFETCH(QString, editor);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        // A sigla is typed first so the new row has one when saved.
        QTest::keyClicks(w.focusWidget(), QStringLiteral("n1"));
        auto* edit = child<QLineEdit>(&w, editor);
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        click(&w, "btnSalvar");
        QVERIFY(s.dialogs.messages.isEmpty());
        const int code = w.query()->integer(QStringLiteral("CODIGO"));
        // Compared as doubles, so "7,5" typed with a comma must be stored as 7.5.
        QCOMPARE(s.stored(column, code).toDouble(), stored.toDouble());
    }

    void knockoutSizeTakesDigitsOnly() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        auto* quantity = child<QComboBox>(&w, QStringLiteral("cbxQuant"));
        // Four bracket sizes are offered, but the combo is editable and accepts other numbers.
        QCOMPARE(items(quantity), (QStringList{"4", "8", "16", "32"}));
        // MM75 (6) is the knockout category, stored with 8.
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 6));
        QCOMPARE(quantity->currentText(), QStringLiteral("8"));
        click(&w, "btnEditar");
        // Select all so the typed text replaces 8 rather than adding to it.
        quantity->lineEdit()->selectAll();
        QTest::keyClicks(quantity->lineEdit(), QStringLiteral("1x2"));
        // The x is refused, leaving 12, which is not in the list yet is stored as typed.
        QCOMPARE(quantity->currentText(), QStringLiteral("12"));
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("MATA_MATA_QUANT"), 6).toInt(), 12);
    }

    /// The two boxes on MATA_MATA_ORDENA always disagree.
    void orderingBoxesShareOneColumn() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 6));
        auto* position = child<QCheckBox>(&w, QStringLiteral("chkPosicao"));
        auto* draw = child<QCheckBox>(&w, QStringLiteral("chkSorteio"));
        QVERIFY(position->isChecked());
        QVERIFY(!draw->isChecked());
        click(&w, "btnEditar");
        // Clicking near the left edge hits the box indicator. Checking draw unchecks position;
        // both write one column, S for draw and P for position.
        QTest::mouseClick(draw, Qt::LeftButton, {}, QPoint(4, draw->height() / 2));
        QVERIFY(draw->isChecked());
        QVERIFY(!position->isChecked());
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("MATA_MATA_ORDENA"), 6).toString(), QStringLiteral("S"));
        click(&w, "btnEditar");
        // Clicking draw again unchecks it and position comes back on, so the column returns to P.
        QTest::mouseClick(draw, Qt::LeftButton, {}, QPoint(4, draw->height() / 2));
        QVERIFY(position->isChecked());
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("MATA_MATA_ORDENA"), 6).toString(), QStringLiteral("P"));
    }

    void choicesAreStoredAsTheirCodes() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        click(&w, "btnEditar");
        // Each name is a radio option or check box, picked by a click at (4, 8). The expected
        // string is the eight columns concatenated in the query's order, one character each; the
        // final N is MATA_MATA, which is not clicked for FL.
        for (const char* name : {"rgDesclassifica1", "rgModoPinheirinho3", "rgDialAuto0",
                                 "chkSharkTank", "chkLista", "chkTreino", "chkOnTarget"})
            QTest::mouseClick(child<QWidget>(&w, QString::fromLatin1(name)), Qt::LeftButton, {},
                              QPoint(4, 8));
        click(&w, "btnSalvar");
        QVERIFY(s.dialogs.messages.isEmpty());
        QCOMPARE(s.tdb.scalar(QStringLiteral(
                                  "select concat(MIN_PISTA_TOTAL, TREE_MODE, DIAL_AUTO, SHARKTANK, "
                                  "LISTA, TREINO, NA_MOSCA, MATA_MATA) from categoria where CODIGO = 1"))
                     .toString(),
                 QStringLiteral("T3SSSSSN"));
    }

    void enterOrder() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        // Enter walks focus through these five editors in order without asking anything.
        const QStringList chain{"edtSigla", "edtCategoria", "edtTxtPainel", "edtTempoMinimo",
                                "edtTempoMax"};
        child<QWidget>(&w, chain.first())->setFocus();
        for (int i = 1; i < chain.size(); ++i) {
            uitest::pressEnter(nullptr);
            QTRY_COMPARE(uitest::focusName(), chain.at(i));
        }
        QVERIFY(s.dialogs.asked.isEmpty());
        // On the last editor Enter asks whether to save; answering No keeps the row as it is.
        s.dialogs.answer(Dialogs::No);
        uitest::pressEnter(nullptr);
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Salvar ??")});
        QCOMPARE(s.dialogs.asked.first().caption, QStringLiteral("Confirmação"));
        QCOMPARE(s.dialogs.asked.first().icon, Dialogs::Icon::Question);

        // Enter on any record editor sends focus back to the max time editor rather than onward.
        for (const char* name : {"edtRecordPiloto", "edtRecordTempo", "edtDataRecord"}) {
            child<QWidget>(&w, QString::fromLatin1(name))->setFocus();
            uitest::pressEnter(nullptr);
            QTRY_COMPARE(uitest::focusName(), QStringLiteral("edtTempoMax"));
        }
        // From the read-only code, Enter goes to the category name, skipping the sigla.
        child<QWidget>(&w, QStringLiteral("edtCodigo"))->setFocus();
        uitest::pressEnter(nullptr);
        QTRY_COMPARE(uitest::focusName(), QStringLiteral("edtCategoria"));
    }

    void salvarByEnterOnTempoMax() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        auto* maximum = child<QLineEdit>(&w, QStringLiteral("edtTempoMax"));
        maximum->setFocus();
        maximum->selectAll();
        QTest::keyClicks(maximum, QStringLiteral("7,25"));
        // Answering Yes to the question Enter raises on this editor saves the typed 7,25 as 7.25
        // and ends editing.
        s.dialogs.answer(Dialogs::Yes);
        uitest::pressEnter(nullptr);
        QVERIFY(!w.isEditing());
        QCOMPARE(s.stored(QStringLiteral("TEMPO_MAX"), 1).toDouble(), 7.25);
    }

    // ---- the parent-category list ------------------------------------------

    void parentListLeavesKnockoutCategoriesOut() {
        Station s;
        // Another championship's category, and one whose flag was never written.
        s.tdb.sql().execute(QStringLiteral(
            "insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, MATA_MATA) values "
            "(21, 'NUL', 'SEM MARCA', 1, null)"));
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        auto* parent = child<QComboBox>(&w, QStringLiteral("lkpCatPai"));
        // The parent list has its own query, separate from the grid's.
        QCOMPARE(w.parentCategories()->objectName(), QStringLiteral("qryCatPai"));
        // MM75, a knockout category, and LIV, of championship 2, are left out.
        QCOMPARE(siglas(w.parentCategories()),
                 (QStringList{"FL", "HC", "NUL", "ONT", "SHARK", "ST10", "T75", "TR"}));
        // The combo shows category names while the query is checked by sigla; MM75's name is
        // absent.
        QVERIFY(items(parent).contains(QStringLiteral("Turbo Índice 7.5")));
        QVERIFY(!items(parent).contains(QStringLiteral("Mata-Mata Turbo 7.5")));

        // MM75 shows its parent by name and stores a code.
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 6));
        // The parent is shown by name: MM75's parent T75 appears as its category name.
        QCOMPARE(parent->currentText(), QStringLiteral("Turbo Índice 7.5"));
    }

    /// Saving rebuilds the list: a category made a knockout one leaves it, and
    /// one that stops being one joins it.
    void parentListIsRebuiltAfterSaving() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        auto* parent = child<QComboBox>(&w, QStringLiteral("lkpCatPai"));
        auto* knockout = child<QCheckBox>(&w, QStringLiteral("chkMataMata"));
        // Selects a row, toggles its knockout box and saves; the parent list is then checked
        // without reopening the window.
        const auto toggleKnockout = [&](int code) {
            QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), code));
            click(&w, "btnEditar");
            QTest::mouseClick(knockout, Qt::LeftButton, {}, QPoint(4, knockout->height() / 2));
            click(&w, "btnSalvar");
            QVERIFY(!w.isEditing());
        };
        toggleKnockout(8);  // TR becomes a knockout category
        QCOMPARE(s.stored(QStringLiteral("MATA_MATA"), 8).toString(), QStringLiteral("S"));
        QVERIFY(!siglas(w.parentCategories()).contains(QStringLiteral("TR")));
        QVERIFY(!items(parent).contains(QStringLiteral("Treino Livre")));
        toggleKnockout(6);  // MM75 no longer is
        QVERIFY(siglas(w.parentCategories()).contains(QStringLiteral("MM75")));
        QVERIFY(items(parent).contains(QStringLiteral("Mata-Mata Turbo 7.5")));

        // A new category is offered as a parent once saved.
        click(&w, "btnNovo");
        QTest::keyClicks(w.focusWidget(), QStringLiteral("nv"));
        QTest::keyClicks(child<QLineEdit>(&w, QStringLiteral("edtCategoria")),
                         QStringLiteral("Nova"));
        // Not offered while unsaved; once saved it appears in upper case.
        QVERIFY(!items(parent).contains(QStringLiteral("NOVA")));
        click(&w, "btnSalvar");
        QVERIFY(items(parent).contains(QStringLiteral("NOVA")));
    }

    void choosingAParentStoresItsCode() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 6));
        auto* parent = child<QComboBox>(&w, QStringLiteral("lkpCatPai"));
        click(&w, "btnEditar");
        // setCurrentIndex does not emit activated, which Qt sends only for user interaction, so
        // the test emits it to act as a choice.
        parent->setCurrentIndex(parent->findText(QStringLiteral("Street Índice 10")));
        parent->activated(parent->currentIndex());
        click(&w, "btnSalvar");
        // Street Índice 10 is ST10, code 3.
        QCOMPARE(s.stored(QStringLiteral("CATEG_PAI"), 6).toInt(), 3);
    }

    // ---- deleting ------------------------------------------------------------

    void deleteAsksFirst() {
        Station s;
        TfrmCadCategoria w(&s.dm);
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 8));
        // No is queued before the click; the question must be a warning with Yes and No and No as
        // the default.
        s.dialogs.answer(Dialogs::No);
        click(&w, "btnDelete");
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Deseja EXCLUIR esse registro ??")});
        const ScriptedDialogs::Asked asked = s.dialogs.asked.first();
        QCOMPARE(asked.caption, QStringLiteral("Confirmação"));
        QCOMPARE(asked.icon, Dialogs::Icon::Warning);
        QCOMPARE(asked.buttons, int(Dialogs::Yes | Dialogs::No));
        QCOMPARE(asked.defaultButton, Dialogs::No);
        QCOMPARE(s.count(QStringLiteral("CODIGO = 8")), 1);
        QCOMPARE(w.query()->rowCount(), 8);

        // The default answer (Enter on the box) keeps it too.
        click(&w, "btnDelete");
        QCOMPARE(s.count(QStringLiteral("CODIGO = 8")), 1);

        s.dialogs.answer(Dialogs::Yes);
        // Only Yes deletes: the row leaves both the table and the grid, seven left.
        click(&w, "btnDelete");
        QCOMPARE(s.count(QStringLiteral("CODIGO = 8")), 0);
        QCOMPARE(w.query()->rowCount(), 7);
        QVERIFY(!siglas(w.query()).contains(QStringLiteral("TR")));
    }

    // ---- the main window after the window closes -----------------------------

    void mainWindowReadsTheCategoriesAgain() {
        Station s;
        // The main window gets a private home folder and a free discovery port, so it writes
        // nothing shared and does not clash with another station.
        QTemporaryDir home;
        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        env.discoveryPort = freeUdpPort();
        env.hubPort = 0;
        s.dm.serverFound = QStringLiteral("S");
        TfrmPrincipal main(&s.dm, env);
        QAction* entry = main.findChild<QAction*>(QStringLiteral("mnuCategorias"));
        QVERIFY(entry);
        QVERIFY(entry->isEnabled());
        // Shark categories are counted first, to show the shared shark query is reread after the
        // window closes.
        const int sharks = s.dm.qryVerShark->rowCount();

        // One category saved, a second one left half typed when the window closes.
        bool seen = false;
        // The callback drives the modal window while it is shown and then closes it, which ends
        // the menu action below.
        uitest::whenModal([&](QWidget* modal) {
            seen = modal->objectName() == QStringLiteral("frmCadCategoria");
            click(modal, "btnNovo");
            QTest::keyClicks(modal->focusWidget(), QStringLiteral("sk2"));
            QTest::mouseClick(child<QCheckBox>(modal, QStringLiteral("chkSharkTank")),
                              Qt::LeftButton, {}, QPoint(4, 8));
            click(modal, "btnSalvar");
            click(modal, "btnNovo");
            QTest::keyClicks(modal->focusWidget(), QStringLiteral("meio"));
            modal->close();
        });
        entry->trigger();
        QVERIFY(seen);
        // Not found as a child afterwards, so the window is deleted on close rather than kept.
        QVERIFY(!main.findChild<TfrmCadCategoria*>());  // released when closed

        QCOMPARE(s.count(QStringLiteral("SIGLA = 'SK2'")), 1);
        // The half-typed MEIO row is dropped on close, not saved.
        QCOMPARE(s.count(QStringLiteral("SIGLA = 'MEIO'")), 0);
        // Shared query back in browse state, with SK2 in sigla order.
        QCOMPARE(s.dm.qryCategoria->state(), db::Query::State::Browse);
        QCOMPARE(siglas(s.dm.qryCategoria),
                 (QStringList{"FL", "HC", "MM75", "ONT", "SHARK", "SK2", "ST10", "T75", "TR"}));
        // One more row, SK2 being a shark tank category.
        QCOMPARE(s.dm.qryVerShark->rowCount(), sharks + 1);
    }
};

int main(int argc, char** argv) {
    // The main window expects the application object that catches stray errors.
    VudApplication app(argc, argv);
    // Created after app so its widgets have an application object.
    TestCadCategoria test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cadcategoria.moc"

/*
 * Drives a RegistrationWindow subclass over a throwaway categoria table with simulated keys and
 * clicks, then checks what the editors and grid show, which toolbar buttons are enabled, and what
 * reaches the database. Each test builds a Station, which owns the test database, a connection to
 * it and the scripted dialog answers, and seeds three rows through arrange. It then builds a
 * Fixture on that connection and shows it before any input. Fixture registers one editor of each
 * kind, sets the Enter chain and the insert focus, and opens the lookup query before the main
 * query. Stored values are read back with plain SQL through Station::stored, so they show what the
 * table holds, not what the window's query holds.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/registration/RegistrationWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using platform::Dialogs;
using platform::RegistrationWindow;

namespace {

/// Three categories of championship 1, listed by sigla: FL (code 1), MM
/// (code 2, parent FL, a phone number without area code in RECORD_PILOTO)
/// and ZZ (code 3, values no editor offers: MIN_PISTA_TOTAL 'X', parent 99).
void arrange(TestDatabase& tdb) {
    // The window lists rows ordered by SIGLA, so FL is row 0, MM row 1 and ZZ row 2, with CODIGO 1
    // to 3. Tests rely on both the positions (moveTo, grid clicks) and the codes (stored).
    tdb.sql().execute(QStringLiteral(
        "insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, "
        "DATA_RECORD, MIN_PISTA_TOTAL, TREE_MODE, MATA_MATA_ORDENA, CATEG_PAI, RECORD_PILOTO) "
        "values "
        "(1, 'FL', 'Força Livre', 1, 0, '2026-05-16', 'P', 0, 'P', 0, null), "
        "(2, 'MM', 'MATA-MATA', 1, 7.5, null, 'T', 2, 'S', 1, '999998888'), "
        "(3, 'ZZ', 'OUTRA', 1, 0, null, 'X', 3, 'P', 99, null)"));
}

/// A registration window with one editor of each kind on `categoria`, some
/// on columns chosen only to have room for them (digits on TXT_PAINEL, the
/// phone on RECORD_PILOTO). CATEGORIA has no width limit, so the database's
/// own refusal can be provoked.
class Fixture : public RegistrationWindow {
public:
    // autoEdit decides whether typing into an editor starts editing on its own;
    // withoutAutoEditTheEditorsWaitForEditar passes false and expects editors to ignore input
    // until Editar.
    Fixture(db::Connection* connection, bool autoEdit = true)
        : RegistrationWindow(
              categories(connection),
              {.objectName = QStringLiteral("frmFixture"),
               .caption = QStringLiteral("Fixture"),
               .size = QSize(700, 520),
               .gridName = QStringLiteral("dbgFixture"),
               .gridColumns = {{.field = QStringLiteral("SIGLA")},
                               {.field = QStringLiteral("TEMPO_MINIMO"), .decimals = 3},
                               {.field = QStringLiteral("DATA_RECORD")}},
               .autoEdit = autoEdit},
              nullptr),
          parents(new db::Query(connection,
                                QStringLiteral("select CODIGO, SIGLA from categoria "
                                               "where COD_CAMPEONATO = 1 order by SIGLA"),
                                this)) {
        // Only the widgets later calls need are kept: those in the Enter chain, the Enter target
        // and the insert focus.
        QWidget* sigla = addLineEdit(QStringLiteral("edtSigla"), QStringLiteral("SIGLA"), 5);
        // The 0 leaves this editor without a width limit, so
        // refusedPostShowsTheServerMessageAndKeepsTheRow can type 60 characters and let the
        // database refuse them.
        QWidget* name = addLineEdit(QStringLiteral("edtCategoria"), QStringLiteral("CATEGORIA"), 0);
        // Non-digits are dropped as they are typed: the data row "1a2-b3" stores "123".
        QWidget* digits =
            addDigitsEdit(QStringLiteral("edtDigitos"), QStringLiteral("TXT_PAINEL"), 5);
        // Three decimals match the grid column, so a stored 7.5 shows as "7,500"; typed text with
        // a comma or a point both store with a point.
        QWidget* time =
            addDecimalEdit(QStringLiteral("edtTempo"), QStringLiteral("TEMPO_MINIMO"), 3);
        // Shown through a dd/MM/yyyy input mask; an empty date shows only the bare "//", and an
        // incomplete or impossible date stops Salvar.
        QWidget* date = addDateEdit(QStringLiteral("edtData"), QStringLiteral("DATA_RECORD"));
        // The mask reserves two area-code digits; MM's nine-digit number shows with those two
        // blank and is written back unchanged.
        addPhoneEdit(QStringLiteral("edtFone"), QStringLiteral("RECORD_PILOTO"));
        // The 10 cuts typed text at ten characters, and unlike the line editors this one keeps
        // case.
        addMemo(QStringLiteral("memDescricao"), QStringLiteral("DESCRICAO"), 10);
        // The database fills the code on insert, and the editor shows it after Salvar; Enter here
        // is sent on to the name by setEnterTarget.
        QWidget* code = addReadOnlyEdit(QStringLiteral("edtCodigo"), QStringLiteral("CODIGO"));
        // With the trailing true the tests expect values outside the list to be stored as typed
        // ("64"), with letters dropped ("1a6" stores "16").
        addChoice(
            QStringLiteral("cbxQuant"), QStringLiteral("MATA_MATA_QUANT"),
            {QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")},
            true);
        // Lists SIGLA from parents but writes the chosen row's CODIGO into CATEG_PAI; a code no
        // row has, like ZZ's 99, leaves the combo at index -1.
        addLookup(QStringLiteral("lkpPai"), QStringLiteral("CATEG_PAI"), parents,
                  QStringLiteral("CODIGO"), QStringLiteral("SIGLA"));
        // String values; a stored value matching no pair, like ZZ's 'X', leaves both buttons
        // unchecked. Enter arriving at this group lands on its button named rgPista0.
        QWidget* track =
            addRadioGroup(QStringLiteral("rgPista"), QStringLiteral(" Desclassifica: "),
                          QStringLiteral("MIN_PISTA_TOTAL"),
                          {{QStringLiteral("Pista"), QStringLiteral("P")},
                           {QStringLiteral("Total (R+P)"), QStringLiteral("T")}});
        // Integer values, laid out vertically; ZZ's TREE_MODE 3 shows Outlaw, and insertDefaults'
        // 1 shows Drag on a new row.
        addRadioGroup(QStringLiteral("rgModo"), QStringLiteral(" Modo "),
                      QStringLiteral("TREE_MODE"),
                      {{QStringLiteral("Pro"), 0},
                       {QStringLiteral("Drag"), 1},
                       {QStringLiteral("Handicap"), 2},
                       {QStringLiteral("Outlaw"), 3}},
                      Qt::Vertical);
        // Two boxes share MATA_MATA_ORDENA with opposite checked and unchecked values, so 'P'
        // checks Posição and unchecks Sorteio, 'S' the reverse, and ticking either flips the
        // other.
        addCheckBox(QStringLiteral("chkPosicao"), QStringLiteral("Posição"),
                    QStringLiteral("MATA_MATA_ORDENA"), QStringLiteral("P"), QStringLiteral("S"));
        addCheckBox(QStringLiteral("chkSorteio"), QStringLiteral("Sorteio"),
                    QStringLiteral("MATA_MATA_ORDENA"), QStringLiteral("S"), QStringLiteral("P"));
        // A plain vertical layout of the form's direct children, in the order findChildren returns
        // them, so every editor is visible and clickable.
        auto* layout = new QVBoxLayout(form());
        for (QWidget* w : form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            layout->addWidget(w);
        // The digits editor takes part in no Enter route, so its pointer is otherwise unused.
        Q_UNUSED(digits);
        // Enter moves focus along this list; Enter on the last one, the date, asks whether to save
        // instead of moving on.
        setEnterChain({sigla, name, time, track, date});
        setEnterTarget(code, name);
        // Novo puts focus here, which buttonsFollowTheQueryState waits for.
        setInsertFocus(sigla);
        // The lookup's query opens first, so lkpPai already has its rows when the main query opens
        // and the first row becomes current.
        parents->open();
        query()->open();
    }

    // Counts afterSave calls, telling a completed save apart from one stopped by validation or
    // refused by the database.
    int saves = 0;
    // Owned by the window (this is its parent). It selects the same championship's rows, so any of
    // the three, the current one included, can be chosen as parent.
    db::Query* parents;

protected:
    // Runs for Novo before anything is typed. COD_CAMPEONATO 1 makes the new row match the query's
    // filter, so the grid shows four rows after the save, and TREE_MODE 1 shows Drag checked at
    // once.
    void insertDefaults() override {
        setField(QStringLiteral("COD_CAMPEONATO"), 1);
        setField(QStringLiteral("TREE_MODE"), 1);
    }
    void afterSave() override { ++saves; }

private:
    // Static because it runs before the base class is built, and the query gets no parent.
    // setTable names the table edits are written to, and DM::confirmDeletion is the guard that
    // Delete consults.
    static db::Query* categories(db::Connection* connection) {
        auto* q =
            new db::Query(connection, QStringLiteral("select * from categoria "
                                                     "where COD_CAMPEONATO = 1 order by SIGLA"));
        q->setTable(QStringLiteral("categoria"));
        q->setBeforeDelete(&DM::confirmDeletion);
        return q;
    }
};

// Members are built in declaration order, so the database exists before the connection reads its
// settings, and both exist before the constructor seeds rows.
struct Station {
    TestDatabase tdb;
    db::Connection connection{tdb.settings()};
    ScriptedDialogs dialogs;
    Station() { arrange(tdb); }
    // Reads one column of one row straight from the table with its own SQL, independent of the
    // window's query.
    QVariant stored(const QString& column, int code) {
        return tdb.scalar(
            QStringLiteral("select %1 from categoria where CODIGO = %2").arg(column).arg(code));
    }
};

// Looks a child up by object name and type; T defaults to QWidget where only focus or identity
// matters.
template <typename T = QWidget>
T* child(QWidget* w, const char* name) {
    return uitest::required<T>(w, QString::fromLatin1(name));
}

QPushButton* button(QWidget* w, const char* name) {
    return child<QPushButton>(w, name);
}

using uitest::click;
using uitest::showAndWait;

/// Empties an editor as the operator would: select all, backspace.
void clearEditor(QWidget* editor) {
    // Focus first so the keys go to this editor; an editable combo takes keys in its inner line
    // edit.
    editor->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        editor = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        // Moves the cursor back to the start, so the keyClicks that follow fill a masked editor
        // such as the date from its first position.
        line->home(false);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Backspace);
    }
}

// Joins the current SIGLA and the row count as in "FL/3", so one comparison checks the current row
// and that no row was added or lost.
QString rowText(Fixture& w) {
    return QStringLiteral("%1/%2")
        .arg(w.query()->text(QStringLiteral("SIGLA")))
        .arg(w.query()->rowCount());
}

/// A click on the box itself: the widget may be wider than its caption.
void tick(QAbstractButton* box) {
    // Six pixels in from the left and half the height down lands on the indicator even when the
    // widget is stretched wider than its caption.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Finds a button by its caption inside a named group box.
QRadioButton* radio(QWidget* w, const char* group, const QString& text) {
    for (QRadioButton* b : child<QGroupBox>(w, group)->findChildren<QRadioButton*>())
        if (b->text() == text)
            return b;
    // qFatal ends the run, so the return only satisfies the compiler.
    qFatal("no radio button %s", qPrintable(text));
    return nullptr;
}

}  // namespace

class TestRegistrationPattern : public QObject {
    Q_OBJECT
private slots:
    // Row 1 of the grid is MM: TEMPO_MINIMO 7.5 shows with three decimals, and CATEG_PAI 1 shows
    // as FL in the lookup.
    void editorsAndGridFollowTheCurrentRow() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        QCOMPARE(child<QLineEdit>(&w, "edtSigla")->text(), QStringLiteral("FL"));
        QCOMPARE(child<QLineEdit>(&w, "edtData")->text(), QStringLiteral("16/05/2026"));

        QTableView* grid = child<QTableView>(&w, "dbgFixture");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 0)).center());
        QCOMPARE(w.query()->recNo(), 1);
        QCOMPARE(child<QLineEdit>(&w, "edtSigla")->text(), QStringLiteral("MM"));
        QCOMPARE(child<QLineEdit>(&w, "edtTempo")->text(), QStringLiteral("7,500"));
        QCOMPARE(child<QLineEdit>(&w, "edtData")->text(),
                 QStringLiteral("//"));  // no date: an empty mask
        QCOMPARE(child<QComboBox>(&w, "lkpPai")->currentText(), QStringLiteral("FL"));
        QCOMPARE(w.gridModel()->cellText(1, 1), QStringLiteral("7,500"));
        QCOMPARE(w.gridModel()->cellText(0, 2), QStringLiteral("16/05/2026"));

        // Values no editor offers show nothing rather than a neighbour's.
        w.query()->moveTo(2);
        // Moving the query also moves the grid's current row.
        QCOMPARE(grid->currentIndex().row(), 2);
        QVERIFY(!radio(&w, "rgPista", QStringLiteral("Pista"))->isChecked());
        QVERIFY(!radio(&w, "rgPista", QStringLiteral("Total (R+P)"))->isChecked());
        // ZZ's parent 99 matches no row of parents.
        QCOMPARE(child<QComboBox>(&w, "lkpPai")->currentIndex(), -1);
        QVERIFY(radio(&w, "rgModo", QStringLiteral("Outlaw"))->isChecked());
    }

    void buttonsFollowTheQueryState() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        // Names of the enabled toolbar buttons without their "btn" prefix, in a fixed order, so
        // each state compares as one string.
        const auto enabled = [&w] {
            QStringList on;
            for (const char* name : {"btnNovo", "btnEditar", "btnSalvar", "btnAtualizar",
                                     "btnCancelar", "btnDelete", "btnSair"})
                if (button(&w, name)->isEnabled())
                    on << QString::fromLatin1(name).mid(3);
            return on.join(u' ');
        };
        const QString browsing = QStringLiteral("Novo Editar Atualizar Delete Sair");
        const QString editing = QStringLiteral("Salvar Cancelar Sair");
        QCOMPARE(enabled(), browsing);

        click(&w, "btnNovo");
        QCOMPARE(enabled(), editing);
        QVERIFY(!w.grid()->isEnabled());  // no other row can be reached while one is pending
        QTRY_COMPARE(w.focusWidget(), child<QWidget>(&w, "edtSigla"));
        QVERIFY(radio(&w, "rgModo", QStringLiteral("Drag"))->isChecked());  // the default shows
        click(&w, "btnCancelar");
        QCOMPARE(enabled(), browsing);
        // Cancel discards the pending insert and returns to FL with still three rows.
        QCOMPARE(rowText(w), QStringLiteral("FL/3"));
        QCOMPARE(child<QLineEdit>(&w, "edtSigla")->text(), QStringLiteral("FL"));
        QCOMPARE(s.tdb.scalar(QStringLiteral("select count(*) from categoria")).toInt(), 3);

        // Typing starts editing the current row.
        QTest::keyClicks(child<QLineEdit>(&w, "edtCategoria"), QStringLiteral("x"));
        // With autoEdit, one typed key moves the window to the editing state.
        QCOMPARE(enabled(), editing);
        click(&w, "btnCancelar");
        // Cancel restores the stored text, dropping the typed x.
        QCOMPARE(child<QLineEdit>(&w, "edtCategoria")->text(), QStringLiteral("Força Livre"));

        click(&w, "btnNovo");
        QTest::keyClicks(child<QLineEdit>(&w, "edtSigla"), QStringLiteral("new"));
        // "new" was typed into SIGLA, which upper-cases input, so the table should hold "NEW".
        click(&w, "btnSalvar");
        QCOMPARE(enabled(), browsing);
        QCOMPARE(w.saves, 1);
        const int code = child<QLineEdit>(&w, "edtCodigo")->text().toInt();
        QVERIFY(code > 3);  // the database's code, read back
        QCOMPARE(s.stored(QStringLiteral("SIGLA"), code).toString(), QStringLiteral("NEW"));
        QCOMPARE(s.stored(QStringLiteral("TREE_MODE"), code).toInt(), 1);
        // Four grid rows: the saved row matches the filter through insertDefaults' COD_CAMPEONATO.
        QCOMPARE(w.grid()->model()->rowCount(), 4);
        QCOMPARE(w.grid()->currentIndex().row(), w.query()->recNo());

        // Without rows there is nothing to edit or delete, and typing does nothing.
        s.tdb.sql().execute(QStringLiteral("delete from categoria"));
        // Atualizar reopens the query, so the window sees the emptied table; with no current row
        // only Novo, Atualizar and Sair stay enabled.
        click(&w, "btnAtualizar");
        QCOMPARE(enabled(), QStringLiteral("Novo Atualizar Sair"));
        QTest::keyClicks(child<QLineEdit>(&w, "edtSigla"), QStringLiteral("x"));
        // With no row to edit, the key is dropped rather than starting an edit.
        QCOMPARE(child<QLineEdit>(&w, "edtSigla")->text(), QString());
        QCOMPARE(enabled(), QStringLiteral("Novo Atualizar Sair"));
    }

    void withoutAutoEditTheEditorsWaitForEditar() {
        Station s;
        Fixture w(&s.connection, false);
        QVERIFY(showAndWait(w));
        QTest::keyClicks(child<QLineEdit>(&w, "edtSigla"), QStringLiteral("x"));
        // A click on a radio button is input too, and is ignored the same way until Editar.
        QTest::mouseClick(radio(&w, "rgPista", QStringLiteral("Total (R+P)")), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(&w, "edtSigla")->text(), QStringLiteral("FL"));
        QVERIFY(radio(&w, "rgPista", QStringLiteral("Pista"))->isChecked());
        QVERIFY(!button(&w, "btnSalvar")->isEnabled());
        click(&w, "btnEditar");
        // end(false) moves the cursor past "FL" without selecting it, so the x is appended instead
        // of replacing the text.
        child<QLineEdit>(&w, "edtSigla")->end(false);
        QTest::keyClicks(child<QLineEdit>(&w, "edtSigla"), QStringLiteral("x"));
        QCOMPARE(child<QLineEdit>(&w, "edtSigla")->text(), QStringLiteral("FLX"));
    }

    // Each row names an editor, the keys typed into it, the column written and the text expected
    // back from the table for row 1.
    void typedTextReachesTheColumn_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("upper case") << "edtSigla"
                                    << "pro"
                                    << "SIGLA"
                                    << "PRO";
        QTest::newRow("digits only") << "edtDigitos"
                                     << "1a2-b3"
                                     << "TXT_PAINEL"
                                     << "123";
        // A comma and a point are both accepted as the decimal separator; the table value reads
        // back with a point.
        QTest::newRow("decimal comma") << "edtTempo"
                                       << "6,25"
                                       << "TEMPO_MINIMO"
                                       << "6.25";
        QTest::newRow("decimal point") << "edtTempo"
                                       << "6.2"
                                       << "TEMPO_MINIMO"
                                       << "6.2";
        // Letters are dropped while typing, leaving "7,5", which stores as 7.5.
        QTest::newRow("letters in a number") << "edtTempo"
                                             << "7x,5"
                                             << "TEMPO_MINIMO"
                                             << "7.5";
        // The digits fill the dd/MM/yyyy mask in order: day 14, month 11, year 2026.
        QTest::newRow("date") << "edtData"
                              << "14112026"
                              << "DATA_RECORD"
                              << "2026-11-14";
        QTest::newRow("phone") << "edtFone"
                               << "67999998888"
                               << "RECORD_PILOTO"
                               << "67999998888";
        QTest::newRow("choice typed") << "cbxQuant"
                                      << "64"
                                      << "MATA_MATA_QUANT"
                                      << "64";
        QTest::newRow("letters in a choice") << "cbxQuant"
                                             << "1a6"
                                             << "MATA_MATA_QUANT"
                                             << "16";
        // Twelve letters typed into a width of 10 keep only the first ten.
        QTest::newRow("memo cut at width") << "memDescricao"
                                           << "abcdefghijkl"
                                           << "DESCRICAO"
                                           << "abcdefghij";
        QTest::newRow("memo keeps case") << "memDescricao"
                                         << "Ab"
                                         << "DESCRICAO"
                                         << "Ab";
    }
    // Editar, empty the editor, type, Salvar; no message may appear, and row 1 (FL) must hold the
    // expected text.
    void typedTextReachesTheColumn() {
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        click(&w, "btnEditar");
        QWidget* e = child<QWidget>(&w, qPrintable(editor));
        clearEditor(e);
        QTest::keyClicks(e, typed);
        click(&w, "btnSalvar");
        QVERIFY(s.dialogs.messages.isEmpty());
        QCOMPARE(s.stored(column, 1).toString(), stored);
    }

    // Upper-casing applies only to typed keys: "Força Livre" keeps its lower case while the
    // appended " 2x" becomes " 2X".
    void caseTurnsOnlyWhatIsTyped() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        auto* name = child<QLineEdit>(&w, "edtCategoria");
        QCOMPARE(name->text(), QStringLiteral("Força Livre"));  // shown as stored
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, QStringLiteral(" 2x"));
        QCOMPARE(name->text(), QStringLiteral("Força Livre 2X"));
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("CATEGORIA"), 1).toString(),
                 QStringLiteral("Força Livre 2X"));
    }

    void phoneWithoutAreaCodeKeepsItsDigits() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        w.query()->moveTo(1);
        // The nine digits fill the positions after the area code, whose two places stay as '_'.
        QCOMPARE(child<QLineEdit>(&w, "edtFone")->displayText(), QStringLiteral("(__)99999-8888"));
        // A key in SIGLA only starts editing MM; Salvar then writes the phone editor back too, and
        // its digits must come out unchanged.
        QTest::keyClicks(child<QLineEdit>(&w, "edtSigla"), QStringLiteral("2"));
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("RECORD_PILOTO"), 2).toString(),
                 QStringLiteral("999998888"));
    }

    void impossibleDateStopsSalvar_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // February 2026 has no 31st, so a fully typed date is still refused.
        QTest::newRow("no such day") << "31022026"
                                     << "'31/02/2026' não é uma data válida";
        // The unfilled year stays as underscores in the message.
        QTest::newRow("half typed") << "1411"
                                    << "'14/11/____' não é uma data válida";
    }
    // Salvar must stop: one message, still editing, focus back on the date, the stored date
    // unchanged and afterSave never run.
    void impossibleDateStopsSalvar() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        auto* date = child<QLineEdit>(&w, "edtData");
        clearEditor(date);
        QTest::keyClicks(date, typed);
        click(&w, "btnSalvar");
        QCOMPARE(s.dialogs.messages, QStringList{message});
        QVERIFY(w.isEditing());
        QTRY_COMPARE(w.focusWidget(), date);
        QCOMPARE(s.stored(QStringLiteral("DATA_RECORD"), 1).toDate(), QDate(2026, 5, 16));
        QCOMPARE(w.saves, 0);
    }

    void choiceEditorsStoreTheirValues() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        // Radio and checkbox clicks also start editing under autoEdit, as isEditing confirms
        // below.
        QTest::mouseClick(radio(&w, "rgPista", QStringLiteral("Total (R+P)")), Qt::LeftButton);
        // tick is used where the button may be wider than its caption, as in the vertical rgModo
        // group.
        tick(radio(&w, "rgModo", QStringLiteral("Handicap")));
        // Two boxes on one column: checking one unchecks the other.
        auto* position = child<QCheckBox>(&w, "chkPosicao");
        auto* draw = child<QCheckBox>(&w, "chkSorteio");
        QVERIFY(position->isChecked() && !draw->isChecked());
        tick(draw);
        QVERIFY(!position->isChecked() && draw->isChecked());
        QVERIFY(w.isEditing());
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("MIN_PISTA_TOTAL"), 1).toString(), QStringLiteral("T"));
        QCOMPARE(s.stored(QStringLiteral("TREE_MODE"), 1).toInt(), 2);
        QCOMPARE(s.stored(QStringLiteral("MATA_MATA_ORDENA"), 1).toString(), QStringLiteral("S"));
        // The second Salvar writes the flip back, with 'P' as the box's unchecked value.
        tick(draw);  // unchecking the draw is ordering by position
        QVERIFY(position->isChecked());
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("MATA_MATA_ORDENA"), 1).toString(), QStringLiteral("P"));

        // A lookup stores the chosen row's code, not its name.
        w.query()->moveTo(2);
        auto* parent = child<QComboBox>(&w, "lkpPai");
        parent->setFocus();
        QTest::keyClick(parent, Qt::Key_Down);
        QCOMPARE(parent->currentText(), QStringLiteral("FL"));
        click(&w, "btnSalvar");
        QCOMPARE(s.stored(QStringLiteral("CATEG_PAI"), 3).toInt(), 1);
    }

    void enterWalksTheChainAndTheLastAsksToSave() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        click(&w, "btnEditar");
        // The group is reached as its button rgPista0; each pass presses Enter once and waits for
        // focus to settle on the next name.
        const QList<const char*> chain{"edtSigla", "edtCategoria", "edtTempo", "rgPista0"};
        child<QWidget>(&w, chain.first())->setFocus();
        for (int i = 1; i < chain.size(); ++i) {
            uitest::pressEnter(nullptr);
            QTRY_COMPARE(uitest::focusName(), QString::fromLatin1(chain.at(i)));
        }
        // From the last chain member Enter moves to the date, and nothing is asked yet.
        uitest::pressEnter(nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(&w, "edtData"));
        QVERIFY(s.dialogs.asked.isEmpty());

        // With No scripted, the question is recorded but the row stays pending and afterSave does
        // not run.
        s.dialogs.answer(Dialogs::No);
        uitest::pressEnter(nullptr);
        QCOMPARE(s.dialogs.asked.size(), 1);
        const ScriptedDialogs::Asked& asked = s.dialogs.asked.first();
        QCOMPARE(asked.caption, QStringLiteral("Confirmação"));
        QCOMPARE(asked.text, QStringLiteral("Salvar ??"));
        QCOMPARE(asked.icon, Dialogs::Icon::Question);
        QCOMPARE(asked.buttons, Dialogs::Yes | Dialogs::No);
        QVERIFY(w.isEditing());
        QCOMPARE(w.saves, 0);

        // With Yes the same Enter saves and ends editing.
        s.dialogs.answer(Dialogs::Yes);
        uitest::pressEnter(nullptr);
        QVERIFY(!w.isEditing());
        QCOMPARE(w.saves, 1);
        // Still FL with three rows, so the Enter did not reach Novo or another toolbar button.
        QCOMPARE(rowText(w), QStringLiteral("FL/3"));  // no toolbar button took the Enter

        // A read-only code sends Enter on to the name.
        child<QWidget>(&w, "edtCodigo")->setFocus();
        uitest::pressEnter(nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(&w, "edtCategoria"));
    }

    void deleteAsksTheQueryGuard() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        // No first: the guard asks and nothing is deleted.
        s.dialogs.answer(Dialogs::No);
        click(&w, "btnDelete");
        QCOMPARE(s.dialogs.asked.size(), 1);
        QCOMPARE(s.dialogs.asked.first().text, QStringLiteral("Deseja EXCLUIR esse registro ??"));
        // The question defaults to No.
        QCOMPARE(s.dialogs.asked.first().defaultButton, Dialogs::No);
        QCOMPARE(s.tdb.scalar(QStringLiteral("select count(*) from categoria")).toInt(), 3);
        QCOMPARE(rowText(w), QStringLiteral("FL/3"));

        s.dialogs.answer(Dialogs::Yes);
        click(&w, "btnDelete");
        QCOMPARE(
            s.tdb.scalar(QStringLiteral("select count(*) from categoria where CODIGO = 1")).toInt(),
            0);
        // After FL is deleted the query lands on MM, the next row in order, now row 0 of two.
        QCOMPARE(rowText(w), QStringLiteral("MM/2"));
        QCOMPARE(child<QLineEdit>(&w, "edtSigla")->text(), QStringLiteral("MM"));
        QCOMPARE(w.grid()->model()->rowCount(), 2);
        QCOMPARE(w.grid()->currentIndex().row(), 0);
    }

    // The editor has no width limit, so 60 characters reach the database, which refuses them for
    // CATEGORIA.
    void refusedPostShowsTheServerMessageAndKeepsTheRow() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        QTest::keyClicks(child<QLineEdit>(&w, "edtCategoria"), QString(60, u'x'));
        click(&w, "btnSalvar");
        QCOMPARE(s.dialogs.messages.size(), 1);
        // The server's message is shown as it came, naming the column; on failure it is printed.
        QVERIFY2(s.dialogs.messages.first().contains(QStringLiteral("CATEGORIA")),
                 qPrintable(s.dialogs.messages.first()));
        // The row stays pending with Salvar enabled, so the text can be corrected and saved again.
        QVERIFY(w.isEditing());
        QVERIFY(button(&w, "btnSalvar")->isEnabled());
        QCOMPARE(w.saves, 0);
        QCOMPARE(s.stored(QStringLiteral("CATEGORIA"), 1).toString(),
                 QStringLiteral("Força Livre"));
    }

    // Escape during a pending edit leaves the window shown and the edit pending.
    void escapeDoesNotCloseTheWindow() {
        Station s;
        Fixture w(&s.connection);
        QVERIFY(showAndWait(w));
        QTest::keyClicks(child<QLineEdit>(&w, "edtSigla"), QStringLiteral("x"));
        QTest::keyClick(child<QLineEdit>(&w, "edtSigla"), Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QVERIFY(w.isEditing());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestRegistrationPattern)
#include "tst_registrationpattern.moc"

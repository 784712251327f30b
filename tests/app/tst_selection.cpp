/*
 * Tests the championship, event and category pickers against the demo database. Each test builds a
 * fresh Station, shows a picker, drives it with real key and mouse events, and then checks four
 * things: the dialog's result, what the data module now holds, the organizer's open event, and the
 * messages recorded by the scripted dialogs. StartUpWindow lets one data-driven test run the same
 * closing rules against both the championship picker and the event picker. The event and category
 * pickers list only the current championship's rows, so those tests call chooseChampionship before
 * building the window.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uBuscaCampeonato.h"
#include "app/uBuscaCateg.h"
#include "app/uBuscaEvento.h"
#include "app/uDM.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

/// The demo station just after its shared queries opened: nothing chosen yet.
/// Championship 1 has events 1 (14/11/2026) and 2 (12/12/2026) and categories
/// 1-8; championship 2 has event 3 (23/08/2025) and category 9.
struct Station {
    // The database is declared before the data module because members are built in declaration
    // order; the DM is constructed from tdb.settings(), so moving this line below dm would build
    // it from a database that does not exist yet.
    TestDatabase tdb;
    DM dm{tdb.settings()};
    ScriptedDialogs dialogs;

    Station() {
        // The demo rows are loaded before the shared queries are opened, so that those queries see
        // them. The source folder comes from the VUD_SOURCE_DIR environment variable, which the
        // test runner has to set.
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        dm.openSharedQueries();
    }
    // The query is closed before its parameter changes and opened again, so that it reruns with
    // the new championship code.
    void chooseChampionship(int code) {
        dm.qryCampeonato->close();
        dm.qryCampeonato->setParam(QStringLiteral("codigo"), code);
        dm.qryCampeonato->open();
    }
    // The column stays null while no event has been confirmed. A confirmed event writes its code
    // here, which is how the tests see that the choice was remembered.
    QVariant openEventOfOrganizer() {
        return tdb.scalar(QStringLiteral("select COD_EVENTO_ABERTO from organizador"));
    }
};

// Championship 1 is kRegional, whose events are dated 2026; championship 2 is kCopa, whose event
// is dated 2025.
const QString kRegional = QStringLiteral("Campeonato Regional de Arrancada 2026");
const QString kCopa = QStringLiteral("Copa Centro-Oeste de Arrancada 2025");

QLineEdit* editor(QWidget* w, const char* name) {
    return uitest::child<QLineEdit>(w, QString::fromLatin1(name));
}
QTableWidget* grid(QWidget* w, const char* name) {
    return uitest::child<QTableWidget>(w, QString::fromLatin1(name));
}
QPushButton* button(QWidget* w, const char* name) {
    return uitest::child<QPushButton>(w, QString::fromLatin1(name));
}

/// The grid's rows as "cell | cell" texts, top to bottom.
QStringList rowsOf(const QTableWidget* g) {
    QStringList rows;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// visualRect is in viewport coordinates, which is why every click in these tests is sent to the
// grid's viewport and not to the grid itself. Column 0 is used, so any row that is shown can be
// hit.
QPoint cellCentre(QTableWidget* g, int row) {
    return g->visualRect(g->model()->index(row, 0)).center();
}

/// A double click as the platform delivers it: a press and release, then the
/// double-click event in place of the second press (the view needs the first).
void doubleClickRow(QTableWidget* g, int row) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row));
}

using uitest::showAndWait;

/// The two start-up windows share their closing rules; tests drive either one.
struct StartUpWindow {
    // The window owns the dialog. The lambdas hold its raw pointer, so they are only valid while
    // this struct keeps the dialog alive. chosenInDm holds the Station by reference, so the
    // Station must outlive the struct.
    std::unique_ptr<QDialog> window;
    std::function<bool()> hasSelection;
    std::function<bool()> cancelled;
    std::function<int()> chosenInDm;  // what the data module holds for this window's choice
};

// Any value other than "championship" builds the event picker.
StartUpWindow startUpWindow(const QString& which, Station& s) {
    if (which == QStringLiteral("championship")) {
        auto* w = new TfrmBuscaCampeonato(&s.dm);
        return {std::unique_ptr<QDialog>(w), [w] { return w->hasSelection(); },
                [w] { return w->cancelled(); }, [&s] { return s.dm.championshipCode(); }};
    }
    // The event picker lists the current championship's events, so championship 1 is chosen first,
    // which gives the picker events 1 and 2.
    s.chooseChampionship(1);
    auto* w = new TfrmBuscaEvento(&s.dm);
    return {std::unique_ptr<QDialog>(w), [w] { return w->hasSelection(); },
            [w] { return w->cancelled(); }, [&s] { return s.dm.eventCode(); }};
}

}  // namespace

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // ---- championship ----------------------------------------------------

    void championshipIsListedOncePerEventNewestFirst() {
        // Championship 3 has no events, so the list is expected to leave it out, because each row
        // stands for one event.
        Station s;
        s.tdb.sql().execute(QStringLiteral(
            "insert into campeonato (CODIGO, CAMPEONATO) values (3, 'Campeonato Sem Etapas')"));
        // Between championship 1's two events, so the list interleaves championships by date.
        s.tdb.sql().execute(QStringLiteral(
            "insert into evento (EVENTO, DATA, COD_CAMPEONATO) values ('Extra', '2026-11-20', 2)"));
        TfrmBuscaCampeonato w(&s.dm);
        QVERIFY(showAndWait(w));
        QTableWidget* g = grid(&w, "dbgCampeonato");
        // Sorted newest first: Regional on 12/12/2026, Copa on the added 20/11/2026 event,
        // Regional on 14/11/2026, then Copa on 23/08/2025.
        QCOMPARE(rowsOf(g), QStringList({kRegional, kCopa, kRegional, kCopa}));
        QCOMPARE(g->currentRow(), 0);
        QTRY_COMPARE(w.focusWidget(), editor(&w, "edtPesquisa"));
    }

    void championshipSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // Both Regional rows are kept although the case of every letter differs, so the search
        // ignores case.
        QTest::newRow("any case") << "rEgIoNaL" << QStringList{kRegional, kRegional};
        QTest::newRow("other championship") << "copa" << QStringList{kCopa};
        // Typing c and o, then two backspaces, empties the editor again, so the full list of three
        // event rows comes back.
        QTest::newRow("typed and erased") << "co\b\b" << QStringList{kRegional, kRegional, kCopa};
        QTest::newRow("no match") << "zzz" << QStringList{};
        // Typed text is data: quotes, wildcards and escapes match only themselves.
        QTest::newRow("quote injection") << "x' or '1'='1" << QStringList{};
        // In a LIKE pattern, % and _ would match every name. An empty list here shows that they
        // are matched as plain characters.
        QTest::newRow("percent") << "%" << QStringList{};
        QTest::newRow("underscore") << "_" << QStringList{};
        QTest::newRow("backslash") << "\\" << QStringList{};
    }
    void championshipSearch() {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        Station s;
        TfrmBuscaCampeonato w(&s.dm);
        QVERIFY(showAndWait(w));
        QTest::keyClicks(editor(&w, "edtPesquisa"), typed);
        QTableWidget* g = grid(&w, "dbgCampeonato");
        QCOMPARE(rowsOf(g), listed);
        // When no row matches, there is no current row at all, so the current row is -1 and not 0.
        QCOMPARE(g->currentRow(), listed.isEmpty() ? -1 : 0);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    void championshipConfirmTakesTheCurrentRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("championship");
        QTest::addColumn<int>("categories");
        // The list is Regional, Regional, Copa.
        QTest::newRow("Enter at once") << "" << "enter" << 1 << 8;
        QTest::newRow("arrows from the editor, Enter") << "" << "down down enter" << 2 << 1;
        QTest::newRow("click, Confirmar") << "" << "click Confirmar" << 2 << 1;
        QTest::newRow("click, Enter in the grid") << "" << "click enter" << 2 << 1;
        QTest::newRow("double click") << "" << "double click" << 2 << 1;
        // Typing "copa" leaves Copa as the only row, so it is row 0 when Enter is pressed.
        QTest::newRow("filtered, Enter") << "copa" << "enter" << 2 << 1;
    }
    void championshipConfirmTakesTheCurrentRow() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(int, championship);
        QFETCH(int, categories);
        Station s;
        TfrmBuscaCampeonato w(&s.dm);
        QVERIFY(showAndWait(w));
        QLineEdit* edt = editor(&w, "edtPesquisa");
        QTableWidget* g = grid(&w, "dbgCampeonato");
        QTest::keyClicks(edt, typed);
        if (how == QStringLiteral("enter")) {
            // After the picker is shown, the focus is on the search editor, as the first test
            // checks, so Enter is typed there.
            QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        } else if (how == QStringLiteral("down down enter")) {
            // Arrow keys pressed in the editor move the grid's current row, taking it from 0 to 2
            // without the focus leaving the editor.
            QTest::keyClick(edt, Qt::Key_Down);
            QTest::keyClick(edt, Qt::Key_Down);
            QTest::keyClick(edt, Qt::Key_Return);
        } else if (how == QStringLiteral("click Confirmar")) {
            // The click makes row 2 current before the button takes the current row.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 2));
            QTest::mouseClick(button(&w, "btnConfirmar"), Qt::LeftButton);
        } else if (how == QStringLiteral("click enter")) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 2));
            QTest::keyClick(g, Qt::Key_Return);
        } else {
            doubleClickRow(g, 2);
        }
        // The dialog can close through queued events, so QTRY keeps processing events until it is
        // hidden, or until the test times out.
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.hasSelection());
        QVERIFY(!w.cancelled());
        QCOMPARE(s.dm.championshipCode(), championship);
        // The data module followed with the championship's categories.
        QCOMPARE(s.dm.qryCategoria->rowCount(), categories);
        // The event query is now filtered by the chosen championship, ready for the event picker.
        QCOMPARE(s.dm.qryEvento->param(QStringLiteral("cod_campeonato")).toInt(), championship);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // ---- both start-up windows -------------------------------------------

    void startUpWindowRefusesToCloseWithoutChoice_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("noEvents");
        QTest::addColumn<QString>("message");
        const QString championshipMessage = QStringLiteral("Campeonato não selecionado !!");
        const QString eventMessage = QStringLiteral("Evento não selecionado !!");
        // Four ways out are tried for each of the two windows, so this makes eight rows. The two
        // empty-list rows delete every event first.
        for (const auto& [window, message] : {std::pair{QStringLiteral("championship"), championshipMessage},
                                              std::pair{QStringLiteral("event"), eventMessage}}) {
            const QByteArray name = window.toLatin1();
            QTest::addRow("%s: close box", name.constData()) << window << "close" << false << message;
            QTest::addRow("%s: Escape", name.constData()) << window << "escape" << false << message;
            QTest::addRow("%s: Confirmar on an empty list", name.constData())
                << window << "confirmar" << true << message;
            QTest::addRow("%s: Enter on an empty list", name.constData())
                << window << "enter" << true << message;
        }
    }
    void startUpWindowRefusesToCloseWithoutChoice() {
        QFETCH(QString, window);
        QFETCH(QString, way);
        QFETCH(bool, noEvents);
        QFETCH(QString, message);
        Station s;
        // Deleting the events empties both lists: the event picker's list, and the championship
        // list too, since a championship is shown once for each of its events.
        if (noEvents) s.tdb.sql().execute(QStringLiteral("delete from evento"));
        StartUpWindow w = startUpWindow(window, s);
        QVERIFY(showAndWait(*w.window));
        if (way == QStringLiteral("close"))
            w.window->close();
        else if (way == QStringLiteral("escape"))
            QTest::keyClick(editor(w.window.get(), "edtPesquisa"), Qt::Key_Escape);
        else if (way == QStringLiteral("confirmar"))
            QTest::mouseClick(button(w.window.get(), "btnConfirmar"), Qt::LeftButton);
        else
            QTest::keyClick(editor(w.window.get(), "edtPesquisa"), Qt::Key_Return);
        // Lets any queued close or message be handled before the window's state is checked.
        QCoreApplication::processEvents();
        // Exactly one refusal message was shown, and it carries the text for this window.
        QCOMPARE(s.dialogs.messages, QStringList{message});
        // After each refusal, the dialog stays open and nothing reaches the data module or the
        // organizer row.
        QVERIFY(w.window->isVisible());
        QVERIFY(!w.hasSelection());
        QVERIFY(!w.cancelled());
        QCOMPARE(w.chosenInDm(), 0);
        QVERIFY(s.openEventOfOrganizer().isNull());
    }

    void startUpWindowCancelled_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("championship") << "championship";
        QTest::newRow("event") << "event";
    }
    void startUpWindowCancelled() {
        QFETCH(QString, window);
        Station s;
        StartUpWindow w = startUpWindow(window, s);
        QVERIFY(showAndWait(*w.window));
        // Cancelar is the one way out without a choice. It gives Rejected, shows no message and
        // leaves the data module's code at 0.
        QTest::mouseClick(button(w.window.get(), "btnCancelar"), Qt::LeftButton);
        QTRY_VERIFY(!w.window->isVisible());
        QVERIFY(w.cancelled());
        QVERIFY(!w.hasSelection());
        QCOMPARE(w.window->result(), int(QDialog::Rejected));
        QCOMPARE(w.chosenInDm(), 0);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // ---- event ------------------------------------------------------------

    void eventListOfTheCurrentChampionship_data() {
        QTest::addColumn<int>("championship");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("listed");
        // Rows show the event name and its dd/MM/yyyy date, sorted newest first.
        QTest::newRow("newest first") << 1 << ""
                                      << QStringList{QStringLiteral("2ª Etapa | 12/12/2026"),
                                                     QStringLiteral("1ª Etapa | 14/11/2026")};
        QTest::newRow("other championship")
            << 2 << "" << QStringList{QStringLiteral("Etapa Única | 23/08/2025")};
        // The search text is in lower case while the event name is capitalised, so this filter
        // also ignores case.
        QTest::newRow("search text at opening")
            << 1 << "2ª etapa" << QStringList{QStringLiteral("2ª Etapa | 12/12/2026")};
        QTest::newRow("quote injection at opening") << 1 << "x' or '1'='1" << QStringList{};
    }
    void eventListOfTheCurrentChampionship() {
        QFETCH(int, championship);
        QFETCH(QString, search);
        QFETCH(QStringList, listed);
        Station s;
        s.chooseChampionship(championship);
        TfrmBuscaEvento w(&s.dm);
        QLineEdit* edt = editor(&w, "edtPesquisa");
        // The text is set before the window is shown, so the filter is applied when the list first
        // loads.
        edt->setText(search);
        QVERIFY(showAndWait(w));
        QTableWidget* g = grid(&w, "dbgEvento");
        QCOMPARE(rowsOf(g), listed);
        QCOMPARE(g->currentRow(), listed.isEmpty() ? -1 : 0);
        QTRY_COMPARE(w.focusWidget(), edt);
        // Typing shows capitals but leaves the list as it opened.
        edt->clear();
        QTest::keyClicks(edt, QStringLiteral("zz"));
        QCOMPARE(edt->text(), QStringLiteral("ZZ"));
        // "ZZ" would match no event, so a list that is unchanged proves typing does not filter
        // again.
        QCOMPARE(rowsOf(g), listed);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    void eventConfirmOpensTheEventAndRemembersIt_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("event");
        // Enter takes row 0, the newest event, which is event 2. One Down arrow moves to row 1,
        // which is event 1 on 14/11/2026.
        QTest::newRow("Enter at once") << "enter" << 2;
        QTest::newRow("arrow from the editor, Confirmar") << "down Confirmar" << 1;
    }
    void eventConfirmOpensTheEventAndRemembersIt() {
        QFETCH(QString, how);
        QFETCH(int, event);
        Station s;
        s.chooseChampionship(1);
        // A disqualification is added only for event 1, so the disqualification query has one row
        // when event 1 is chosen and none when event 2 is.
        s.tdb.sql().execute(QStringLiteral(
            "insert into desclassicados (COD_EVENTO, COD_CATEGORIA, COD_PILOTO, MOTIVO) "
            "values (1, 2, 3, 'teste')"));
        TfrmBuscaEvento w(&s.dm);
        QVERIFY(showAndWait(w));
        if (how == QStringLiteral("enter")) {
            QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        } else {
            QTest::keyClick(editor(&w, "edtPesquisa"), Qt::Key_Down);
            QTest::mouseClick(button(&w, "btnConfirmar"), Qt::LeftButton);
        }
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.hasSelection());
        QCOMPARE(s.dm.eventCode(), event);
        // The event query now holds the chosen event alone, and the championship code is still 1.
        QCOMPARE(s.dm.qryEvento->rowCount(), 1);
        QCOMPARE(s.dm.championshipCode(), 1);
        QCOMPARE(s.openEventOfOrganizer().toInt(), event);
        // The event's own lists followed it.
        QCOMPARE(s.dm.qryDesclassificados->rowCount(), event == 1 ? 1 : 0);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // ---- start-up path, modal --------------------------------------------

    void startUpChoosesTheNewestEventWithTwoEnters() {
        Station s;
        // Runs once the dialog is modal. The Enter goes to the focused widget, or to the dialog
        // itself when nothing has the focus.
        auto enterInto = [](QWidget* modal) {
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(target, Qt::Key_Return);
            // A refused Enter must fail the test, not hang it in exec().
            QTimer::singleShot(3000, modal, [modal] {
                // Using the dialog as the context object means the timer is dropped if the dialog
                // is destroyed first. A late Rejected makes exec return something other than
                // Accepted, so the QCOMPARE fails.
                if (modal->isVisible()) static_cast<QDialog*>(modal)->done(QDialog::Rejected);
            });
        };
        TfrmBuscaCampeonato championship(&s.dm);
        // The hook is registered before exec because exec blocks until the dialog closes.
        uitest::whenModal(enterInto);
        QCOMPARE(championship.exec(), int(QDialog::Accepted));
        TfrmBuscaEvento event(&s.dm);
        uitest::whenModal(enterInto);
        QCOMPARE(event.exec(), int(QDialog::Accepted));
        // Row 0 each time: Regional, which is championship 1, then its newest event, which is
        // event 2. Event 2 is also written to the organizer row.
        QCOMPARE(s.dm.championshipCode(), 1);
        QCOMPARE(s.dm.eventCode(), 2);
        QCOMPARE(s.openEventOfOrganizer().toInt(), 2);
    }

    // ---- category picker --------------------------------------------------

    void categoryPickerFiltersBySigla_data() {
        QTest::addColumn<int>("championship");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("siglas");
        // Championship 1's eight siglas, sorted alphabetically by sigla.
        const QStringList all{QStringLiteral("FL"),    QStringLiteral("HC"),   QStringLiteral("MM75"),
                              QStringLiteral("ONT"),   QStringLiteral("SHARK"), QStringLiteral("ST10"),
                              QStringLiteral("T75"),   QStringLiteral("TR")};
        QTest::newRow("all, by sigla") << 1 << "" << all;
        // A lower-case t matches T anywhere in a sigla: ONT, ST10, T75 and TR.
        QTest::newRow("lower case") << 1 << "t"
                                    << QStringList{QStringLiteral("ONT"), QStringLiteral("ST10"),
                                                   QStringLiteral("T75"), QStringLiteral("TR")};
        QTest::newRow("inside the sigla")
            << 1 << "75" << QStringList{QStringLiteral("MM75"), QStringLiteral("T75")};
        // LIV also has an L, but belongs to championship 2.
        QTest::newRow("current championship only") << 1 << "L" << QStringList{QStringLiteral("FL")};
        QTest::newRow("other championship") << 2 << "" << QStringList{QStringLiteral("LIV")};
        QTest::newRow("no match") << 1 << "ZZ" << QStringList{};
        QTest::newRow("percent") << 1 << "%" << QStringList{};
        QTest::newRow("quote injection") << 1 << "x' or '1'='1" << QStringList{};
    }
    void categoryPickerFiltersBySigla() {
        QFETCH(int, championship);
        QFETCH(QString, typed);
        QFETCH(QStringList, siglas);
        Station s;
        s.chooseChampionship(championship);
        TfrmBuscaCateg w(&s.dm);
        QVERIFY(showAndWait(w));
        QLineEdit* edt = editor(&w, "edtSigla");
        QTest::keyClicks(edt, typed);
        // The editor turns the typed text into capitals, and the filter then works on those
        // capitals.
        QCOMPARE(edt->text(), typed.toUpper());
        QTableWidget* g = grid(&w, "dbgCateg");
        QStringList shown;
        // Column 0 holds the sigla.
        for (int r = 0; r < g->rowCount(); ++r) shown << g->item(r, 0)->text();
        QCOMPARE(shown, siglas);
        QCOMPARE(g->currentRow(), siglas.isEmpty() ? -1 : 0);
    }

    void categoryPickerResult_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("clickRow");  // -1: leave the first row current
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("category");
        QTest::addColumn<double>("minimumTime");
        QTest::addColumn<int>("result");
        const int accepted = QDialog::Accepted;
        const int rejected = QDialog::Rejected;
        // Row 0 with no filter is FL, code 1, minimum time 0.0. The t75 filter leaves only T75,
        // code 2.
        QTest::newRow("Enter at once") << "" << -1 << "enter" << 1 << "Força Livre" << 0.0 << accepted;
        QTest::newRow("sigla, Enter")
            << "t75" << -1 << "enter" << 2 << "Turbo Índice 7.5" << 7.5 << accepted;
        // The t filter gives ONT, ST10, T75 and TR, so row 2 is T75, code 2.
        QTest::newRow("click, Confirmar")
            << "t" << 2 << "confirmar" << 2 << "Turbo Índice 7.5" << 7.5 << accepted;
        QTest::newRow("click, Enter in the grid")
            << "t" << 2 << "grid enter" << 2 << "Turbo Índice 7.5" << 7.5 << accepted;
        // Without a filter, row 2 in sigla order is MM75, code 6.
        QTest::newRow("double click")
            << "" << 2 << "double click" << 6 << "Mata-Mata Turbo 7.5" << 7.5 << accepted;
        // Unlike the start-up windows, this picker closes Accepted on an empty list, with code 0
        // and no category.
        QTest::newRow("Confirmar on an empty list") << "zz" << -1 << "confirmar" << 0 << "" << 0.0 << accepted;
        // A row clicked before cancelling is not kept: the result is code 0 with an empty
        // category.
        QTest::newRow("Cancelar after a click") << "" << 2 << "cancelar" << 0 << "" << 0.0 << rejected;
        QTest::newRow("Escape") << "t75" << -1 << "escape" << 0 << "" << 0.0 << rejected;
        QTest::newRow("close box") << "" << -1 << "close" << 0 << "" << 0.0 << rejected;
    }
    void categoryPickerResult() {
        QFETCH(QString, typed);
        QFETCH(int, clickRow);
        QFETCH(QString, how);
        QFETCH(int, code);
        QFETCH(QString, category);
        QFETCH(double, minimumTime);
        QFETCH(int, result);
        Station s;
        s.chooseChampionship(1);
        TfrmBuscaCateg w(&s.dm);
        QVERIFY(showAndWait(w));
        QLineEdit* edt = editor(&w, "edtSigla");
        QTableWidget* g = grid(&w, "dbgCateg");
        QTest::keyClicks(edt, typed);
        // doubleClickRow does its own first click, so a separate click here would add an extra
        // one.
        if (clickRow >= 0 && how != QStringLiteral("double click"))
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, clickRow));
        if (how == QStringLiteral("enter"))
            QTest::keyClick(edt, Qt::Key_Return);
        else if (how == QStringLiteral("confirmar"))
            QTest::mouseClick(button(&w, "btnConfirmar"), Qt::LeftButton);
        else if (how == QStringLiteral("grid enter"))
            QTest::keyClick(g, Qt::Key_Return);
        else if (how == QStringLiteral("double click"))
            doubleClickRow(g, clickRow);
        else if (how == QStringLiteral("cancelar"))
            QTest::mouseClick(button(&w, "btnCancelar"), Qt::LeftButton);
        else if (how == QStringLiteral("escape"))
            QTest::keyClick(edt, Qt::Key_Escape);
        else
            w.close();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.result(), result);
        QCOMPARE(w.chosenCode(), code);
        QCOMPARE(w.chosenCategory(), category);
        QCOMPARE(w.chosenMinimumTime(), minimumTime);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    void categoryPickerStartsOverWhenShownAgain() {
        Station s;
        s.chooseChampionship(1);
        TfrmBuscaCateg w(&s.dm);
        QVERIFY(showAndWait(w));
        QLineEdit* edt = editor(&w, "edtSigla");
        QTest::keyClicks(edt, QStringLiteral("t75"));
        // Enter picks T75 and closes the dialog. The same object is then shown again below.
        QTest::keyClick(edt, Qt::Key_Return);
        QCOMPARE(w.chosenCode(), 2);
        // Showing the dialog again clears the filter, restores all 8 rows and puts the focus back
        // in the editor.
        QVERIFY(showAndWait(w));
        QCOMPARE(edt->text(), QString());
        QCOMPARE(grid(&w, "dbgCateg")->rowCount(), 8);
        QTRY_COMPARE(w.focusWidget(), edt);
        QTest::mouseClick(button(&w, "btnCancelar"), Qt::LeftButton);
        QCOMPARE(w.chosenCode(), 0);  // a cancelled second pick does not keep the first choice
        QCOMPARE(w.chosenCategory(), QString());
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test, together with
// its _data rows. The moc file is included because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestSelection)
#include "tst_selection.moc"

/*
 * Checks the points page of the championship window: its grid of positions and points, the buttons
 * that add and remove a position, and the discard field, with stored tables read and written
 * through championship::loadPointsRule and championship::savePointsTable. init builds a fresh
 * Station and window before each test. cleanup destroys the window before the Station, because the
 * window was given a pointer to the Station's DM.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/ChampionshipPoints.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "registration/uCadCampeonatos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {

/// The demo championships; championship 1 has a points table of its own
/// (10, 8, 6), championship 2 none.
struct Station {
    TestDatabase tdb;
    DM dm{tdb.settings()};
    ScriptedDialogs dialogs;

    Station() {
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        championship::savePointsTable(tdb.sql(), 1, {{1, 10}, {2, 8}, {3, 6}});
    }
    // Reads back the stored table of one championship, keyed by position.
    QMap<int, int> stored(int championship) {
        return championship::loadPointsRule(tdb.sql(), championship).pointsByPosition;
    }
};

// Row r is position r+1 and column 1 holds the points as EditRole data; for championship 1, row 1
// gives {2, 8}.
QMap<int, int> shown(QTableWidget* grid) {
    QMap<int, int> table;
    for (int r = 0; r < grid->rowCount(); ++r)
        table.insert(r + 1, grid->item(r, 1)->data(Qt::EditRole).toInt());
    return table;
}

}  // namespace

class TestCadCampeonatoPontuacao : public QObject {
    Q_OBJECT
    std::unique_ptr<Station> m_s;
    std::unique_ptr<TfrmCadCampeonato> m_w;

    QTableWidget* grid() { return uitest::required<QTableWidget>(m_w.get(), "grdPontuacao"); }
    // Locates the championship by code and opens tab 1, the points page.
    void moveTo(int championship) {
        m_w->query()->locate(QStringLiteral("CODIGO"), championship);
        uitest::required<QTabWidget>(m_w.get(), "pgcCampeonato")->setCurrentIndex(1);
    }

private slots:
    void init() {
        m_s = std::make_unique<Station>();
        m_w = std::make_unique<TfrmCadCampeonato>(&m_s->dm);
        QVERIFY(uitest::showAndWait(*m_w));
    }
    // The window goes first, before the Station whose DM it uses.
    void cleanup() {
        m_w.reset();
        m_s.reset();
    }

    void thePageShowsEachChampionshipsTable() {
        auto* pages = uitest::required<QTabWidget>(m_w.get(), "pgcCampeonato");
        QCOMPARE(pages->tabText(1), QString("Pontuação"));
        QCOMPARE(pages->currentIndex(), 0);
        moveTo(1);
        QCOMPARE(shown(grid()), (QMap<int, int>{{1, 10}, {2, 8}, {3, 6}}));
        QCOMPARE(grid()->item(1, 0)->text(), QString("2º"));
        // Without a table of its own a championship shows the one it scores by.
        moveTo(2);
        QCOMPARE(shown(grid()), championship::defaultPointsTable());
    }

    // A new championship stores the default table as 15 pontuacao rows, with DESCARTES and
    // PONTOS_PARTICIPACAO both 0.
    void aNewChampionshipStoresTheDefaultTable() {
        uitest::click(m_w.get(), "btnNovo");
        QCOMPARE(shown(grid()), championship::defaultPointsTable());
        QTRY_COMPARE(uitest::focusName(), QString("edtCampeonato"));
        QTest::keyClicks(m_w->focusWidget(), "copa nova");
        uitest::click(m_w.get(), "btnSalvar");
        QVERIFY(m_s->dialogs.messages.isEmpty());
        const int code = m_w->query()->integer("CODIGO");
        QCOMPARE(
            m_s->tdb
                .scalar(
                    QString("select count(*) from pontuacao where COD_CAMPEONATO = %1").arg(code))
                .toInt(),
            15);
        QCOMPARE(m_s->stored(code), championship::defaultPointsTable());
        QCOMPARE(
            m_s->tdb.scalar(QString("select DESCARTES from campeonato where CODIGO = %1").arg(code))
                .toInt(),
            0);
        QCOMPARE(m_s->tdb
                     .scalar(QString("select PONTOS_PARTICIPACAO from campeonato where CODIGO = %1")
                                 .arg(code))
                     .toInt(),
                 0);
    }

    /// Grid and options are edited like any field: "Salvar" stores them,
    /// "Cancelar" takes them back.
    void editsAreSavedOrCancelled_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void editsAreSavedOrCancelled() {
        QFETCH(bool, save);
        moveTo(1);
        // Changing one grid cell is enough to start an edit.
        grid()->item(1, 1)->setData(Qt::EditRole, 9);
        QVERIFY(m_w->isEditing());
        // Adds a fourth row, whose points are then set to 2.
        uitest::click(m_w.get(), "btnIncluirPosicao");
        QCOMPARE(grid()->rowCount(), 4);
        grid()->item(3, 1)->setData(Qt::EditRole, 2);
        auto* drops = uitest::required<QLineEdit>(m_w.get(), "edtDescartes");
        drops->setFocus();
        QTRY_VERIFY(drops->hasFocus());
        // Select all first, so the typed 1 replaces the discard count instead of being added to
        // it.
        drops->selectAll();
        QTest::keyClicks(drops, "1");
        uitest::click(m_w.get(), save ? "btnSalvar" : "btnCancelar");
        QVERIFY(!m_w->isEditing());
        const QMap<int, int> expected = save ? QMap<int, int>{{1, 10}, {2, 9}, {3, 6}, {4, 2}}
                                             : QMap<int, int>{{1, 10}, {2, 8}, {3, 6}};
        QCOMPARE(m_s->stored(1), expected);
        QCOMPARE(shown(grid()), expected);
        QCOMPARE(m_s->tdb.scalar("select DESCARTES from campeonato where CODIGO = 1").toInt(),
                 save ? 1 : 0);
    }

    // Removes the last position, 3, leaving 10 and 8 once the change is saved.
    void theLastPositionCanBeRemoved() {
        moveTo(1);
        uitest::click(m_w.get(), "btnExcluirPosicao");
        QCOMPARE(grid()->rowCount(), 2);
        uitest::click(m_w.get(), "btnSalvar");
        QCOMPARE(m_s->stored(1), (QMap<int, int>{{1, 10}, {2, 8}}));
    }
};

QTEST_MAIN(TestCadCampeonatoPontuacao)
#include "tst_cadcampeonato_pontuacao.moc"

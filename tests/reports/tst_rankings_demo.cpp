/*
 * Checks that the ranking reports print from the demo's raced event. initTestCase loads the demo
 * SQL and a rankings seed, marks event 1 as the open one and opens it in a DM that every test
 * function shares. The data-driven test calls each report through one function-pointer type and
 * reads what a RecordingReportOutput captured: a single preview with the heading, championship and
 * event names, and one line holding every cell of the expected first row. A second test drives the
 * record window and reads the category records back from the database.
 */
#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "UiTest.h"
#include "db/Query.h"
#include "reports/uMelhores.h"
#include "reports/uPrintClassifVeloc.h"
#include "reports/uPrintNaMosca.h"
#include "reports/uPrintRecord.h"
#include "reports/uRankLargadas.h"

#include <QtTest>

namespace {

using Printer = void (*)(DM&, const QString&, QWidget*);

}  // namespace

// Registering the function-pointer type lets QTest::addColumn and QFETCH carry a report's print
// function in each data row.
Q_DECLARE_METATYPE(Printer)

/// The demo's raced event as a new user prints it: each ranking from its
/// entry straight to the preview, with the demo's own rows on it.
class TestRankingsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_tdb;
    std::unique_ptr<DM> m_dm;
    // Station folder given to the reports and the record window, always with a trailing slash
    // added at the call.
    QTemporaryDir m_home;

private slots:
    void initTestCase() {
        m_tdb = std::make_unique<TestDatabase>();
        const QString data = qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/");
        m_tdb->loadFile(data + QStringLiteral("demo.sql"));
        m_tdb->loadFile(data + QStringLiteral("demo-reports-rankings.sql"));
        // What choosing the 1ª Etapa at start-up leaves behind.
        m_tdb->sql().execute(QStringLiteral("update organizador set COD_EVENTO_ABERTO = 1"));
        // Built only after both SQL files and the open-event update, so the DM starts on data
        // already in place; openEvent then selects championship 1, event 1.
        m_dm = std::make_unique<DM>(m_tdb->settings());
        openEvent(*m_dm, 1, 1);
    }
    // The DM is released before the database it was built on, the reverse of creation order.
    void cleanupTestCase() {
        m_dm.reset();
        m_tdb.reset();
    }

    void eachRankingPreviews_data() {
        QTest::addColumn<Printer>("print");
        QTest::addColumn<QStringList>("heading");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("Melhores") << Printer(&reports::printMelhores) << QStringList{"MELHORES TEMPOS (TOTAL)"}
                                  << QStringList{"1", "Carlos Eduardo Ferreira", "Ferreira Racing", "6,906"};
        QTest::newRow("Velocidade") << Printer(&reports::printClassifVeloc)
                                    << QStringList{"CLASSIFICAÇÃO POR VELOCIDADE - 804m"}
                                    << QStringList{"1°", "10", "Carlos Eduardo Ferreira", "203,8"};
        QTest::newRow("OnTarget") << Printer(&reports::printNaMosca) << QStringList{"CLASSIFICAÇÃO:  OnTarget"}
                                  << QStringList{"1°", "#30 | Camaro SS 6.2 V8"};
        QTest::newRow("Rank Largadas") << Printer(&reports::printRankLargadas) << QStringList{"RANK DE LARGADAS"}
                                       << QStringList{"1", "Anderson Luiz Pereira", "3"};
    }
    void eachRankingPreviews() {
        QFETCH(Printer, print);
        QFETCH(QStringList, heading);
        QFETCH(QStringList, first);
        // Every check below reads what out recorded while print ran; the parent widget passed is
        // null.
        RecordingReportOutput out;
        print(*m_dm, m_home.path() + u'/', nullptr);
        // Exactly one send is expected, and it must be a preview, not a print or PDF.
        QCOMPARE(out.hows(), QStringList{"preview"});
        const QString text = out.sent.at(0).doc.text();
        QVERIFY2(text.contains(heading.at(0)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Campeonato Regional de Arrancada 2026")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1ª Etapa")), qPrintable(text));
        bool found = false;
        // A row passes only when one single line holds all of its cells, so cells scattered over
        // different lines do not count; for Rank Largadas one line must carry "1", "Anderson Luiz
        // Pereira" and "3".
        for (const QString& line : text.split(u'\n')) {
            bool all = true;
            for (const QString& p : first) all = all && line.contains(p);
            found = found || all;
        }
        QVERIFY2(found, qPrintable(first.join(u' ') + " not in\n" + text));
    }

    /// The demo's knockout run beats the T75 record it was seeded from.
    void recordsTakeTheKnockoutRun() {
        // Records the dialogs the window raises instead of showing them; the update must end in
        // exactly one "ok" message.
        ScriptedDialogs dialogs;
        TfrmPrintRecord w(m_dm.get(), m_home.path() + u'/');
        uitest::click(&w, "btnAtualiza");
        QCOMPARE(dialogs.messages, QStringList{"ok"});
        // After the update T75 holds 7.501 by #21, read straight from the categoria table rather
        // than from the window.
        QCOMPARE(m_tdb->scalar(QStringLiteral("select RECORD_TEMPO from categoria where SIGLA = 'T75'")).toDouble(),
                 7.501);
        QCOMPARE(m_tdb->scalar(QStringLiteral("select RECORD_PILOTO from categoria where SIGLA = 'T75'")).toString(),
                 QStringLiteral("#21 - Paulo Roberto Gonçalves"));
        // Força Livre's 6.412 stands: no run of the championship beat it.
        QCOMPARE(m_tdb->scalar(QStringLiteral("select RECORD_TEMPO from categoria where SIGLA = 'FL'")).toDouble(),
                 6.412);
    }
};

QTEST_MAIN(TestRankingsDemo)
#include "tst_rankings_demo.moc"

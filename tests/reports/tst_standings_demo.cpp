#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "UiTest.h"
#include "race/ChampionshipStandings.h"
#include "reports/StandingsLayout.h"
#include "reports/uPontuacaoCampeonato.h"

#include <QCheckBox>
#include <QDir>
#include <QtTest>

/// The demo as a new user finds it: every demo file loaded, the 2ª Etapa
/// open, every category's standings printed to one PDF.
class TestStandingsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_tdb;
    std::unique_ptr<DM> m_dm;

private slots:
    void initTestCase() {
        m_tdb = std::make_unique<TestDatabase>();
        const QDir data(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/"));
        m_tdb->loadFile(data.filePath("demo.sql"));
        for (const QString& f : data.entryList({"demo-*.sql"}, QDir::Files, QDir::Name))
            m_tdb->loadFile(data.filePath(f));
        m_dm = std::make_unique<DM>(m_tdb->settings());
        openEvent(*m_dm, 1, 2);
    }
    void cleanupTestCase() {
        m_dm.reset();
        m_tdb.reset();
    }

    void everyCategoryPrintsWithBothEvents() {
        QTemporaryDir home;
        ScriptedDialogs dialogs;
        TfrmPontuacaoCampeonato w(m_dm.get(), home.path() + "/");
        uitest::required<QCheckBox>(&w, "ckTodas")->setChecked(true);
        uitest::required<QCheckBox>(&w, "ckPreVisualizar")->setChecked(false);
        uitest::required<QCheckBox>(&w, "ckPDF")->setChecked(true);
        uitest::click(&w, "btnImprimir");
        const QString text = pdfText(home.path() + "/PDF/20261212/campeonato.pdf");
        QVERIFY(text.contains("CLASSIFICAÇÃO DO CAMPEONATO"));
        // Every category with a result in either event, each on its page
        // with both events and its leader first.
        const QStringList leaders{"FL - Força Livre",        "Carlos Eduardo Ferreira",
                                  "HC - Handicap Dial-In",   "Roberto Carlos Vieira",
                                  "ONT - OnTarget",          "Eduardo Tavares Pinto",
                                  "ST10 - Street Índice 10", "Vinícius Martins Costa",
                                  "T75 - Turbo Índice 7.5",  "Anderson Luiz Pereira"};
        QString missing;
        QVERIFY2(inOrder(text, leaders, &missing), qPrintable(missing));
        const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < leaders.size(); i += 2) {
            const auto page = std::find_if(pages.begin(), pages.end(), [&](const QString& p) {
                return p.contains(leaders[i]);
            });
            QVERIFY2(page != pages.end(), qPrintable(leaders[i]));
            QVERIFY2(page->contains("1ª Etapa") && page->contains("2ª Etapa"),
                     qPrintable(leaders[i]));
            QVERIFY2(page->indexOf("1°") < page->indexOf(leaders[i + 1]) &&
                         page->indexOf(leaders[i + 1]) < page->indexOf("2°"),
                     qPrintable(leaders[i + 1]));
        }
        for (const char* none : {"MM75", "MMFL", "SHARK", "TR - Treino"})
            QVERIFY2(!text.contains(none), none);
    }

    /// What the demo is there to show: points, a drop, and the tie rules.
    void theDemoShowsDropsAndTies() {
        const reports::StandingsReader reader(m_dm->connection(), 1, 2);
        QCOMPARE(reader.events().size(), 2);
        QCOMPARE(reader.rule().drops, 1);
        const auto rows = [&](int category) {
            QStringList out;
            for (const reports::StandingRow& r : reader.category({category, {}, {}}).rows)
                out << QStringLiteral("%1 #%2 %3 %4 %5")
                           .arg(r.place)
                           .arg(r.plate)
                           .arg(reports::pointsText(r, 0), reports::pointsText(r, 1))
                           .arg(r.total);
            return out;
        };
        // Força Livre: 10 and 30 level on one win each; 10's second place decides.
        QCOMPARE(rows(1).mid(0, 3),
                 (QStringList{"1 #10 20 (17) 20", "2 #30 (-) 20 20", "3 #12 17 (13) 17"}));
        // Turbo 7.5: the knockout's winner took the first event; 16 and 21
        // level on every place, the latest event decides.
        QCOMPARE(rows(2).mid(0, 2), (QStringList{"1 #16 (17) 20 20", "2 #21 20 (17) 20"}));
    }
};

QTEST_MAIN(TestStandingsDemo)
#include "tst_standings_demo.moc"

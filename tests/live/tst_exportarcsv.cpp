#include "DemoStation.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "live/EventLiveData.h"
#include "live/uExportarCsv.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

/// "Exportar CSV" on the demo's first event: each button writes the file
/// the results page offers for the same choice.
class TestExportarCsv : public QObject {
    Q_OBJECT

    TestDatabase m_tdb;
    std::unique_ptr<DM> m_dm;

private slots:
    void initTestCase() {
        m_tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        m_dm = std::make_unique<DM>(m_tdb.settings());
        openEvent(*m_dm, 1, 1);
    }

    void standingsOfTheChosenCategory() {
        live::EventLiveData data(*m_dm);
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TfrmExportarCsv w(data);
        auto* categories = uitest::required<QComboBox>(&w, "cbCampeonato");
        const int t75 = categories->findData(2);
        QVERIFY(t75 >= 0);
        QCOMPARE(categories->itemText(t75), QString("T75 - Turbo Índice 7.5"));
        categories->setCurrentIndex(t75);
        // The knockout under T75 has no table of its own.
        QCOMPARE(categories->findData(6), -1);
        dialogs.answerFile(dir.filePath("pontos"));
        uitest::click(&w, "btnCampeonato");
        QCOMPARE(dialogs.messages, QStringList{"Arquivo salvo: " + dir.filePath("pontos.csv")});
        QCOMPARE(uitest::bytesOf(dir.filePath("pontos.csv")), data.standingsCsv(2));
    }
};

QTEST_MAIN(TestExportarCsv)
#include "tst_exportarcsv.moc"

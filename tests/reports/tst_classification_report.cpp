#include "ClassificationFixture.h"
#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "reports/uClassifPilotos.h"
#include "reports/uPrintclassificacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace report = platform::report;

class TestClassificationReport : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<DM> m_dm;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TfrmPrintClassificacao> m_w;

    QString station() const { return m_home->path() + "/estacao/"; }

    void option(const char* name, bool on) { uitest::required<QCheckBox>(m_w.get(), name)->setChecked(on); }
    void pick(const QString& sigla) {
        auto* grid = uitest::required<QTableView>(m_w.get(), "gridCategorias");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == sigla) {
                grid->setCurrentIndex(grid->model()->index(r, 0));
                return;
            }
        QFAIL("no such category");
    }
    void measure(int index) { uitest::required<QComboBox>(m_w.get(), "cbClassif")->setCurrentIndex(index); }
    void openWindow() { m_w = std::make_unique<TfrmPrintClassificacao>(m_dm.get(), station()); }

private slots:
    void initTestCase() {
        m_db = std::make_unique<TestDatabase>();
        loadClassificationFixture(*m_db);
        m_dm = std::make_unique<DM>(m_db->settings());
    }
    void cleanupTestCase() {
        m_dm.reset();
        m_db.reset();
    }
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toUtf8());
        m_dialogs = std::make_unique<ScriptedDialogs>();
        openEvent(*m_dm, 1, 1);
        openWindow();
    }
    void cleanup() {
        m_w.reset();
        m_dialogs.reset();
    }

    /// One category to PDF: the file in ~/Arrancada, the message with the
    /// real folder, and a sheet a race official can read.
    void oneCategoryToPdf() {
        option("ckPDF", true);
        pick("FL");
        uitest::click(m_w.get(), "btnImprimir");
        const QString folder = m_home->path() + "/Arrancada";
        QCOMPARE(m_dialogs->messages, QStringList{"Relatorios salvos com Sucesso na pasta " + folder});
        const QString text = pdfText(folder + "/FL.pdf");
        VERIFY_IN_ORDER(text, {"Campeonato de Teste", "Etapa de Teste", "12/12/2026", "Pista do Teste",
                               "CLASSIFICAÇÃO POR TEMPO TOTAL (R+P): 201 m", "CATEGORIA:", "FL - Força Livre",
                               "Hora", "Reação", "60 pés", "ALVO", "100M", "Vel. Final", "201M", "Total (R+P)",
                               "ONTARGET", "#101 | Carro 1", "07.000", "10:00:00", "11:00:00",
                               // v2 is level with v1: no gap to the car above
                               "#102 | Carro 2", "07.000", "Lider", "00.000", "Anterior", "00.000",
                               "#103", "59.999", "Lider", "52.999", "Anterior", "52.999",
                               "#104", "1:00.000", "Lider", "53.000", "Anterior", "00.001",
                               "RESULTADOS EXTRA-OFICIAIS, SUJEITOS A DESCLASSIFICAÇÃO", "Pag.: 1"});
        VERIFY_IN_ORDER(text, {"1°", "2°", "3°", "4°"});
        // A run line with every column, on one printed line.
        const QStringList lines = text.split('\n');
        const auto heat1 = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains("10:00:00"); });
        QVERIFY(heat1 != lines.end());
        VERIFY_IN_ORDER(*heat1, {"1", "Esquerda", "10:00:00", "Valido", "0.100", "1.200", "6.980", "4.500", "190.1",
                                 "6.900", "07.000", "0.020"});
        for (const char* part : {"Piloto 1", "Cidade: Cidade Teste", "Equipe: Equipe Teste", "REAÇÃO", "PISTA",
                                 "TOTAL", "Diferença"})
            QVERIFY2(text.contains(part), part);
        QVERIFY(text.contains("Impresso em:"));
        QVERIFY(!text.contains("#105"));  // practice only
        QVERIFY(!text.contains("#107"));  // a foul only
        QVERIFY(!text.contains("Queimou"));

        // An empty category still gets its file when chosen alone.
        pick("VAZ");
        uitest::click(m_w.get(), "btnImprimir");
        QVERIFY(QFile::exists(folder + "/VAZ.pdf"));
        QVERIFY(pdfText(folder + "/VAZ.pdf").contains("VAZ - Sem Passagens"));
    }

    /// Every category to PDF: one file per category with a ranked vehicle,
    /// in the station's folder of the event's date.
    void allCategoriesToPdf() {
        option("ckTodas", true);
        QVERIFY(!uitest::required<QCheckBox>(m_w.get(), "ckPreVisualizar")->isChecked());
        option("ckPDF", true);
        uitest::click(m_w.get(), "btnImprimir");
        QDir folder(station() + "PDF/20261212");
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), (QStringList{"FL.pdf", "T75.pdf"}));
        const QString t75 = pdfText(folder.filePath("T75.pdf"));
        VERIFY_IN_ORDER(t75, {"T75 - Turbo 7.5", "#106", "01.500", "#108", "08.200"});
        QVERIFY(!t75.contains("07.900"));  // v8's practice run
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(!QDir(m_home->path() + "/Arrancada").exists());
    }

    /// The reaction ranking is the event's: every page lists the same ten
    /// cars, each with its runs of that page's category.
    void reactionPagesInEveryCategory() {
        RecordingReportOutput out;
        option("ckTodas", true);
        option("ckImpTermica", false);
        uitest::required<QSpinBox>(m_w.get(), "edtCopias")->setValue(2);
        measure(4);
        uitest::click(m_w.get(), "btnImprimir");
        QCOMPARE(out.hows(), QStringList(5, "print"));  // FL, MM, SHK, T75, VAZ
        for (const auto& sent : out.sent) {
            QCOMPARE(sent.copies, 2);
            const QString text = sent.doc.text();
            VERIFY_IN_ORDER(text, {"CLASSIFICAÇÃO: MELHOR REAÇÃO", "1°", "#106", "00.020", "2°", "#102", "3°",
                                   "#101", "4°", "#108", "5°", "#103", "6°", "#104", "7°", "#109", "8°",
                                   "#110", "9°", "#111", "10°", "#112"});
            QVERIFY(!text.contains("11°"));
        }
        // v1's lines on the FL page only.
        QVERIFY(out.sent[0].doc.text().contains("11:00:00"));
        QVERIFY(!out.sent[3].doc.text().contains("11:00:00"));
    }

    /// A flying start ranks the final speed and shows the start speed where
    /// the reaction was; the 60-foot and total columns are gone.
    void flyingStartSheet() {
        openEvent(*m_dm, 2, 2);
        openWindow();
        RecordingReportOutput out;
        option("ckImpTermica", false);
        pick("LAN");
        uitest::click(m_w.get(), "btnImprimir");
        QCOMPARE(out.hows(), QStringList{"preview"});
        const QString text = out.sent[0].doc.text();
        // v16's 300 km/h had no track time: listed, not ranked.
        VERIFY_IN_ORDER(text, {"CLASSIFICAÇÃO POR VELOCIDADE FINAL", "Vel Inic.", "Vel. Final", "402M", "1°",
                               "#116", "260.1", "150", "260.1", "5.100", "155", "300.0", "2°", "#115", "250.5",
                               "-09.600"});
        QVERIFY(!text.contains("60 pés"));
        QVERIFY(!text.contains("Total (R+P)"));
    }

    /// After the window is activated again the measures are read anew and
    /// none is chosen: the next run ranks by total time.
    void measuresRebuiltOnActivation() {
        auto* box = uitest::required<QComboBox>(m_w.get(), "cbClassif");
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->placeholderText(), QString("TEMPO TOTAL (R+P): 201 m"));
        QCOMPARE(box->itemText(3), QString("TEMPO DE PISTA: 100M"));
        QCOMPARE(box->itemText(5), QString("TEMPO DE PISTA: 60M"));
        measure(1);
        m_db->sql().execute("UPDATE configuracao SET S_100M = '330 pés'");
        m_dm->qryConfiguracao->refresh();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m_w.get(), &activate);
        m_db->sql().execute("UPDATE configuracao SET S_100M = '100M'");
        m_dm->qryConfiguracao->refresh();
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->itemText(3), QString("TEMPO DE PISTA: 330 pés"));

        RecordingReportOutput out;
        option("ckImpTermica", false);
        pick("FL");
        uitest::click(m_w.get(), "btnImprimir");
        VERIFY_IN_ORDER(out.sent[0].doc.text(), {"CLASSIFICAÇÃO POR TEMPO TOTAL (R+P): 201 m", "#101", "07.000",
                                                 "#102", "#103", "#104"});
    }

    /// By default the ranked list goes to the thermal roll's preview only;
    /// printing sends it to the printer after the sheets.
    void thermalList() {
        RecordingReportOutput out;
        pick("FL");
        uitest::click(m_w.get(), "btnImprimir");
        QCOMPARE(out.hows(), QStringList{"preview"});
        const report::LaidOutDocument& roll = out.sent[0].doc;
        QCOMPARE(roll.pages.size(), 1);
        QCOMPARE(roll.pages[0].sizeMm.width(), 80.0);
        VERIFY_IN_ORDER(roll.text(), {"Etapa de Teste", "Campeonato de Teste", "CLASSIFICAÇÃO", "Pista do Teste",
                                      "Força Livre", "FL", "Resultados: resultados.example", "TOTAL", "1°",
                                      "Piloto 1", "07.000", "#101 Carro 1", "2°", "Piloto 2", "4°", "1:00.000",
                                      "RESULTADOS EXTRA-OFICIAIS,", "SUJEITOS A DESCLASSIFICAÇÃO"});

        out.sent.clear();
        option("ckPreVisualizar", false);
        option("ckTodas", true);
        uitest::click(m_w.get(), "btnImprimir");
        // FL and T75 on paper; the list ranked last (VAZ) is empty: no roll.
        QCOMPARE(out.hows(), (QStringList{"print", "print"}));
        out.sent.clear();
        measure(4);
        uitest::click(m_w.get(), "btnImprimir");
        // Every page now, and the roll over the last one.
        QCOMPARE(out.hows(), QStringList(6, "print"));
        QCOMPARE(out.sent[5].doc.pages[0].sizeMm.width(), 80.0);
        VERIFY_IN_ORDER(out.sent[5].doc.text(), {"VAZ", "1°", "Piloto 6", "00.020", "10°", "Piloto 12"});
    }

    /// "Resumido" keeps the blocks and drops the run lines.
    void summary() {
        RecordingReportOutput out;
        option("ckImpTermica", false);
        option("ckResumido", true);
        pick("FL");
        uitest::click(m_w.get(), "btnImprimir");
        const QString text = out.sent[0].doc.text();
        VERIFY_IN_ORDER(text, {"1°", "#101", "07.000", "4°", "#104", "1:00.000"});
        QVERIFY(!text.contains("10:00:00"));
        QVERIFY(!text.contains("Esquerda"));
    }

    void optionsExcludeEachOther() {
        auto* all = uitest::required<QCheckBox>(m_w.get(), "ckTodas");
        auto* preview = uitest::required<QCheckBox>(m_w.get(), "ckPreVisualizar");
        QVERIFY(preview->isChecked() && !all->isChecked());
        QVERIFY(uitest::required<QCheckBox>(m_w.get(), "ckImpTermica")->isChecked());
        all->setChecked(true);
        QVERIFY(!preview->isChecked());
        preview->setChecked(true);
        QVERIFY(!all->isChecked());
        QCOMPARE(uitest::required<QSpinBox>(m_w.get(), "edtCopias")->minimum(), 1);
    }

    /// A category code with a separator still makes a file in the folder.
    void categoryCodeAsFileName() {
        QCOMPARE(TfrmPrintClassificacao::fileNameOf("A/B"), QString("A_B"));
        QCOMPARE(TfrmPrintClassificacao::fileNameOf(".."), QString("categoria"));
        QCOMPARE(TfrmPrintClassificacao::fileNameOf("FL"), QString("FL"));
    }

    /// The sorter window: "Filtrar" moves the runs and writes the memo; the
    /// qualifying-category choice does nothing.
    void sorterWindow() {
        TestDatabase db;
        loadClassificationFixture(db);
        DM dm(db.settings());
        openEvent(dm, 1, 1);
        TfrmClassifPilotos w(&dm);
        QCOMPARE(w.windowTitle(), QString("Classif Pilotos"));
        QCOMPARE(uitest::required<QTableView>(&w, "gridVeiculos")->model()->rowCount(), 14);
        QVERIFY(uitest::required<QRadioButton>(&w, "rbPista")->isChecked());
        QVERIFY(uitest::required<QRadioButton>(&w, "rbTodosResultados")->isChecked());
        auto* memo = uitest::required<QPlainTextEdit>(&w, "Memo1");

        uitest::required<QRadioButton>(&w, "rbCategClassificatoria")->setChecked(true);
        uitest::click(&w, "btnFiltrar");
        QVERIFY(memo->toPlainText().isEmpty());

        uitest::required<QRadioButton>(&w, "rbTodosResultados")->setChecked(true);
        uitest::click(&w, "btnFiltrar");
        const QStringList lines = memo->toPlainText().split('\n');
        QVERIFY2(lines.contains("FL : 1,48 : 106"), qPrintable(memo->toPlainText()));
        QCOMPARE(db.scalar("select COD_CATEGORIA from resultados where cod_veiculo=6").toInt(), 1);
    }
};

QTEST_MAIN(TestClassificationReport)
#include "tst_classification_report.moc"

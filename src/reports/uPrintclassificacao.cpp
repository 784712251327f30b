/*
 * Holds the "Imprimir Resultados" dialog: an options box, the championship's categories in a grid,
 * and a print bar whose print button calls run. run picks a measure and a heading, builds one
 * sheet frame, ranks the selected category or every category through one Classifier, and sends
 * each sheet to a preview, a printer or a PDF file; the page ranked last may then go to the
 * thermal list. The measure captions depend on the open event and on the configuration, so they
 * are rebuilt each time the dialog is activated again after another window.
 */
#include "reports/uPrintclassificacao.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/registration/QueryTableModel.h"
#include "platform/report/ReportOutput.h"
#include "reports/SheetDialogParts.h"
#include "reports/uPrintClassTermic.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace report = platform::report;
using reports::CategoryClassification;
using reports::Classifier;
using reports::Measure;

using reports::fieldText;
using reports::optionBox;

TfrmPrintClassificacao::TfrmPrintClassificacao(DM* dm, QString appDir, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_appDir(std::move(appDir)) {
    setObjectName(QStringLiteral("frmPrintClassificacao"));
    setWindowTitle(QStringLiteral("Imprimir Resultados"));

    const reports::PrintBar bar = reports::printBar(this);

    auto* options = new QGroupBox(QStringLiteral(" Opções "), this);
    options->setObjectName(QStringLiteral("gbOpcoes"));
    m_copies = reports::copiesBox(options);
    m_measure = new QComboBox(options);
    m_measure->setObjectName(QStringLiteral("cbClassif"));
    m_measure->setMinimumWidth(260);
    // Starting state: preview and thermal on; all categories, PDF and summary off.
    m_all = optionBox("ckTodas", options, false);
    m_preview = optionBox("ckPreVisualizar", options, true);
    m_pdf = optionBox("ckPDF", options, false);
    m_summary = optionBox("ckResumido", options, false);
    m_thermal = optionBox("ckImpTermica", options, true);

    auto* form = new QFormLayout(options);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Cópias: "), m_copies);
    form->addRow(QStringLiteral("Classificar por:"), m_measure);
    form->addRow(QStringLiteral("Imprimir Todas Categorias:"), m_all);
    form->addRow(QStringLiteral("Pre-Visualizar:"), m_preview);
    form->addRow(QStringLiteral("Gerar Arquivo PDF:"), m_pdf);
    form->addRow(QStringLiteral("Resumido:"), m_summary);
    form->addRow(QStringLiteral("Impresorra Termica:"), m_thermal);

    // All categories go to paper or files, never to a row of previews.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_preview->setChecked(false);
    });
    // Checking one box clears the other, and that change reaches the other handler only as off,
    // which does nothing, so the two handlers never loop.
    connect(m_preview, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_all->setChecked(false);
    });

    m_categories = new db::Query(&dm->connection(),
                                 QStringLiteral("select * from categoria where COD_CAMPEONATO=:cod_campeonato "
                                                "order by sigla"),
                                 this);
    // The category grid is filled once here; unlike the measure list it is not reread on
    // reactivation.
    m_categories->setParam(QStringLiteral("cod_campeonato"), dm->championshipCode());
    m_categories->open();
    m_model = new platform::QueryTableModel(
        m_categories, {{QStringLiteral("SIGLA"), QStringLiteral("SIGLA"), 80},
                       {QStringLiteral("CATEGORIA"), QStringLiteral("CATEGORIA"), 0, true}},
        this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    reports::styleCategoryGrid(m_grid);
    // Starts on the first category, so run has a selection even if the user clicks nothing.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));

    auto* body = new QHBoxLayout;
    body->addWidget(options);
    body->addWidget(m_grid, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(bar.layout);
    root->addLayout(body, 1);
    resize(760, 380);

    // Fills the measure box for the first time; it needs m_measure to exist.
    rebuildMeasures();
    connect(bar.print, &QPushButton::clicked, this, &TfrmPrintClassificacao::run);
    connect(bar.quit, &QPushButton::clicked, this, &QDialog::reject);
}

/// The measure names carry the event's track length and the configured
/// names of the partial points, which may have changed while the window was
/// away; the box then shows the first measure's text with none chosen, so a
/// run ranks by total time until a measure is chosen again.
void TfrmPrintClassificacao::rebuildMeasures() {
    // Length is 0 when no event is open.
    const int length = m_dm->qryEvento->isOpen() ? m_dm->qryEvento->integer(QStringLiteral("COMPRIMENTO_PISTA")) : 0;
    const QString split2 = fieldText(m_dm->qryConfiguracao, "S_100M");
    const QString split1 = fieldText(m_dm->qryConfiguracao, "S_50M");
    // Signals stay blocked while the box is cleared and refilled, so no index changes are emitted.
    const QSignalBlocker block(m_measure);
    m_measure->clear();
    for (int i = 0; i < reports::kMeasureCount; ++i)
        m_measure->addItem(reports::measureCaption(Measure(i), length, split2, split1));
    m_measure->setPlaceholderText(m_measure->itemText(0));
    m_measure->setCurrentIndex(-1);
}

/// Only a return from another window counts: the measure box's own popup
/// must not undo the choice just made in it.
bool TfrmPrintClassificacao::event(QEvent* e) {
    // The dialog counts as away only when it loses activation to another window, not to a popup.
    if (e->type() == QEvent::WindowDeactivate && !QApplication::activePopupWidget())
        m_away = true;
    if (e->type() == QEvent::WindowActivate && m_away) {
        m_away = false;
        rebuildMeasures();
    }
    // The base handler still receives every event.
    return QDialog::event(e);
}

// A single category's PDF goes to a folder under the user's home folder.
QString TfrmPrintClassificacao::personalPdfFolder() { return QDir::homePath() + QStringLiteral("/Arrancada"); }

QString TfrmPrintClassificacao::eventPdfFolder(const QString& appDir, const QDate& eventDate) {
    // All-category PDFs go under the application folder, one subfolder per event date written as
    // eight digits, year first.
    return QDir(appDir).filePath(QStringLiteral("PDF/") + eventDate.toString(QStringLiteral("yyyyMMdd")));
}

/// A category code is typed by the operator: a separator or a dot-dot in it
/// must not send the file elsewhere.
QString TfrmPrintClassificacao::fileNameOf(const QString& sigla) {
    // For example " A/B: " trims to "A/B:" and becomes "A_B_"; an empty or all-space code, "." or
    // ".." becomes "categoria".
    QString name = sigla.trimmed();
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*') ||
            c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("categoria");
    return name;
}

reports::SheetFrame TfrmPrintClassificacao::frameFor(const QString& heading) const {
    // Starts from the shared event frame, sets the track length only when an event row is open and
    // present, and always sets the second split caption from the configuration.
    reports::SheetFrame f = reports::eventSheetFrame(*m_dm, m_appDir, heading);
    const db::Query* evento = m_dm->qryEvento;
    if (evento && evento->isOpen() && !evento->isEmpty())
        f.trackLength = evento->integer(QStringLiteral("COMPRIMENTO_PISTA"));
    f.split2Caption = fieldText(m_dm->qryConfiguracao, "S_100M");
    return f;
}

std::optional<reports::CategoryRef> TfrmPrintClassificacao::selectedCategory() const {
    const QModelIndex current = m_grid->currentIndex();
    // A current row beyond the query's rows yields no category.
    if (!current.isValid() || current.row() >= m_categories->rowCount())
        return std::nullopt;
    const int row = current.row();
    return reports::CategoryRef{m_categories->valueAt(row, QStringLiteral("CODIGO")).toInt(),
                                m_categories->valueAt(row, QStringLiteral("SIGLA")).toString(),
                                m_categories->valueAt(row, QStringLiteral("CATEGORIA")).toString()};
}

report::LaidOutDocument TfrmPrintClassificacao::sheet(const CategoryClassification& page,
                                                      const reports::SheetFrame& frame) const {
    // The summary option is the only per-sheet choice; the laid-out document is stamped with the
    // current time.
    const reports::ClassificationReport r =
        reports::classificationSheet(page, frame, {m_summary->isChecked()});
    return report::layOut(r.definition, r.data, platform::Clock::now());
}

/// Runs the report as the options say, category by category. The thermal
/// list comes last, over the list ranked last.
void TfrmPrintClassificacao::run() {
    // While nothing is chosen currentIndex is -1, and measureAt maps that index.
    const Measure measure = reports::measureAt(m_measure->currentIndex());
    const bool flyingStart = fieldText(m_dm->qryCampeonato, "LARG_LANCADA") == QLatin1String("S");
    QString heading;
    // Heading precedence: a flying start first, then the reaction measure, else "CLASSIFICAÇÃO POR
    // " plus the chosen measure's caption.
    if (flyingStart)
        heading = QStringLiteral("CLASSIFICAÇÃO POR VELOCIDADE FINAL");
    else if (measure == Measure::Reaction)
        heading = QStringLiteral("CLASSIFICAÇÃO: MELHOR REAÇÃO");
    else
        heading = QStringLiteral("CLASSIFICAÇÃO POR ") + m_measure->itemText(int(measure));
    const reports::SheetFrame frame = frameFor(heading);
    // One frame and one classifier serve every category in this run.
    const Classifier classifier(m_dm->connection(), m_dm->eventCode());
    const bool pdf = m_pdf->isChecked();
    const bool preview = m_preview->isChecked();
    const int copies = m_copies->value();

    // Holds the page ranked last, which the thermal step reads after the branches.
    std::optional<CategoryClassification> last;
    if (!m_all->isChecked()) {
        const auto category = selectedCategory();
        // With no selected category nothing is output, not even the thermal list.
        if (!category)
            return;
        last = classifier.classify(*category, measure, flyingStart);
        // For a single category PDF wins over every other output; the file is saved even when the
        // page has no vehicles, after the folder is created.
        if (pdf) {
            const QString folder = personalPdfFolder();
            QDir().mkpath(folder);
            report::output().savePdf(sheet(*last, frame), folder + u'/' + fileNameOf(category->sigla) +
                                                               QStringLiteral(".pdf"));
            platform::dialogs().showMessage(
                QStringLiteral("Relatorios salvos com Sucesso na pasta ") + QDir::toNativeSeparators(folder), this);
        } else if (!m_thermal->isChecked()) {
            // Preview shows even an empty page; printing skips a category with no vehicles.
            if (preview)
                report::output().preview(sheet(*last, frame), this);
            else if (!last->vehicles.isEmpty())
                report::output().print(sheet(*last, frame), copies);
        }
    } else {
        // One event-date folder under the application folder serves every category.
        const QString folder = eventPdfFolder(m_appDir, frame.date);
        for (const reports::CategoryRef& category : Classifier::categoriesOf(m_dm->connection(),
                                                                             m_dm->championshipCode())) {
            last = classifier.classify(category, measure, flyingStart);
            const bool empty = last->vehicles.isEmpty();
            // Here the A4 sheet goes out even with thermal on; empty categories are skipped for
            // PDF and print, while preview shows every category.
            if (pdf) {
                if (!empty)
                    report::output().savePdf(sheet(*last, frame),
                                             folder + u'/' + fileNameOf(category.sigla) + QStringLiteral(".pdf"));
            } else if (preview) {
                report::output().preview(sheet(*last, frame), this);
            } else if (!empty) {
                report::output().print(sheet(*last, frame), copies);
            }
        }
    }

    // Runs after all sheets and never with PDF on; with all categories it lists the last category
    // only, and an empty page is previewed but not printed.
    if (!pdf && m_thermal->isChecked() && last) {
        TfrmPrintClassTermic thermal(*last, frame);
        if (preview)
            thermal.preview(this);
        else if (!last->vehicles.isEmpty())
            thermal.print();
    }
}

/*
 * The "Pontuação do Campeonato" window, with copies and option boxes beside a category grid. run
 * gathers the standings for every category or for the one selected, builds the event frame, and
 * lays out a single document. That document then goes to a PDF file, the preview or the printer;
 * the first checked option, in that order, wins.
 */
#include "reports/uPontuacaoCampeonato.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportOutput.h"
#include "reports/SheetDialogParts.h"
#include "reports/StandingsLayout.h"
#include "reports/uPrintclassificacao.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report = platform::report;

using reports::optionBox;

TfrmPontuacaoCampeonato::TfrmPontuacaoCampeonato(DM* dm, QString appDir, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_appDir(std::move(appDir)) {
    setObjectName(QStringLiteral("frmPontuacaoCampeonato"));
    setWindowTitle(QStringLiteral("Pontuação do Campeonato"));

    const reports::PrintBar bar = reports::printBar(this);

    auto* options = new QGroupBox(QStringLiteral(" Opções "), this);
    options->setObjectName(QStringLiteral("gbOpcoes"));
    m_copies = reports::copiesBox(options);
    m_all = optionBox("ckTodas", options, false);
    m_preview = optionBox("ckPreVisualizar", options, true);
    m_pdf = optionBox("ckPDF", options, false);
    auto* form = new QFormLayout(options);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Cópias: "), m_copies);
    form->addRow(QStringLiteral("Todas Categorias:"), m_all);
    form->addRow(QStringLiteral("Pre-Visualizar:"), m_preview);
    form->addRow(QStringLiteral("Gerar Arquivo PDF:"), m_pdf);

    // Row r of the grid shows m_categoryList[r], and selectedCategory depends on that match.
    m_categoryList =
        reports::StandingsReader::categoriesOf(dm->connection(), dm->championshipCode());
    m_grid = new QTableWidget(int(m_categoryList.size()), 2, this);
    reports::styleCategoryGrid(m_grid);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("SIGLA"), QStringLiteral("CATEGORIA")});
    for (int r = 0; r < m_categoryList.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(m_categoryList[r].sigla));
        m_grid->setItem(r, 1, new QTableWidgetItem(m_categoryList[r].name));
    }
    // Selecting the first row lets "Imprimir" work without a click; an empty list leaves no
    // selection, so only "Todas Categorias" can print.
    if (!m_categoryList.isEmpty())
        m_grid->setCurrentCell(0, 0);
    // The grid's choice means nothing while every category goes.
    connect(m_all, &QCheckBox::toggled, m_grid, &QWidget::setDisabled);

    auto* body = new QHBoxLayout;
    body->addWidget(options);
    body->addWidget(m_grid, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(bar.layout);
    root->addLayout(body, 1);
    resize(680, 360);

    connect(bar.print, &QPushButton::clicked, this, &TfrmPontuacaoCampeonato::run);
    connect(bar.quit, &QPushButton::clicked, this, &QDialog::reject);
}

// currentRow is -1 when nothing is selected, which gives nullopt.
std::optional<reports::CategoryRef> TfrmPontuacaoCampeonato::selectedCategory() const {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_categoryList.size())
        return std::nullopt;
    return m_categoryList[row];
}

reports::SheetFrame TfrmPontuacaoCampeonato::frame() const {
    return reports::eventSheetFrame(*m_dm, m_appDir, QStringLiteral("CLASSIFICAÇÃO DO CAMPEONATO"));
}

// With "Todas" checked, the reader returns the whole season; otherwise the season keeps the same
// events and rule but holds only the selected category, or none at all.
reports::SeasonStandings TfrmPontuacaoCampeonato::standings() const {
    const reports::StandingsReader reader(m_dm->connection(), m_dm->championshipCode(),
                                          m_dm->eventCode());
    if (m_all->isChecked())
        return reader.all();
    reports::SeasonStandings s;
    s.championship = reports::fieldText(m_dm->qryCampeonato, "CAMPEONATO");
    s.events = reader.events();
    s.rule = reader.rule();
    if (const auto category = selectedCategory())
        s.categories << reader.category(*category);
    return s;
}

/// One document for the whole choice: every category starts a page of its
/// own, so "Todas Categorias" is one file and one print job.
void TfrmPontuacaoCampeonato::run() {
    // A single-category run with no selection does nothing.
    if (!m_all->isChecked() && !selectedCategory())
        return;
    const reports::SeasonStandings season = standings();
    const reports::SheetFrame f = frame();
    const reports::ClassificationReport r = reports::standingsSheet(season, f);
    const report::LaidOutDocument doc =
        report::layOut(r.definition, r.data, platform::Clock::now());
    // Only the printer branch checks for empty data; PDF and preview go ahead even with no rows.
    const bool empty = r.data.rows.isEmpty();

    if (m_pdf->isChecked()) {
        QString folder, name;
        // "Todas" saves "campeonato.pdf" in the event's folder, chosen by the event date, and a
        // second run writes to the same name. A single category goes to the personal folder as
        // "campeonato-" plus the file-safe sigla.
        if (m_all->isChecked()) {
            folder = TfrmPrintClassificacao::eventPdfFolder(m_appDir, f.date);
            name = QStringLiteral("campeonato.pdf");
        } else {
            folder = TfrmPrintClassificacao::personalPdfFolder();
            name = QStringLiteral("campeonato-") +
                   TfrmPrintClassificacao::fileNameOf(selectedCategory()->sigla) +
                   QStringLiteral(".pdf");
        }
        // mkpath creates any missing folders along the path before the save.
        QDir().mkpath(folder);
        report::output().savePdf(doc, folder + u'/' + name);
        platform::dialogs().showMessage(QStringLiteral("Relatorios salvos com Sucesso na pasta ") +
                                            QDir::toNativeSeparators(folder),
                                        this);
    } else if (m_preview->isChecked()) {
        report::output().preview(doc, this);
    } else if (!empty) {
        // Prints the chosen number of copies, from 1 to 99.
        report::output().print(doc, m_copies->value());
    }
}

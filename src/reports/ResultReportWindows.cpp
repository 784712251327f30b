/*
 * Shows the list reports as print previews, and provides the small dialogs that start them. Each
 * print function reads a fresh header, fetches its rows, builds the report and lays it out at the
 * current clock time before previewing. CategoryPrintWindow loads the championship's categories
 * once, in its constructor, keeping the maps in grid-row order so pickedCategory can map the
 * current row back to its category. Its Imprimir button calls print(), which the category
 * subclasses define. TfrmImprimeTreinos is a separate dialog with only a title and two buttons.
 */
#include "reports/ResultReportWindows.h"

#include "app/uDM.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"
#include "reports/PilotRunsChart.h"
#include "reports/ResultReportLayouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reports {

namespace report = platform::report;

namespace {

void preview(const ListReport& r, QWidget* parent) {
    // The laid-out pages get the current clock time, read at the moment of printing.
    report::output().preview(report::layOut(r.definition, r.data, platform::Clock::now()), parent);
}

QPushButton* addButton(QWidget* owner, QHBoxLayout* row, const char* name, const QString& text) {
    // The button is parented to `owner`, which deletes it. The layout only places it.
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(90);
    row->addWidget(b);
    return b;
}

}  // namespace

void printTraining(DM& dm, const QString& home, QWidget* parent) {
    preview(trainingReport(readHeader(dm, home), trainingRows(dm.connection(), dm.eventCode())), parent);
}

void printEnteredPilots(DM& dm, const QString& home, const QVariantMap& category, PilotOrder order,
                        QWidget* parent) {
    // When no category is picked the map is empty, so the code is 0 and the query asks for
    // category 0.
    const int code = category.value(QStringLiteral("CODIGO")).toInt();
    preview(enteredPilotsReport(readHeader(dm, home), category,
                                enteredPilots(dm.connection(), dm.eventCode(), code, order)),
            parent);
}

void printCategories(DM& dm, const QString& home, QWidget* parent) {
    preview(categoriesReport(readHeader(dm, home), categoryRows(dm.connection(), dm.championshipCode())),
            parent);
}

void printDisqualifications(DM& dm, const QString& home, QWidget* parent) {
    preview(disqualificationsReport(readHeader(dm, home), disqualificationRows(dm)), parent);
}

void printJeep(DM& dm, const QString& home, const QVariantMap& category, QWidget* parent) {
    const int code = category.value(QStringLiteral("CODIGO")).toInt();
    preview(jeepReport(readHeader(dm, home), category, jeepRows(dm.connection(), dm.eventCode(), code)), parent);
}

void printGeneralInfo(DM& dm, const QString& home, QWidget* parent) {
    preview(generalInfoReport(readHeader(dm, home)), parent);
}

bool showPilotRuns(DM& dm, const QString& home, QWidget* parent, const VehiclePicker& pick) {
    // A null picker, or a picker returning 0, both count as "not found": a message is shown and
    // false is returned without a preview.
    const int vehicle = pick ? pick() : 0;
    if (vehicle == 0) {
        platform::dialogs().showMessage(QStringLiteral("Piloto nao encontrado"), parent);
        return false;
    }
    const Rows runs = pilotRuns(dm.connection(), dm.eventCode(), vehicle);
    constexpr double chartWidthMm = 277, chartHeightMm = 95;
    // The chart is drawn from the same rows the table prints, so both show the same runs in the
    // same order.
    const QImage chart = pilotRunsChart(runs, QSizeF(chartWidthMm, chartHeightMm));
    preview(pilotRunsReport(readHeader(dm, home), vehicleRow(dm.connection(), vehicle), runs, chart), parent);
    return true;
}

CategoryPrintWindow::CategoryPrintWindow(DM& dm, QString home, const QString& caption, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_home(std::move(home)) {
    setWindowTitle(caption);
    resize(460, 420);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("gridCategorias"));
    m_grid->setColumnCount(2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("SIGLA"), QStringLiteral("CATEGORIA")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Read only here. Categories added or changed while the window is open do not appear until it
    // is reopened.
    m_categories = categoryRows(dm.connection(), dm.championshipCode());
    m_grid->setRowCount(int(m_categories.size()));
    for (int r = 0; r < m_categories.size(); ++r) {
        const QVariantMap& c = m_categories.at(r);
        m_grid->setItem(r, 0, new QTableWidgetItem(c.value(QStringLiteral("SIGLA")).toString()));
        m_grid->setItem(r, 1, new QTableWidgetItem(c.value(QStringLiteral("CATEGORIA")).toString()));
    }
    m_grid->resizeColumnToContents(0);
    // The first row is preselected, so Imprimir has a category unless the championship has none.
    if (!m_categories.isEmpty()) m_grid->selectRow(0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* printButton = addButton(this, buttons, "btnImprimir", QStringLiteral("Imprimir"));
    QPushButton* quit = addButton(this, buttons, "btnSair", QStringLiteral("Sair"));
    // print() is the subclass's own action, reached through this lambda.
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(quit, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

QVariantMap CategoryPrintWindow::pickedCategory() const {
    const int row = m_grid->currentRow();
    // No current row gives an empty map, which the print functions then read as code 0.
    return row >= 0 && row < m_categories.size() ? m_categories.at(row) : QVariantMap();
}

TfrmImprimeTreinos::TfrmImprimeTreinos(DM& dm, QString home, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_home(std::move(home)) {
    setObjectName(QStringLiteral("frmImprimeTreinos"));
    setWindowTitle(QStringLiteral("Imprimir Resultados de Treinos"));
    auto* buttons = new QHBoxLayout;
    QPushButton* printButton = addButton(this, buttons, "btnImprimir", QStringLiteral("Imprimir"));
    QPushButton* quit = addButton(this, buttons, "btnSair", QStringLiteral("Sair"));
    connect(printButton, &QPushButton::clicked, this, [this] { printTraining(m_dm, m_home, this); });
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("TEMPOS DOS TREINOS"), this);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    layout->addWidget(label);
    layout->addLayout(buttons);
}

TfrmPilotosCategoria::TfrmPilotosCategoria(DM& dm, QString home, QWidget* parent)
    : CategoryPrintWindow(dm, std::move(home), QStringLiteral("Relatorio de Pilotos por Categoria"), parent) {
    setObjectName(QStringLiteral("frmPilotosCategoria"));
    m_order = new QComboBox(this);
    m_order->setObjectName(QStringLiteral("cbOrdenar"));
    m_order->addItems(pilotOrderNames());
    m_order->setCurrentIndex(-1);  // no choice yet: by pilot
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Ordenar por:"), this));
    row->addWidget(m_order, 1);
    // Places the order row at index 1 of the base's vertical layout, between the grid and the
    // buttons. The cast relies on the base constructor having set a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, row);
}

PilotOrder TfrmPilotosCategoria::order() const {
    // The indices follow the order of pilotOrderNames ("Nome", "Numero", "Aleatório", "Equipe").
    // Changing that list means changing these cases as well.
    switch (m_order->currentIndex()) {
        case 0:
            return PilotOrder::Name;
        case 1:
            return PilotOrder::Number;
        case 2:
            return PilotOrder::Random;
        case 3:
            return PilotOrder::Team;
        default:
            return PilotOrder::None;
    }
}

void TfrmPilotosCategoria::print() {
    const QVariantMap category = pickedCategory();
    printEnteredPilots(m_dm, m_home, category, order(), this);
}

TfrmClassifJeep::TfrmClassifJeep(DM& dm, QString home, QWidget* parent)
    : CategoryPrintWindow(dm, std::move(home), QStringLiteral("Classificação Jeep"), parent) {
    setObjectName(QStringLiteral("frmClassifJeep"));
}

// The picked category's row is passed on whole, since the jeep report prints its columns as well
// as using its CODIGO.
void TfrmClassifJeep::print() { printJeep(m_dm, m_home, pickedCategory(), this); }

}  // namespace reports

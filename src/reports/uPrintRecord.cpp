/*
 * Holds the Records dialog and the records page. The dialog keeps two queries, the championship's
 * categories whose MATA_MATA, SHARKTANK and LISTA flags are not 'S', and the best run of one
 * category, each shown in a read-only single-row grid through a QueryTableModel. Moving through
 * the category grid moves the query's cursor, which is what selectedCategory reads; the lower grid
 * is refilled only when one of its buttons is pressed. recordsReport turns record rows into an A4
 * page with one line per category.
 */
#include "reports/uPrintRecord.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Dialogs.h"
#include "platform/registration/QueryTableModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace report = platform::report;
using platform::GridColumn;
using report::Align;
using rankings::font;

namespace {

// Builds a read-only grid that selects one whole row at a time; a column width of zero or less
// keeps the view's default width for that column.
QTableView* grid(QWidget* parent, const char* name, platform::QueryTableModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < model->gridColumns().size(); ++c)
        if (const int width = model->gridColumns().at(c).width; width > 0) view->setColumnWidth(c, width);
    return view;
}

// autoDefault is off so that focus does not make a button the dialog's default one for the Enter
// key.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A grid column shown as a time value, 70 px wide unless a width is given.
GridColumn timeColumn(const char* field, const QString& title, int width = 70) {
    return GridColumn{.field = QLatin1String(field), .title = title, .width = width, .pointTime = true};
}

}  // namespace

TfrmPrintRecord::TfrmPrintRecord(DM* dm, const QString& appDir, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_appDir(appDir) {
    setObjectName(QStringLiteral("frmPrintRecord"));
    setWindowTitle(QStringLiteral("Records"));
    resize(1120, 560);

    // The championship code is not bound here; reopenCategories binds it before every open.
    m_categories = new db::Query(&dm->connection(),
                                 QStringLiteral("select * from categoria "
                                                "where COD_CAMPEONATO=:cod_campeonato "
                                                "and MATA_MATA<>'S' "
                                                "and SHARKTANK<>'S' "
                                                "and LISTA<>'S' "
                                                "order by SIGLA"),
                                 this);
    m_categories->setObjectName(QStringLiteral("qryCategorias"));
    // Not opened here: showBest binds :cod_categoria and opens it when a button asks for it.
    m_best = new db::Query(&dm->connection(), rankings::bestRunStatement(), this);
    m_best->setObjectName(QStringLiteral("qryMelhor"));

    m_categoryModel = new platform::QueryTableModel(
        m_categories,
        {{.field = QStringLiteral("SIGLA"), .title = QStringLiteral("Sigla"), .width = 70},
         {.field = QStringLiteral("CATEGORIA"), .title = QStringLiteral("Categoria"), .width = 220},
         timeColumn("RECORD_TEMPO", QStringLiteral("Record"), 90),
         {.field = QStringLiteral("RECORD_PILOTO"), .title = QStringLiteral("Recordista"), .width = 300},
         {.field = QStringLiteral("DATA_RECORD"), .title = QStringLiteral("Data"), .stretch = true}},
        this);
    m_bestModel = new platform::QueryTableModel(
        m_best,
        {{.field = QStringLiteral("PLACA"), .title = QStringLiteral("Placa"), .width = 52},
         {.field = QStringLiteral("VEICULO"), .title = QStringLiteral("Veiculo"), .width = 130},
         {.field = QStringLiteral("PILOTO"), .title = QStringLiteral("Piloto"), .width = 160},
         {.field = QStringLiteral("EQUIPE"), .title = QStringLiteral("Equipe"), .width = 110},
         {.field = QStringLiteral("LADO_PISTA"), .title = QStringLiteral("Lado"), .width = 72},
         {.field = QStringLiteral("STATUS"), .title = QStringLiteral("Status"), .width = 62},
         {.field = QStringLiteral("BATERIA"), .title = QStringLiteral("Bat."), .width = 40},
         {.field = QStringLiteral("DATA"), .title = QStringLiteral("Data"), .width = 84},
         {.field = QStringLiteral("HORA"), .title = QStringLiteral("Hora"), .width = 100},
         timeColumn("REACAO", QStringLiteral("Reação"), 60), timeColumn("TPISTA", QStringLiteral("T. Pista"), 64),
         timeColumn("TFINAL", QStringLiteral("Total"), 64),
         {.field = QStringLiteral("TPES"), .title = QStringLiteral("60 pés"), .stretch = true, .pointTime = true}},
        this);

    auto* update = button(this, "btnAtualiza", QStringLiteral("ATUALIZA"));
    auto* print = button(this, "btnImprimir", QStringLiteral("IMPRIMIR"));
    auto* top = new QHBoxLayout;
    top->addWidget(update);
    top->addWidget(print);
    top->addStretch(1);

    auto* categoryBox = new QGroupBox(QStringLiteral("Categorias"), this);
    m_categoryGrid = grid(categoryBox, "dbgCategorias", m_categoryModel);
    (new QVBoxLayout(categoryBox))->addWidget(m_categoryGrid);

    auto* bestBox = new QGroupBox(QStringLiteral("Melhor Passagem"), this);
    m_bestGrid = grid(bestBox, "dbgMelhor", m_bestModel);
    auto* own = button(bestBox, "btnMelhorCategoria", QStringLiteral("Melhor da Categoria"));
    auto* knockout = button(bestBox, "btnMelhorMataMata", QStringLiteral("Melhor do Mata-Mata"));
    auto* bestButtons = new QHBoxLayout;
    bestButtons->addWidget(own);
    bestButtons->addWidget(knockout);
    bestButtons->addStretch(1);
    auto* bestLayout = new QVBoxLayout(bestBox);
    bestLayout->addLayout(bestButtons);
    bestLayout->addWidget(m_bestGrid);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    // Stretch factors 3 and 2 give the category list more height than the best-run grid.
    root->addWidget(categoryBox, 3);
    root->addWidget(bestBox, 2);

    connect(update, &QPushButton::clicked, this, &TfrmPrintRecord::updateRecords);
    connect(print, &QPushButton::clicked, this, &TfrmPrintRecord::printRecords);
    connect(own, &QPushButton::clicked, this, &TfrmPrintRecord::showCategoryBest);
    connect(knockout, &QPushButton::clicked, this, &TfrmPrintRecord::showKnockoutBest);
    // Keeps the query cursor on the grid's current row, which selectedCategory reads; the change
    // is ignored while the query is closed.
    connect(m_categoryGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && m_categories->isOpen()) m_categories->moveTo(current.row());
            });

    // At construction the query is not open yet, so selectedCategory yields 0 and no locate is
    // made.
    reopenCategories();
}

TfrmPrintRecord::~TfrmPrintRecord() = default;

/// Reads the list again, staying on the same category.
void TfrmPrintRecord::reopenCategories() {
    // Read before close, since closing the query loses the cursor position.
    const int current = selectedCategory();
    m_categories->close();
    m_categories->setParam(QStringLiteral("cod_campeonato"), m_dm->championshipCode());
    m_categories->open();
    // Only a real code is looked up again; 0 stands for no earlier selection.
    if (current > 0) m_categories->locate(QStringLiteral("CODIGO"), current);
    // The model reloads after open and locate so the grid sees the new rows, and the grid's
    // current row is then set from the query's recNo so that grid and cursor agree.
    m_categoryModel->reload();
    if (!m_categories->isEmpty())
        m_categoryGrid->selectionModel()->setCurrentIndex(
            m_categoryModel->index(m_categories->recNo(), 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TfrmPrintRecord::selectedCategory() const {
    // Returns 0 when the query is closed or empty, so callers treat 0 as no category.
    return m_categories->isOpen() && !m_categories->isEmpty() ? m_categories->integer(QStringLiteral("CODIGO"))
                                                                 : 0;
}

void TfrmPrintRecord::updateRecords() {
    // The records are rewritten in the database first, then the list is reread so the grid shows
    // them, and only then is "ok" shown.
    rankings::updateRecords(m_dm->connection(), m_dm->championshipCode());
    reopenCategories();
    platform::dialogs().showMessage(QStringLiteral("ok"), this);
}

void TfrmPrintRecord::printRecords() {
    // The grid is reread before printing, while the page itself is built from recordCategories, a
    // separate read of the same championship.
    reopenCategories();
    rankings::preview(reports::recordsReport(rankings::recordCategories(m_dm->connection(), m_dm->championshipCode()),
                                             rankings::pageContext(*m_dm, m_appDir)),
                      this);
}

void TfrmPrintRecord::showCategoryBest() { showBest(selectedCategory()); }

void TfrmPrintRecord::showKnockoutBest() {
    const int category = selectedCategory();
    // Without a selected category the best grid is opened with code 0 instead of looking up a
    // knockout category.
    showBest(category > 0 ? rankings::knockoutChild(m_dm->connection(), category) : 0);
}

// Close, rebind, open, then reload: the model must reload only after the query holds the new rows.
void TfrmPrintRecord::showBest(int categoryCode) {
    m_best->close();
    m_best->setParam(QStringLiteral("cod_categoria"), categoryCode);
    m_best->open();
    m_bestModel->reload();
}

namespace reports {

// Each column puts its title in the header band and its value in the detail band at the same x,
// both inset 1 mm per side, so titles and values line up.
rankings::RankingReport recordsReport(const QList<rankings::RecordRow>& rows, const rankings::PageContext& page) {
    rankings::RankingReport r;
    r.definition.title = QStringLiteral("Recordes do Campeonato");
    r.definition.page = report::PageSetup::a4();
    const double width = r.definition.page.printableWidthMm();

    const struct {
        const char* title;
        const char* value;
        double width;
        Align align;
        bool bold;
    } columns[] = {
        {"Sigla", "{SIGLA}", 18, Align::Left, true},
        {"Categoria", "{CATEGORIA}", 54, Align::Left, false},
        {"Recordista", "{RECORD_PILOTO}", 70, Align::Left, false},
        {"Tempo", "{RECORD_TEMPO:####0.000}", 22, Align::Right, true},
        {"Data", "{DATA_RECORD}", 26, Align::Center, false},
    };
    report::Band head = rankings::header(r.definition.page, QStringLiteral("RECORDES DO CAMPEONATO"), page.pictures);
    const double top = rankings::bodyTopMm();
    report::Band detail;
    detail.kind = report::BandKind::Detail;
    detail.heightMm = 6.5;
    double x = 0;
    // The widths total 190 mm; for example Tempo starts at x = 18 + 54 + 70 = 142 and its text
    // spans 143 to 163 mm.
    for (const auto& c : columns) {
        head.items << report::text({x + 1, top, c.width - 2, 5}, QString::fromUtf8(c.title), font(9, true), c.align);
        detail.items << report::text({x + 1, 1, c.width - 2, 4.8}, QString::fromUtf8(c.value), font(9.5, c.bold),
                                     c.align);
        x += c.width;
    }
    head.items << report::line({0, top + 5.5}, {width, top + 5.5}, 0.2);
    // The header ends 1 mm below its rule at top + 5.5.
    head.heightMm = top + 6.5;
    // Each detail line ends on a light rule at its 6.5 mm bottom.
    auto rule = report::line({0, 6.5}, {width, 6.5}, 0.1);
    rule.color = QColor(0xbb, 0xbb, 0xbb);
    detail.items << rule;

    r.definition.bands << head << detail << rankings::footer(r.definition.page);

    r.data.values = page.values;
    for (const rankings::RecordRow& row : rows) {
        QVariantMap line{{QStringLiteral("SIGLA"), row.sigla},
                         {QStringLiteral("CATEGORIA"), row.category},
                         {QStringLiteral("RECORD_PILOTO"), row.holder},
                         {QStringLiteral("DATA_RECORD"), row.date}};
        // A category without a record yet shows an empty time, not 0,000.
        if (row.hasRecord()) line.insert(QStringLiteral("RECORD_TEMPO"), row.time);
        r.data.rows << line;
    }
    return r;
}

}  // namespace reports

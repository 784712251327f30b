/*
 * Edits championships on a registration window that runs on its own query, and adds a second tab
 * holding a points table per position. That table lives in the grid, not in the query's fields.
 * showPoints fills the grid and pointsTable reads it back. loadPoints refills it from the stored
 * rule on row changes, unless m_pointsDirty says the grid holds unsaved edits. A user edit in the
 * grid marks it dirty and puts the record into edit mode. afterSave writes the table under the
 * championship code, and afterCancel reloads it.
 */
#include "uCadCampeonatos.h"

#include "app/ChampionshipPoints.h"
#include "app/uDM.h"
#include "db/Query.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using platform::RegistrationWindow;

namespace {

// Builds the query handed to the base window, over table campeonato and ordered by codigo
// descending, so the newest championship comes first.
db::Query* championships(DM* dm) {
    auto* q = new db::Query(&dm->connection(),
                            QStringLiteral("select * from campeonato\norder by codigo desc"));
    q->setObjectName(QStringLiteral("QryCampeonato"));
    q->setTable(QStringLiteral("campeonato"));
    // A championship holds its events, categories and vehicles: one click on
    // "Delete" must not take it away unasked.
    q->setBeforeDelete(&DM::confirmDeletion);
    return q;
}

// Pairs each label the operator sees with the letter stored in the field: SIM stores S and NAO
// stores N.
const QList<platform::RadioGroupBinding::Choice> kYesNo{
    {QStringLiteral("SIM"), QStringLiteral("S")}, {QStringLiteral("NAO"), QStringLiteral("N")}};

}  // namespace

TfrmCadCampeonato::TfrmCadCampeonato(DM* dm, QWidget* parent)
    : RegistrationWindow(championships(dm),
                         {.objectName = QStringLiteral("frmCadCampeonato"),
                          .caption = QStringLiteral("Cadastro de Campeonatos"),
                          .size = QSize(760, 580),
                          .fixedSize = true,
                          .gridName = QStringLiteral("dbgCampeonatos"),
                          .gridColumns = {{.field = QStringLiteral("CAMPEONATO"), .stretch = true},
                                          {.field = QStringLiteral("JEEP"), .width = 70},
                                          {.field = QStringLiteral("LARG_LANCADA"),
                                           .title = QStringLiteral("ROLL START"),
                                           .width = 100},
                                          {.field = QStringLiteral("PROSOLO"), .width = 90}}},
                         parent),
      m_dm(dm) {
    QLineEdit* name =
        addLineEdit(QStringLiteral("edtCampeonato"), QStringLiteral("CAMPEONATO"), 75);
    QLineEdit* sponsor =
        addLineEdit(QStringLiteral("edtPatrocinador"), QStringLiteral("PATROCINADOR"), 30);
    QGroupBox* rollingStart =
        addRadioGroup(QStringLiteral("rgRollingStart"), QStringLiteral(" Rolling Start "),
                      QStringLiteral("LARG_LANCADA"), kYesNo);
    QLineEdit* limit =
        addIntegerEdit(QStringLiteral("edtLimite"), QStringLiteral("VEL_MAX_LANCADO"));
    limit->setMaximumWidth(70);
    QGroupBox* prosolo = addRadioGroup(QStringLiteral("rgProsolo"), QStringLiteral(" Prosolo "),
                                       QStringLiteral("PROSOLO"), kYesNo);
    QPlainTextEdit* details =
        addMemo(QStringLiteral("memDetalhes"), QStringLiteral("DETALHES"), 250);
    details->setFixedHeight(72);

    // Rolling start, its km/h limit and Prosolo share one row under the sponsor. The trailing
    // stretch keeps them at the left.
    auto* options = new QHBoxLayout;
    options->setSpacing(12);
    options->addWidget(rollingStart);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(addLabel(QStringLiteral("Limite: "), limit));
    limitRow->addWidget(limit);
    limitRow->addWidget(new QLabel(QStringLiteral("Km/h"), form()));
    options->addLayout(limitRow);
    options->addSpacing(12);
    options->addWidget(prosolo);
    options->addStretch(1);

    // The championship's own data and its points table share the panel as
    // two pages.
    auto* pages = new QTabWidget(form());
    pages->setObjectName(QStringLiteral("pgcCampeonato"));
    auto* general = new QWidget(pages);
    general->setObjectName(QStringLiteral("tsCampeonato"));
    pages->addTab(general, QStringLiteral("Campeonato"));
    pages->addTab(pointsPage(), QStringLiteral("Pontuação"));
    // The tab widget fills the whole form with no margins; each page sets its own.
    auto* outer = new QVBoxLayout(form());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages);

    auto* layout = new QGridLayout(general);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setHorizontalSpacing(8);
    layout->addWidget(addLabel(QStringLiteral("Campeonato:"), name), 0, 0);
    layout->addWidget(name, 0, 1);
    layout->addWidget(addLabel(QStringLiteral("Patrocionio:"), sponsor), 1, 0);
    layout->addWidget(sponsor, 1, 1, Qt::AlignLeft);
    sponsor->setMinimumWidth(280);
    layout->addLayout(options, 2, 1);
    QLabel* detailsLabel = addLabel(QStringLiteral("Detalhes:"), details);
    detailsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(detailsLabel, 3, 0);
    layout->addWidget(details, 3, 1);
    layout->setColumnStretch(1, 1);

    // Enter walks from the name through Prosolo in this order. The details memo is not in the
    // chain.
    setEnterChain({name, sponsor, rollingStart, limit, prosolo});
    setInsertFocus(name);
}

/// The list is read afresh each time the window opens.
void TfrmCadCampeonato::activated() {
    query()->close();
    query()->open();
}

// A new row starts with the speed limit, participation points and drops at 0, every flag at N, and
// the default points table in the grid.
void TfrmCadCampeonato::insertDefaults() {
    setField(QStringLiteral("VEL_MAX_LANCADO"), 0);
    setField(QStringLiteral("JEEP"), QStringLiteral("N"));
    setField(QStringLiteral("LARG_LANCADA"), QStringLiteral("N"));
    setField(QStringLiteral("PROSOLO"), QStringLiteral("N"));
    setField(QStringLiteral("PONTOS_PARTICIPACAO"), 0);
    setField(QStringLiteral("DESCARTES"), 0);
    // A new season starts with the usual table, stored with the row.
    showPoints(championship::defaultPointsTable());
    // The flag is raised so that a following rowChanged does not replace the default table, and
    // afterSave stores it under the new code.
    m_pointsDirty = true;
}

/// The page "Pontuação": the points of each place, the points for taking
/// part and how many worst events each vehicle drops.
QWidget* TfrmCadCampeonato::pointsPage() {
    auto* page = new QWidget(form());
    page->setObjectName(QStringLiteral("tsPontuacao"));
    // Two columns, position and points, start with no rows; showPoints creates them.
    m_points = new QTableWidget(0, 2, page);
    m_points->setObjectName(QStringLiteral("grdPontuacao"));
    m_points->setHorizontalHeaderLabels({QStringLiteral("Posição"), QStringLiteral("Pontos")});
    m_points->verticalHeader()->hide();
    m_points->setSelectionMode(QAbstractItemView::SingleSelection);
    m_points->setColumnWidth(0, 80);
    m_points->setColumnWidth(1, 90);
    m_points->horizontalHeader()->setStretchLastSection(true);
    m_points->setMinimumWidth(200);
    m_points->setMaximumWidth(220);
    // Every cell change reaches pointsEdited, including those made by showPoints itself.
    // pointsEdited drops those while m_showingPoints is set.
    connect(m_points, &QTableWidget::itemChanged, this, [this] { pointsEdited(); });

    auto* add = new QPushButton(QStringLiteral("Incluir Posição"), page);
    add->setObjectName(QStringLiteral("btnIncluirPosicao"));
    auto* remove = new QPushButton(QStringLiteral("Excluir Posição"), page);
    remove->setObjectName(QStringLiteral("btnExcluirPosicao"));
    // The buttons are not auto-default, so they never become the default button that Enter
    // presses.
    for (QPushButton* b : {add, remove}) b->setAutoDefault(false);
    m_pointsButtons = {add, remove};
    connect(add, &QPushButton::clicked, this, [this] {
        QMap<int, int> table = pointsTable();
        // Appends the next position with 0 points. With three rows the table gains 4 -> 0. The
        // grid is then rebuilt and the cursor moves to the new points cell.
        table.insert(int(table.size()) + 1, 0);
        showPoints(table);
        pointsEdited();
        m_points->setCurrentCell(m_points->rowCount() - 1, 1);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        QMap<int, int> table = pointsTable();
        // With no rows the click does nothing, and the record is not put into edit mode.
        if (table.isEmpty())
            return;
        // Only the last position can be removed, which keeps positions numbered 1..n.
        table.remove(table.lastKey());
        showPoints(table);
        pointsEdited();
    });

    QLineEdit* participation = addIntegerEdit(QStringLiteral("edtPontosParticipacao"),
                                              QStringLiteral("PONTOS_PARTICIPACAO"));
    participation->setMaximumWidth(70);
    QLineEdit* drops = addIntegerEdit(QStringLiteral("edtDescartes"), QStringLiteral("DESCARTES"));
    drops->setMaximumWidth(70);

    // Row 2 stays empty and stretched, so the add and remove buttons sit at the bottom of the
    // page.
    auto* options = new QGridLayout;
    options->addWidget(addLabel(QStringLiteral("Pontos por Participação:"), participation), 0, 0);
    options->addWidget(participation, 0, 1);
    options->addWidget(new QLabel(QStringLiteral("em toda etapa com passagem válida"), page), 0, 2);
    options->addWidget(addLabel(QStringLiteral("Descartes:"), drops), 1, 0);
    options->addWidget(drops, 1, 1);
    options->addWidget(
        new QLabel(QStringLiteral("piores etapas de cada veículo fora do total"), page), 1, 2);
    options->addWidget(add, 3, 0);
    options->addWidget(remove, 3, 1, 1, 2, Qt::AlignLeft);
    options->setRowStretch(2, 1);
    options->setColumnStretch(2, 1);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(16);
    layout->addWidget(m_points);
    layout->addLayout(options, 1);
    return page;
}

// Reads row r as position r+1 from the points column. A missing item counts as 0, and a negative
// value is clamped to 0, so a cell holding -5 gives 0.
QMap<int, int> TfrmCadCampeonato::pointsTable() const {
    QMap<int, int> table;
    for (int r = 0; r < m_points->rowCount(); ++r) {
        const QTableWidgetItem* item = m_points->item(r, 1);
        table.insert(r + 1, item ? std::max(0, item->data(Qt::EditRole).toInt()) : 0);
    }
    return table;
}

/// Positions follow the rows, so the table never has a gap or a repeat.
void TfrmCadCampeonato::showPoints(const QMap<int, int>& table) {
    // Raised while rows are rebuilt, so the itemChanged signals from these setItem calls are not
    // taken as user edits.
    m_showingPoints = true;
    // The row count drops to 0 first, so every row gets new items rather than keeping old ones.
    m_points->setRowCount(0);
    m_points->setRowCount(int(table.size()));
    int r = 0;
    for (auto it = table.cbegin(); it != table.cend(); ++it, ++r) {
        // The label is built from the row number, not from the map key.
        auto* position = new QTableWidgetItem(QString::number(r + 1) + QChar(0x00BA));
        // Not editable: only the points column can change.
        position->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        position->setTextAlignment(Qt::AlignCenter);
        auto* points = new QTableWidgetItem;
        // Stored as an int under EditRole, so pointsTable can read it back with toInt.
        points->setData(Qt::EditRole, it.value());
        points->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_points->setItem(r, 0, position);
        m_points->setItem(r, 1, points);
    }
    m_showingPoints = false;
}

void TfrmCadCampeonato::loadPoints() {
    // Returns at once while the grid has not been built.
    if (!m_points)
        return;
    // Whatever the grid held unsaved is discarded here.
    m_pointsDirty = false;
    // A stored rule is read only for an existing row. With the query closed or empty, or while a
    // new row is being inserted, the default table is shown.
    const bool has =
        query()->isOpen() && !query()->isEmpty() && query()->state() != db::Query::State::Insert;
    showPoints(has ? championship::loadPointsRule(m_dm->connection(),
                                                  query()->integer(QStringLiteral("CODIGO")))
                         .pointsByPosition
                   : championship::defaultPointsTable());
}

/// A change in the grid is a change of the championship: it starts editing
/// the row, so "Salvar" stores it and "Cancelar" takes it back.
void TfrmCadCampeonato::pointsEdited() {
    if (m_showingPoints)
        return;
    m_pointsDirty = true;
    // If the record is already being edited, only the flag is raised.
    if (!isEditing())
        editRecord();
}

// Moving to another championship loads its table. While the grid holds unsaved points, they stay
// on screen instead.
void TfrmCadCampeonato::rowChanged() {
    if (!m_pointsDirty)
        loadPoints();
}

void TfrmCadCampeonato::afterSave() {
    // With a code of 0 or below there is no row to attach the table to. Nothing is written and the
    // grid stays dirty.
    const int code = query()->integer(QStringLiteral("CODIGO"));
    if (code <= 0)
        return;
    const QMap<int, int> table = pointsTable();
    // The flag is cleared only when the save succeeds. On failure the edits stay marked, so the
    // next save tries again.
    if (runGuarded([&] { championship::savePointsTable(m_dm->connection(), code, table); }))
        m_pointsDirty = false;
}

void TfrmCadCampeonato::afterCancel() {
    // Cancel discards grid edits by reading the stored table, or the default, again.
    loadPoints();
}

void TfrmCadCampeonato::updateActions() {
    RegistrationWindow::updateActions();
    if (!m_points)
        return;
    // Without a championship there is nothing to score.
    const bool any = query()->isOpen() && (!query()->isEmpty() || isEditing());
    m_points->setEnabled(any);
    for (QWidget* b : m_pointsButtons) b->setEnabled(any);
}

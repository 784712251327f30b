/*
 * Edits the final positions of a knockout category in the open event and prints them for every
 * knockout category of the championship. The window's own query holds the classification rows,
 * `m_categories` lists the championship's knockout categories behind the combo, and `m_pilots`
 * lists the category's entries for the pilot lookup. `activated` reopens the category list and
 * calls `categoryChosen`, which reopens both other queries with the event and category codes and
 * refreshes the view. Saving runs `canSave`, then `beforePost`, which stamps the event and
 * category, then `afterSave`, which reads the rows again.
 */
#include "knockout/uMataMata_Class.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "knockout/KnockoutClassification.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using platform::RegistrationWindow;

namespace {

// Positions 1 through 10 as text, a fixed list whatever the number of entries in the category.
QStringList offeredPositions() {
    QStringList positions;
    for (int p = 1; p <= 10; ++p) positions << QString::number(p);
    return positions;
}

}  // namespace

// The classification query is handed to the base window, while the category and pilot queries are
// parented to this window. The grid shows POSICAO, PLACA, PILOTO and VEICULO, with PILOTO taking
// the spare width.
TfrmMataMata_class::TfrmMataMata_class(DM* dm, const QString& home, QWidget* parent)
    : RegistrationWindow(new db::Query(&dm->connection(), knockoutclass::classificationSql()),
                         {.objectName = QStringLiteral("frmMataMata_class"),
                          .caption = QStringLiteral("VUD Mata-Mata Classificacao final"),
                          .size = QSize(820, 520),
                          .gridName = QStringLiteral("dbgClassificacao"),
                          .gridColumns = {{.field = QStringLiteral("POSICAO"), .title = QStringLiteral("Posição"), .width = 80},
                                          {.field = QStringLiteral("PLACA"), .title = QStringLiteral("Placa"), .width = 80},
                                          {.field = QStringLiteral("PILOTO"), .title = QStringLiteral("Piloto"), .stretch = true},
                                          {.field = QStringLiteral("VEICULO"), .title = QStringLiteral("Veículo"), .width = 220}},
                          // Editors stay closed until "Novo" or "Editar": only then may "Salvar" be pressed.
                          .autoEdit = false},
                         parent),
      m_dm(dm),
      m_home(home),
      m_categories(new db::Query(&dm->connection(), knockoutclass::categoryListSql(), this)),
      // The entries of the category, valid or not: the bracket entered them.
      m_pilots(new db::Query(&dm->connection(),
                             QStringLiteral("SELECT veiculo.CODIGO, veiculo.PILOTO, veiculo.PLACA, inscricao.VALIDO\n"
                                            "FROM inscricao\n"
                                            "  INNER JOIN veiculo ON veiculo.CODIGO = inscricao.COD_VEICULO\n"
                                            "where inscricao.COD_EVENTO=:cod_evento\n"
                                            "AND  inscricao.COD_CATEGORIA= :cod_categoria\n"
                                            "ORDER BY veiculo.PILOTO"),
                             this)) {
    // Writes go to mata_mata_class through these four columns only; PLACA, PILOTO and VEICULO come
    // from the read and are only shown.
    query()->setObjectName(QStringLiteral("qryMataMataClass"));
    query()->setUpdateSet({QStringLiteral("mata_mata_class"),
                           {QStringLiteral("CD_EVENTO"), QStringLiteral("CD_CATEGORIA"), QStringLiteral("CD_VEICULO"),
                            QStringLiteral("POSICAO")}});
    m_categories->setObjectName(QStringLiteral("qryCategMataMata"));
    m_pilots->setObjectName(QStringLiteral("qryPilotos"));
    // Each query gets both spellings of the codes, all set to 0, before anything opens it.
    // `categoryChosen` later sets the real values: the cod_ names on `m_pilots` and the cd_ names
    // on the classification query.
    for (db::Query* q : {query(), m_pilots}) {
        q->setParam(QStringLiteral("cod_evento"), 0);
        q->setParam(QStringLiteral("cd_evento"), 0);
        q->setParam(QStringLiteral("cd_categoria"), 0);
        q->setParam(QStringLiteral("cod_categoria"), 0);
    }

    // The combo is bound to no field. It mirrors the current row of `m_categories`, and choosing
    // an item moves that query.
    m_category = new QComboBox(form());
    m_category->setObjectName(QStringLiteral("lkpCategoria"));
    m_category->setMinimumWidth(260);
    // Filled from ds_categ_pai in `categoryChosen`, read-only and out of the focus chain.
    m_parent = new QLineEdit(form());
    m_parent->setObjectName(QStringLiteral("edtCategPai"));
    m_parent->setReadOnly(true);
    m_parent->setFocusPolicy(Qt::NoFocus);
    // Bound to POSICAO and offering the positions 1 to 10.
    m_position = addChoice(QStringLiteral("cbPosicao"), QStringLiteral("POSICAO"), offeredPositions(), true);
    m_position->setFixedWidth(80);
    // Lists the rows of `m_pilots` by PILOTO and stores the chosen CODIGO in CD_VEICULO.
    m_pilot = addLookup(QStringLiteral("lkpPiloto"), QStringLiteral("CD_VEICULO"), m_pilots, QStringLiteral("CODIGO"),
                        QStringLiteral("PILOTO"));
    m_pilot->setMinimumWidth(260);
    // Shows the stored vehicle code beside the pilot, so the operator sees what CD_VEICULO holds.
    QLineEdit* vehicle = addReadOnlyEdit(QStringLiteral("edtCodVeiculo"), QStringLiteral("CD_VEICULO"));
    vehicle->setFixedWidth(70);

    // The top row holds the category (spanning columns 1 and 2) and its parent. The second row
    // holds the position, then the pilot with the vehicle code. Column 4 takes the extra width.
    auto* layout = new QGridLayout(form());
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(8);
    layout->addWidget(addLabel(QStringLiteral("Categoria:"), m_category), 0, 0);
    layout->addWidget(m_category, 0, 1, 1, 2);
    layout->addWidget(addLabel(QStringLiteral("Categ Pai:"), m_parent), 0, 3);
    layout->addWidget(m_parent, 0, 4);
    layout->addWidget(addLabel(QStringLiteral("Posição:"), m_position), 1, 0);
    layout->addWidget(m_position, 1, 1, Qt::AlignLeft);
    layout->addWidget(addLabel(QStringLiteral("Piloto:"), m_pilot), 1, 3);
    auto* pilotRow = new QHBoxLayout;
    pilotRow->addWidget(m_pilot, 1);
    pilotRow->addWidget(vehicle);
    layout->addLayout(pilotRow, 1, 4);
    layout->setColumnStretch(4, 1);

    // Enter goes from position to pilot and then saves; a new row starts on the position.
    setEnterChain({m_position, m_pilot}, ChainEnd::Save);
    setInsertFocus(m_position);

    // `updateActions` finds this button again by the object name btnImprimir.
    connect(addToolButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir")), &QPushButton::clicked, this,
            [this] { printClassification(); });
    // The combo's items were added one per row of `m_categories`, in row order, so the index the
    // user picked is also the query row that `moveTo` reaches.
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        runGuarded([&] {
            m_categories->moveTo(index);
            categoryChosen();
        });
    });
}

// Each activation reads the category list again for the championship open at that moment, rebuilds
// the combo and shows whatever row the query rests on.
void TfrmMataMata_class::activated() {
    m_categories->close();
    m_categories->setParam(QStringLiteral("COD_CAMPEONATO"), m_dm->championshipCode());
    m_categories->open();
    fillCategoryBox();
    categoryChosen();
}

// One item per row, with CATEGORIA as text and CODIGO as data. Signals are blocked so clearing and
// refilling the combo emit nothing.
void TfrmMataMata_class::fillCategoryBox() {
    const QSignalBlocker quiet(m_category);
    m_category->clear();
    for (int row = 0; row < m_categories->rowCount(); ++row)
        m_category->addItem(m_categories->valueAt(row, QStringLiteral("CATEGORIA")).toString(),
                            m_categories->valueAt(row, QStringLiteral("CODIGO")));
}

// 0 when the list is closed or empty, otherwise the CODIGO of the current row. `canSave`,
// `updateActions` and the parent text all treat a value below 1 as no category.
int TfrmMataMata_class::categoryCode() const {
    return m_categories->isOpen() && !m_categories->isEmpty() ? m_categories->integer(QStringLiteral("CODIGO")) : 0;
}

// The rows are reloaded only when `locate` finds the code.
void TfrmMataMata_class::selectCategory(int code) {
    if (m_categories->locate(QStringLiteral("CODIGO"), code)) categoryChosen();
}

/// The category's parent, its classification and its pilots.
void TfrmMataMata_class::categoryChosen() {
    // The combo is moved to the query's row without signals, or emptied with -1 when the list is
    // closed.
    const int code = categoryCode();
    {
        const QSignalBlocker quiet(m_category);
        m_category->setCurrentIndex(m_categories->isOpen() ? m_categories->recNo() : -1);
    }
    // A code of 0 leaves the parent empty.
    m_parent->setText(code > 0 ? m_categories->text(QStringLiteral("ds_categ_pai")) : QString());
    // Each query is closed, given the event and category codes, and reopened. The pilots load
    // before the classification rows, so the lookup list belongs to the same category as the rows.
    m_pilots->close();
    m_pilots->setParam(QStringLiteral("cod_evento"), m_dm->eventCode());
    m_pilots->setParam(QStringLiteral("cod_categoria"), code);
    m_pilots->open();
    query()->close();
    query()->setParam(QStringLiteral("cd_evento"), m_dm->eventCode());
    query()->setParam(QStringLiteral("cd_categoria"), code);
    query()->open();
    refreshView();
}

/// A row needs its category and its vehicle: without the vehicle it would
/// be stored but never shown again, since the rows are read with their
/// vehicles.
bool TfrmMataMata_class::canSave() {
    if (categoryCode() < 1) {
        platform::dialogs().showMessage(QStringLiteral("Selecionar a Categoria!"), this);
        return false;
    }
    // A null or missing vehicle reads as 0 through toInt and is refused; focus then moves to the
    // pilot lookup.
    if (query()->value(QStringLiteral("CD_VEICULO")).toInt() < 1) {
        platform::dialogs().showMessage(QStringLiteral("Selecionar o Piloto!"), this);
        focusEditor(m_pilot);
        return false;
    }
    return true;
}

/// Whatever the operator did, the row belongs to the open event and the
/// category shown.
void TfrmMataMata_class::beforePost() {
    // The category comes from the combo's current row. That is why `updateActions` disables the
    // combo while a row is being edited.
    query()->setValue(QStringLiteral("CD_EVENTO"), m_dm->eventCode());
    query()->setValue(QStringLiteral("CD_CATEGORIA"), categoryCode());
}

/// The stored row is read again with its vehicle, in position order.
void TfrmMataMata_class::afterSave() {
    // `refreshView` runs even when the guarded refresh failed.
    runGuarded([this] { query()->refresh(); });
    refreshView();
}

// While editing, the category combo and the print button are disabled. Without a category "Novo"
// is disabled too, so a row cannot be started with category 0.
void TfrmMataMata_class::updateActions() {
    RegistrationWindow::updateActions();
    const bool editing = isEditing();
    m_category->setEnabled(!editing);
    if (QPushButton* print = findChild<QPushButton*>(QStringLiteral("btnImprimir"))) print->setEnabled(!editing);
    if (categoryCode() < 1)
        if (QPushButton* insert = button(Action::Novo)) insert->setEnabled(false);
}

/// Every knockout category of the championship, each with the open event's
/// rows. Like the list it walks, the window then rests on the last category.
void TfrmMataMata_class::printClassification() {
    namespace report = platform::report;
    // The heading is read from the current rows of the DM's championship and event queries, with
    // the date written as dd/MM/yyyy.
    knockoutclass::Heading heading;
    heading.championship = m_dm->qryCampeonato->text(QStringLiteral("CAMPEONATO"));
    heading.event = m_dm->qryEvento->text(QStringLiteral("EVENTO"));
    heading.date = m_dm->qryEvento->date(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy"));
    heading.place = m_dm->qryEvento->text(QStringLiteral("LOCAL"));
    // `m_home` must end in '/'. The logo is added only when the file exists.
    const QString logo = m_home + QStringLiteral("logotipo.bmp");
    if (QFileInfo::exists(logo)) heading.organizerPictures << QImage(logo);
    // The lines come straight from the connection for every category of the championship and the
    // open event, apart from this window's queries.
    const QList<knockoutclass::Line> lines =
        knockoutclass::lines(m_dm->connection(), m_dm->championshipCode(), m_dm->eventCode());
    const report::LaidOutDocument doc =
        report::layOut(knockoutclass::definition(heading), knockoutclass::data(lines, heading), platform::Clock::now());
    report::output().preview(doc, this);
    // Moving to the last row and calling `categoryChosen` reloads both queries, so the combo and
    // the grid agree again. Nothing moves when there are no categories.
    if (!m_categories->isEmpty()) {
        m_categories->last();
        categoryChosen();
    }
}

/*
 * Builds the knockout window, in which a left panel picks a knockout category (MATA_MATA='S') of
 * the championship and a scrolled BracketBoard draws its races. KnockoutBracket holds the data.
 * selectCategory points it at a category and then redraws the field, the board and the podium in
 * that order. showField must come first because it sets the board's place count, which showBoard
 * checks. Atualizar rereads the races, Class stores the final positions, and Salvar Imagem renders
 * the board to a PNG under the application folder.
 */
#include "uMataMata.h"

#include "app/uDM.h"
#include "core/NumberText.h"
#include "db/Query.h"
#include "knockout/BracketBoard.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using knockout::BracketBoard;
using knockout::RaceRow;

namespace {

// The bold value labels are named so their texts can be found by object name.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Turns a seed number into its ordinal text, so seed 2 shows as "2º".
QString seedText(int seed) { return QString::number(seed) + QStringLiteral("º"); }

}  // namespace

// The category query is owned by the dialog, and its championship parameter is bound each time
// loadCategories runs.
TfrmMataMata::TfrmMataMata(DM* dm, const QString& appDir, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_appDir(appDir),
      m_bracket(std::make_unique<knockout::KnockoutBracket>(*dm)),
      m_qryCategorias(new db::Query(&dm->connection(),
                                    QStringLiteral("select * from categoria\n"
                                                   "where COD_CAMPEONATO=:COD_CAMPEONATO\n"
                                                   "and MATA_MATA='S'\n"
                                                   "order by CATEGORIA"),
                                    this)) {
    setObjectName(QStringLiteral("frmMataMata"));
    setWindowTitle(QStringLiteral("VUD Crono Mata-Mata"));
    m_qryCategorias->setObjectName(QStringLiteral("qryCategorias"));

    auto* panel = new QGroupBox(QStringLiteral(" Classificatorias "), this);
    panel->setObjectName(QStringLiteral("gbClassificatorias"));
    panel->setFixedWidth(240);
    m_categories = new QComboBox(panel);
    m_categories->setObjectName(QStringLiteral("lkpCategoria"));
    m_code = valueLabel(QStringLiteral("lblCodCategoria"), panel);
    m_quantity = valueLabel(QStringLiteral("lblQuant"), panel);
    m_total = valueLabel(QStringLiteral("lblTotalClass"), panel);
    m_stored = valueLabel(QStringLiteral("lblQtdClass"), panel);
    auto* refresh = new QPushButton(QStringLiteral("Atualizar"), panel);
    refresh->setObjectName(QStringLiteral("btnAtualizar"));
    auto* positions = new QPushButton(QStringLiteral("Class"), panel);
    positions->setObjectName(QStringLiteral("btnClass"));
    auto* picture = new QPushButton(QStringLiteral("Salvar Imagem"), panel);
    picture->setObjectName(QStringLiteral("btnSalvarImagem"));
    m_imageNote = new QLabel(panel);
    m_imageNote->setObjectName(QStringLiteral("lblImagem"));
    m_imageNote->setWordWrap(true);

    // The grid has four columns: seed, plate, best time, and one left blank. Its headers are
    // empty.
    m_grid = new QTableWidget(0, 4, panel);
    m_grid->setObjectName(QStringLiteral("grdClass"));
    m_grid->setHorizontalHeaderLabels({QString(), QString(), QString(), QString()});
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setColumnWidth(0, 40);
    m_grid->setColumnWidth(1, 64);
    m_grid->setColumnWidth(2, 64);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(8);
    facts->addWidget(new QLabel(QStringLiteral("Categoria:"), panel), 0, 0);
    facts->addWidget(m_code, 0, 1);
    facts->addWidget(new QLabel(QStringLiteral("Quant:"), panel), 1, 0);
    facts->addWidget(m_quantity, 1, 1);
    facts->addWidget(new QLabel(QStringLiteral("Total Class:"), panel), 2, 0);
    facts->addWidget(m_total, 2, 1);
    facts->addWidget(new QLabel(QStringLiteral("Posições gravadas:"), panel), 3, 0);
    facts->addWidget(m_stored, 3, 1);
    facts->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addWidget(positions);
    auto* left = new QVBoxLayout(panel);
    left->addWidget(m_categories);
    left->addLayout(facts);
    left->addLayout(buttons);
    left->addWidget(m_grid, 1);
    left->addWidget(picture);
    left->addWidget(m_imageNote);

    // The board is created without a parent, and setWidget hands it to the scroll area.
    m_board = new BracketBoard;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sbChave"));
    m_scroll->setWidget(m_board);
    // The board fills the view and keeps the bracket in its middle; a board
    // larger than the view scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(panel);
    layout->addWidget(m_scroll, 1);
    resize(1340, 740);

    // currentIndexChanged passes the combo index, which matches the query row because both are
    // filled in the same order.
    connect(m_categories, &QComboBox::currentIndexChanged, this, &TfrmMataMata::selectCategory);
    connect(refresh, &QPushButton::clicked, this, &TfrmMataMata::btnAtualizarClick);
    connect(positions, &QPushButton::clicked, this, &TfrmMataMata::btnClassClick);
    connect(picture, &QPushButton::clicked, this, [this] { saveImage(); });

    loadCategories();
}

TfrmMataMata::~TfrmMataMata() = default;

// The query is closed and reopened so it reads the current championship's categories.
void TfrmMataMata::loadCategories() {
    m_qryCategorias->close();
    m_qryCategorias->setParam(QStringLiteral("COD_CAMPEONATO"), m_dm->championshipCode());
    m_qryCategorias->open();
    {
        // The blocker stops clear and each addItem from calling selectCategory on a half-filled
        // list. The first category is then selected explicitly below.
        const QSignalBlocker quiet(m_categories);
        m_categories->clear();
        for (int i = 0; i < m_qryCategorias->rowCount(); ++i)
            m_categories->addItem(m_qryCategorias->valueAt(i, QStringLiteral("CATEGORIA")).toString(),
                                  m_qryCategorias->valueAt(i, QStringLiteral("CODIGO")));
    }
    // With no categories nothing is selected, and the grid and board stay as they were built.
    if (m_categories->count() > 0) selectCategory(0);
}

void TfrmMataMata::selectCategory(int index) {
    // An index of -1 (an emptied combo) or one past the query's rows does nothing.
    if (index < 0 || index >= m_qryCategorias->rowCount()) return;
    // When called from code, the combo is moved without firing this slot again.
    if (m_categories->currentIndex() != index) {
        const QSignalBlocker quiet(m_categories);
        m_categories->setCurrentIndex(index);
    }
    // Moving the query makes integer and text read the chosen category.
    m_qryCategorias->moveTo(index);
    // The old grid and board are cleared before the bracket loads, so nothing of the previous
    // category remains if the new one has fewer places.
    m_grid->setRowCount(0);
    m_board->blank();
    m_bracket->select(m_qryCategorias->integer(QStringLiteral("CODIGO")));
    m_code->setText(m_qryCategorias->text(QStringLiteral("CODIGO")));
    m_quantity->setText(QString::number(m_bracket->quantity()));
    m_imageNote->clear();
    showField();
    showBoard();
    showPositions();
}

void TfrmMataMata::btnAtualizarClick() {
    // Without a selected category there is nothing to reread.
    if (m_bracket->category() == 0) return;
    m_bracket->refresh();
    showBoard();
    showPositions();
}

void TfrmMataMata::btnClassClick() {
    if (m_bracket->category() == 0) return;
    // The final positions are written first, then the podium labels and the stored count are
    // redrawn from the bracket.
    m_bracket->storeFinalPositions();
    showPositions();
}

/// The field in the grid and the board's size and header.
void TfrmMataMata::showField() {
    const auto& field = m_bracket->qualifiers();
    m_board->setPlaces(m_bracket->plan().places);
    m_total->setText(QString::number(field.size()));

    // The board's heading names the parent category. When no such row exists the name is left
    // empty.
    const db::ResultSet parent = m_dm->connection().execute(
        QStringLiteral("select CATEGORIA from categoria where CODIGO=:codigo"),
        {{QStringLiteral("codigo"), m_bracket->parentCategory()}});
    const QString parentName = parent.rowCount() > 0 ? parent.row(0).at(0).toString() : QString();
    m_board->item(QStringLiteral("lblEvento"))
        ->setText(m_dm->qryCampeonato->text(QStringLiteral("CAMPEONATO")) + QStringLiteral(" - ") +
                  m_dm->qryEvento->text(QStringLiteral("EVENTO")));
    m_board->item(QStringLiteral("lblLocalData"))
        ->setText(m_dm->qryEvento->date(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" | ") + m_dm->qryEvento->text(QStringLiteral("LOCAL")));
    m_board->item(QStringLiteral("lblCategoria"))->setText(QStringLiteral("Categoria: ") + parentName);

    // Each row shows the seed, the plate and the best time with three decimals. The third
    // qualifier, for example, shows "3º".
    m_grid->setRowCount(int(field.size()));
    for (int i = 0; i < field.size(); ++i) {
        const QStringList cells{seedText(i + 1), m_bracket->vehicle(field.at(i).vehicle).plate,
                                numtext::commaText(field.at(i).best, QStringLiteral("0.000")), QString()};
        for (int c = 0; c < cells.size(); ++c) m_grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
}

void TfrmMataMata::showSlot(int round, int race, int vehicle, int code) {
    // A slot's labels share the slot name and add "_Cod", "_Nome" or "_Result".
    const QString name = knockout::slotName(round, race, vehicle);
    QLabel* plate = m_board->item(name + QStringLiteral("_Cod"));
    // This returns when the board has no such slot, as for a race outside the plan, or when the
    // slot holds no vehicle.
    if (!plate || code <= 0) return;
    const knockout::VehicleInfo v = m_bracket->vehicle(code);
    plate->setText(QStringLiteral("#") + v.plate + QStringLiteral(" - ") + v.car);
    if (QLabel* pilot = m_board->item(name + QStringLiteral("_Nome"))) pilot->setText(knockout::nameLine(v.pilot));
    QLabel* result = m_board->item(name + QStringLiteral("_Result"));
    if (!result) return;
    // The result line appears only once a run of this vehicle in this race is stored, as "status |
    // Reação: r | Total: t".
    if (const auto run = m_bracket->run(code, round, race))
        result->setText(run->status + QStringLiteral(" | Reação: ") +
                        numtext::commaText(run->reaction, QStringLiteral("0.000")) + QStringLiteral(" | Total: ") +
                        numtext::commaText(run->total, QStringLiteral("0.000")));
}

/// Every race of the bracket as it is stored: who is in it, how they ran,
/// who went through.
void TfrmMataMata::showBoard() {
    // The blank also clears the event line, which is written again just below when the board has
    // places.
    m_board->blank();
    const knockout::BracketPlan& plan = m_bracket->plan();
    // The header line blanked with the slots comes back from the field.
    if (m_board->places() > 0)
        m_board->item(QStringLiteral("lblEvento"))
            ->setText(m_dm->qryCampeonato->text(QStringLiteral("CAMPEONATO")) + QStringLiteral(" - ") +
                      m_dm->qryEvento->text(QStringLiteral("EVENTO")));
    // In round 1 each slot shows its seed from the plan, or "--" when the plan has no seed there
    // or the stored race has no vehicle in that slot.
    if (plan.places > 0) {
        for (const knockout::PlannedRace& r : plan.races)
            for (int v = 1; v <= 2; ++v) {
                QLabel* seed = m_board->item(knockout::slotName(1, r.race, v));
                const RaceRow* row = m_bracket->race(1, r.race);
                const int s = plan.seedAt(r.race, v);
                if (seed) seed->setText(s > 0 && row && row->vehicle(v) > 0 ? seedText(s) : QStringLiteral("--"));
                // A planned walkover whose second vehicle is still empty shows "WO" in place of a
                // plate.
                if (v == 2 && r.walkover && row && row->vehicle2 == 0)
                    if (QLabel* plate = m_board->item(knockout::slotName(1, r.race, 2, QStringLiteral("_Cod"))))
                        plate->setText(QStringLiteral("WO"));
            }
    }
    for (const RaceRow& row : m_bracket->races()) {
        showSlot(row.round, row.race, 1, row.vehicle1);
        showSlot(row.round, row.race, 2, row.vehicle2);
        // A winner is marked only when it is one of the race's two vehicles. 3 - won picks the
        // other slot, so slot 1 wins over 2 and slot 2 over 1.
        if (row.winner > 0 && (row.winner == row.vehicle1 || row.winner == row.vehicle2)) {
            const int won = row.winner == row.vehicle1 ? 1 : 2;
            m_board->setSlotState(row.round, row.race, won, BracketBoard::SlotState::Winner);
            m_board->setSlotState(row.round, row.race, 3 - won, BracketBoard::SlotState::Loser);
        }
    }
    m_board->setNote(m_bracket->underWay()
                         ? QStringLiteral("Chave em andamento: o round 1 fica como está")
                         : QString());
}

void TfrmMataMata::showPositions() {
    const auto& positions = m_bracket->positions();
    m_stored->setText(QString::number(positions.size()));
    // The three podium labels are cleared first, so a category with fewer stored positions shows
    // no names left over from the one before.
    for (int i = 1; i <= 3; ++i) m_board->item(QStringLiteral("lblPos0%1").arg(i))->clear();
    // The count shows every stored position, but only positions 1 to 3 have labels on the board.
    for (const knockout::FinalPosition& p : positions)
        if (p.position >= 1 && p.position <= 3)
            m_board->item(QStringLiteral("lblPos0%1").arg(p.position))
                ->setText(QStringLiteral("#") + p.plate + QStringLiteral(" | ") + knockout::nameLine(p.pilot));
}

// For example, event 12 and category 5 give appDir/imgMataMata/MataMata_E12_C5.png.
QString TfrmMataMata::imagePath(const QString& appDir, int event, int category) {
    return QDir(appDir).filePath(QStringLiteral("imgMataMata/MataMata_E%1_C%2.png").arg(event).arg(category));
}

QString TfrmMataMata::saveImage() {
    // With no category or an empty board nothing is written and an empty path is returned.
    if (m_bracket->category() == 0 || m_board->places() == 0) return QString();
    const QString path = imagePath(m_appDir, m_dm->eventCode(), m_bracket->category());
    // mkpath creates the image folder when it does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The board is rendered at its current size. On failure the note shows the path and an empty
    // string is returned.
    if (!m_board->grab().save(path, "PNG")) {
        m_imageNote->setText(QStringLiteral("Não foi possível gravar a imagem: ") + path);
        return QString();
    }
    m_imageNote->setText(QStringLiteral("Imagem salva: ") + path);
    return path;
}

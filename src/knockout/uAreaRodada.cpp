/*
 * Builds the window that works the round area of the open event, with one tab per stage: the
 * initial rank, rounds 1 to 4 and the final rank. Every place has a plate box and a pilot box,
 * both filled once from the championship's vehicles. Each edit goes through RoundArea
 * (setPosition, generateRound, generateFinalRank or decideByHand), and then showArea redraws every
 * place from the stored row, so the boxes keep no state of their own. m_places holds the places in
 * build order. m_placeOfEditor maps a plate box or its line edit to an index there, which lets the
 * event filter turn Enter into plateEntered.
 */
#include "knockout/uAreaRodada.h"

#include "app/uDM.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace roundarea;

namespace {

// The tables are indexed by stage, 0 to 5, and give the tab caption, the page heading and the
// page's object name.
const char* const kPageCaptions[] = {"RANK INICIAL", "RODADA 1", "RODADA 2", "RODADA3", "RODADA 4", "RANK FINAL"};
const char* const kPageHeadings[] = {"RANK INICIAL", "RODADA 1", "RODADA 2", "RODADA 3", "RODADA 4", "RANK FINAL"};
const char* const kPageNames[] = {"tsRankInicial", "tsRodada1", "tsRodada2", "tsRodada3", "tsRodada4", "tsRankFinal"};

// Only round stages get pairing lines, winner marks, the context menu and a generate button. Stage
// 0 and the final stage are plain ranks.
bool isRound(int stage) { return stage >= 1 && stage <= kRounds; }

/// "cbPlacaROD1_2": the stage's column of the place, after the box's kind.
QString boxName(const char* kind, int stage, int position) {
    return QLatin1String(kind) + positionColumn(stage, position);
}

/// Plates are numbers painted on the cars: 9 comes before 10.
bool plateBefore(const QString& a, const QString& b) {
    bool numberA = false;
    bool numberB = false;
    const qlonglong na = a.toLongLong(&numberA);
    const qlonglong nb = b.toLongLong(&numberB);
    if (numberA && numberB && na != nb) return na < nb;
    if (numberA != numberB) return numberA;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// The selectors match the object name and the "role" properties set on the labels and frames of
// each place.
const char* const kStyle = R"(
QLabel#lblTitulo { font-size: 15px; font-weight: bold; color: #1d3d63; padding: 4px 0 8px 0; }
QLabel[role="position"] { font-weight: bold; color: #30363d; }
QLabel[role="versus"] { font-weight: bold; color: #8a2b2b; }
QLabel[role="mark"] { color: #1f8a3a; font-size: 16px; font-weight: bold; }
QFrame[role="pairing"] { background: #f4f6f8; border: 1px solid #d5d9de; border-radius: 3px; }
)";

}  // namespace

// m_area keeps a reference to *dm, so dm must be non-null and must outlive the window.
TfrmAreaRodada::TfrmAreaRodada(DM* dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_area(*dm) {
    setObjectName(QStringLiteral("frmAreaRodada"));
    setWindowTitle(QStringLiteral("VUD - Gerenciamento de Rodada das Listas"));
    setStyleSheet(QString::fromLatin1(kStyle));

    // The row and the vehicle lists must exist before the pages are built, because fillBoxes
    // copies m_plates and m_pilots into each new box and showArea reads the row.
    m_area.open();
    openVehicles();

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcRodadas"));
    for (int stage = kInitialStage; stage <= kFinalStage; ++stage)
        m_pages->addTab(buildPage(stage), QString::fromLatin1(kPageCaptions[stage]));
    // Entering a page shows what was stored meanwhile, results of pairs
    // saved on the race desk included.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        m_area.reload();
        showArea();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_pages);
    resize(1080, 560);
    // The first draw: until now the boxes were built with no current item taken from the row.
    showArea();
}

QWidget* TfrmAreaRodada::buildPage(int stage) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(kPageNames[stage]));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("CHAVEAMENTO DE LISTAS: ") + QString::fromLatin1(kPageHeadings[stage]), page);
    title->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    if (isRound(stage)) {
        // One line per pairing: the better place, "X", the worse place.
        int line = 0;
        for (const Pairing& p : pairingsOf(stage)) {
            grid->addWidget(placeWidget(stage, p.better), line, 0);
            auto* versus = new QLabel(QStringLiteral("X"), page);
            versus->setProperty("role", QStringLiteral("versus"));
            versus->setAlignment(Qt::AlignCenter);
            grid->addWidget(versus, line, 1);
            grid->addWidget(placeWidget(stage, p.worse), line, 2);
            ++line;
        }
    } else {
        // Rank pages split the places into two columns of half each. Place n goes to row (n - 1) %
        // half, in column 0 for the first half and column 2 for the rest, so place half + 1 sits
        // beside place 1.
        const int half = kPositions / 2;
        for (int n = 1; n <= kPositions; ++n)
            grid->addWidget(placeWidget(stage, n), (n - 1) % half, n <= half ? 0 : 2);
        grid->setColumnMinimumWidth(1, 30);
    }
    // The empty stretching column 3 keeps the places packed to the left.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    // The initial rank page gets no button because its places are typed in. Stages 1 to 4 generate
    // their own round, and the final page generates the final rank.
    QPushButton* generate = nullptr;
    if (stage == 1) {
        generate = new QPushButton(QStringLiteral("Button1"), page);
        generate->setObjectName(QStringLiteral("Button1"));
        generate->setToolTip(QStringLiteral("Gera a rodada 1: posições do rank inicial e categorias dos pares"));
    } else if (isRound(stage)) {
        generate = new QPushButton(QStringLiteral("Gerar Rodada %1").arg(stage), page);
        generate->setObjectName(QStringLiteral("btnGerarRodada%1").arg(stage));
        generate->setToolTip(
            QStringLiteral("Gera a rodada %1: posições após a rodada %2 e categorias dos pares").arg(stage).arg(stage - 1));
    } else if (stage == kFinalStage) {
        generate = new QPushButton(QStringLiteral("Gerar Rank Final"), page);
        generate->setObjectName(QStringLiteral("btnGerarRankFinal"));
        generate->setToolTip(QStringLiteral("Posições após a rodada 4"));
    }
    if (generate) {
        // The button is kept from being the dialog's automatic default, so Enter, which the plate
        // boxes use to store a place, does not also click it.
        generate->setAutoDefault(false);
        generate->setMinimumWidth(150);
        // stage is captured by value, so each button generates its own stage.
        connect(generate, &QPushButton::clicked, this, [this, stage] {
            if (stage == kFinalStage)
                generateFinalRank();
            else
                generateRound(stage);
        });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(generate);
        layout->addLayout(buttons);
    }
    return page;
}

/// "2º", the plate box, the pilot box and, on a round page, the winner mark.
QWidget* TfrmAreaRodada::placeWidget(int stage, int n) {
    auto* frame = new QFrame;
    frame->setProperty("role", QStringLiteral("pairing"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(6);

    Place place;
    place.stage = stage;
    place.position = n;
    auto* label = new QLabel(QString::number(n) + QStringLiteral("º"), frame);
    label->setProperty("role", QStringLiteral("position"));
    label->setFixedWidth(34);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The plate box is editable so a number can be typed. NoInsert keeps typed text out of the
    // item list, and the Enter key is taken by the event filter.
    place.plate = new QComboBox(frame);
    place.plate->setObjectName(boxName("cbPlaca", stage, n));
    place.plate->setEditable(true);
    place.plate->setInsertPolicy(QComboBox::NoInsert);
    place.plate->setFixedWidth(86);
    place.pilot = new QComboBox(frame);
    place.pilot->setObjectName(boxName("cbPiloto", stage, n));
    place.pilot->setMinimumWidth(230);
    // Each item carries the vehicle code as its data, which the activated handlers read and
    // showPlace finds with findData.
    fillBoxes(place.plate, place.pilot);

    row->addWidget(label);
    row->addWidget(place.plate);
    row->addWidget(place.pilot, 1);
    if (isRound(stage)) {
        place.mark = new QLabel(QString(QChar(0x2714)), frame);
        place.mark->setObjectName(boxName("imgVenc", stage, n));
        place.mark->setProperty("role", QStringLiteral("mark"));
        place.mark->setFixedWidth(18);
        place.mark->setToolTip(QStringLiteral("Vencedor do par"));
        // A hidden mark keeps its width, so the line does not shift when a pairing's winner
        // changes.
        QSizePolicy keep = place.mark->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        place.mark->setSizePolicy(keep);
        row->addWidget(place.mark);
        // The menu is wired on the frame and on each child that would otherwise take the right
        // click itself, the plate's line edit included.
        for (QWidget* w : QList<QWidget*>{frame, label, place.plate, place.plate->lineEdit(), place.pilot}) {
            w->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(w, &QWidget::customContextMenuRequested, this, [this, w, stage, n](const QPoint& at) {
                // A new menu is made on each request, so its enabled actions reflect the row as it
                // is now. It is deleted after exec returns.
                if (QMenu* menu = positionMenu(stage, n)) {
                    menu->exec(w->mapToGlobal(at));
                    menu->deleteLater();
                }
            });
        }
    }

    // The handlers keep an index, not a pointer. m_places grows while the pages are built and its
    // elements may move, but an index stays valid because places are only appended.
    const int index = int(m_places.size());
    m_places.append(place);
    m_placeOfEditor.insert(place.plate, index);
    m_placeOfEditor.insert(place.plate->lineEdit(), index);
    // Keys typed into an editable combo reach its line edit, so both objects are filtered and both
    // are mapped to this place.
    place.plate->installEventFilter(this);
    place.plate->lineEdit()->installEventFilter(this);
    // activated fires only on a choice made by the user, so a redraw through setCurrentIndex never
    // writes back.
    connect(place.plate, &QComboBox::activated, this, [this, index](int item) {
        const Place p = m_places.at(index);
        choose(p, p.plate->itemData(item).toInt());
    });
    connect(place.pilot, &QComboBox::activated, this, [this, index](int item) {
        const Place p = m_places.at(index);
        choose(p, p.pilot->itemData(item).toInt());
    });
    return frame;
}

/// The championship's vehicles, read once: the list does not change while
/// the window is open.
void TfrmAreaRodada::openVehicles() {
    // All vehicles of the open championship are read, whatever their entry in the event.
    const db::ResultSet vehicles = m_dm->connection().execute(
        QStringLiteral("select CODIGO, PLACA, PILOTO from VEICULO where COD_CAMPEONATO=:COD_CAMPEONATO"),
        {{QStringLiteral("COD_CAMPEONATO"), m_dm->championshipCode()}});
    m_plates.clear();
    m_pilots.clear();
    for (int r = 0; r < vehicles.rowCount(); ++r) {
        const int code = vehicles.row(r).at(0).toInt();
        m_plates.append({code, vehicles.row(r).at(1).toString()});
        m_pilots.append({code, vehicles.row(r).at(2).toString()});
    }
    // stable_sort leaves equal plates or equal names in the order the query returned them.
    std::stable_sort(m_plates.begin(), m_plates.end(),
                     [](const auto& a, const auto& b) { return plateBefore(a.second, b.second); });
    std::stable_sort(m_pilots.begin(), m_pilots.end(), [](const auto& a, const auto& b) {
        return a.second.localeAwareCompare(b.second) < 0;
    });
}

void TfrmAreaRodada::fillBoxes(QComboBox* plate, QComboBox* pilot) {
    // std::as_const avoids a detach of the shared QList in the range loop.
    for (const auto& [code, text] : std::as_const(m_plates)) plate->addItem(text, code);
    for (const auto& [code, text] : std::as_const(m_pilots)) pilot->addItem(text, code);
}

// All pages are redrawn, not just the current one, because a single write can change a winner mark
// beside another place or the places generated from it.
void TfrmAreaRodada::showArea() {
    for (const Place& place : std::as_const(m_places)) showPlace(place);
}

/// A place holding no vehicle of the list (empty, or a vehicle since
/// deleted) shows empty boxes.
void TfrmAreaRodada::showPlace(const Place& place) {
    // A code of 0 or less shows empty boxes. A code not in the list makes findData return -1,
    // which also empties the box.
    const int code = m_area.position(place.stage, place.position);
    for (QComboBox* box : {place.plate, place.pilot}) {
        // The blocker keeps the redraw from emitting the boxes' change signals.
        const QSignalBlocker quiet(box);
        const int index = code > 0 ? box->findData(code) : -1;
        box->setCurrentIndex(index);
        // An editable combo keeps its typed text at index -1, so the text is cleared by hand.
        if (index < 0 && box->isEditable()) box->setEditText(QString());
    }
    // Only round places have a mark, and whether it shows is decided from the whole row through
    // its reader.
    if (place.mark) place.mark->setVisible(winnerMarkShown(place.stage, place.position, m_area.reader()));
}

/// Enter in a plate box: the typed number names the place's vehicle (an
/// empty box empties the place) and the focus moves to the next place of
/// the page. A number that is no vehicle of the championship is not taken.
void TfrmAreaRodada::plateEntered(const Place& place) {
    const QString typed = place.plate->currentText().trimmed();
    int code = 0;
    if (!typed.isEmpty()) {
        // When two vehicles share a plate, the first in plate order is taken.
        const auto found = std::find_if(m_plates.cbegin(), m_plates.cend(), [&typed](const auto& p) {
            return p.second.compare(typed, Qt::CaseInsensitive) == 0;
        });
        // An unknown number is not stored. The redraw puts the stored plate back and selects it
        // for retyping, and the focus stays on this place.
        if (found == m_plates.cend()) {
            showPlace(place);
            place.plate->lineEdit()->selectAll();
            return;
        }
        code = found->first;
    }
    choose(place, code);
    // The next place is the next higher position on the same page, not the next pairing line.
    // After position 3 the focus goes to 4 wherever 4 is laid out. The last place keeps the focus.
    const QList<int> shown = positionsShown(place.stage);
    const qsizetype at = shown.indexOf(place.position);
    if (at >= 0 && at + 1 < shown.size()) focusPlate(place.stage, shown.at(at + 1));
}

// The write covers one place, but the redraw covers all places, since marks depend on both places
// of a pairing.
void TfrmAreaRodada::choose(const Place& place, int vehicleCode) {
    m_area.setPosition(place.stage, place.position, vehicleCode);
    showArea();
}

void TfrmAreaRodada::focusPlate(int stage, int position) {
    if (QComboBox* box = plateBox(stage, position)) {
        box->setFocus(Qt::OtherFocusReason);
        box->lineEdit()->selectAll();
    }
}

// These are the positions of the stage's places in ascending order. Rank pages hold every
// position, while round pages hold those their pairings name.
QList<int> TfrmAreaRodada::positionsShown(int stage) const {
    QList<int> shown;
    for (const Place& p : m_places)
        if (p.stage == stage) shown.append(p.position);
    std::sort(shown.begin(), shown.end());
    return shown;
}

void TfrmAreaRodada::generateRound(int round) {
    m_area.generateRound(round);
    showArea();
    platform::dialogs().showMessage(QStringLiteral("OK"), this);
    // The race desk's pickers list the pair categories just made.
    m_dm->qryCategoria->close();
    m_dm->qryCategoria->open();
}

void TfrmAreaRodada::generateFinalRank() {
    m_area.generateFinalRank();
    showArea();
    platform::dialogs().showMessage(QStringLiteral("OK"), this);
}

// The Stored result is not used here. The redraw shows whatever the row now holds.
void TfrmAreaRodada::decide(int round, int position, bool won) {
    m_area.decideByHand(round, position, won);
    showArea();
}

QMenu* TfrmAreaRodada::positionMenu(int round, int position) {
    // This returns null on rank pages and on any round place that belongs to no pairing, and the
    // caller then shows no menu.
    if (!isRound(round) || !pairingOf(round, position)) return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmRodada"));
    QAction* won = menu->addAction(QStringLiteral("GANHOU"));
    won->setObjectName(QStringLiteral("mnuGanhou"));
    QAction* walkOver = menu->addAction(QStringLiteral("PERDEU WO"));
    walkOver->setObjectName(QStringLiteral("mnuPerdeuWO"));
    // Only a pairing with both places filled has a result to set.
    const std::optional<Pairing> p = pairingOf(round, position);
    // p cannot be empty here, since the same lookup was checked above.
    const bool raced = holdsVehicle(m_area.position(round, p->better)) && holdsVehicle(m_area.position(round, p->worse));
    won->setEnabled(raced);
    walkOver->setEnabled(raced);
    connect(won, &QAction::triggered, this, [this, round, position] { decide(round, position, true); });
    connect(walkOver, &QAction::triggered, this, [this, round, position] { decide(round, position, false); });
    return menu;
}

// The search is linear over every place of every page. The pointer it returns stays valid only
// while m_places is not appended to, which happens only during construction.
const TfrmAreaRodada::Place* TfrmAreaRodada::placeOf(int stage, int position) const {
    for (const Place& p : m_places)
        if (p.stage == stage && p.position == position) return &p;
    return nullptr;
}

QComboBox* TfrmAreaRodada::plateBox(int stage, int position) const {
    const Place* p = placeOf(stage, position);
    return p ? p->plate : nullptr;
}

QComboBox* TfrmAreaRodada::pilotBox(int stage, int position) const {
    const Place* p = placeOf(stage, position);
    return p ? p->pilot : nullptr;
}

QLabel* TfrmAreaRodada::winnerMark(int round, int position) const {
    const Place* p = placeOf(round, position);
    return p ? p->mark : nullptr;
}

void TfrmAreaRodada::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first place of the initial rank takes the focus only on the first show, so a later show
    // keeps the focus wherever the user left it.
    if (m_opened) return;
    m_opened = true;
    focusPlate(kInitialStage, 1);
}

bool TfrmAreaRodada::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_placeOfEditor.contains(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both the main Return key and the keypad Enter store the place. Returning true keeps the
        // combo from also handling the key.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            plateEntered(m_places.at(m_placeOfEditor.value(watched)));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

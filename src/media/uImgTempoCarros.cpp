/*
 * Dialog that lists the event's categories and their approved entries, previews the time card of
 * the selected entry and writes one JPEG card for each entry of the chosen category. Selecting a
 * category reopens the entries query for it. Selecting an entry builds the card from the two
 * queries' current rows plus the best run and photo, then shows the rendered card in the preview.
 * generate walks the entries query row by row, writes into the category's card folder and
 * processes events between cards, so a close request can set m_cancelled. Database steps run
 * through guarded, and m_running blocks previews, re-entry and closing while a batch is active.
 */
#include "uImgTempoCarros.h"

#include "JpegWriter.h"
#include "TimeImageData.h"
#include "app/uDM.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Dialogs.h"
#include "platform/GuardedStep.h"
#include "platform/registration/QueryTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kQuality = 90;
// The preview label's fixed size; cards are scaled down into it, keeping their aspect ratio.
const QSize kPreview(632, 360);

// Read-only grid that selects single whole rows, so the selection model's current row is what the
// dialog reacts to.
QTableView* makeGrid(const QString& name, QAbstractItemModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

}  // namespace

TfrmImgTempoCarros::TfrmImgTempoCarros(DM* dm, const QString& home, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_home(home) {
    setObjectName(QStringLiteral("frmImgTempoCarros"));
    setWindowTitle(QStringLiteral("VUD - Imagem Tempo Veiculo"));

    // Both queries use the data module's connection and are owned by the dialog. The entries query
    // depends on the categories query's current CODIGO.
    m_categories = new db::Query(&dm->connection(), media::data::kCategoriesSql, this);
    m_categories->setObjectName(QStringLiteral("qryCategorias"));
    m_entries = new db::Query(&dm->connection(), media::data::kEntriesSql, this);
    m_entries->setObjectName(QStringLiteral("qryInscritos"));

    m_categoryModel = new platform::QueryTableModel(
        m_categories,
        {{QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 60},
         {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 0, true}},
        this);
    m_entryModel = new platform::QueryTableModel(
        m_entries,
        {{QStringLiteral("PLACA"), QStringLiteral("Placa"), 50},
         {QStringLiteral("PILOTO"), QStringLiteral("Piloto"), 170},
         {QStringLiteral("VEICULO"), QStringLiteral("Veículo"), 0, true},
         {QStringLiteral("CODIGO"), QStringLiteral("Código"), 50}},
        this);
    m_categoryGrid = makeGrid(QStringLiteral("grdCategorias"), m_categoryModel, this);
    m_entryGrid = makeGrid(QStringLiteral("grdInscritos"), m_entryModel, this);
    m_categoryGrid->setColumnWidth(0, 60);
    m_entryGrid->setColumnWidth(0, 50);
    m_entryGrid->setColumnWidth(1, 170);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("imgCartao"));
    m_preview->setFixedSize(kPreview);
    m_preview->setStyleSheet(QStringLiteral("background:#10141b;"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("lblArquivo"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgresso"));
    // A 0..1 range with value 0 shows an empty bar until a batch sets the real range.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_start = new QPushButton(QStringLiteral("Gerar Imagens"), this);
    m_start->setObjectName(QStringLiteral("btnIniciar"));
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancelar"));
    // Cancel is enabled only while a batch runs; setRunning switches both buttons.
    m_cancel->setEnabled(false);

    auto* lists = new QVBoxLayout;
    lists->addWidget(heading(QStringLiteral("Categorias"), this));
    lists->addWidget(m_categoryGrid, 2);
    lists->addWidget(heading(QStringLiteral("Veículos inscritos"), this));
    lists->addWidget(m_entryGrid, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);

    auto* card = new QVBoxLayout;
    card->addWidget(m_preview);
    card->addWidget(m_file);
    card->addStretch(1);
    card->addLayout(buttons);

    auto* root = new QHBoxLayout(this);
    root->addLayout(lists, 1);
    root->addLayout(card);
    resize(1080, 470);

    // currentRowChanged also fires on setCurrentIndex, so listCategories and categoryChanged drive
    // the next step just by moving the current row.
    connect(m_categoryGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { categoryChanged(current.row()); });
    connect(m_entryGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { entryChanged(current.row()); });
    connect(m_start, &QPushButton::clicked, this, &TfrmImgTempoCarros::generate);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmImgTempoCarros::cancel);
}

TfrmImgTempoCarros::~TfrmImgTempoCarros() = default;

void TfrmImgTempoCarros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Categories load on the first show only: not at construction, and not again when the dialog
    // is shown later.
    if (!m_listed) {
        m_listed = true;
        listCategories();
    }
}

/// Closing while a batch runs stops it first; the cards already written stay.
void TfrmImgTempoCarros::reject() {
    // Escape or the close button during a batch only requests a stop. generate's loop sees
    // m_cancelled after its processEvents call and stops before the next row.
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

bool TfrmImgTempoCarros::guarded(const std::function<void()>& step) { return platform::runGuarded(this, step); }

void TfrmImgTempoCarros::listCategories() {
    guarded([this] {
        m_categories->close();
        m_categories->setParam(QStringLiteral("cod_campeonato"), m_dm->championshipCode());
        m_categories->open();
    });
    // The reload runs outside the guard, after the query step has finished.
    m_categoryModel->reload();
    // Selecting row 0 reaches categoryChanged through the selection signal. With no category it is
    // called directly with -1, so the entries query runs with category 0.
    if (m_categories->rowCount() > 0)
        m_categoryGrid->setCurrentIndex(m_categoryModel->index(0, 0));
    else
        categoryChanged(-1);
}

void TfrmImgTempoCarros::categoryChanged(int row) {
    guarded([&] {
        if (row >= 0) m_categories->moveTo(row);
        m_entries->close();
        m_entries->setParam(QStringLiteral("cod_evento"), m_dm->eventCode());
        m_entries->setParam(QStringLiteral("cod_categoria"),
                            row >= 0 ? m_categories->integer(QStringLiteral("CODIGO")) : 0);
        m_entries->open();
    });
    m_entryModel->reload();
    // An empty entry list clears the preview, because entryChanged is not triggered in that case.
    if (m_entries->rowCount() > 0)
        m_entryGrid->setCurrentIndex(m_entryModel->index(0, 0));
    else
        showCard(QImage());
}

/// The operator sees the card of the entry he points at before writing any.
void TfrmImgTempoCarros::entryChanged(int row) {
    // Previews are skipped during a batch, because generate moves the entries query and the grid's
    // current row itself; otherwise each of those moves would also render a preview card. A
    // negative row comes from a cleared selection.
    if (m_running || row < 0) return;
    guarded([&] {
        m_entries->moveTo(row);
        // cardOfCurrentEntry reads the current rows, so moveTo must come first.
        media::CardContent card = cardOfCurrentEntry();
        const int vehicle = m_entries->integer(QStringLiteral("CODIGO"));
        media::data::fillBestRun(m_dm->connection(), m_dm->eventCode(),
                                 m_categories->integer(QStringLiteral("CODIGO")), vehicle, card);
        card.photo = media::data::vehiclePhoto(m_dm->connection(), m_home,
                                               m_dm->championshipCode(), vehicle);
        showCard(media::renderCard(card));
    });
}

media::CardContent TfrmImgTempoCarros::cardOfCurrentEntry() const {
    media::CardContent card;
    // The championship and event texts come from the current rows of the data module's queries;
    // the rest come from this dialog's two queries.
    card.championship = m_dm->qryCampeonato->text(QStringLiteral("CAMPEONATO"));
    card.event = m_dm->qryEvento->text(QStringLiteral("EVENTO"));
    card.date = m_dm->qryEvento->date(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy"));
    card.sigla = m_categories->text(QStringLiteral("SIGLA"));
    card.category = m_categories->text(QStringLiteral("CATEGORIA"));
    card.pilot = m_entries->text(QStringLiteral("PILOTO"));
    card.number = m_entries->text(QStringLiteral("PLACA"));
    card.vehicle = m_entries->text(QStringLiteral("VEICULO"));
    return card;
}

void TfrmImgTempoCarros::showCard(const QImage& card) {
    if (card.isNull()) {
        m_preview->clear();
        return;
    }
    // Smooth scaling into 632x360 that keeps the aspect ratio: a 1050x600 card becomes 630x360.
    m_preview->setPixmap(QPixmap::fromImage(
        card.scaled(kPreview, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The grids are disabled too, so the operator cannot change category or entry under the running
// loop.
void TfrmImgTempoCarros::setRunning(bool running) {
    m_running = running;
    m_start->setEnabled(!running);
    m_cancel->setEnabled(running);
    m_categoryGrid->setEnabled(!running);
    m_entryGrid->setEnabled(!running);
}

/// One card per listed entry, in list order. The window keeps handling
/// events between cards, so it repaints and the cancel button works.
void TfrmImgTempoCarros::generate() {
    if (m_running) return;
    // Needs an open categories query with a current row; otherwise only a message is shown and
    // nothing is written.
    if (!m_categories->isOpen() || m_categories->recNo() < 0) {
        platform::dialogs().showMessage(QStringLiteral("ok"), this);
        return;
    }
    m_cancelled = false;
    setRunning(true);
    // count is taken once, so the loop covers exactly the rows listed when the batch starts.
    const int count = m_entries->rowCount();
    // qMax keeps the range non-empty: a category with 0 entries gives 0..1, and the bar stays at
    // 0.
    m_progress->setRange(0, qMax(count, 1));
    m_progress->setValue(0);

    QString failure;
    QElapsedTimer sinceShown;
    // completed is false when the guarded step failed; failure holds only a JPEG-writing message.
    const bool completed = guarded([&] {
        // The category and the folder are read once before the loop, which only moves the entries
        // query.
        const int category = m_categories->integer(QStringLiteral("CODIGO"));
        const QString folder =
            media::data::cardFolder(m_home, m_dm->championshipCode(), m_dm->eventCode(),
                                    m_categories->text(QStringLiteral("SIGLA")));
        for (int row = 0; row < count && !m_cancelled; ++row) {
            m_entries->moveTo(row);
            media::CardContent card = cardOfCurrentEntry();
            const int vehicle = m_entries->integer(QStringLiteral("CODIGO"));
            media::data::fillBestRun(m_dm->connection(), m_dm->eventCode(), category, vehicle,
                                     card);
            card.photo = media::data::vehiclePhoto(m_dm->connection(), m_home,
                                                   m_dm->championshipCode(), vehicle);
            const QImage image = media::renderCard(card);
            // The file is named after the trimmed, file-safe plate: plate " 12 " gives 12.jpg in
            // the category folder.
            const QString file = folder + media::fileSafe(card.number.trimmed()) +
                                 QStringLiteral(".jpg");
            failure = media::writeJpeg(image, file, kQuality);
            // The first write failure ends the batch; cards written before it stay.
            if (!failure.isEmpty()) return;
            // The screen follows a few times a second, always with the last card.
            if (row + 1 == count || !sinceShown.isValid() || sinceShown.elapsed() >= 200) {
                showCard(image);
                m_file->setText(file);
                // Moving the grid's current row reaches entryChanged, which returns early while
                // m_running is set.
                m_entryGrid->setCurrentIndex(m_entryModel->index(row, 0));
                // Restarts the 200 ms interval. The first card always shows because the timer
                // starts out invalid.
                sinceShown.start();
            }
            m_progress->setValue(row + 1);
            // Lets the window repaint and handle input. A close request reaches reject, which sets
            // m_cancelled, and the loop checks it before the next row.
            QApplication::processEvents();
        }
    });
    // The controls are re-enabled before any message, so the dialog is usable once the message is
    // dismissed.
    setRunning(false);
    // A write failure is reported. The success message appears only when the loop ran to its end
    // without a database error or a cancel.
    if (!failure.isEmpty())
        platform::dialogs().showMessage(failure, this);
    else if (completed && !m_cancelled)
        platform::dialogs().showMessage(QStringLiteral("ok"), this);
}

/*
 * Builds the dialog that turns the open event's runs into lower-third strips. filter queries the
 * runs and groups each one with the lane A and lane B runs of the same date and time. It draws
 * that strip and writes it once per base name as an overlay PNG. display keeps m_shown, the
 * preview, the race labels and the lane grids in step. capture saves m_shown as tempo.bmp, and
 * convertCapture turns that bitmap into a PNG under the last base name, so filter must have run
 * before convertCapture does anything. setRunning turns off the buttons while a batch runs, and
 * during that time reject and cancel only raise m_cancelled.
 */
#include "uImgTermposVideos.h"

#include "PngWriter.h"
#include "TimeImageData.h"
#include "app/uDM.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Dialogs.h"
#include "platform/GuardedStep.h"
#include "platform/registration/QueryTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Fixed size of the preview label; strips are scaled down to fit it, keeping their aspect ratio.
const QSize kPreview(1120, 99);
// Name of the bitmap that capture writes and convertCapture reads back, always inside the output
// folder.
const QString kCaptureFile = QStringLiteral("tempo.bmp");

// Read-only five-column grid for one lane's runs, filled by fillLane; the last column (Total)
// stretches over the width left.
QTableWidget* laneGrid(const QString& name, QWidget* parent) {
    auto* grid = new QTableWidget(0, 5, parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Placa"),
                                     QStringLiteral("Piloto"), QStringLiteral("Status"),
                                     QStringLiteral("Total")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 55);
    grid->setColumnWidth(1, 50);
    grid->setColumnWidth(2, 170);
    grid->setColumnWidth(3, 70);
    return grid;
}

// Replaces the whole grid content: the row count is set to runs.size() first, so an empty list
// clears the grid. Cells follow the header order, and the final time is formatted by
// media::timeText.
void fillLane(QTableWidget* grid, const QList<media::StripRun>& runs) {
    grid->setRowCount(int(runs.size()));
    for (int i = 0; i < runs.size(); ++i) {
        const media::StripRun& r = runs.at(i);
        const QStringList cells{QString::number(r.code), r.placa, r.piloto, r.status,
                                media::timeText(r.tfinal)};
        // The table takes ownership of each new item.
        for (int c = 0; c < cells.size(); ++c) grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
}

// A label with its font made bold; callers pass an empty name for captions that need no object
// name.
QLabel* bold(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

}  // namespace

TfrmImgTemposVideo::TfrmImgTemposVideo(DM* dm, const QString& home, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_home(home) {
    setObjectName(QStringLiteral("frmImgTemposVideo"));
    setWindowTitle(QStringLiteral("VUD - Gerar Imagem para Videos"));

    // The query belongs to the dialog and stays closed until filter opens it with the event code.
    m_runs = new db::Query(&dm->connection(), media::data::kStripRunsSql, this);
    m_runs->setObjectName(QStringLiteral("qryResultados"));
    // The last column, TFINAL, has width 0, so the loop below leaves it to the stretched last
    // section.
    m_runModel = new platform::QueryTableModel(
        m_runs,
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 55},
         {QStringLiteral("DATA"), QStringLiteral("Data"), 80},
         {QStringLiteral("HORA"), QStringLiteral("Hora"), 75},
         {QStringLiteral("LADO_PISTA"), QStringLiteral("Pista"), 70},
         {QStringLiteral("PLACA"), QStringLiteral("Placa"), 50},
         {QStringLiteral("PILOTO"), QStringLiteral("Piloto"), 190},
         {QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 55},
         {QStringLiteral("STATUS"), QStringLiteral("Status"), 70},
         {QStringLiteral("TFINAL"), QStringLiteral("Total"), 0, true, 3, true}},
        this);
    m_runGrid = new QTableView(this);
    m_runGrid->setObjectName(QStringLiteral("grdResultados"));
    m_runGrid->setModel(m_runModel);
    m_runGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_runGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_runGrid->verticalHeader()->hide();
    m_runGrid->verticalHeader()->setDefaultSectionSize(22);
    m_runGrid->horizontalHeader()->setStretchLastSection(true);
    // Only nonzero widths are applied; a zero width keeps the default or stretched width.
    for (int c = 0; c < m_runModel->gridColumns().size(); ++c)
        if (const int w = m_runModel->gridColumns().at(c).width) m_runGrid->setColumnWidth(c, w);
    m_laneGrids[0] = laneGrid(QStringLiteral("grdPistaA"), this);
    m_laneGrids[1] = laneGrid(QStringLiteral("grdPistaB"), this);

    m_event = bold(QStringLiteral("lblEvento"),
                   QStringLiteral("Evento: %1").arg(dm->eventCode()), this);
    m_races[0] = bold(QStringLiteral("lblRaceA"), QStringLiteral("Race A: -"), this);
    m_races[1] = bold(QStringLiteral("lblRaceB"), QStringLiteral("Race B: -"), this);
    m_strip = new QLabel(this);
    m_strip->setObjectName(QStringLiteral("imgTempo"));
    m_strip->setFixedSize(kPreview);
    m_strip->setStyleSheet(QStringLiteral("background:#000000;"));
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("lblArquivo"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgresso"));
    // A 0..1 range at value 0 shows an empty bar rather than the busy indicator that a 0..0 range
    // would give.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);

    m_filter = new QPushButton(QStringLiteral("Filtra"), this);
    m_filter->setObjectName(QStringLiteral("btnFiltra"));
    m_capture = new QPushButton(QStringLiteral("Captira"), this);
    m_capture->setObjectName(QStringLiteral("btnCaptira"));
    m_png = new QPushButton(QStringLiteral("PNG"), this);
    m_png->setObjectName(QStringLiteral("btnPNG"));
    // PNG stays off until filter has set a base name; setRunning and capture turn it on again.
    m_png->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancelar"));
    m_cancel->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_event);
    top->addSpacing(24);
    top->addWidget(m_races[0]);
    top->addSpacing(12);
    top->addWidget(m_races[1]);
    top->addStretch(1);
    for (QPushButton* b : {m_filter, m_capture, m_png, m_cancel}) top->addWidget(b);

    auto* lanes = new QGridLayout;
    lanes->addWidget(bold(QString(), QStringLiteral("Pista A (Esquerda)"), this), 0, 0);
    lanes->addWidget(bold(QString(), QStringLiteral("Pista B (Direita)"), this), 0, 1);
    lanes->addWidget(m_laneGrids[0], 1, 0);
    lanes->addWidget(m_laneGrids[1], 1, 1);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_strip, 0, Qt::AlignHCenter);
    root->addWidget(m_file);
    root->addWidget(m_progress);
    root->addWidget(bold(QString(), QStringLiteral("Passagens do evento"), this));
    root->addWidget(m_runGrid, 3);
    root->addLayout(lanes, 1);
    resize(1150, 640);

    connect(m_filter, &QPushButton::clicked, this, &TfrmImgTemposVideo::filter);
    connect(m_capture, &QPushButton::clicked, this, &TfrmImgTemposVideo::capture);
    connect(m_png, &QPushButton::clicked, this, &TfrmImgTemposVideo::convertCapture);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmImgTemposVideo::cancel);

    // Draws the default strip with dashes for both races and empty lanes, so the preview is not
    // blank before the first filter.
    display(m_shown, {}, {}, {});
}

TfrmImgTemposVideo::~TfrmImgTemposVideo() = default;

// While a batch runs, closing only asks the loop to stop; the dialog stays open, and a later close
// after setRunning(false) closes it.
void TfrmImgTemposVideo::reject() {
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

bool TfrmImgTemposVideo::guarded(const std::function<void()>& step) { return platform::runGuarded(this, step); }

// The folder is worked out once from the home folder, the event code and the event name, then
// cached; filter clears it so that each batch works it out again.
QString TfrmImgTemposVideo::ensureFolder() {
    if (m_folder.isEmpty())
        m_folder = media::data::stripFolder(m_home, m_dm->eventCode(),
                                            m_dm->qryEvento->text(QStringLiteral("EVENTO")));
    return m_folder;
}

void TfrmImgTemposVideo::display(const media::StripContent& strip,
                              const QList<media::StripRun>& laneA,
                              const QList<media::StripRun>& laneB, const QImage& drawn) {
    m_shown = strip;
    // Rendering is skipped when the caller has already drawn this strip, as filter does for the
    // strips it writes.
    const QImage image = drawn.isNull() ? media::renderStrip(strip) : drawn;
    m_strip->setPixmap(QPixmap::fromImage(
        image.scaled(kPreview, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The stored race numbers are shown as they are: a picture never renumbers races.
    m_races[0]->setText(QStringLiteral("Race A: ") +
                        (strip.a ? QString::number(strip.a->race) : QStringLiteral("-")));
    m_races[1]->setText(QStringLiteral("Race B: ") +
                        (strip.b ? QString::number(strip.b->race) : QStringLiteral("-")));
    fillLane(m_laneGrids[0], laneA);
    fillLane(m_laneGrids[1], laneB);
}

// The PNG button needs both an idle dialog and a base name from an earlier run.
void TfrmImgTemposVideo::setRunning(bool running) {
    m_running = running;
    m_filter->setEnabled(!running);
    m_capture->setEnabled(!running);
    m_png->setEnabled(!running && !m_baseName.isEmpty());
    m_cancel->setEnabled(running);
}

/// Every listed run gives the strip of its race. Both rows of a race carry
/// the same moment and so the same file: it is drawn once. The window keeps
/// handling events between strips, so it repaints and can be cancelled.
void TfrmImgTemposVideo::filter() {
    // A second Filtra click could re-enter through processEvents during a batch; it is ignored.
    if (m_running) return;
    QList<media::StripRun> runs;
    // The query, its rows and the folder are refreshed inside the guard. When the guard returns
    // false, the grid is still reloaded but no strip is written.
    if (!guarded([&] {
            m_runs->close();
            m_runs->setParam(QStringLiteral("cod_evento"), m_dm->eventCode());
            m_runs->open();
            runs = media::data::stripRuns(m_runs->rows());
            m_folder.clear();
            ensureFolder();
        })) {
        m_runModel->reload();
        return;
    }
    m_runModel->reload();
    // Cleared here so that a cancel from an earlier batch does not stop this one.
    m_cancelled = false;
    setRunning(true);
    // qMax keeps at least one step, so a batch with no runs shows 0 of 1 instead of a busy bar.
    m_progress->setRange(0, qMax(int(runs.size()), 1));
    m_progress->setValue(0);

    // Base names already written in this batch; the second row of a race finds its name here and
    // is not drawn again.
    QSet<QString> written;
    QString failure;
    // The screen follows the batch a few times a second; drawing every
    // strip there too would cost more than writing it.
    QElapsedTimer sinceShown;
    // Cancelling is checked at the top of each iteration, so the strip in progress is always
    // finished first.
    for (int i = 0; i < runs.size() && !m_cancelled; ++i) {
        const media::StripRun& listed = runs.at(i);
        const QList<media::StripRun> laneA =
            media::laneRuns(runs, listed.date, listed.time, media::Lane::A);
        const QList<media::StripRun> laneB =
            media::laneRuns(runs, listed.date, listed.time, media::Lane::B);
        // Only the first run of each lane goes on the strip; the full lists go to the lane grids.
        const media::StripRun* a = laneA.isEmpty() ? nullptr : &laneA.first();
        const media::StripRun* b = laneB.isEmpty() ? nullptr : &laneB.first();
        // The base name is set for every run, whether drawn or not, so after the loop it names the
        // last run handled, which convertCapture writes under.
        m_baseName = m_folder + media::stripBaseName(listed.date, listed.time, a, b);
        m_progress->setValue(i + 1);
        const media::StripContent strip = media::stripContent(a, b, listed.date, listed.time);
        // A run that shows nothing (a total of 3 s or less and no opponent)
        // would only give an empty strip.
        QImage drawn;
        // drawn stays null when the strip is skipped; if the strip is then shown, display renders
        // it itself.
        if ((a || b) && !written.contains(m_baseName)) {
            drawn = media::renderStrip(strip);
            failure = media::writeOverlayPng(drawn, m_baseName + QStringLiteral(".png"));
            // A failed write ends the batch; the message is shown only after the buttons are
            // enabled again.
            if (!failure.isEmpty()) break;
            written.insert(m_baseName);
        }
        const bool last = i + 1 == runs.size();
        // The first run, the last run and any run at least 200 ms after the previous refresh are
        // shown. Example: at about 10 ms per run, 50 runs refresh near runs 1, 21, 41 and 50.
        if (last || !sinceShown.isValid() || sinceShown.elapsed() >= 200) {
            m_runGrid->setCurrentIndex(m_runModel->index(i, 0));
            display(strip, laneA, laneB, drawn);
            m_file->setText(m_baseName + QStringLiteral(".png"));
            sinceShown.start();
        }
        // m_shown follows every run even when the preview does not, so capture always takes the
        // latest strip.
        m_shown = strip;
        // Lets the window repaint and handle a Cancelar click or close request before the next
        // run.
        QApplication::processEvents();
    }
    setRunning(false);
    if (!failure.isEmpty()) platform::dialogs().showMessage(failure, this);
}

// The strip is rendered again from m_shown, not taken from the scaled preview; RGB888 drops any
// alpha channel before the BMP is saved.
void TfrmImgTemposVideo::capture() {
    const QString file = ensureFolder() + kCaptureFile;
    if (!media::renderStrip(m_shown).convertToFormat(QImage::Format_RGB888).save(file, "BMP"))
        platform::dialogs().showMessage(QStringLiteral("Error Opening File ") + file + u'!', this);
    // A capture made before any filter leaves PNG off, since there is no base name to write under.
    m_png->setEnabled(!m_running && !m_baseName.isEmpty());
}

void TfrmImgTemposVideo::convertCapture() {
    // The base name comes from filter; without it there is no file to write.
    if (m_baseName.isEmpty()) return;
    const QString bitmap = ensureFolder() + kCaptureFile;
    // A missing or unreadable bitmap gives a null image and the error message below.
    const QImage captured(bitmap, "BMP");
    if (captured.isNull()) {
        platform::dialogs().showMessage(QStringLiteral("Error Opening File ") + bitmap + u'!', this);
        return;
    }
    const QString failure = media::writeOverlayPng(captured, m_baseName + QStringLiteral(".png"));
    if (!failure.isEmpty()) {
        platform::dialogs().showMessage(failure, this);
        return;
    }
    // The bitmap is deleted only after the PNG was written; after any failure it stays for another
    // try.
    QFile::remove(bitmap);
}

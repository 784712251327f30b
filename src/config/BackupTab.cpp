/*
 * The settings window's backup tab lists the dump files in the backup folder, newest first, and
 * asks a BackupScheduler to take a backup or restore one. forStation builds the tab from the
 * station: it uses the scheduler found under the window and falls back to a "backup" folder in the
 * station's home when there is none. Button clicks call into the scheduler, and its succeeded,
 * failed, progress and restored signals update the tab. setWorking disables both buttons while a
 * job runs, and the list is read again after each backup or restore ends. Without a scheduler
 * every control is disabled and the tab only shows the list.
 */
#include "BackupTab.h"

#include "backup/BackupManifest.h"
#include "backup/BackupNames.h"
#include "backup/BackupScheduler.h"
#include "platform/Dialogs.h"
#include "race/RacePair.h"
#include "app/StationContext.h"
#include "platform/StationEnvironment.h"
#include "race/RacePair.h"
#include "race/ScreenModel.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using platform::Dialogs;

namespace {

// One format for the list's first column, the status line and the restore message, so all of them
// show a backup's time the same way.
const QString kDateTime = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// Below 1 MiB the size is shown in whole kilobytes, never less than 1: 300 bytes gives "1 KB" and
// 5000 bytes gives "4 KB". From 1 MiB up it is shown in megabytes with one decimal and the
// Brazilian decimal comma: 1572864 bytes gives "1,5 MB".
QString sizeText(qint64 bytes) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < 1024 * 1024) return brazil.toString(qMax<qint64>(1, bytes / 1024)) + QStringLiteral(" KB");
    return brazil.toString(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

// The flags leave out ItemIsEditable, so the operator can select a row but cannot type over a
// date, size or count.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// True only while the "new race" button is disabled and pair.a or pair.b has a positive
// vehicleCode. While the button is enabled the codes are not looked at and the result is false.
bool pairOnDesk(const RacePair& pair, bool newRaceEnabled) {
    return !newRaceEnabled && (pair.a.vehicleCode > 0 || pair.b.vehicleCode > 0);
}

// The scheduler is looked up by object name under the window. When none is found the pointer is
// null and the tab becomes read-only. Both lambdas capture the station by reference, so the
// station must outlive the tab.
BackupTab* BackupTab::forStation(StationContext& station) {
    auto* scheduler =
        station.windowParent()->findChild<backup::BackupScheduler*>(QStringLiteral("backupScheduler"));
    const QString folder = scheduler ? scheduler->folder()
                                     : QDir(station.environment().home).filePath(QStringLiteral("backup"));
    return new BackupTab(
        scheduler, folder,
        [&station] {
            return pairOnDesk(station.racePair(), station.screen().isEnabled(QStringLiteral("btnNova")));
        },
        [&station] { station.reopenData(); });
}

BackupTab::BackupTab(backup::BackupScheduler* scheduler, const QString& folder,
                     std::function<bool()> pairOnDesk, std::function<void()> reopenData, QWidget* parent)
    : QWidget(parent),
      m_scheduler(scheduler),
      m_folder(folder),
      m_pairOnDesk(std::move(pairOnDesk)),
      m_reopenData(std::move(reopenData)) {
    setObjectName(QStringLiteral("tabBackup"));

    m_list = new QTableWidget(0, 4);
    m_list->setObjectName(QStringLiteral("grdBackups"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Data e hora"), QStringLiteral("Tamanho"),
                                       QStringLiteral("Largadas"), QStringLiteral("Evento")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_list->setMinimumSize(560, 220);

    m_btnBackup = new QPushButton(QStringLiteral("Fazer backup agora"));
    m_btnBackup->setObjectName(QStringLiteral("btnBackupAgora"));
    m_btnRestore = new QPushButton(QStringLiteral("Restaurar"));
    m_btnRestore->setObjectName(QStringLiteral("btnRestaurar"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("pbRestaurar"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_state = new QLabel;
    m_state->setObjectName(QStringLiteral("lblBackup"));
    m_state->setWordWrap(true);

    m_interval = new QSpinBox;
    m_interval->setObjectName(QStringLiteral("edtIntervalo"));
    m_interval->setRange(1, 24 * 60);
    m_interval->setSuffix(QStringLiteral(" min"));
    m_extraFolder = new QLineEdit;
    m_extraFolder->setObjectName(QStringLiteral("edtPastaExtra"));
    m_extraFolder->setPlaceholderText(QStringLiteral("/media/pendrive/backup"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnBackup);
    buttons->addWidget(m_btnRestore);
    buttons->addWidget(m_progress, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Backup a cada"), m_interval);
    form->addRow(QStringLiteral("Pasta extra (pen drive)"), m_extraFolder);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    layout->addWidget(m_state);
    layout->addLayout(form);

    // The slots below use m_scheduler without checking it, so they are connected only when a
    // scheduler exists.
    if (m_scheduler) {
        m_interval->setValue(qMax(1, int(m_scheduler->settings().minutes)));
        m_extraFolder->setText(m_scheduler->settings().extraFolder);
        connect(m_btnBackup, &QPushButton::clicked, this, &BackupTab::backupNow);
        connect(m_btnRestore, &QPushButton::clicked, this, &BackupTab::restoreChosen);
        // valueChanged fires on every spin step, so each step writes the settings again through
        // saveSettings.
        connect(m_interval, &QSpinBox::valueChanged, this, &BackupTab::saveSettings);
        connect(m_extraFolder, &QLineEdit::editingFinished, this, &BackupTab::saveSettings);
        connect(m_scheduler, &backup::BackupScheduler::succeeded, this, &BackupTab::backupSucceeded);
        connect(m_scheduler, &backup::BackupScheduler::failed, this, [this](const QString& message) {
            setWorking(false);
            m_state->setText(message);
        });
        // Progress goes straight to the bar. restoreChosen resets the bar to 0 and shows it, and
        // restoreEnded hides it.
        connect(m_scheduler, &backup::BackupScheduler::progress, m_progress, &QProgressBar::setValue);
        connect(m_scheduler, &backup::BackupScheduler::restored, this, &BackupTab::restoreEnded);
        if (m_scheduler->lastGood().isValid())
            m_state->setText(QStringLiteral("Último backup: ") + m_scheduler->lastGood().toString(kDateTime));
        // The tab can be opened while a scheduled backup is already running, so the buttons start
        // in the scheduler's current state.
        setWorking(m_scheduler->isBusy());
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{m_btnBackup, m_btnRestore, m_interval, m_extraFolder})
            w->setEnabled(false);
        m_state->setText(QStringLiteral("Os backups são feitos no computador principal"));
    }
    refreshList();
}

// Only files that match vud-*.sql.gz and whose name timeOfFile turns into a valid time are listed;
// any other file is skipped. The entries are sorted by that time, newest first. Column 0 holds the
// full path under Qt::UserRole, which is where restoreChosen reads it. When a backup has no
// readable manifest, its runs column shows "?" and its event column is empty.
void BackupTab::refreshList() {
    const QDir dir(m_folder);
    struct Entry {
        QDateTime taken;
        QString path;
    };
    QList<Entry> entries;
    for (const QString& name : dir.entryList({QStringLiteral("vud-*.sql.gz")}, QDir::Files)) {
        const QDateTime taken = backup::timeOfFile(name);
        if (taken.isValid()) entries << Entry{taken, dir.filePath(name)};
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.taken > b.taken; });

    // setRowCount cuts or extends the table to the new count, and setItem replaces every cell, so
    // no row from an earlier listing survives.
    m_list->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const Entry& e = entries[row];
        backup::BackupManifest summary;
        const bool known = backup::BackupManifest::read(backup::manifestPathFor(e.path), &summary);
        auto* when = cell(e.taken.toString(kDateTime));
        when->setData(Qt::UserRole, e.path);
        m_list->setItem(row, 0, when);
        m_list->setItem(row, 1, cell(sizeText(QFileInfo(e.path).size()), Qt::AlignRight | Qt::AlignVCenter));
        m_list->setItem(row, 2, cell(known ? QString::number(summary.runs()) : QStringLiteral("?"),
                                     Qt::AlignRight | Qt::AlignVCenter));
        m_list->setItem(row, 3, cell(known ? summary.eventName : QString()));
    }
    // The first row is selected only when nothing is current, so a refresh keeps the operator's
    // chosen row index.
    if (!entries.isEmpty() && m_list->currentRow() < 0) m_list->selectRow(0);
}

void BackupTab::setWorking(bool working) {
    m_btnBackup->setEnabled(!working);
    m_btnRestore->setEnabled(!working);
}

// The scheduler refuses when a backup is already running. In that case the buttons are left as
// they are and only the status line explains why.
void BackupTab::backupNow() {
    if (!m_scheduler->backupNow()) {
        m_state->setText(QStringLiteral("Um backup já está em andamento"));
        return;
    }
    setWorking(true);
    m_state->setText(QStringLiteral("Backup em andamento..."));
}

// Another backup may already have started when this one reports, so the buttons follow isBusy. The
// "last backup" line is written only once the scheduler is idle.
void BackupTab::backupSucceeded(const QDateTime& when) {
    setWorking(m_scheduler->isBusy());
    if (!m_scheduler->isBusy()) m_state->setText(QStringLiteral("Último backup: ") + when.toString(kDateTime));
    refreshList();
}

// The checks run in this order: a row is chosen, no pair is on the desk, and no backup is running.
// After that the operator must confirm, and the dialog's default answer is No. If the scheduler
// refuses the restore, the tab stays as it was.
void BackupTab::restoreChosen() {
    Dialogs& dialogs = platform::dialogs();
    const QTableWidgetItem* chosen = m_list->currentRow() < 0 ? nullptr : m_list->item(m_list->currentRow(), 0);
    if (!chosen) {
        dialogs.showMessage(QStringLiteral("Selecione um backup na lista"), this);
        return;
    }
    if (m_pairOnDesk && m_pairOnDesk()) {
        dialogs.showMessage(QStringLiteral("Termine a largada antes de restaurar"), this);
        return;
    }
    if (m_scheduler->isBusy()) {
        dialogs.showMessage(QStringLiteral("Aguarde o fim do backup em andamento"), this);
        return;
    }
    const QString path = chosen->data(Qt::UserRole).toString();
    const QDateTime taken = backup::timeOfFile(QFileInfo(path).fileName());
    const QString question =
        QStringLiteral("Restaurar o backup de %1 às %2?\n\nTodos os dados de agora são trocados pelos do backup; "
                       "antes, eles são guardados num backup novo.")
            .arg(taken.toString(QStringLiteral("dd/MM/yyyy")), taken.toString(QStringLiteral("hh:mm:ss")));
    if (dialogs.ask(QStringLiteral("Restaurar"), question, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                    Dialogs::No, this) != Dialogs::Yes)
        return;
    if (!m_scheduler->restore(path)) return;
    setWorking(true);
    // The bar is set to 0 before it is shown, so it does not start at the value left by the
    // previous restore.
    m_progress->setValue(0);
    m_progress->show();
    m_state->setText(QStringLiteral("Restaurando o backup de ") + taken.toString(kDateTime) + QStringLiteral("..."));
}

// The list is read again whether or not the restore succeeded, so any file written in the meantime
// shows up. reopenData runs only on success, so the station reads its data again only when that
// data was replaced.
void BackupTab::restoreEnded(bool ok, const QString& message) {
    m_progress->hide();
    setWorking(false);
    refreshList();
    if (!ok) {
        m_state->setText(message);
        platform::dialogs().showMessage(message, this);
        return;
    }
    if (m_reopenData) m_reopenData();
    m_state->setText(QStringLiteral("Backup restaurado"));
    platform::dialogs().showMessage(QStringLiteral("Backup restaurado"), this);
}

// The current settings are copied first, so any field this tab does not edit keeps its value. The
// folder text is trimmed before it is saved. A failed write is reported only on the status line.
void BackupTab::saveSettings() {
    backup::BackupSettings s = m_scheduler->settings();
    s.minutes = m_interval->value();
    s.extraFolder = m_extraFolder->text().trimmed();
    if (!m_scheduler->setSettings(s))
        m_state->setText(QStringLiteral("Não foi possível gravar vud.conf na pasta da estação"));
}

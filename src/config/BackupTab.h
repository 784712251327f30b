#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class StationContext;
struct RacePair;
namespace backup {
class BackupScheduler;
}

/// A pair is on the race desk from "Nova Largada" until it is saved or
/// cancelled, once a lane holds a vehicle; a restore then waits for it.
bool pairOnDesk(const RacePair& pair, bool newRaceEnabled);

/// The settings window's " Backup " tab: the backups of the station folder,
/// a backup on request, the restore of one, the interval and the extra folder.
class BackupTab : public QWidget {
    Q_OBJECT
public:
    /// `scheduler` is null on a station whose database is elsewhere: the
    /// tab then only shows what is there.
    BackupTab(backup::BackupScheduler* scheduler, const QString& folder,
              std::function<bool()> pairOnDesk, std::function<void()> reopenData,
              QWidget* parent = nullptr);

    /// The tab for the settings window over `main`.
    static BackupTab* forStation(StationContext& station);

    void refreshList();

private:
    void backupNow();
    void restoreChosen();
    void saveSettings();
    void backupSucceeded(const QDateTime& when);
    void restoreEnded(bool ok, const QString& message);
    void setWorking(bool working);

    backup::BackupScheduler* m_scheduler;
    QString m_folder;
    std::function<bool()> m_pairOnDesk;
    std::function<void()> m_reopenData;
    QTableWidget* m_list;
    QPushButton* m_btnBackup;
    QPushButton* m_btnRestore;
    QSpinBox* m_interval;
    QLineEdit* m_extraFolder;
    QProgressBar* m_progress;
    QLabel* m_state;
};

#pragma once

#include "StripRenderer.h"

#include <QDialog>
#include <functional>

class DM;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;

namespace db {
class Query;
}
namespace platform {
class QueryTableModel;
}

/// "VUD - Gerar Imagem para Videos": a lower-third strip per race of the open
/// event, written as PNG with black keyed out for laying over race videos.
class TfrmImgTemposVideo : public QDialog {
    Q_OBJECT
public:
    TfrmImgTemposVideo(DM* dm, const QString& home, QWidget* parent = nullptr);
    ~TfrmImgTemposVideo() override;

    /// "Filtra": the strips of every run of the open event.
    void filter();
    /// "Captira": the strip as shown, saved as "tempo.bmp" in the output folder.
    void capture();
    /// "PNG": "tempo.bmp" written as PNG under the current base name, then deleted.
    void convertCapture();
    void cancel() { m_cancelled = true; }

    bool isRunning() const { return m_running; }
    /// Output folder and base name (with the folder) of the last run handled.
    QString outputFolder() const { return m_folder; }
    QString baseName() const { return m_baseName; }
    const media::StripContent& shownStrip() const { return m_shown; }

protected:
    void reject() override;

private:
    /// Shows the strip (`drawn` when it is already drawn) and its lane runs.
    void display(const media::StripContent& strip, const QList<media::StripRun>& laneA,
                 const QList<media::StripRun>& laneB, const QImage& drawn);
    void setRunning(bool running);
    bool guarded(const std::function<void()>& step);
    QString ensureFolder();

    DM* m_dm;
    QString m_home;
    db::Query* m_runs;
    platform::QueryTableModel* m_runModel;
    QTableView* m_runGrid;
    QTableWidget* m_laneGrids[2];
    QLabel* m_event;
    QLabel* m_races[2];
    QLabel* m_strip;
    QLabel* m_file;
    QProgressBar* m_progress;
    QPushButton* m_filter;
    QPushButton* m_capture;
    QPushButton* m_png;
    QPushButton* m_cancel;

    media::StripContent m_shown;
    QString m_folder;
    QString m_baseName;
    bool m_running = false;
    bool m_cancelled = false;
};

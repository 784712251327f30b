#pragma once

#include "CardRenderer.h"

#include <QDialog>

class DM;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace db {
class Query;
}
namespace platform {
class QueryTableModel;
}

/// "Imagem Tempo Veiculo": a card per approved entry of a category with its
/// best valid run and photo, written as JPEG for social media.
class TfrmImgTempoCarros : public QDialog {
    Q_OBJECT
public:
    TfrmImgTempoCarros(DM* dm, const QString& home, QWidget* parent = nullptr);
    ~TfrmImgTempoCarros() override;

    /// Writes the cards of the listed entries; "ok" at the end unless
    /// cancelled or stopped by an error.
    void generate();
    void cancel() { m_cancelled = true; }
    bool isRunning() const { return m_running; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void listCategories();
    void categoryChanged(int row);
    void entryChanged(int row);
    /// The card of the entries' current row, without the times and photo.
    media::CardContent cardOfCurrentEntry() const;
    void showCard(const QImage& card);
    void setRunning(bool running);
    bool guarded(const std::function<void()>& step);

    DM* m_dm;
    QString m_home;
    db::Query* m_categories;
    db::Query* m_entries;
    platform::QueryTableModel* m_categoryModel;
    platform::QueryTableModel* m_entryModel;
    QTableView* m_categoryGrid;
    QTableView* m_entryGrid;
    QLabel* m_preview;
    QLabel* m_file;
    QProgressBar* m_progress;
    QPushButton* m_start;
    QPushButton* m_cancel;
    bool m_listed = false;
    bool m_running = false;
    bool m_cancelled = false;
};

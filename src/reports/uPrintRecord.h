#pragma once

#include "reports/Rankings.h"
#include "reports/RankingsPage.h"

#include <QDialog>

class DM;
class QTableView;
namespace db {
class Query;
}
namespace platform {
class QueryTableModel;
}

/// "Records": the championship's record per category. "ATUALIZA" lowers the
/// records to the best runs stored since, "IMPRIMIR" previews the list; the
/// lower grid shows the best run of the selected category or of its
/// knockout category.
class TfrmPrintRecord : public QDialog {
    Q_OBJECT
public:
    TfrmPrintRecord(DM* dm, const QString& appDir, QWidget* parent = nullptr);
    ~TfrmPrintRecord() override;

    void updateRecords();
    void printRecords();
    /// The lower grid on the selected category's best run.
    void showCategoryBest();
    /// The lower grid on the best run of the selected category's knockout
    /// category (empty when it has none).
    void showKnockoutBest();

    db::Query* categories() const { return m_categories; }
    db::Query* best() const { return m_best; }

private:
    void reopenCategories();
    void showBest(int categoryCode);
    int selectedCategory() const;

    DM* m_dm;
    QString m_appDir;
    db::Query* m_categories;
    db::Query* m_best;
    platform::QueryTableModel* m_categoryModel;
    platform::QueryTableModel* m_bestModel;
    QTableView* m_categoryGrid;
    QTableView* m_bestGrid;
};

namespace reports {

/// The page "RECORDES DO CAMPEONATO": one line per record category.
rankings::RankingReport recordsReport(const QList<rankings::RecordRow>& rows, const rankings::PageContext& page);

}  // namespace reports

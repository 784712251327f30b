#pragma once

#include <QDialog>

class DM;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
namespace db {
class Query;
}
namespace platform {
class QueryTableModel;
}

/// "Classif Pilotos": moves each vehicle's runs of the open event into the
/// category whose time band holds its best time.
class TfrmClassifPilotos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmClassifPilotos(DM* dm, QWidget* parent = nullptr);

    /// "Filtrar".
    void filter();

private:
    DM* m_dm;
    db::Query* m_vehicles = nullptr;
    platform::QueryTableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QRadioButton* m_track = nullptr;
    QRadioButton* m_total = nullptr;
    QRadioButton* m_allRuns = nullptr;
    QRadioButton* m_qualifying = nullptr;
    QPlainTextEdit* m_memo = nullptr;
};

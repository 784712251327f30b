#pragma once

#include "registration/ResultAdjustment.h"

#include <QDialog>
#include <functional>

class DM;
class QLabel;
class QPushButton;
class QTableView;
namespace db {
class Query;
}
namespace platform {
class QueryTableModel;
}

/// "Desclassificação": the officials' corrections of one vehicle's runs in
/// the open event. Every button posts at once, marks the run for the web
/// site again and appends a line to "ajustes.txt", the trail officials
/// answer protests from.
class TfrmCadDesclassica : public QDialog {
    Q_OBJECT
public:
    /// A category the operator picked; code 0 when the picker was cancelled.
    struct PickedCategory {
        int code = 0;
        QString sigla;
        double minimumTime = 0.0;
    };
    /// The two pickers, so tests can answer them; the defaults show the
    /// vehicle/pilot picker and the category picker.
    struct Pickers {
        std::function<int()> vehicle;
        std::function<PickedCategory()> category;
    };

    /// `home`: the station folder, with its trailing '/'.
    TfrmCadDesclassica(DM* dm, const QString& home, QWidget* parent = nullptr);
    ~TfrmCadDesclassica() override;

    void setPickers(Pickers pickers) { m_pickers = std::move(pickers); }
    db::Query* results() const { return m_results; }
    int vehicleCode() const { return m_vehicle; }

    /// "Selecionar ": another vehicle, or an empty window when cancelled.
    void selectVehicle();
    void validateRun();
    void disqualifyRun();
    void transferCategory();
    void transferVehicle();
    void resendWhatsApp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadVehicle(int code);
    void reload();
    bool hasRun() const;
    /// Edits the current run with `apply`, sets WEB "A", posts and logs
    /// `changes`. A refused post shows what is stored again and says why.
    bool post(const QList<adjustment::Change>& changes,
              const std::function<void(db::Query&)>& apply);
    void log(const QList<adjustment::Change>& changes, int runCode);
    QString plateOf(int vehicleCode);

    DM* m_dm;
    QString m_home;
    Pickers m_pickers;
    int m_vehicle = 0;
    QString m_plate;
    bool m_asked = false;
    db::Query* m_results;
    platform::QueryTableModel* m_model;
    QLabel* m_lblPlaca;
    QLabel* m_lblVeiculo;
    QLabel* m_lblPiloto;
    QTableView* m_grid;
};

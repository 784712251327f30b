#pragma once

#include "platform/registration/RegistrationWindow.h"

#include <QMap>

class DM;
class QTableWidget;

/// "Cadastro de Campeonatos": every championship, the newest first, on the
/// window's own query.
class TfrmCadCampeonato : public platform::RegistrationWindow {
    Q_OBJECT
public:
    explicit TfrmCadCampeonato(DM* dm, QWidget* parent = nullptr);

    /// The points table the page "Pontuação" shows: position -> points.
    QMap<int, int> pointsTable() const;

protected:
    void activated() override;
    void insertDefaults() override;
    void rowChanged() override;
    void afterSave() override;
    void afterCancel() override;
    void updateActions() override;

private:
    QWidget* pointsPage();
    void showPoints(const QMap<int, int>& table);
    void loadPoints();
    void pointsEdited();

    DM* m_dm;
    QTableWidget* m_points = nullptr;
    QList<QWidget*> m_pointsButtons;
    bool m_pointsDirty = false;  // the grid holds changes not yet stored
    bool m_showingPoints = false;
};

#pragma once

#include "reports/ResultReportRows.h"

#include <QDialog>

#include <functional>

class DM;
class QComboBox;
class QTableWidget;

/// The print windows of the result lists and the commands that print a list
/// at once. Every list opens in the report preview.
namespace reports {

void printTraining(DM& dm, const QString& home, QWidget* parent);
void printEnteredPilots(DM& dm, const QString& home, const QVariantMap& category, PilotOrder order,
                        QWidget* parent);
void printCategories(DM& dm, const QString& home, QWidget* parent);
void printDisqualifications(DM& dm, const QString& home, QWidget* parent);
void printJeep(DM& dm, const QString& home, const QVariantMap& category, QWidget* parent);
void printGeneralInfo(DM& dm, const QString& home, QWidget* parent);

/// Picks a vehicle of the championship; 0 when none was picked.
using VehiclePicker = std::function<int()>;
/// The run history of the vehicle `pick` returns; "Piloto nao encontrado"
/// when it returns 0. False when nothing was shown.
bool showPilotRuns(DM& dm, const QString& home, QWidget* parent, const VehiclePicker& pick);

/// A window with the championship's categories to pick one, "Imprimir" and
/// "Sair".
class CategoryPrintWindow : public QDialog {
    Q_OBJECT
public:
    CategoryPrintWindow(DM& dm, QString home, const QString& caption, QWidget* parent);
    /// The picked category's row; empty when none is picked.
    QVariantMap pickedCategory() const;
    QTableWidget* categoryGrid() const { return m_grid; }

protected:
    virtual void print() = 0;
    DM& m_dm;
    QString m_home;

private:
    QTableWidget* m_grid;
    Rows m_categories;
};

/// "Imprimir Resultados de Treinos".
class TfrmImprimeTreinos : public QDialog {
    Q_OBJECT
public:
    TfrmImprimeTreinos(DM& dm, QString home, QWidget* parent = nullptr);

private:
    DM& m_dm;
    QString m_home;
};

/// "Relatorio de Pilotos por Categoria".
class TfrmPilotosCategoria : public CategoryPrintWindow {
    Q_OBJECT
public:
    TfrmPilotosCategoria(DM& dm, QString home, QWidget* parent = nullptr);
    PilotOrder order() const;

protected:
    void print() override;

private:
    QComboBox* m_order;
};

/// "Classificação Jeep".
class TfrmClassifJeep : public CategoryPrintWindow {
    Q_OBJECT
public:
    TfrmClassifJeep(DM& dm, QString home, QWidget* parent = nullptr);

protected:
    void print() override;
};

}  // namespace reports

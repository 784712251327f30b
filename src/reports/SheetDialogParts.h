#pragma once

#include "reports/ClassificationLayouts.h"

#include <QString>

class DM;
class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace db {
class Query;
}

/// What the windows that print a category's sheet ("Imprimir Resultados",
/// "Pontuação do Campeonato") share: the same buttons, options and
/// category grid, and the same frame around the printed list.
namespace reports {

/// `column` of the query's current row; empty when it has none.
QString fieldText(const db::Query* query, const char* column);

/// "Imprimir" (`btnImprimir`) and "Sair" (`btnSair`) on a row of their own.
struct PrintBar {
    QPushButton* print;
    QPushButton* quit;
    QHBoxLayout* layout;
};
PrintBar printBar(QWidget* parent);

/// "Cópias", from 1 to 99 (`edtCopias`).
QSpinBox* copiesBox(QWidget* parent);
/// A check box of the options group.
QCheckBox* optionBox(const char* name, QWidget* parent, bool checked);
/// The category list (`gridCategorias`): a row at a time, read-only, the
/// acronym narrow and the name taking the rest.
void styleCategoryGrid(QTableView* grid);

/// The frame of a sheet for the open championship and event: their names,
/// place and date, the logos, where results are published and the credits.
SheetFrame eventSheetFrame(const DM& dm, const QString& appDir, const QString& heading);

}  // namespace reports

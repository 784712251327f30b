#pragma once

#include "knockout/KnockoutBracket.h"

#include <QDialog>
#include <memory>

class DM;
class QComboBox;
class QLabel;
class QScrollArea;
class QTableWidget;
namespace db {
class Query;
}

namespace knockout {
class BracketBoard;
}

/// "VUD Crono Mata-Mata": the knockout categories of the championship on the
/// left with the field of the chosen one, its bracket board on the right.
/// Choosing a category builds its bracket; "Atualizar" carries the winners
/// decided at the start line forward, "Class" stores the podium of a
/// finished bracket, and "Salvar Imagem" writes the board as a picture.
class TfrmMataMata : public QDialog {
    Q_OBJECT
public:
    TfrmMataMata(DM* dm, const QString& appDir, QWidget* parent = nullptr);
    ~TfrmMataMata() override;

    knockout::KnockoutBracket& bracket() { return *m_bracket; }
    knockout::BracketBoard* board() const { return m_board; }
    db::Query* categories() const { return m_qryCategorias; }

    /// The category list moved to `index`: the selection of that category.
    void selectCategory(int index);
    void btnAtualizarClick();
    void btnClassClick();
    /// Writes the whole board as a PNG; returns the file written (empty on failure).
    QString saveImage();

    /// The picture of a bracket in the station folder: one file per event and category.
    static QString imagePath(const QString& appDir, int event, int category);

private:
    void loadCategories();
    void showField();
    void showBoard();
    void showPositions();
    void showSlot(int round, int race, int vehicle, int code);

    DM* m_dm;
    QString m_appDir;
    std::unique_ptr<knockout::KnockoutBracket> m_bracket;
    db::Query* m_qryCategorias;
    QComboBox* m_categories;
    QLabel* m_code;
    QLabel* m_quantity;
    QLabel* m_total;
    QLabel* m_stored;
    QLabel* m_imageNote;
    QTableWidget* m_grid;
    QScrollArea* m_scroll;
    knockout::BracketBoard* m_board;
};

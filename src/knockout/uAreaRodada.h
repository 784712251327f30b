#pragma once

#include "knockout/RoundArea.h"

#include <QDialog>
#include <QHash>
#include <QList>

class DM;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

/// "VUD - Gerenciamento de Rodada das Listas": the ranked list of the open
/// event over its four rounds, one page per stage. On each page every place
/// has a plate box (type the number, Enter stores it and moves on) and a
/// pilot box; round pages mark each pairing's winner, offer "GANHOU" and
/// "PERDEU WO" on a place, and generate their round.
class TfrmAreaRodada : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAreaRodada(DM* dm, QWidget* parent = nullptr);

    RoundArea& area() { return m_area; }

    /// Generates a round (1 to 4) and says "OK"; the main window's category
    /// pickers then list the new pair categories.
    void generateRound(int round);
    void generateFinalRank();
    /// "GANHOU" / "PERDEU WO" on a place of a round page.
    void decide(int round, int position, bool won);
    /// The context menu of a place of a round page (not shown); null for a
    /// place without a pairing.
    QMenu* positionMenu(int round, int position);

    /// The boxes of a place, by stage (0 initial, 1 to 4 rounds, 5 final).
    QComboBox* plateBox(int stage, int position) const;
    QComboBox* pilotBox(int stage, int position) const;
    QLabel* winnerMark(int round, int position) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Place {
        int stage = 0;
        int position = 0;
        QComboBox* plate = nullptr;
        QComboBox* pilot = nullptr;
        QLabel* mark = nullptr;
    };

    QWidget* buildPage(int stage);
    QWidget* placeWidget(int stage, int position);
    void openVehicles();
    void fillBoxes(QComboBox* plate, QComboBox* pilot);
    void showArea();
    void showPlace(const Place& place);
    void plateEntered(const Place& place);
    void choose(const Place& place, int vehicleCode);
    void focusPlate(int stage, int position);
    QList<int> positionsShown(int stage) const;
    const Place* placeOf(int stage, int position) const;

    DM* m_dm;
    RoundArea m_area;
    QTabWidget* m_pages = nullptr;
    QList<Place> m_places;
    QHash<QObject*, int> m_placeOfEditor;  // plate box or its edit -> index in m_places
    QList<std::pair<int, QString>> m_plates;  // vehicle code, plate, in plate order
    QList<std::pair<int, QString>> m_pilots;  // vehicle code, pilot, in name order
    bool m_opened = false;
};

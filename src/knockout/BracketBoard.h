#pragma once

#include <QHash>
#include <QRect>
#include <QWidget>

class QLabel;

namespace knockout {

/// The bracket board of the knockout window, drawn for the tower's screen:
/// the two halves of the field meet in the final in the middle, the
/// champion's place above it and the podium below. Every slot carries the
/// named items the window fills (`lblR<round>R<race>V<vehicle>` for the seed
/// of a first-round slot, and `_Cod`, `_Nome`, `_Result`), plus the header
/// (`lblEvento`, `lblLocalData`, `lblCategoria`) and the podium
/// (`lblPos01` … `lblPos03`).
class BracketBoard : public QWidget {
    Q_OBJECT
public:
    enum class SlotState { Open, Winner, Loser };

    explicit BracketBoard(QWidget* parent = nullptr);

    /// Lays the board out for 2, 4, 8, 16 or 32 places; any other value keeps it as it is.
    void setPlaces(int places);
    int places() const { return m_places; }
    /// Rounds up to the final; the champion's slot is in the round after it.
    int rounds() const;

    /// Blanks every slot item, the podium and the event line.
    void blank();
    /// How a slot is drawn: still racing, through to the next round, or out.
    void setSlotState(int round, int race, int vehicle, SlotState state);
    /// A line under the header (empty hides it).
    void setNote(const QString& text);

    /// The named item; null when the board has no such item at its size.
    QLabel* item(const QString& name) const;
    /// Where a slot sits on the board (empty when there is none).
    QRect slotRect(int round, int race, int vehicle) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct SlotPlace {
        QRect box;
        bool right = false;  // right half: the bracket runs leftwards
    };
    struct Metrics;

    QLabel* makeLabel(const QString& name, int pointSize, bool bold, const QColor& color);
    void placeSlot(int round, int race, int vehicle, const QRect& box, bool right, bool champion);
    void applyState(const QString& key);
    void drawSlot(QPainter& p, const QString& key, const SlotPlace& s) const;
    void drawLinks(QPainter& p) const;
    void placeHeader();
    /// Keeps the bracket in the middle of a board wider than the bracket.
    void centre();

    int m_places = 0;
    QHash<QString, SlotPlace> m_slots;        // by slotName(round, race, vehicle)
    QHash<QString, SlotState> m_states;
    QList<QLabel*> m_slotItems;
    QHash<QString, QLabel*> m_items;          // every named item by object name
    QRect m_header;
    QRect m_champion;
    QRect m_podium;
    QLabel* m_note;
    int m_layoutWidth = 0;  // the bracket's own width
    int m_shift = 0;        // how far it sits right of its own left edge
};

}  // namespace knockout

/*
 * Lays out and paints a mirrored knockout bracket as a widget: the two halves of round 1 run
 * inward, column by column, to a final in the middle. setPlaces computes every slot's box, records
 * it in m_slots and creates the labels the owner fills by object name through item(). paintEvent
 * then draws the ground, the header band, the connecting lines and the slot frames underneath
 * those child labels. The states kept in m_states colour both the frames and a loser's labels.
 * When the widget is wider than the bracket, centre() slides every slot label and box sideways and
 * records the offset in m_shift.
 */
#include "BracketBoard.h"

#include "knockout/BracketPlan.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace knockout {
namespace {

// Tower-screen colours: dark ground, light text, green for who goes through.
const QColor kGroundTop(0x0f, 0x16, 0x20);
const QColor kGroundBottom(0x18, 0x24, 0x34);
const QColor kHeaderBand(0x0a, 0x10, 0x18);
const QColor kAccent(0xe0, 0xa5, 0x26);
const QColor kSlotFill(0x1f, 0x2b, 0x3a);
const QColor kSlotBorder(0x38, 0x4b, 0x62);
const QColor kWinnerFill(0x17, 0x3a, 0x2a);
const QColor kWinner(0x35, 0xc4, 0x6f);
const QColor kLoserFill(0x17, 0x1e, 0x27);
const QColor kLine(0x4a, 0x5f, 0x78);
const QColor kPlateText(0xff, 0xff, 0xff);
const QColor kNameText(0xc9, 0xd4, 0xe3);
const QColor kResultText(0x8f, 0xa3, 0xbb);
const QColor kDimText(0x66, 0x74, 0x86);
const QColor kGold(0xf2, 0xc2, 0x30);
const QColor kSilver(0xc0, 0xc7, 0xd0);
const QColor kBronze(0xcd, 0x7f, 0x32);

// Pixel constants; kBadge is the width kept beside each outer column for a first-round seed badge.
constexpr int kMargin = 14;
constexpr int kHeaderHeight = 112;
constexpr int kBadge = 28;
constexpr int kMinWidth = 760;

// The slot key is the slot's object name without a suffix, so one string indexes m_slots, m_states
// and the seed label in m_items.
QString key(int round, int race, int vehicle) { return slotName(round, race, vehicle); }

/// A one-line item that ends in "…" when its text is wider than its place,
/// so a long car name never runs over the slot's frame; its text stays whole.
class LineLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Word-wrapped labels, the result lines, keep QLabel's own painting. Other labels draw their
    // text clipped to the contents width with a trailing ellipsis, while text() still returns the
    // whole string.
    void paintEvent(QPaintEvent* event) override {
        if (wordWrap()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(contentsRect(), int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

}  // namespace

// Two size sets, switched at 16 places: the 16- and 32-place boards get narrower, shorter slots,
// tighter gaps and smaller fonts.
struct BracketBoard::Metrics {
    int slotW, slotH, colGap, inGap, raceGap, plate, name, result;
    explicit Metrics(int places) {
        const bool large = places >= 16;
        slotW = large ? 172 : 180;
        slotH = large ? 62 : 70;
        colGap = large ? 26 : 30;
        inGap = 6;
        raceGap = large ? 12 : 26;
        plate = large ? 9 : 10;
        name = large ? 8 : 9;
        result = large ? 7 : 8;
    }
};

// Header, note and podium labels are made only here and never enter m_slotItems, so setPlaces
// keeps them while it rebuilds the slots.
BracketBoard::BracketBoard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlChave"));
    makeLabel(QStringLiteral("lblEvento"), 18, true, kPlateText)->setAlignment(Qt::AlignCenter);
    makeLabel(QStringLiteral("lblLocalData"), 11, false, kNameText)->setAlignment(Qt::AlignCenter);
    makeLabel(QStringLiteral("lblCategoria"), 13, true, kAccent)->setAlignment(Qt::AlignCenter);
    m_note = makeLabel(QStringLiteral("lblAviso"), 9, true, QColor(0xff, 0x9f, 0x43));
    m_note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 1; i <= 3; ++i)
        makeLabel(QStringLiteral("lblPos0%1").arg(i), 9, true, kPlateText)
            ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    resize(kMinWidth, 600);
    placeHeader();
}

// Counts halvings down to one place: 32 gives 5, 8 gives 3, 2 gives 1, and the unset 0 gives 0.
int BracketBoard::rounds() const {
    int r = 0;
    for (int p = m_places; p > 1; p /= 2) ++r;
    return r;
}

// The starting colour is stored as the baseColor property so applyState can restore it after
// greying a loser. A second label with the same name replaces the first one in m_items.
QLabel* BracketBoard::makeLabel(const QString& name, int pointSize, bool bold, const QColor& color) {
    auto* l = new LineLabel(this);
    l->setObjectName(name);
    QFont f = font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setProperty("baseColor", color);
    m_items.insert(name, l);
    return l;
}

QLabel* BracketBoard::item(const QString& name) const { return m_items.value(name); }

QRect BracketBoard::slotRect(int round, int race, int vehicle) const {
    return m_slots.value(key(round, race, vehicle)).box;
}

// Records the box, then builds the slot's labels inside it with a 9-pixel inner margin. Each label
// goes into m_slotItems, so the next setPlaces can delete it.
void BracketBoard::placeSlot(int round, int race, int vehicle, const QRect& box, bool right, bool champion) {
    const QString k = key(round, race, vehicle);
    m_slots.insert(k, SlotPlace{box, right});
    const Metrics m(m_places);
    const int pad = 9;
    const int w = box.width() - 2 * pad;
    // Plate and name on a line each; the result line may take two.
    const int rows[3][2] = {{3, m.plate + 9}, {4 + m.plate + 8, m.name + 8}, {5 + m.plate + m.name + 16, 0}};
    auto add = [&](const QString& suffix, int pt, bool bold, const QColor& c, int row) {
        QLabel* l = makeLabel(k + suffix, pt, bold, c);
        const int y = rows[row][0];
        const int h = rows[row][1] ? rows[row][1] : box.height() - y - 3;
        l->setGeometry(box.x() + pad, box.y() + y, w, h);
        if (row == 2) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        m_slotItems << l;
        l->show();
    };
    // The champion's box has no result line: its plate and name are moved into the upper and lower
    // halves of the box and centred there.
    if (champion) {
        add(QStringLiteral("_Cod"), m.plate + 2, true, kGold, 0);
        m_items.value(k + QStringLiteral("_Cod"))->setGeometry(box.x() + pad, box.y() + 6, w, box.height() / 2 - 4);
        add(QStringLiteral("_Nome"), m.name + 1, false, kPlateText, 1);
        m_items.value(k + QStringLiteral("_Nome"))
            ->setGeometry(box.x() + pad, box.y() + box.height() / 2, w, box.height() / 2 - 6);
        for (const char* s : {"_Cod", "_Nome"})
            m_items.value(k + QLatin1String(s))->setAlignment(Qt::AlignCenter);
        return;
    }
    add(QStringLiteral("_Cod"), m.plate, true, kPlateText, 0);
    add(QStringLiteral("_Nome"), m.name, false, kNameText, 1);
    add(QStringLiteral("_Result"), m.result, false, kResultText, 2);
    // Only first-round slots get a seed badge. It is a label named by the bare slot key and placed
    // outside the box on its outer side; for a left-half box at x 100, the badge sits at x 73.
    if (round == 1) {
        QLabel* seed = makeLabel(k, 8, true, kHeaderBand);
        seed->setAlignment(Qt::AlignCenter);
        const int bx = right ? box.right() + 3 : box.left() - kBadge + 1;
        seed->setGeometry(bx, box.center().y() - 10, kBadge - 4, 20);
        m_slotItems << seed;
        seed->show();
    }
}

void BracketBoard::setPlaces(int places) {
    if (places != 2 && places != 4 && places != 8 && places != 16 && places != 32) return;
    // Asking again for the current size also returns without rebuilding. Otherwise every slot
    // label is deleted and removed from m_items, and the boxes and states are dropped.
    if (places == m_places) return;
    m_places = places;
    for (QLabel* l : std::as_const(m_slotItems)) {
        m_items.remove(l->objectName());
        delete l;
    }
    m_slotItems.clear();
    m_slots.clear();
    m_states.clear();

    const Metrics m(places);
    const int R = rounds();
    // The vertical step between neighbouring round-1 races on one side is 2·70 + 6 + 26 = 172 with
    // the small metrics.
    const int pitch = 2 * m.slotH + m.inGap + m.raceGap;
    const int colStep = m.slotW + m.colGap;

    // Heights first, from the top of the first-round column; shifted below
    // the header at the end.
    QHash<QString, int> top;  // slot key → y of its box
    // A race's row within its half of the round. On 8 places, round 1 has 4 races: races 1 and 3
    // are both row 0, and races 2 and 4 are row 1, so both halves get the same heights.
    auto sideIndex = [&](int round, int race) {
        const int inRound = places >> round;
        return race <= inRound / 2 ? race - 1 : race - 1 - inRound / 2;
    };
    auto centreOf = [&](int round, int race) {
        return (top.value(key(round, race, 1)) + top.value(key(round, race, 2)) + m.slotH) / 2;
    };
    for (int round = 1; round < R; ++round) {
        const int inRound = places >> round;
        for (int race = 1; race <= inRound; ++race)
            for (int v = 1; v <= 2; ++v) {
                int y;
                if (round == 1) {
                    y = sideIndex(round, race) * pitch + (v - 1) * (m.slotH + m.inGap);
                } else {
                    const int feeder = 2 * (race - 1) + v;  // race of the round before
                    // Each later slot is centred on the race whose winner winnerSlot sends to it.
                    y = centreOf(round - 1, feeder) - m.slotH / 2;
                }
                top.insert(key(round, race, v), y);
            }
    }
    // The final's two slots sit 6 pixels above and below the centre of race 1 of the round before,
    // whose heights both halves share. With a single round, the centre is taken as slotH.
    const int finalCentre = R > 1 ? centreOf(R - 1, 1) : m.slotH;
    top.insert(key(R, 1, 1), finalCentre - m.slotH - 6);
    top.insert(key(R, 1, 2), finalCentre + 6);
    const int championH = m.slotH + 8;
    // The champion's box sits 44 pixels above the final and the podium 44 below it; the podium
    // holds a 26-pixel title and three 30-pixel rows.
    const int championTop = top.value(key(R, 1, 1)) - 44 - championH;
    const int podiumTop = top.value(key(R, 1, 2)) + m.slotH + 44;
    const int podiumH = 26 + 3 * 30;

    // The extra 26 pixels leave room for the caption painted just above the champion's box.
    int minY = championTop - 26;
    int maxY = podiumTop + podiumH;
    for (auto it = top.cbegin(); it != top.cend(); ++it) {
        minY = qMin(minY, *it);
        maxY = qMax(maxY, *it + m.slotH);
    }
    // Heights so far are relative; shift puts the topmost item 10 pixels below the header and
    // margin.
    const int shift = kHeaderHeight + kMargin + 10 - minY;

    // Width is R − 1 columns per half plus the final's column, the gaps between them, and a badge
    // at each side. For 8 places this is 2·28 + 5·180 + 4·30 = 1076, so m_layoutWidth is 1104.
    const int contentW = 2 * kBadge + (2 * R - 1) * m.slotW + (2 * R - 2) * m.colGap;
    m_layoutWidth = qMax(kMinWidth, contentW + 2 * kMargin);
    m_shift = 0;
    const int left = (m_layoutWidth - contentW) / 2 + kBadge;
    const int centreX = left + (R - 1) * colStep;

    for (int round = 1; round < R; ++round) {
        const int inRound = places >> round;
        for (int race = 1; race <= inRound; ++race) {
            // The second half of each round's races is mirrored on the right, stepping inward from
            // the outermost right column.
            const bool right = race > inRound / 2;
            const int x = right ? centreX + (R - round) * colStep : left + (round - 1) * colStep;
            for (int v = 1; v <= 2; ++v)
                placeSlot(round, race, v, QRect(x, top.value(key(round, race, v)) + shift, m.slotW, m.slotH), right,
                          false);
        }
    }
    // On a 2-place board the final is also round 1, so its vehicle 2 is flagged right, which puts
    // its stripe and seed badge on the right.
    for (int v = 1; v <= 2; ++v)
        placeSlot(R, 1, v, QRect(centreX, top.value(key(R, 1, v)) + shift, m.slotW, m.slotH), R == 1 && v == 2,
                  false);
    m_champion = QRect(centreX - 10, championTop + shift, m.slotW + 20, championH);
    // The champion's box is stored as slot R+1/1/1, the slot that winnerSlot(R, 1) names, so
    // drawLinks finds it as the final's target.
    placeSlot(R + 1, 1, 1, m_champion, false, true);
    m_podium = QRect(centreX - 10, podiumTop + shift, m.slotW + 20, podiumH);
    for (int i = 1; i <= 3; ++i)
        item(QStringLiteral("lblPos0%1").arg(i))
            ->setGeometry(m_podium.x() + 36, m_podium.y() + 26 + (i - 1) * 30, m_podium.width() - 40, 26);

    const int height = maxY + shift + kMargin;
    setMinimumSize(m_layoutWidth, height);
    resize(qMax(width(), m_layoutWidth), qMax(this->height(), height));
    centre();
    placeHeader();
    update();
}

void BracketBoard::resizeEvent(QResizeEvent*) {
    centre();
    placeHeader();
}

void BracketBoard::placeHeader() {
    const int w = width();
    m_header = QRect(0, 0, w, kHeaderHeight);
    item(QStringLiteral("lblEvento"))->setGeometry(kMargin, 12, w - 2 * kMargin, 32);
    item(QStringLiteral("lblLocalData"))->setGeometry(kMargin, 46, w - 2 * kMargin, 22);
    item(QStringLiteral("lblCategoria"))->setGeometry(kMargin, 72, w - 2 * kMargin, 28);
    m_note->setGeometry(w / 2, kHeaderHeight + 6, w / 2 - kMargin - 6, 20);
}

void BracketBoard::centre() {
    if (m_layoutWidth == 0) return;
    // dx is the move from the current offset to half the spare width, or to 0 when the board is no
    // wider than the bracket. At width 1200 with a 1104-pixel layout, the first call moves things
    // 48 pixels right.
    const int dx = qMax(0, (width() - m_layoutWidth) / 2) - m_shift;
    if (dx == 0) return;
    m_shift += dx;
    // Header labels already span the full width, so only the slot and podium labels move.
    for (QLabel* l : std::as_const(m_slotItems)) l->move(l->x() + dx, l->y());
    for (int i = 1; i <= 3; ++i) {
        QLabel* l = item(QStringLiteral("lblPos0%1").arg(i));
        l->move(l->x() + dx, l->y());
    }
    for (SlotPlace& s : m_slots) s.box.translate(dx, 0);
    m_champion.translate(dx, 0);
    m_podium.translate(dx, 0);
    update();
}

// The layout stays; only the text goes. States are removed one at a time and applyState runs on
// each, so greyed labels get their base colour back.
void BracketBoard::blank() {
    for (QLabel* l : std::as_const(m_slotItems)) l->clear();
    for (int i = 1; i <= 3; ++i) item(QStringLiteral("lblPos0%1").arg(i))->clear();
    item(QStringLiteral("lblEvento"))->clear();
    for (const QString& k : m_states.keys()) {
        m_states.remove(k);
        applyState(k);
    }
    update();
}

void BracketBoard::setNote(const QString& text) { m_note->setText(text); }

// Unknown slots are ignored, and an unchanged state does nothing. Open is stored as the key's
// absence, which is the default every lookup in m_states uses.
void BracketBoard::setSlotState(int round, int race, int vehicle, SlotState state) {
    const QString k = key(round, race, vehicle);
    if (!m_slots.contains(k)) return;
    if (m_states.value(k, SlotState::Open) == state) return;
    if (state == SlotState::Open)
        m_states.remove(k);
    else
        m_states.insert(k, state);
    applyState(k);
    // The repaint area is widened by a badge sideways and by a slot height above and below, to
    // take in the lines drawn around the slot.
    update(m_slots.value(k).box.adjusted(-kBadge, -m_slots.value(k).box.height(), kBadge, m_slots.value(k).box.height()));
    update();
}

/// A vehicle that is out is shown in grey; the others in their own colours.
void BracketBoard::applyState(const QString& k) {
    // The seed badge label has no suffix and keeps its colour. Missing labels, such as the
    // champion's _Result, are skipped.
    const bool out = m_states.value(k, SlotState::Open) == SlotState::Loser;
    for (const char* suffix : {"_Cod", "_Nome", "_Result"}) {
        QLabel* l = item(k + QLatin1String(suffix));
        if (!l) continue;
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, out ? kDimText : l->property("baseColor").value<QColor>());
        l->setPalette(pal);
    }
}

// Before any layout, only the ground and header band are painted. Links are drawn before the
// frames, so the frames cover the line ends, and the child labels paint over both.
void BracketBoard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, kGroundTop);
    ground.setColorAt(1, kGroundBottom);
    p.fillRect(rect(), ground);
    p.fillRect(m_header, kHeaderBand);
    p.fillRect(QRect(0, m_header.bottom() - 2, width(), 3), kAccent);
    if (m_places == 0) return;

    drawLinks(p);
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) drawSlot(p, it.key(), *it);

    // The champion's place and its caption.
    QFont caption = font();
    caption.setBold(true);
    caption.setPointSize(10);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(caption);
    p.setPen(kGold);
    p.drawText(QRect(m_champion.x(), m_champion.y() - 24, m_champion.width(), 20), Qt::AlignCenter,
               QStringLiteral("CAMPEÃO"));
    p.drawText(QRect(m_podium.x(), m_podium.y(), m_podium.width(), 20), Qt::AlignCenter, QStringLiteral("PÓDIO"));
    const QColor medals[3] = {kGold, kSilver, kBronze};
    for (int i = 0; i < 3; ++i) {
        const QRect row(m_podium.x(), m_podium.y() + 26 + i * 30, m_podium.width(), 26);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1b, 0x26, 0x34));
        p.drawRoundedRect(row, 5, 5);
        p.setBrush(medals[i]);
        const QRect medal(row.x() + 8, row.y() + 3, 20, 20);
        p.drawEllipse(medal);
        p.setPen(kHeaderBand);
        p.drawText(medal, Qt::AlignCenter, QString::number(i + 1));
    }
}

// The champion's box is recognised by its rectangle equalling m_champion. A Winner or Loser state
// overrides the fill and border, and a Winner or the champion gets a 2-pixel border.
void BracketBoard::drawSlot(QPainter& p, const QString& k, const SlotPlace& s) const {
    const SlotState state = m_states.value(k, SlotState::Open);
    const bool champion = s.box == m_champion;
    QColor fill = champion ? QColor(0x33, 0x2a, 0x0c) : kSlotFill;
    QColor border = champion ? kGold : kSlotBorder;
    if (state == SlotState::Winner) {
        fill = kWinnerFill;
        border = kWinner;
    } else if (state == SlotState::Loser) {
        fill = kLoserFill;
        border = kSlotBorder.darker(130);
    }
    p.setPen(QPen(border, champion || state == SlotState::Winner ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(s.box).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (!champion) {
        // A stripe on the side the bracket comes from.
        const QRect stripe = s.right ? QRect(s.box.right() - 3, s.box.y() + 6, 3, s.box.height() - 12)
                                     : QRect(s.box.x() + 1, s.box.y() + 6, 3, s.box.height() - 12);
        p.fillRect(stripe, state == SlotState::Winner ? kWinner : kAccent.darker(state == SlotState::Loser ? 250 : 140));
    }
    // A seed label with text gets a rounded backing under it: the line colour when it reads "--",
    // and the accent colour otherwise.
    if (QLabel* seed = item(k); seed && !seed->text().isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(seed->text() == QStringLiteral("--") ? kLine : kAccent);
        p.drawRoundedRect(QRectF(seed->geometry()), 4, 4);
    }
}

/// The bracket lines: each race's two slots join and run on to the slot its
/// winner takes; the way a winner went through is drawn in green.
void BracketBoard::drawLinks(QPainter& p) const {
    const int R = rounds();
    const Metrics m(m_places);
    auto winnerOf = [this](int round, int race) {
        for (int v = 1; v <= 2; ++v)
            if (m_states.value(key(round, race, v)) == SlotState::Winner) return v;
        return 0;
    };
    // The way a winner went is drawn 3 pixels wide in green; other lines are 2 pixels wide in the
    // line colour.
    auto pen = [](bool lit) { return QPen(lit ? kWinner : kLine, lit ? 3 : 2, Qt::SolidLine, Qt::RoundCap); };
    p.setBrush(Qt::NoBrush);
    for (int round = 1; round <= R; ++round) {
        const int inRound = m_places >> round;
        for (int race = 1; race <= inRound; ++race) {
            const SlotPlace a = m_slots.value(key(round, race, 1));
            const SlotPlace b = m_slots.value(key(round, race, 2));
            const Slot next = winnerSlot(round, race);
            const SlotPlace target = m_slots.value(key(next.round, next.race, next.vehicle));
            const int won = winnerOf(round, race);
            if (round == R) {
                // The final: its winner rises to the champion's place.
                const int x = a.box.center().x();
                p.setPen(pen(won > 0));
                p.drawLine(x, a.box.top(), x, target.box.bottom());
                continue;
            }
            const bool right = a.right;
            // Lines leave each slot on its inner edge, the one facing the centre, and the two meet
            // halfway across the column gap.
            const int edge = right ? a.box.left() : a.box.right();
            const int mid = right ? edge - m.colGap / 2 : edge + m.colGap / 2;
            const int ya = a.box.center().y(), yb = b.box.center().y();
            const int yc = (ya + yb) / 2;
            const int targetEdge = right ? target.box.right() : target.box.left();
            const int ty = target.box.center().y();
            for (int v = 1; v <= 2; ++v) {
                const int y = v == 1 ? ya : yb;
                p.setPen(pen(won == v));
                QPainterPath path;
                path.moveTo(edge, y);
                path.lineTo(mid, y);
                path.lineTo(mid, yc);
                p.drawPath(path);
            }
            p.setPen(pen(won > 0));
            QPainterPath onward;
            onward.moveTo(mid, yc);
            // The line runs straight when the target's centre is level with the join. Otherwise,
            // as into the final, whose slots sit above and below that level, it bends 14 pixels
            // short of the target's edge.
            if (ty == yc) {
                onward.lineTo(targetEdge, ty);
            } else {
                const int bend = right ? targetEdge + 14 : targetEdge - 14;
                onward.lineTo(bend, yc);
                onward.lineTo(bend, ty);
                onward.lineTo(targetEdge, ty);
            }
            p.drawPath(onward);
        }
    }
}

}  // namespace knockout

/*
 * Draws one race's video strip. stripContent gathers the two lane runs, their badges and the
 * moment text into a StripContent, and renderStrip paints that onto a copy of the fixed strip
 * background. Three local helpers place the texts: text clips to a box, anchored pins a label's
 * left or right edge, and wrappedName breaks the pilot name into lines. Every position is a fixed
 * pixel coordinate on the 1680x149 background, with lane A on the left half and lane B mirrored on
 * the right. A lane with no run keeps only its captions.
 */
#include "StripRenderer.h"

#include "TimeImageArt.h"

#include <QPainter>

namespace media {

namespace {

using art::Face;

// Draws one line of text cut off at the box edges, so it never spills onto neighbouring fields.
// save and restore keep the clip and font from leaking into later drawing. An empty text draws
// nothing.
void text(QPainter& p, const QRect& box, Qt::Alignment align, const QFont& font, const QString& s) {
    if (s.isEmpty()) return;
    p.save();
    p.setClipRect(box);
    p.setFont(font);
    p.drawText(box, int(align | Qt::TextSingleLine), s);
    p.restore();
}

/// Right edge (or left edge) and top fixed, as an auto-sized label.
void anchored(QPainter& p, int edge, int top, bool fromRight, const QFont& font, const QString& s) {
    if (s.isEmpty()) return;
    p.setFont(font);
    // The label box is 300 pixels wide and one font line high. With fromRight the box ends at
    // edge, so a value right-aligned at x 480 occupies 180..480. Otherwise the box starts at edge.
    const int h = QFontMetrics(font).height();
    if (fromRight)
        p.drawText(QRect(edge - 300, top, 300, h), Qt::AlignRight | Qt::AlignTop, s);
    else
        p.drawText(QRect(edge, top, 300, h), Qt::AlignLeft | Qt::AlignTop, s);
}

/// The name wrapped at word breaks inside its box; lines sit closer than the
/// face's own spacing so two of them fit the 62-pixel box.
void wrappedName(QPainter& p, const QRect& box, Qt::Alignment horizontal, const QString& name) {
    if (name.isEmpty()) return;
    const QFont font = art::font(Face::Name, 28);
    const QFontMetrics fm(font);
    QStringList lines;
    // Greedy word wrap: a word joins the current line while the joined text still fits the box
    // width, otherwise it starts a new line. A single word wider than the box still gets its own
    // line and is cut by the clip.
    for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() &&
            fm.horizontalAdvance(lines.last() + u' ' + word) <= box.width())
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    // Fixed 31-pixel pitch instead of fm.height(), so two lines fit the 62-pixel box and the clip
    // drops any third line.
    const int step = 31;
    p.save();
    p.setClipRect(box);
    p.setFont(font);
    // Moves the first line up by half the gap between the font height and the pitch, so glyphs sit
    // centred on each 31-pixel band; a 37-pixel font height gives top = box.top() - 3.
    int top = box.top() - (fm.height() - step) / 2;
    for (const QString& line : lines) {
        p.drawText(QRect(box.left(), top, box.width(), fm.height()), int(horizontal | Qt::AlignTop),
                   line);
        top += step;
    }
    p.restore();
}

}  // namespace

// Copies the runs into optionals so the content owns them after the pointed-to runs go away, and a
// null pointer leaves that lane empty. badgesFor still gets the raw pointers, where null means no
// run.
StripContent stripContent(const StripRun* a, const StripRun* b, const QDate& date, const QTime& time) {
    StripContent s;
    if (a) s.a = *a;
    if (b) s.b = *b;
    s.badges = badgesFor(a, b);
    s.moment = stripMomentText(date, time);
    return s;
}

QImage renderStrip(const StripContent& strip) {
    // Starts from a copy of the cached background, which is pure black outside the panels, so
    // anything left unpainted stays the key colour.
    QImage image = art::stripBackground();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);

    const QFont caption = art::font(Face::Caption, 16);
    const QFont value = art::font(Face::Value, 21);
    const QFont number = art::font(Face::Title, 17);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;

    // Captions are drawn for both lanes whether or not a run exists, at the caption's x and its
    // row's y: 22 for the top row and 74 for the bottom row.
    const QList<std::pair<QString, QPoint>> captions = {
        {QStringLiteral("REAÇÃO"), {393, 22}}, {QStringLiteral("60 PES"), {510, 22}},
        {QStringLiteral("100M"), {628, 22}},   {QStringLiteral("201M"), {393, 74}},
        {QStringLiteral("KM/H"), {510, 74}},   {QStringLiteral("TOTAL"), {628, 74}}};
    // Lane B's captions sit at these x instead, in the same order.
    const int captionsB[] = {955, 1071, 1190, 955, 1071, 1190};
    // Index i pairs each caption with lane B's x in captionsB, so both lists must keep the same
    // order and length of six.
    for (int i = 0; i < captions.size(); ++i) {
        const auto& [word, at] = captions.at(i);
        anchored(p, at.x(), at.y(), false, caption, word);
        anchored(p, captionsB[i], at.y(), false, caption, word);
    }

    // Lane A figures are right-aligned to fixed x ends, so values of different widths line up on
    // their last digit.
    if (const auto& a = strip.a) {
        wrappedName(p, {115, 22, 250, 62}, Qt::AlignLeft, pilotDisplayName(a->piloto));
        text(p, {115, 87, 258, 20}, left, number, numberLine(*a));
        anchored(p, 480, 40, true, value, timeText(a->reacao));
        anchored(p, 598, 40, true, value, timeText(a->tpes));
        anchored(p, 716, 40, true, value, timeText(a->t100));
        anchored(p, 480, 91, true, value, timeText(a->tpista));
        anchored(p, 596, 91, true, value, speedText(a->velFinal));
        // tfinal is a plain double wrapped in a QVariant so timeText can format it. It is never
        // missing, so 0 shows as 0,000.
        anchored(p, 715, 91, true, value, timeText(QVariant(a->tfinal)));
        // badge() gives a null image for Badge::None, and drawing a null image paints nothing.
        p.drawImage(111, 112, art::badge(strip.badges.a));
    }
    if (const auto& b = strip.b) {
        // Lane B mirrors lane A: the name and number boxes both end at x 1569 (1366+203 and
        // 1310+259), with their text right-aligned.
        wrappedName(p, {1366, 22, 203, 62}, Qt::AlignRight, pilotDisplayName(b->piloto));
        text(p, {1310, 87, 259, 20}, right, number, numberLine(*b));
        anchored(p, 1054, 40, true, value, timeText(b->reacao));
        anchored(p, 1158, 40, true, value, timeText(b->tpes));
        anchored(p, 1289, 40, true, value, timeText(b->t100));
        anchored(p, 1054, 91, true, value, timeText(b->tpista));
        // This figure goes through storedNumberText in a 19-pixel face, left-anchored at x 1071,
        // so it shows the stored number unrounded.
        anchored(p, 1071, 93, false, art::font(Face::Value, 19), storedNumberText(b->tvelFinal));
        anchored(p, 1190, 91, false, value, timeText(QVariant(b->tfinal)));
        p.drawImage(1378, 111, art::badge(strip.badges.b));
    }
    // The moment of the race, centred under the logo on the strip's middle axis.
    text(p, {774, 88, 130, 24}, Qt::AlignHCenter | Qt::AlignTop, caption, strip.moment);
    return image;
}

}  // namespace media

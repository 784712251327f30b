#include "CardRenderer.h"

#include "TimeImageArt.h"
#include "TimeImageRules.h"

#include <QPainter>

namespace media {

namespace {

using art::Face;

const QColor kAmber(252, 193, 18);
const QColor kCaption(255, 255, 0);
// The caption boxes take the desktop colour of the machine the layout was
// drawn on, black; on the black times box they read as plain yellow words.
const QColor kCaptionBox(0, 0, 0);

/// A text in its box. A text too long for the box is set smaller until it
/// fits, rather than losing its ends to the box's edges as a label would.
void boxText(QPainter& p, const QRect& box, Qt::Alignment align, const QFont& font,
             const QColor& colour, const QString& text) {
    if (text.isEmpty()) return;
    QFont fitted = font;
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > box.width())
        fitted.setPixelSize(qMax(8, font.pixelSize() * box.width() / width));
    p.save();
    p.setClipRect(box);
    p.setFont(fitted);
    p.setPen(colour);
    // A smaller face sits on the middle of the line the full one would take.
    const QRect line = box.adjusted(0, (font.pixelSize() - fitted.pixelSize()) / 2, 0, 0);
    p.drawText(line, int(align | Qt::TextSingleLine), text);
    p.restore();
}

/// A text whose right edge and top are fixed, growing to the left.
void rightText(QPainter& p, int right, int top, const QFont& font, const QString& text) {
    if (text.isEmpty()) return;
    p.setFont(font);
    p.setPen(kAmber);
    const QFontMetrics fm(font);
    p.drawText(QRect(right - 400, top, 400, fm.height()), Qt::AlignRight | Qt::AlignTop, text);
}

void caption(QPainter& p, int x, int y, const QString& text) {
    const QFont font = art::font(Face::Label, 11);
    const QFontMetrics fm(font);
    const QRect box(x, y, fm.horizontalAdvance(text) + 2, fm.height());
    p.fillRect(box, kCaptionBox);
    p.setFont(font);
    p.setPen(kCaption);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

/// The segment digits have a point, not a comma.
QString digits(const QString& text) {
    QString shown = text;
    return shown.replace(u',', u'.');
}

}  // namespace

QImage renderCard(const CardContent& card) {
    QImage image(kCardWidth, kCardHeight, QImage::Format_RGB32);
    image.fill(QColor(6, 8, 12));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(2, -2, art::cardBackground());

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    boxText(p, {463, 4, 577, 43}, centred, art::font(Face::Title, 37), Qt::white, card.championship);
    boxText(p, {462, 46, 577, 43}, centred, art::font(Face::Title, 32), Qt::white, card.event);
    boxText(p, {462, 84, 577, 30}, centred, art::font(Face::Title, 27), Qt::white, card.date);

    const QFont label = art::font(Face::Label, 27);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    boxText(p, {8, 169, 395, 34}, left, label, Qt::white, card.pilot);
    boxText(p, {8, 262, 72, 34}, Qt::AlignRight | Qt::AlignTop, label, Qt::white, card.number);
    boxText(p, {87, 262, 324, 34}, left, label, Qt::white, card.vehicle);
    boxText(p, {8, 359, 79, 34}, left, label, Qt::white, card.sigla);
    boxText(p, {92, 359, 321, 34}, left, label, Qt::white, card.category);

    caption(p, 55, 419, QStringLiteral("Reação:"));
    caption(p, 63, 478, QStringLiteral("60 ft:"));
    caption(p, 184, 419, QStringLiteral("100 m:"));
    caption(p, 174, 478, QStringLiteral("Vel Km/h:"));
    caption(p, 326, 419, QStringLiteral("201m:"));
    caption(p, 307, 478, QStringLiteral("Total (R+P):"));

    const QFont small = art::font(Face::Digits, 32);
    rightText(p, 132, 440, small, digits(timeText(card.reacao)));
    rightText(p, 132, 494, small, digits(timeText(card.tpes)));
    rightText(p, 261, 440, small, digits(timeText(card.t100)));
    rightText(p, 261, 494, small, digits(speedText(card.velFinal)));
    rightText(p, 414, 435, art::font(Face::Digits, 43), digits(timeText(card.tpista)));
    rightText(p, 414, 490, art::font(Face::Digits, 35), digits(timeText(card.tfinal)));

    if (!card.photo.isNull()) {
        const QRect frame(QPoint(509, 128), kPhotoArea);
        QSize fitted = card.photo.size().scaled(frame.size(), Qt::KeepAspectRatio);
        const QRect target(frame.x() + (frame.width() - fitted.width()) / 2,
                           frame.y() + (frame.height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        p.drawImage(target, card.photo);
    }
    return image;
}

}  // namespace media

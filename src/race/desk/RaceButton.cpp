/*
 * Makes a toolbar button with a resource icon over its caption. When a key hint is given, the
 * button gets a tooltip with the key and a badge painted in its top-right corner after the normal
 * painting.
 */
#include "RaceButton.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

RaceButton::RaceButton(const QString& name, const QString& caption, const QString& picture,
                       const QString& keyHint, QWidget* parent)
    : QToolButton(parent), m_keyHint(keyHint) {
    setObjectName(name);
    setText(caption);
    setIcon(pictureIcon(picture));
    setIconSize(QSize(34, 34));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setMinimumWidth(64);
    if (!keyHint.isEmpty())
        setToolTip(caption.trimmed() + QStringLiteral(" (") + keyHint + u')');
}

QIcon RaceButton::pictureIcon(const QString& picture) {
    // An empty name gives a null icon, so no resource path is built for it.
    return picture.isEmpty() ? QIcon()
                             : QIcon(QStringLiteral(":/ui/") + picture + QStringLiteral(".svg"));
}

void RaceButton::paintEvent(QPaintEvent* event) {
    // The base painting comes first, so the badge is drawn on top of the icon and text.
    QToolButton::paintEvent(event);
    if (m_keyHint.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    const int w = QFontMetrics(f).horizontalAdvance(m_keyHint) + 8;
    // The badge is the text width plus 8 px, sits 4 px in from the top and right, and is 15 px
    // high. For example, 20 px of text on an 80 px button gives w = 28 and x = 48.
    const QRectF badge(width() - w - 4, 4, w, 15);
    QPainterPath path;
    path.addRoundedRect(badge, 3, 3);
    // The badge is yellow while the button is enabled and grey when it is disabled.
    p.fillPath(path, isEnabled() ? QColor(0xff, 0xc4, 0x2e) : QColor(0x55, 0x5b, 0x63));
    p.setPen(QColor(0x14, 0x17, 0x1b));
    p.drawText(badge, Qt::AlignCenter, m_keyHint);
}

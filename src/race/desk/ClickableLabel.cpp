/*
 * A QLabel that emits clicked on a left-button release inside its bounds and doubleClicked on a
 * left double-click, and can show an icon resource as its picture.
 */
#include "ClickableLabel.h"

#include <QIcon>
#include <QMouseEvent>

ClickableLabel::ClickableLabel(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
}

void ClickableLabel::setPicture(const QString& resource, const QSize& size) {
    m_picture = true;
    setPixmap(QIcon(resource).pixmap(size, devicePixelRatioF()));
    setAlignment(Qt::AlignCenter);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the label after dragging off it emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

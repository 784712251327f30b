/*
 * Shows a serial link's state as text from linkstatus, coloured by its own style sheet. It can
 * hide a caption whenever a state other than NoPort is shown.
 */
#include "race/desk/LinkStateLabel.h"

LinkStateLabel::LinkStateLabel(const QString& name, LinkDevice device, QWidget* parent)
    : QLabel(parent), m_device(device) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    // Starting through setState sets the text and sheet for NoPort from the outset.
    setState(LinkState::NoPort);
}

void LinkStateLabel::replaces(QWidget* caption) {
    m_caption = caption;
    // Applies the current state again, so the new caption's visibility is right at once.
    setState(m_state);
}

void LinkStateLabel::setState(LinkState state) {
    m_state = state;
    setText(linkstatus::text(m_device, state));
    if (m_caption)
        m_caption->setVisible(state == LinkState::NoPort);
    const QString color = linkstatus::color(state);
    // Its own sheet: the desk's and the status bar's rules must not turn a
    // red link into a grey one.
    setStyleSheet(color.isEmpty() ? QString()
                                  : QStringLiteral("QLabel { color: white; background: %1; "
                                                   "font-size: 8pt; font-weight: bold; "
                                                   "padding: 1px 4px; border-radius: 3px; }")
                                        .arg(color == u"green" ? QStringLiteral("#1b7f36")
                                                               : QStringLiteral("#c62828")));
}

#pragma once

#include "race/LinkStatus.h"

#include <QLabel>

/// The state of a serial link at a glance: white on green while the port is
/// open, white on red while the station tries to get it back, empty before a
/// port is chosen.
class LinkStateLabel : public QLabel {
    Q_OBJECT
public:
    LinkStateLabel(const QString& name, LinkDevice device, QWidget* parent = nullptr);

    void setState(LinkState state);
    LinkState state() const { return m_state; }

    /// A caption the label stands in for while it has a state to show, so
    /// the two share one place (the toolbar has no width to spare).
    void replaces(QWidget* caption);

private:
    LinkDevice m_device;
    QWidget* m_caption = nullptr;
    LinkState m_state = LinkState::NoPort;
};

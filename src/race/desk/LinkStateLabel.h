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

private:
    LinkDevice m_device;
    LinkState m_state = LinkState::NoPort;
};

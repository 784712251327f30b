#pragma once

#include "race/LinkStatus.h"

#include <QObject>
#include <QString>

class QTimer;
class SerialLink;

/// Keeps a serial link on the port the operator chose. A lost device
/// (unplugged adapter, closed pseudo-terminal, read error) is tried again
/// every second on the same path with the same settings until it opens, so
/// a kicked cable or a reset adapter comes back without anyone at the desk.
/// Choosing another port ends the retries on the old one.
class LinkSupervisor : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 1000;

    explicit LinkSupervisor(SerialLink& link, QObject* parent = nullptr);

    /// The operator's connect: opens `port` now and keeps it from then on.
    /// Returns whether it is open; a failure is reported and retried.
    bool connectTo(const QString& port);
    /// The operator's disconnect: closes the port and stops trying.
    void release();

    LinkState state() const { return m_state; }
    /// The port being kept; empty with none chosen.
    const QString& port() const { return m_port; }
    QTimer* retryTimer() const { return m_retry; }

signals:
    void stateChanged(LinkState state);
    /// The port opened: `again` when a retry opened it rather than the operator.
    void opened(bool again);
    /// The device went away; the port is closed and retries have begun.
    void lost(const QString& errorText);
    /// A failed open the operator should read, each message once until the
    /// port opens or another is chosen.
    void failed(const QString& message);

private:
    bool attempt(bool byOperator);
    void linkLost(const QString& errorText);
    void setState(LinkState state);

    SerialLink& m_link;
    QTimer* m_retry;
    QString m_port;
    QString m_lastReported;
    LinkState m_state = LinkState::NoPort;
};

#pragma once

#include "RaceDoubles.h"
#include "race/ControllerProtocol.h"
#include "race/HubClient.h"
#include "race/MessageHub.h"
#include "race/SerialLink.h"

#include <QTcpSocket>
#include <functional>
#include <memory>
#include <vector>

namespace benchsupport {

qint64 nowNs();
/// The `p`th percentile of `v` (100: the largest).
double percentile(std::vector<double> v, int p);

/// The race desk's path that a companion feels: controller lines written on
/// a pseudo-terminal, read by the desk's protocol, published on the message
/// hub and read by a companion, all on this thread's event loop as in the
/// station.
class LineToHub {
public:
    struct Times {
        /// When each line's last byte was written, when its message was
        /// handed to the hub, when it reached the companion (steady clock, ns).
        std::vector<qint64> written, left, arrived;
        /// Line to message handed to the hub, in microseconds.
        std::vector<double> toLeave() const;
        /// Line to message at the companion, in microseconds.
        std::vector<double> toArrive() const;
    };
    struct Options {
        int timeoutMs = 60000;
        /// Runs every 10 ms meanwhile: what the measurement runs beside.
        std::function<void()> tick;
        /// Something else the run waits for once every message arrived.
        std::function<bool()> alsoDone;
    };

    LineToHub();
    ~LineToHub();
    /// The hub, the companion and the line are up.
    bool ready() const { return m_ready; }
    /// The desk's screen and pair, for what reads them beside the hub.
    RaceRig& rig() { return m_rig; }

    /// Writes `lines` lines `gapUs` apart from a thread of their own, like
    /// the device, while the event loop sleeps between events as the
    /// station's does, until every message arrived or the time is up.
    Times run(int lines, int gapUs, const Options& options);
    Times run(int lines, int gapUs) { return run(lines, gapUs, Options{}); }

private:
    struct TimedPublisher;

    int m_master = -1;
    int m_slave = -1;
    bool m_ready = false;
    MessageHub m_hub;
    HubClient m_station;
    QTcpSocket m_companion;
    std::vector<qint64> m_arrived;
    RaceRig m_rig;
    std::unique_ptr<TimedPublisher> m_publisher;
    std::unique_ptr<RaceContext> m_context;
    std::unique_ptr<ControllerProtocol> m_protocol;
    SerialLink m_link;
};

}  // namespace benchsupport

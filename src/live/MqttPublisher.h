#pragma once

#include "MqttSettings.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

struct mosquitto;

namespace live {

/// Publishes the station's states to an MQTT broker without ever making the
/// race desk wait for it. The connection lives on a thread of its own, and
/// the desk only hands messages over. While the broker is away nothing piles
/// up: each state topic keeps just its latest payload, sent again as soon as
/// the broker is back, and only a few of the latest events wait with them.
///
/// Topics are relative to the prefix; "estado" is "online" while connected
/// and "offline" (the connection's last will) when the station is gone.
class MqttPublisher : public QObject {
    Q_OBJECT
public:
    /// Events kept while the broker is away; older ones are dropped.
    static constexpr int kMaxHeldEvents = 50;
    /// Messages handed to the broker and not yet acknowledged; beyond this a
    /// slow broker only gets the latest state when it catches up.
    static constexpr int kMaxUnacknowledged = 100;

    /// Finds out whether the broker's name has an address; may block for
    /// as long as the system's resolver takes.
    using NameLookup = std::function<bool(const std::string& host)>;

    MqttPublisher(const MqttSettings& settings, const QString& prefix, QObject* parent = nullptr);
    ~MqttPublisher() override;

    /// Replaces the system's lookup (tests: one that never answers). Before start().
    void setNameLookup(NameLookup lookup) { m_lookup = std::move(lookup); }

    /// Starts connecting in the background; returns at once.
    void start();

    /// The latest state of `topic`, retained by the broker (QoS 1).
    void publishState(const QString& topic, const QByteArray& payload);
    /// One event on `topic`, not retained (QoS 1).
    void publishEvent(const QString& topic, const QByteArray& payload);

    QString prefix() const { return m_prefix; }
    /// As last reported to this object's thread.
    bool isConnected() const { return m_connected; }
    /// What is waiting for the broker now: states not yet sent and events.
    int waitingStates() const;
    int waitingEvents() const;
    /// Connection attempts so far (a station with no broker makes none).
    int attempts() const { return m_attempts.load(); }
    QString clientId() const { return QString::fromStdString(m_clientId); }

signals:
    void connectedChanged(bool connected);

private:
    void run();
    bool connectOnce();
    bool nameResolves(const std::string& host);
    void flushLocked();
    void setLinkLocked(bool up);
    std::string topic(const QString& relative) const;
    void waitBeforeRetry(int seconds);

    static void onConnect(mosquitto* mosq, void* self, int rc);
    static void onDisconnect(mosquitto* mosq, void* self, int rc);
    static void onPublish(mosquitto* mosq, void* self, int mid);

    const MqttSettings m_settings;
    const QString m_prefix;
    std::string m_clientId;
    NameLookup m_lookup;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    mosquitto* m_mosq = nullptr;  // the connection of the moment, or none
    bool m_linkUp = false;        // the broker accepted the connection
    int m_unacknowledged = 0;
    std::map<std::string, std::string> m_states;  // topic → latest payload
    std::set<std::string> m_unsent;               // states the broker has not got yet
    std::deque<std::pair<std::string, std::string>> m_events;

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_attempts{0};
    std::thread m_thread;
    bool m_connected = false;
};

}  // namespace live

#include "MqttPublisher.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QRandomGenerator>
#include <chrono>
#include <memory>
#include <mosquitto.h>

#include <arpa/inet.h>
#include <netdb.h>

namespace live {
namespace {

constexpr int kQos = 1;
constexpr int kKeepAliveSeconds = 20;
// A broker that has not answered by then is tried again from scratch: a
// link that silently drops packets would otherwise hold the attempt forever.
constexpr auto kConnectTimeout = std::chrono::seconds(10);
constexpr int kMaxRetrySeconds = 8;
constexpr int kLoopTimeoutMs = 100;

const char* const kStateTopic = "estado";

bool systemLookup(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const bool ok = ::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0;
    if (found)
        ::freeaddrinfo(found);
    return ok;
}

bool isNumericAddress(const std::string& host) {
    unsigned char address[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, host.c_str(), address) == 1 || ::inet_pton(AF_INET6, host.c_str(), address) == 1;
}

void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

}  // namespace

MqttPublisher::MqttPublisher(const MqttSettings& settings, const QString& prefix, QObject* parent)
    : QObject(parent), m_settings(settings), m_prefix(prefix) {
    initLibrary();
    // Kept for every reconnection: the broker then ends a half-dead earlier
    // link of this station instead of keeping it beside the new one.
    m_clientId = QStringLiteral("vud-%1-%2")
                     .arg(QHostInfo::localHostName())
                     .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'))
                     .left(23)
                     .toStdString();
    m_states[topic(QLatin1String(kStateTopic))] = "online";
    m_lookup = systemLookup;
}

MqttPublisher::~MqttPublisher() {
    m_stop = true;
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void MqttPublisher::start() {
    if (!m_settings.enabled() || m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [t, payload] : m_states)
            m_unsent.insert(t);
    }
    m_thread = std::thread([this] { run(); });
}

std::string MqttPublisher::topic(const QString& relative) const {
    return (m_prefix + u'/' + relative).toStdString();
}

void MqttPublisher::publishState(const QString& relative, const QByteArray& payload) {
    std::lock_guard lock(m_mutex);
    const std::string t = topic(relative);
    m_states[t] = payload.toStdString();
    m_unsent.insert(t);
    flushLocked();
}

void MqttPublisher::publishEvent(const QString& relative, const QByteArray& payload) {
    std::lock_guard lock(m_mutex);
    m_events.emplace_back(topic(relative), payload.toStdString());
    while (int(m_events.size()) > kMaxHeldEvents)
        m_events.pop_front();
    flushLocked();
}

int MqttPublisher::waitingStates() const {
    std::lock_guard lock(m_mutex);
    return int(m_unsent.size());
}

int MqttPublisher::waitingEvents() const {
    std::lock_guard lock(m_mutex);
    return int(m_events.size());
}

/// Hands what waits to the library while the broker keeps up. The library
/// only queues here (its thread does the writing), so this never blocks the
/// caller on the network.
void MqttPublisher::flushLocked() {
    if (!m_linkUp || !m_mosq)
        return;
    while (!m_unsent.empty() && m_unacknowledged < kMaxUnacknowledged) {
        const std::string t = *m_unsent.begin();
        const std::string& payload = m_states[t];
        if (mosquitto_publish(m_mosq, nullptr, t.c_str(), int(payload.size()), payload.data(), kQos,
                              true) != MOSQ_ERR_SUCCESS)
            return;
        ++m_unacknowledged;
        m_unsent.erase(m_unsent.begin());
    }
    while (!m_events.empty() && m_unacknowledged < kMaxUnacknowledged) {
        const auto& [t, payload] = m_events.front();
        if (mosquitto_publish(m_mosq, nullptr, t.c_str(), int(payload.size()), payload.data(), kQos,
                              false) != MOSQ_ERR_SUCCESS)
            return;
        ++m_unacknowledged;
        m_events.pop_front();
    }
}

void MqttPublisher::setLinkLocked(bool up) {
    if (m_linkUp == up)
        return;
    m_linkUp = up;
    QMetaObject::invokeMethod(
        this,
        [this, up] {
            if (m_connected == up)
                return;
            m_connected = up;
            emit connectedChanged(up);
        },
        Qt::QueuedConnection);
}

void MqttPublisher::onConnect(mosquitto*, void* self, int rc) {
    auto* p = static_cast<MqttPublisher*>(self);
    if (rc != 0)
        return;  // refused: the broker closes the link and the next attempt follows
    std::lock_guard lock(p->m_mutex);
    p->m_unacknowledged = 0;
    // The broker may have lost or never had any of them: every state again.
    for (const auto& [t, payload] : p->m_states)
        p->m_unsent.insert(t);
    p->setLinkLocked(true);
    p->flushLocked();
}

void MqttPublisher::onDisconnect(mosquitto*, void* self, int) {
    auto* p = static_cast<MqttPublisher*>(self);
    std::lock_guard lock(p->m_mutex);
    p->setLinkLocked(false);
}

void MqttPublisher::onPublish(mosquitto*, void* self, int) {
    auto* p = static_cast<MqttPublisher*>(self);
    std::lock_guard lock(p->m_mutex);
    if (p->m_unacknowledged > 0)
        --p->m_unacknowledged;
    p->flushLocked();
}

void MqttPublisher::waitBeforeRetry(int seconds) {
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stop.load(); });
}

void MqttPublisher::run() {
    int retry = 1;
    while (!m_stop) {
        if (connectOnce())
            retry = 1;
        else
            retry = std::min(retry * 2, kMaxRetrySeconds);
        if (!m_stop)
            waitBeforeRetry(retry);
    }
}

/// Whether `host` has an address, asked on a thread left to itself: at a
/// track without Internet a lookup can hang for many seconds, and closing
/// the station must not wait for it. Only the lookup's own result outlives
/// this publisher.
bool MqttPublisher::nameResolves(const std::string& host) {
    if (isNumericAddress(host))
        return true;
    struct Answer {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool found = false;
    };
    auto answer = std::make_shared<Answer>();
    std::thread([answer, host, lookup = m_lookup] {
        const bool found = lookup(host);
        std::lock_guard lock(answer->mutex);
        answer->finished = true;
        answer->found = found;
        answer->done.notify_all();
    }).detach();
    std::unique_lock lock(answer->mutex);
    while (!answer->finished && !m_stop)
        answer->done.wait_for(lock, std::chrono::milliseconds(kLoopTimeoutMs));
    return answer->finished && answer->found;
}

/// One connection from its first packet to its loss. Each gets a fresh
/// client: what the library still held for the lost one is stale, and
/// replaying it after the fresh states would leave old ones retained.
/// True when the broker accepted the connection.
bool MqttPublisher::connectOnce() {
    ++m_attempts;
    // The library looks the name up itself, without a way to stop it.
    if (!nameResolves(m_settings.host.toStdString()))
        return false;
    mosquitto* mosq = mosquitto_new(m_clientId.c_str(), true, this);
    if (!mosq)
        return false;
    // Publishing from the desk's thread must only queue, never write.
    mosquitto_threaded_set(mosq, true);
    // A pair's change is one small packet: sent now, not held to fill a segment.
    mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_callback_set(mosq, &MqttPublisher::onConnect);
    mosquitto_disconnect_callback_set(mosq, &MqttPublisher::onDisconnect);
    mosquitto_publish_callback_set(mosq, &MqttPublisher::onPublish);
    const std::string will = topic(QLatin1String(kStateTopic));
    mosquitto_will_set(mosq, will.c_str(), 7, "offline", kQos, true);
    if (!m_settings.user.isEmpty()) {
        const std::string user = m_settings.user.toStdString();
        const std::string password = m_settings.password.toStdString();
        mosquitto_username_pw_set(mosq, user.c_str(),
                                  m_settings.password.isEmpty() ? nullptr : password.c_str());
    }
    if (m_settings.tls) {
        mosquitto_int_option(mosq, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
        mosquitto_tls_set(mosq, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr);
    }
    {
        std::lock_guard lock(m_mutex);
        m_mosq = mosq;
        m_unacknowledged = 0;
    }

    bool accepted = false;
    const std::string host = m_settings.host.toStdString();
    if (mosquitto_connect_async(mosq, host.c_str(), m_settings.port, kKeepAliveSeconds) ==
        MOSQ_ERR_SUCCESS) {
        const auto began = std::chrono::steady_clock::now();
        while (!m_stop) {
            if (mosquitto_loop(mosq, kLoopTimeoutMs, 1) != MOSQ_ERR_SUCCESS)
                break;
            bool up;
            {
                std::lock_guard lock(m_mutex);
                up = m_linkUp;
            }
            accepted = accepted || up;
            if (!accepted && std::chrono::steady_clock::now() - began > kConnectTimeout)
                break;
        }
        bool goodbye = false;
        if (m_stop) {
            // Leaving on purpose: say so, since no will is sent for a clean goodbye.
            std::lock_guard lock(m_mutex);
            goodbye = m_linkUp;
            if (goodbye) {
                mosquitto_publish(mosq, nullptr, will.c_str(), 7, "offline", kQos, true);
                mosquitto_disconnect(mosq);
            }
        }
        if (goodbye) {
            const auto leaving = std::chrono::steady_clock::now();
            while (mosquitto_loop(mosq, kLoopTimeoutMs, 1) == MOSQ_ERR_SUCCESS &&
                   std::chrono::steady_clock::now() - leaving < std::chrono::seconds(1)) {
            }
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_mosq = nullptr;
        setLinkLocked(false);
    }
    mosquitto_destroy(mosq);
    return accepted;
}

}  // namespace live

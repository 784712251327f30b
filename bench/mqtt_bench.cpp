// Publishing through a broker on loopback: from the last byte of a controller
// line written on the pseudo-terminal to the pair's message at the last of
// 1,000 subscribers (clients of the same library, in this process), and the
// desk's own line-to-hub latency with publishing off and then on.
// Needs `mosquitto` installed; the broker is started and stopped here.
#include "LineToHub.h"
#include "live/BrokerFeed.h"
#include "live/LiveData.h"
#include "live/MqttPublisher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mosquitto.h>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

using benchsupport::nowNs;
using benchsupport::percentile;

namespace {

constexpr int kSubscribers = 1000;
// A race sends a few dozen lines in some seconds; ten a second for twenty
// seconds is busier than any track. Faster than the broker can hand them
// out, the publisher sends only the latest pair, and lines would be skipped.
// `mqtt_bench [lines] [lines a second]` changes them (at most 1000 lines).
int kLines = 200;
int kLineGapUs = 100000;

struct NoResults : live::LiveData {
    QJsonObject results() override { return {}; }
    QJsonObject brackets() override { return {}; }
    QByteArray runsCsv() override { return {}; }
    QByteArray classificationCsv(int) override { return {}; }
    QByteArray bracketCsv(int) override { return {}; }
};

/// The line index a pair message carries as lane A's reaction "0.NNN", or -1.
int lineOf(const char* payload, int size) {
    static const char key[] = "\"reacao\":\"0.";
    const char* end = payload + size;
    const char* at = std::search(payload, end, key, key + sizeof(key) - 1);
    if (at == end || end - at < int(sizeof(key)) + 2)
        return -1;
    at += sizeof(key) - 1;
    return (at[0] - '0') * 100 + (at[1] - '0') * 10 + (at[2] - '0');
}

/// 1,000 readers on one thread, polled together.
struct Audience {
    std::vector<mosquitto*> clients;
    std::vector<std::atomic<int>> got = std::vector<std::atomic<int>>(1000);
    std::vector<std::atomic<qint64>> lastAt = std::vector<std::atomic<qint64>>(1000);
    std::vector<std::atomic<qint64>> firstAt = std::vector<std::atomic<qint64>>(1000);
    std::atomic<bool> stop{false};
    std::atomic<long> messages{0};
    std::thread thread;

    bool connect(quint16 port) {
        for (int i = 0; i < kSubscribers; ++i) {
            mosquitto* m = mosquitto_new(nullptr, true, this);
            mosquitto_message_callback_set(m, [](mosquitto*, void* self, const mosquitto_message* msg) {
                auto* a = static_cast<Audience*>(self);
                ++a->messages;
                const int line = lineOf(static_cast<const char*>(msg->payload), msg->payloadlen);
                if (line < 0)
                    return;
                const qint64 t = nowNs();
                a->lastAt[size_t(line)] = t;
                qint64 none = 0;
                a->firstAt[size_t(line)].compare_exchange_strong(none, t);
                ++a->got[size_t(line)];
            });
            // Subscribing waits for the broker's answer to the connection.
            mosquitto_connect_callback_set(m, [](mosquitto* c, void*, int rc) {
                if (rc == 0)
                    mosquitto_subscribe(c, nullptr, "vud/2/agora", 1);
            });
            if (mosquitto_connect(m, "127.0.0.1", port, 60) != MOSQ_ERR_SUCCESS)
                return false;
            clients.push_back(m);
        }
        thread = std::thread([this] { run(); });
        return true;
    }
    void run() {
        std::vector<pollfd> fds(clients.size());
        while (!stop) {
            for (size_t i = 0; i < clients.size(); ++i)
                fds[i] = {mosquitto_socket(clients[i]),
                          short(POLLIN | (mosquitto_want_write(clients[i]) ? POLLOUT : 0)), 0};
            ::poll(fds.data(), fds.size(), 20);
            for (size_t i = 0; i < clients.size(); ++i) {
                if (fds[i].revents & POLLIN)
                    mosquitto_loop_read(clients[i], 10);
                if (fds[i].revents & POLLOUT)
                    mosquitto_loop_write(clients[i], 10);
                mosquitto_loop_misc(clients[i]);
            }
        }
    }
    ~Audience() {
        stop = true;
        if (thread.joinable())
            thread.join();
        for (mosquitto* m : clients)
            mosquitto_destroy(m);
    }
};

struct Figures {
    std::vector<double> toHub, toFirstReader, toLastReader;
    int complete = 0;
};

/// One run of kLines controller lines; with `mqtt` the broker feed is on.
Figures runLines(live::MqttPublisher* mqtt, Audience* audience) {
    const bool publishing = mqtt != nullptr;
    benchsupport::LineToHub desk;
    NoResults results;
    std::unique_ptr<live::BrokerFeed> feed;
    if (publishing)
        feed = std::make_unique<live::BrokerFeed>(desk.rig().screen, desk.rig().pair, results, *mqtt);

    benchsupport::LineToHub::Options options;
    options.alsoDone = [&] {
        if (!publishing || !audience)
            return true;
        for (int i = 0; i < kLines; ++i)
            if (audience->got[size_t(i)] < kSubscribers)
                return false;
        return true;
    };
    const auto times = desk.run(kLines, kLineGapUs, options);

    Figures f;
    f.toHub = times.toArrive();
    if (publishing && audience) {
        for (int i = 0; i < kLines; ++i) {
            if (audience->got[size_t(i)] < kSubscribers)
                continue;
            ++f.complete;
            f.toLastReader.push_back(double(audience->lastAt[size_t(i)] - times.written[size_t(i)]) / 1e6);
            f.toFirstReader.push_back(double(audience->firstAt[size_t(i)] - times.written[size_t(i)]) / 1e6);
        }
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc > 1)
        kLines = std::clamp(atoi(argv[1]), 1, 1000);
    if (argc > 2)
        kLineGapUs = 1000000 / std::clamp(atoi(argv[2]), 1, 1000);
    // A thousand sockets here and as many in the broker.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 8192));
    setrlimit(RLIMIT_NOFILE, &files);
    mosquitto_lib_init();

    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 18839);
        port = probe.serverPort();
    }
    QTemporaryDir dir;
    QFile conf(dir.filePath(QStringLiteral("mosquitto.conf")));
    conf.open(QIODevice::WriteOnly);
    conf.write("persistence false\nlog_dest none\nmax_queued_messages 1000\nset_tcp_nodelay true\nlistener " +
               QByteArray::number(port) + " 127.0.0.1\nallow_anonymous true\n");
    conf.close();
    QProcess broker;
    broker.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), conf.fileName()});
    if (!broker.waitForStarted(5000)) {
        out << "mosquitto did not start\n";
        return 1;
    }
    QThread::msleep(500);

    const Figures off = runLines(nullptr, nullptr);
    // The station's link first: the library's loop waits with select(), so
    // its socket must come before the thousand readers' in this process.
    live::MqttPublisher mqtt(live::mqttSettingsFromUrl(QStringLiteral("mqtt://127.0.0.1:%1").arg(port)),
                             QStringLiteral("vud/2"));
    mqtt.start();
    QElapsedTimer wait;
    wait.start();
    while (!mqtt.isConnected() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!mqtt.isConnected()) {
        out << "the station's publisher did not connect\n";
        return 1;
    }
    const Figures quiet = runLines(&mqtt, nullptr);
    auto audience = std::make_unique<Audience>();
    if (!audience->connect(port)) {
        out << "subscribers could not connect\n";
        return 1;
    }
    QThread::msleep(1000);  // their subscriptions settle
    const Figures on = runLines(&mqtt, audience.get());
    const long messages = audience->messages;
    audience.reset();
    broker.terminate();
    broker.waitForFinished(5000);

    out << QStringLiteral("lines: %1, one every %2 ms; subscribers: %3\n")
               .arg(kLines).arg(kLineGapUs / 1000).arg(kSubscribers);
    out << QStringLiteral("line to the hub, publishing off: median %1 us, p99 %2 us\n")
               .arg(percentile(off.toHub, 50), 0, 'f', 0).arg(percentile(off.toHub, 99), 0, 'f', 0);
    out << QStringLiteral("line to the hub, publishing on, no subscribers: median %1 us, p99 %2 us\n")
               .arg(percentile(quiet.toHub, 50), 0, 'f', 0).arg(percentile(quiet.toHub, 99), 0, 'f', 0);
    out << QStringLiteral("line to the hub, publishing on, %1 subscribers in this process: median %2 us, p99 %3 us\n")
               .arg(kSubscribers).arg(percentile(on.toHub, 50), 0, 'f', 0).arg(percentile(on.toHub, 99), 0, 'f', 0);
    out << QStringLiteral("line to the first subscriber: median %1 ms, p99 %2 ms\n")
               .arg(percentile(on.toFirstReader, 50), 0, 'f', 1).arg(percentile(on.toFirstReader, 99), 0, 'f', 1);
    out << QStringLiteral("line to the last of %1 subscribers: median %2 ms, p99 %3 ms, max %4 ms "
                          "(%5 of %6 lines reached every subscriber)\n")
               .arg(kSubscribers)
               .arg(percentile(on.toLastReader, 50), 0, 'f', 1)
               .arg(percentile(on.toLastReader, 99), 0, 'f', 1)
               .arg(percentile(on.toLastReader, 100), 0, 'f', 1)
               .arg(on.complete).arg(kLines);
    out << QStringLiteral("messages read by the subscribers: %1\n").arg(messages);
    return 0;
}

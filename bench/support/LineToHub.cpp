/*
 * Measures the delay from a controller line to its hub message. A pseudo-terminal pair stands in
 * for the serial device: a writer thread writes on the master end, a SerialLink reads the slave
 * end and feeds ControllerProtocol, and the protocol publishes through TimedPublisher to the
 * station's HubClient, stamping each "RA:" message as it leaves. A companion socket on the same
 * hub stamps each "RA:" arrival. The constructor must finish its setup before run(), which clears
 * the stamps, writes the lines and returns the written, left and arrived stamps, matched by index.
 */
#include "LineToHub.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace benchsupport {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The index is size·p/100, clamped to the last element: for 10 values, p=50 picks index 5 and
// p=100 picks 10, clamped to 9. An empty vector gives 0.
double percentile(std::vector<double> v, int p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * size_t(p) / 100)];
}

namespace {

// Pairs by index up to the shorter list, so lost messages shorten the result; nanosecond
// differences divided by 1000 give microseconds.
std::vector<double> since(const std::vector<qint64>& from, const std::vector<qint64>& to) {
    std::vector<double> us;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        us.push_back(double(to[i] - from[i]) / 1000.0);
    return us;
}

}  // namespace

std::vector<double> LineToHub::Times::toLeave() const { return since(written, left); }
std::vector<double> LineToHub::Times::toArrive() const { return since(written, arrived); }

/// Sends to the hub and notes when each reaction left.
struct LineToHub::TimedPublisher : Publisher {
    HubClient& hub;
    std::vector<qint64> left;
    explicit TimedPublisher(HubClient& h) : hub(h) {}
    void publish(const QString& message) override {
        hub.publish(message);
        // Only messages starting "RA:" are stamped, so `left` lines up with `written` only while
        // each line yields exactly one such message.
        if (message.startsWith(QStringLiteral("RA:"))) left.push_back(nowNs());
    }
};

LineToHub::LineToHub() {
    char name[256] = {};
    // If openpty fails, the constructor returns here: the descriptors stay -1, m_ready stays
    // false, and no hub, publisher or link is set up.
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) return;
    termios raw{};
    tcgetattr(m_slave, &raw);
    // Raw mode makes the slave pass bytes exactly as written, with no echo or line editing.
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);

    // Port 0 lets the system pick a free port, which is read back with port().
    m_hub.listen(0);
    m_station.activate(m_hub.port());
    QObject::connect(&m_companion, &QTcpSocket::readyRead, [this] {
        const QByteArray data = m_companion.readAll();
        const qint64 t = nowNs();
        // One read may hold several messages, so each "RA:" in it counts as one arrival, and all
        // of them share the same stamp.
        for (int i = data.indexOf("RA:"); i >= 0; i = data.indexOf("RA:", i + 1)) m_arrived.push_back(t);
    });
    m_companion.connectToHost(QHostAddress::LocalHost, m_hub.port());
    QElapsedTimer wait;
    wait.start();
    // Waits up to 5 s, in 10 ms event slices, for the station client to connect and for the hub to
    // count both clients; both connections complete on this thread's event loop.
    while ((!m_station.isConnected() || m_hub.clientCount() < 2) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    m_publisher = std::make_unique<TimedPublisher>(m_station);
    m_context = std::make_unique<RaceContext>(RaceContext{m_rig.pair, m_rig.screen, m_rig.port, *m_publisher,
                                                          m_rig.monitor, m_rig.runLog, m_rig.data, m_rig.pause});
    m_protocol = std::make_unique<ControllerProtocol>(*m_context);
    m_link.open(QString::fromLocal8Bit(name));
    QObject::connect(&m_link, &SerialLink::received, m_protocol.get(), &ControllerProtocol::receive);
    // Ready only if both connections completed within the wait.
    m_ready = m_station.isConnected() && m_hub.clientCount() >= 2;
}

LineToHub::~LineToHub() {
    m_link.close();
    if (m_master >= 0) ::close(m_master);
    if (m_slave >= 0) ::close(m_slave);
}

LineToHub::Times LineToHub::run(int lines, int gapUs, const Options& options) {
    m_arrived.clear();
    m_publisher->left.clear();
    Times times;
    times.written.resize(size_t(lines));
    std::atomic<bool> done{false};
    QThread* writer = QThread::create([&] {
        for (int i = 0; i < lines; ++i) {
            // Builds "RA0." plus i mod 1000 in three digits; for example, i=1042 gives
            // "RA0.042\n".
            const QByteArray line = QStringLiteral("RA0.%1\n").arg(i % 1000, 3, 10, QLatin1Char('0')).toLatin1();
            ::write(m_master, line.constData(), size_t(line.size()));
            // The stamp is taken after write() returns, so it marks when the line's last byte was
            // written.
            times.written[size_t(i)] = nowNs();
            QThread::usleep(gapUs);
        }
        done = true;
    });

    QEventLoop loop;
    QElapsedTimer clock;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (options.tick) options.tick();
        // The loop ends once the writer is done, at least `lines` arrivals are counted and the
        // optional alsoDone holds, or once timeoutMs has passed.
        const bool all = done && m_arrived.size() >= size_t(lines) && (!options.alsoDone || options.alsoDone());
        if (all || clock.elapsed() > options.timeoutMs) loop.quit();
    });
    clock.start();
    writer->start();
    ticker.start(10);
    loop.exec();
    // The thread captures `times` and `done` by reference, so it must finish before they leave
    // scope; after a time-out it still writes all its lines.
    writer->wait();
    delete writer;
    times.left = m_publisher->left;
    times.arrived = m_arrived;
    return times;
}

}  // namespace benchsupport

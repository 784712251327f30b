// The results page under a full stand: 200 pages subscribed on loopback.
// Measures the time from a controller line reaching the station to the
// update arriving at the last page, and the race desk's own time for the
// line (the decoder writing the screen), with no page and with 200 open.
// The pages run in this same process, so their own reading is counted too:
// the figure is an upper bound of what the station spends.
#include "RaceDoubles.h"
#include "live/LiveData.h"
#include "live/ResultsServer.h"
#include "race/ControllerProtocol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebSocket>
#include <algorithm>
#include <memory>

namespace {

constexpr int kPages = 200;
constexpr int kLines = 300;

struct NoData : live::LiveData {
    QJsonObject results() override { return {}; }
    QJsonObject brackets() override { return {}; }
    QByteArray runsCsv() override { return {}; }
    QByteArray classificationCsv(int) override { return {}; }
    QByteArray bracketCsv(int) override { return {}; }
};

double percentile(QList<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.at(qsizetype(p * double(values.size() - 1) + 0.5));
}

/// The desk's time for `kLines` reaction lines: the decoder alone, as the
/// operator's screen gets them.
QList<double> deskTimes(ControllerProtocol& protocol, int offset) {
    QList<double> ms;
    for (int i = 0; i < kLines; ++i) {
        const QByteArray line = "RA0." + QByteArray::number(100 + (i + offset) % 800) + "\n";
        QElapsedTimer t;
        t.start();
        protocol.receive(line);
        ms << double(t.nsecsElapsed()) / 1e6;
        QCoreApplication::processEvents();
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    RaceRig rig;
    ControllerProtocol protocol(rig.ctx);
    NoData data;
    live::ResultsServer server(rig.screen, rig.pair, data);
    server.setMaxPages(kPages);
    if (server.listen(QHostAddress::LocalHost, 0) == 0) return 1;

    const QList<double> alone = deskTimes(protocol, 0);

    std::vector<std::unique_ptr<QWebSocket>> pages;
    QElapsedTimer clock;
    clock.start();
    int received = 0;
    qint64 lastArrival = 0;
    for (int i = 0; i < kPages; ++i) {
        auto page = std::make_unique<QWebSocket>();
        QObject::connect(page.get(), &QWebSocket::textMessageReceived, [&](const QString&) {
            ++received;
            lastArrival = clock.nsecsElapsed();
        });
        page->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port())));
        pages.push_back(std::move(page));
    }
    while (received < kPages && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (server.pageCount() != kPages) {
        out << "only " << server.pageCount() << " pages subscribed\n";
        return 1;
    }

    QList<double> latency;
    for (int i = 0; i < kLines; ++i) {
        received = 0;
        const QByteArray line = "RB0." + QByteArray::number(100 + i % 800) + "\n";
        const qint64 sent = clock.nsecsElapsed();
        protocol.receive(line);
        while (received < kPages && clock.nsecsElapsed() - sent < 5'000'000'000LL)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        latency << double(lastArrival - sent) / 1e6;
    }
    const QList<double> withPages = deskTimes(protocol, 1);

    out << QStringLiteral("%1 pages, %2 controller lines\n").arg(kPages).arg(kLines);
    out << QStringLiteral("line to last page: median %1 ms, p99 %2 ms, max %3 ms (goal: p99 < 50 ms)\n")
               .arg(percentile(latency, 0.5), 0, 'f', 2)
               .arg(percentile(latency, 0.99), 0, 'f', 2)
               .arg(percentile(latency, 1.0), 0, 'f', 2);
    out << QStringLiteral("race desk per line: median %1 ms alone, %2 ms with %3 pages open; p99 %4 / %5 ms\n")
               .arg(percentile(alone, 0.5), 0, 'f', 4)
               .arg(percentile(withPages, 0.5), 0, 'f', 4)
               .arg(kPages)
               .arg(percentile(alone, 0.99), 0, 'f', 4)
               .arg(percentile(withPages, 0.99), 0, 'f', 4);
    return 0;
}

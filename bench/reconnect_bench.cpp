// From a new pseudo-terminal appearing behind the controller's link path to
// the supervisor having the port open again, over a series of losses; the
// goal is the desk green again within 3 s of the device's return. Also the
// time to build the port list, which runs each time the list drops down.
#include "race/LinkSupervisor.h"
#include "race/SerialLink.h"
#include "race/SerialPorts.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kCycles = 10;

struct Terminal {
    int master = -1, slave = -1;
    QString path;
    Terminal() {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) path = QString::fromLocal8Bit(name);
    }
    ~Terminal() {
        ::close(slave);
        ::close(master);
    }
};

/// Runs the event loop until `done` or `ms` pass.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("controlador"));

    SerialLink serial;
    LinkSupervisor keeper(serial);
    std::vector<qint64> back;
    auto term = std::make_unique<Terminal>();
    QFile::link(term->path, link);
    keeper.connectTo(link);
    for (int i = 0; i < kCycles; ++i) {
        term.reset();
        QFile::remove(link);
        if (!waitFor([&] { return keeper.state() == LinkState::Disconnected; }, 3000)) {
            out << "the loss was not seen\n";
            return 1;
        }
        // The device returns at a random point of the retry period.
        waitFor([] { return false; }, 137 * (i + 1) % LinkSupervisor::kRetryMs);
        term = std::make_unique<Terminal>();
        QFile::link(term->path, link);
        QElapsedTimer t;
        t.start();
        if (!waitFor([&] { return keeper.state() == LinkState::Connected; }, 5000)) {
            out << "not reconnected\n";
            return 1;
        }
        back.push_back(t.elapsed());
    }
    std::sort(back.begin(), back.end());
    out << "reconnect after the device returns, " << kCycles << " cycles: median " << back[back.size() / 2]
        << " ms, max " << back.back() << " ms (goal: under 3000 ms)\n";

    QElapsedTimer t;
    t.start();
    constexpr int kLists = 200;
    for (int i = 0; i < kLists; ++i) serialports::available({link, QStringLiteral("/tmp/vud-sim")});
    out << "port list: " << double(t.nsecsElapsed()) / 1e6 / kLists << " ms each\n";
    return 0;
}

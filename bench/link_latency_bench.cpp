// From the last byte of a controller line written on the pseudo-terminal to
// the companion message leaving the station (publish sent on the hub
// connection) and arriving at a companion, 99th percentile.
#include "LineToHub.h"

#include <QCoreApplication>
#include <QTextStream>

using benchsupport::percentile;

namespace {

constexpr int kLines = 2000;
constexpr int kLineGapUs = 3000;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    benchsupport::LineToHub desk;
    if (!desk.ready()) {
        out << "the hub or the line did not come up\n";
        return 1;
    }
    const auto times = desk.run(kLines, kLineGapUs, {30000, {}, {}});
    const std::vector<double> toLeave = times.toLeave(), toArrive = times.toArrive();
    out << QStringLiteral("lines: %1 (messages left: %2, arrived: %3)\n").arg(kLines).arg(toLeave.size()).arg(toArrive.size());
    out << QStringLiteral("line to message leaving the station: median %1 us, p99 %2 us\n")
               .arg(percentile(toLeave, 50), 0, 'f', 0).arg(percentile(toLeave, 99), 0, 'f', 0);
    out << QStringLiteral("line to message at a companion: median %1 us, p99 %2 us\n")
               .arg(percentile(toArrive, 50), 0, 'f', 0).arg(percentile(toArrive, 99), 0, 'f', 0);
    return 0;
}

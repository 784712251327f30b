// Plays the light-tree timing controller on a pseudo-terminal, so the
// station can be run and tested without the hardware. Prints
// "ready <slave path>" once the line is open; every command the station
// writes is logged, one per line.
#include "ControllerSim.h"
#include "PseudoTerminal.h"
#include "QuitOnSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace {

using simsignals::quitOnSignals;

// Reads "reaction,track[,first]" into the lane. With two parts, first keeps its initial -1:
// "0.5,7.2" gives reaction 0.5, track 7.2 and first -1. Any part that is not a number or is
// negative rejects the text. The lane is written only after every check passes, so a rejected
// value leaves it unchanged.
bool parseLane(const QString& text, LaneSetup& lane) {
    const QStringList parts = text.split(u',');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    double values[3] = {-1, -1, -1};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toDouble(&ok);
        if (!ok || values[i] < 0)
            return false;
    }
    // Reaction may be zero, but track and, when given, first must be above zero: "0,0" and
    // "0.4,7,0" both fail here.
    if (values[1] <= 0 || (parts.size() == 3 && values[2] <= 0))
        return false;
    lane.reaction = values[0];
    lane.track = values[1];
    lane.first = values[2];
    return true;
}

// Sets the member named by flag (foul or noFinish) on lane A or B for each value, ignoring case
// and surrounding spaces, so "--foul a --foul B" marks both lanes. Any other text fails and leaves
// the values before it applied, though main then exits with the usage code.
bool parseLanes(const QStringList& values, bool LaneSetup::*flag, ControllerSim::Options& o) {
    for (const QString& v : values) {
        const QString lane = v.trimmed().toUpper();
        if (lane == QStringLiteral("A"))
            o.laneA.*flag = true;
        else if (lane == QStringLiteral("B"))
            o.laneB.*flag = true;
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vud-controller-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Timing-controller simulator on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption linkOption(QStringLiteral("link"),
                                        QStringLiteral("Keep a symbolic link PATH to the port."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption logOption(
        QStringLiteral("log"),
        QStringLiteral("Log the commands received to FILE (default stderr)."),
        QStringLiteral("FILE"));
    const QCommandLineOption speedOption(
        QStringLiteral("speed"), QStringLiteral("Play races FACTOR times faster (default 1)."),
        QStringLiteral("FACTOR"), QStringLiteral("1"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"), QStringLiteral("Seed of the random times."), QStringLiteral("N"));
    const QCommandLineOption laneAOption(
        QStringLiteral("lane-a"),
        QStringLiteral("Lane A times: reaction,track[,60-ft or 10 m trap time]."),
        QStringLiteral("TIMES"));
    const QCommandLineOption laneBOption(QStringLiteral("lane-b"),
                                         QStringLiteral("Lane B times, as --lane-a."),
                                         QStringLiteral("TIMES"));
    const QCommandLineOption foulOption(QStringLiteral("foul"),
                                        QStringLiteral("Lane A or B leaves before the green."),
                                        QStringLiteral("LANE"));
    const QCommandLineOption noFinishOption(QStringLiteral("no-finish"),
                                            QStringLiteral("Lane A or B never reaches the finish."),
                                            QStringLiteral("LANE"));
    const QCommandLineOption flyingOption(
        QStringLiteral("flying-start"),
        QStringLiteral("Flying start: PA/PB carry the 10 m trap time."));
    const QCommandLineOption firmwareOption(
        QStringLiteral("firmware"),
        QStringLiteral("Version text answered to \"check@\" (default 4.5)."),
        QStringLiteral("VERSION"), QStringLiteral("4.5"));
    parser.addOptions({linkOption, logOption, speedOption, seedOption, laneAOption, laneBOption,
                       foulOption, noFinishOption, flyingOption, firmwareOption});
    parser.process(app);

    // Every bad option ends the program through this lambda with exit code 2, after one prefixed
    // line on stderr.
    auto usage = [](const QString& message) {
        std::fprintf(stderr, "vud-controller-sim: %s\n", qPrintable(message));
        return 2;
    };
    ControllerSim::Options options;
    bool ok = false;
    options.speed = parser.value(speedOption).toDouble(&ok);
    // The negated comparison also rejects a NaN factor, which a plain speed <= 0 would let
    // through.
    if (!ok || !(options.speed > 0))
        return usage(QStringLiteral("--speed needs a factor above 0"));
    if (parser.isSet(laneAOption) && !parseLane(parser.value(laneAOption), options.laneA))
        return usage(QStringLiteral("--lane-a needs reaction,track[,first]"));
    if (parser.isSet(laneBOption) && !parseLane(parser.value(laneBOption), options.laneB))
        return usage(QStringLiteral("--lane-b needs reaction,track[,first]"));
    // Both options may be repeated; when one is absent its empty list passes.
    if (!parseLanes(parser.values(foulOption), &LaneSetup::foul, options))
        return usage(QStringLiteral("--foul takes A or B"));
    if (!parseLanes(parser.values(noFinishOption), &LaneSetup::noFinish, options))
        return usage(QStringLiteral("--no-finish takes A or B"));
    options.flyingStart = parser.isSet(flyingOption);
    options.firmware = parser.value(firmwareOption);
    // A system-drawn seed is used unless --seed fixes the value handed to the simulator.
    quint32 seed = QRandomGenerator::system()->generate();
    if (parser.isSet(seedOption)) {
        seed = parser.value(seedOption).toUInt(&ok);
        if (!ok)
            return usage(QStringLiteral("--seed needs a whole number"));
    }

    // The QFile is opened either on the named file, truncated, or on the existing stderr stream,
    // so the simulator always writes to a single device.
    QFile log;
    if (parser.isSet(logOption)) {
        log.setFileName(parser.value(logOption));
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return usage(log.fileName() + QStringLiteral(": ") + log.errorString());
    } else if (!log.open(stderr, QIODevice::WriteOnly)) {
        return usage(QStringLiteral("cannot write to stderr"));
    }

    // Signal handling is installed before the terminal is made. A signal that arrives before exec
    // leaves its byte in the pipe, and the loop quits as soon as it starts. Any exception from the
    // pipe, terminal, link or simulator exits with 1.
    try {
        quitOnSignals(app);
        PseudoTerminal pty;
        if (parser.isSet(linkOption))
            pty.link(parser.value(linkOption));
        ControllerSim sim(pty, options, seed, log);
        // The flush matters because stdout is fully buffered when it is a pipe; without it, a
        // parent waiting for the "ready" line could block.
        std::printf("ready %s\n", pty.slavePath().toLocal8Bit().constData());
        std::fflush(stdout);
        // pty and sim live in this scope, so they are destroyed in reverse order, sim before pty,
        // only after the event loop returns.
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vud-controller-sim: %s\n", e.what());
        return 1;
    }
}

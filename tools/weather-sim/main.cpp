// Plays the track's weather station on a pseudo-terminal, so the station
// can be run and tested without it. Prints "ready <slave path>" once the
// line is open, then writes a report every period.
#include "../controller-sim/PseudoTerminal.h"
#include "../controller-sim/QuitOnSignals.h"
#include "WeatherSim.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace {

using simsignals::quitOnSignals;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vud-weather-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Weather-station simulator on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption linkOption(QStringLiteral("link"),
                                        QStringLiteral("Keep a symbolic link PATH to the port."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption periodOption(QStringLiteral("period"),
                                          QStringLiteral("Seconds between reports (default 5)."),
                                          QStringLiteral("SECONDS"), QStringLiteral("5"));
    const QCommandLineOption fixedOption(
        QStringLiteral("report"),
        QStringLiteral("Always report these values: temperature,humidity,pressure,altitude."),
        QStringLiteral("VALUES"));
    const QCommandLineOption silentOption(QStringLiteral("silent"),
                                          QStringLiteral("Open the line but never report."));
    const QCommandLineOption badOption(
        QStringLiteral("bad-line"),
        QStringLiteral("Open every report with a line whose number does not read."));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of the drifting values."),
                                        QStringLiteral("N"));
    parser.addOptions({linkOption, periodOption, fixedOption, silentOption, badOption, seedOption});
    parser.process(app);

    // Bad option values exit with 2, while an exception from the terminal or the signal setup
    // exits with 1.
    auto usage = [](const char* message) {
        std::fprintf(stderr, "vud-weather-sim: %s\n", message);
        return 2;
    };
    WeatherSim::Options options;
    bool ok = false;
    const double period = parser.value(periodOption).toDouble(&ok);
    // !(period > 0) also refuses NaN, which compares false. The 86400 cap keeps period * 1000
    // within int.
    if (!ok || !(period > 0) || period > 86400)
        return usage("--period needs a number of seconds above 0");
    // The period is stored in milliseconds and raised to at least 1. For example, 0.0004 s gives
    // int(0.4) = 0, which becomes 1, and 2.5 s gives 2500.
    options.periodMs = std::max(1, int(period * 1000));
    // A good --report replaces drift for every tick, and one that does not parse stops the program
    // before any line is opened.
    if (parser.isSet(fixedOption)) {
        options.fixed = WeatherSim::parseReading(parser.value(fixedOption));
        if (!options.fixed)
            return usage("--report needs temperature,humidity,pressure,altitude");
    }
    options.silent = parser.isSet(silentOption);
    options.badLine = parser.isSet(badOption);
    // Without --seed each run draws a new seed, so the drift differs from run to run. The same
    // seed repeats the same sequence of readings.
    quint32 seed = QRandomGenerator::system()->generate();
    if (parser.isSet(seedOption)) {
        // toUInt sets ok to false for negative numbers, non-numbers and values beyond quint32.
        seed = parser.value(seedOption).toUInt(&ok);
        if (!ok)
            return usage("--seed needs a whole number");
    }

    try {
        quitOnSignals(app);
        PseudoTerminal pty;
        if (parser.isSet(linkOption))
            pty.link(parser.value(linkOption));
        WeatherSim sim(pty, options, seed);
        // The ready line is printed only once the terminal and the simulator exist. It is flushed
        // at once because stdout to a pipe is block-buffered, and a process waiting on it would
        // otherwise not see it.
        std::printf("ready %s\n", pty.slavePath().toLocal8Bit().constData());
        std::fflush(stdout);
        // pty and sim live in this block for the whole event loop, and they are destroyed only
        // after exec returns.
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vud-weather-sim: %s\n", e.what());
        return 1;
    }
}

#pragma once

#include <QByteArray>
#include <QObject>
#include <QRandomGenerator>
#include <optional>

class PseudoTerminal;
class QTimer;

/// What the simulated station reports.
struct WeatherReading {
    double airTemp = 0;
    double humidity = 0;
    double airPressure = 0;
    double altitude = 0;
};

/// A weather station on a pseudo-terminal: every period it writes one report,
/// a line per quantity and the end line, each ended by CR LF.
class WeatherSim : public QObject {
    Q_OBJECT
public:
    struct Options {
        int periodMs = 5000;
        /// Report these values every time instead of drifting ones.
        std::optional<WeatherReading> fixed;
        /// Keep the line open but report nothing (a station that stopped).
        bool silent = false;
        /// Open every report with a line whose number does not read.
        bool badLine = false;
    };

    WeatherSim(PseudoTerminal& pty, const Options& options, quint32 seed, QObject* parent = nullptr);

    /// The text of one report of `r`.
    static QByteArray report(const WeatherReading& r, bool badLine);
    /// Parses "temp,humidity,pressure,altitude"; nullopt when it does not read.
    static std::optional<WeatherReading> parseReading(const QString& text);

private:
    void tick();
    WeatherReading drift();

    PseudoTerminal& m_pty;
    Options m_options;
    QRandomGenerator m_random;
    WeatherReading m_now{24.0, 60.0, 1013.0, 530.0};
    QTimer* m_timer;
};

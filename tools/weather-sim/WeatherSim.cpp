/*
 * A timer started in the constructor calls tick once per period, and tick writes one report to the
 * pseudo-terminal, built from either the fixed reading in the options or the next drifted one.
 * drift keeps its state in m_now, so each drifted reading follows on from the last. report and
 * parseReading are static, and main uses parseReading to read --report.
 */
#include "WeatherSim.h"

#include "../controller-sim/PseudoTerminal.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>

WeatherSim::WeatherSim(PseudoTerminal& pty, const Options& options, quint32 seed, QObject* parent)
    : QObject(parent), m_pty(pty), m_options(options), m_random(seed), m_timer(new QTimer(this)) {
    m_timer->setInterval(options.periodMs);
    connect(m_timer, &QTimer::timeout, this, &WeatherSim::tick);
    // With silent set the timer is set up but never started, so tick never runs and nothing is
    // written.
    if (!options.silent)
        m_timer->start();
}

QByteArray WeatherSim::report(const WeatherReading& r, bool badLine) {
    QByteArray text;
    if (badLine)
        text += "tempAmb:2#.5\r\n";
    text += "tempAmb:" + QByteArray::number(r.airTemp, 'f', 2) + "\r\n";
    text += "umidAmb:" + QByteArray::number(r.humidity, 'f', 2) + "\r\n";
    text += "pressAtm:" + QByteArray::number(r.airPressure, 'f', 2) + "\r\n";
    text += "altitude:" + QByteArray::number(r.altitude, 'f', 2) + "\r\n";
    text += "fimEst\r\n";
    return text;
}

std::optional<WeatherReading> WeatherSim::parseReading(const QString& text) {
    const QStringList parts = text.split(u',');
    // Exactly four fields are needed: "1,2,3" and "1,2,3,4,5" give nullopt. Each field is trimmed,
    // so "24, 60, 1013, 530" reads.
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return WeatherReading{v[0], v[1], v[2], v[3]};
}

/// Small steps around a warm afternoon at a track some 500 m up: enough
/// movement to see the reports change, never an implausible value.
WeatherReading WeatherSim::drift() {
    auto step = [this](double value, double by, double low, double high) {
        // generateDouble lies in [0,1), so delta lies in [-by, by). For example, 0.75 with by 0.3
        // gives +0.15, and clamp then keeps the result within [low, high].
        const double delta = (m_random.generateDouble() * 2 - 1) * by;
        return std::clamp(value + delta, low, high);
    };
    m_now.airTemp = step(m_now.airTemp, 0.3, 10, 40);
    m_now.humidity = step(m_now.humidity, 1.0, 20, 95);
    m_now.airPressure = step(m_now.airPressure, 0.4, 995, 1030);
    m_now.altitude = step(m_now.altitude, 0.5, 520, 540);
    return m_now;
}

void WeatherSim::tick() {
    const WeatherReading r = m_options.fixed ? *m_options.fixed : drift();
    // Nobody may be reading yet; a report that does not fit is dropped.
    m_pty.write(report(r, m_options.badLine));
}

#pragma once

#include "config/WeatherReader.h"

#include <QObject>
#include <QStringList>
#include <QTime>

class LinkStateLabel;
class LinkSupervisor;
class QTimer;
class SerialLink;
class StationContext;

/// The weather station of the running station: its serial line `VaCommEst`
/// (115200 baud, 8N1), the last report in the status bar and in `mEstacao`,
/// and a row of `estacao` every five minutes while reports keep coming.
///
/// Nothing is read or stored before the settings window connects the port;
/// from then on the port and `tmrEstacao` run until the program ends.
class WeatherStation : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstTickMs = 15000;
    static constexpr int kTickMs = 300000;

    explicit WeatherStation(StationContext& station);

    /// The weather station attached to `station`, or null when none was.
    static WeatherStation* of(StationContext& station);

    /// Closes the port, opens `portName` and starts the storage timer.
    /// Returns whether it opened; a failure goes to the error handler and
    /// the port is tried again until it opens (the timer starts then).
    bool connectPort(const QString& portName);
    bool isConnected() const;
    SerialLink& link() { return *m_link; }
    LinkSupervisor& supervisor() { return *m_supervisor; }
    QTimer* timer() const { return m_timer; }

    /// Received characters, as the port hands them over.
    void receive(const QByteArray& bytes);
    /// One tick of `tmrEstacao`.
    void storageTick();

    const WeatherReader& reader() const { return m_reader; }
    /// When the last report ended; 00:00:00 until one does.
    QTime lastWeatherClock() const { return m_lastWeatherClock; }
    /// The last report, four lines, one decimal each.
    QStringList mEstacao;

private:
    void reportEnded();
    void store();
    void opened(bool again);

    StationContext& m_station;
    SerialLink* m_link;
    LinkSupervisor* m_supervisor;
    LinkStateLabel* m_stateLabel;
    QTimer* m_timer;
    WeatherReader m_reader;
    QTime m_lastWeatherClock{0, 0, 0};
    bool m_hasReport = false;
};

/*
 * Runs the weather station over a supervised 115200-baud serial link and passes the received bytes
 * to a WeatherReader. Each finished report records the clock time, refreshes mEstacao and shows a
 * summary on the status panel. A timer first fires after kFirstTickMs and then every kTickMs. On
 * each tick it stores one row of the latest values in qryEstacao, unless there is no report yet or
 * the last one is stale. Link, parse and storage errors all go to ManipulaExcecoes.
 */
#include "WeatherStation.h"

#include "app/StationContext.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "race/LinkSupervisor.h"
#include "race/RunLog.h"
#include "race/ScreenModel.h"
#include "race/SerialLink.h"
#include "race/desk/LinkStateLabel.h"

#include <QTimer>
#include <QWidget>
#include <exception>

namespace {

const QString kPanel = QStringLiteral("pnlStatus3");

}  // namespace

WeatherStation::WeatherStation(StationContext& station)
    : QObject(station.windowParent()),
      m_station(station),
      m_link(new SerialLink(115200, this)),
      m_supervisor(new LinkSupervisor(*m_link, this)),
      m_stateLabel(new LinkStateLabel(QStringLiteral("lblLinkEstacao"), LinkDevice::WeatherStation)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("estacao"));
    m_link->setObjectName(QStringLiteral("VaCommEst"));
    m_timer->setObjectName(QStringLiteral("tmrEstacao"));
    m_timer->setInterval(kFirstTickMs);
    connect(m_timer, &QTimer::timeout, this, &WeatherStation::storageTick);
    connect(m_link, &SerialLink::received, this, &WeatherStation::receive);
    connect(m_supervisor, &LinkSupervisor::lost, this,
            [this](const QString& error) { m_station.ManipulaExcecoes(error); });
    connect(m_supervisor, &LinkSupervisor::failed, this,
            [this](const QString& message) { m_station.ManipulaExcecoes(message); });
    connect(m_supervisor, &LinkSupervisor::opened, this, &WeatherStation::opened);
    connect(m_supervisor, &LinkSupervisor::stateChanged, m_stateLabel, &LinkStateLabel::setState);
    // A permanent widget: no passing status message covers it.
    m_station.addStatusWidget(m_stateLabel);
    m_reader.onReportEnd = [this] { reportEnded(); };
    m_reader.onError = [this](const QString& message) { m_station.ManipulaExcecoes(message); };
}

// Returns the first direct child of the window of this type; the constructor makes each
// WeatherStation such a child.
WeatherStation* WeatherStation::of(StationContext& station) {
    return station.windowParent()->findChild<WeatherStation*>(QString(), Qt::FindDirectChildrenOnly);
}

bool WeatherStation::connectPort(const QString& portName) {
    return m_supervisor->connectTo(portName);
}

/// The storage timer runs from the first open until the program ends; a
/// reconnect leaves it be, so the five-minute rhythm goes on.
void WeatherStation::opened(bool again) {
    // When the link comes back while the timer is running, the reconnect is only logged. In every
    // other case the timer starts again with the first-tick interval.
    if (again && m_timer->isActive()) {
        m_station.log().appendTimed(QStringLiteral("Estação reconectada"));
        return;
    }
    m_timer->setInterval(kFirstTickMs);
    m_timer->start();
}

bool WeatherStation::isConnected() const { return m_link->isOpen(); }

void WeatherStation::receive(const QByteArray& bytes) { m_reader.feed(bytes); }

void WeatherStation::reportEnded() {
    m_lastWeatherClock = platform::Clock::now().time();
    m_hasReport = true;
    mEstacao = WeatherReader::reportLines(m_reader.values());
    m_station.screen().setText(kPanel, WeatherReader::summary(m_lastWeatherClock, m_reader.values()));
}

void WeatherStation::storageTick() {
    // Only the first tick uses kFirstTickMs. Each tick sets kTickMs, so every later tick waits the
    // regular interval.
    m_timer->setInterval(kTickMs);
    const QTime now = platform::Clock::now().time();
    // Without any report the values are still the zeros of start-up: a row
    // of them would read as a real measurement.
    if (!m_hasReport || WeatherReader::isStale(now, m_lastWeatherClock)) {
        m_station.screen().setText(kPanel, now.toString(QStringLiteral("hh:mm:ss")) +
                                               QStringLiteral(" ESTAÇAO SEM DADOS HA MAIS DE 5 MIN"));
        return;
    }
    try {
        store();
    } catch (const std::exception& e) {
        // The next tick tries again with whatever is the last report then.
        m_station.ManipulaExcecoes(QString::fromUtf8(e.what()));
    }
}

// The query is opened when needed, a row is appended with the current clock time, and the query is
// closed again after each post. If the post fails, the row is cancelled and the query closed
// before the error is rethrown, so the next tick starts from a closed query and storageTick
// reports the error.
void WeatherStation::store() {
    db::Query& q = *m_station.dm()->qryEstacao;
    if (!q.isOpen())
        q.open();
    const WeatherValues& v = m_reader.values();
    q.append();
    q.setValue(QStringLiteral("data_hora"), platform::Clock::now());
    q.setValue(QStringLiteral("tempAmb"), WeatherReader::fourPlaces(v.airTemp));
    q.setValue(QStringLiteral("umidAmb"), WeatherReader::fourPlaces(v.humidity));
    q.setValue(QStringLiteral("pressAtm"), WeatherReader::fourPlaces(v.airPressure));
    q.setValue(QStringLiteral("altitude"), WeatherReader::fourPlaces(v.altitudeM));
    try {
        q.post();
    } catch (...) {
        q.cancel();
        q.close();
        throw;
    }
    q.close();
}

/*
 * Connects a station to an MQTT broker when the settings read from vud.conf in the station's home
 * folder, or from VUD_MQTT_URL, enable one. It creates a publisher, a `BrokerFeed` parented to
 * that publisher, and a status-bar label that follows the link's state. A first full publish is
 * requested before the publisher is started.
 */
#include "BrokerAttach.h"

#include "BrokerFeed.h"
#include "EventLiveData.h"
#include "MqttPublisher.h"
#include "app/StationContext.h"
#include "app/uDM.h"
#include "platform/StationEnvironment.h"

#include <QDir>
#include <QLabel>

namespace live {
namespace {

QString internetText(bool connected) {
    return connected ? QStringLiteral("Internet: conectado") : QStringLiteral("Internet: sem conexão");
}

}  // namespace

void attachBrokerFeed(StationContext& station, LiveData& data) {
    const MqttSettings settings =
        mqttSettings(QDir(station.environment().home).filePath(QStringLiteral("vud.conf")),
                     qEnvironmentVariable("VUD_MQTT_URL"));
    if (!settings.enabled())
        return;
    // The topic prefix takes the event code open at attach time.
    auto* publisher = new MqttPublisher(settings, topicPrefix(settings, station.dm()->eventCode()),
                                       station.windowParent());
    publisher->setObjectName(QStringLiteral("mqttPublicador"));
    auto* feed = new BrokerFeed(station.screen(), station.racePair(), data, *publisher, publisher);
    // Only `EventLiveData` keeps a cache. After each save that cache is dropped, so the results
    // published next are read again.
    if (auto* kept = dynamic_cast<EventLiveData*>(&data))
        QObject::connect(feed, &BrokerFeed::saved, publisher, [kept] { kept->invalidate(); });

    auto* panel = new QLabel(internetText(false));
    panel->setObjectName(QStringLiteral("pnlInternet"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Both texts whole, however narrow the window: the other panels give way.
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(internetText(false)) + 12);
    station.addStatusWidget(panel);
    QObject::connect(publisher, &MqttPublisher::connectedChanged, panel,
                     [panel](bool up) { panel->setText(internetText(up)); });

    feed->publishAll();
    publisher->start();
}

}  // namespace live

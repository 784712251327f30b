#include "BrokerAttach.h"

#include "BrokerFeed.h"
#include "EventLiveData.h"
#include "MqttPublisher.h"
#include "app/uDM.h"
#include "race/uPrincipal.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>

namespace live {
namespace {

QString internetText(bool connected) {
    return connected ? QStringLiteral("Internet: conectado") : QStringLiteral("Internet: sem conexão");
}

}  // namespace

void attachBrokerFeed(TfrmPrincipal& main, LiveData& data) {
    const MqttSettings settings =
        mqttSettings(QDir(main.environment().home).filePath(QStringLiteral("vud.conf")),
                     qEnvironmentVariable("VUD_MQTT_URL"));
    if (!settings.enabled())
        return;
    auto* publisher = new MqttPublisher(settings, topicPrefix(settings, main.dm()->eventCode()), &main);
    publisher->setObjectName(QStringLiteral("mqttPublicador"));
    auto* feed = new BrokerFeed(main.screen(), main.racePair(), data, *publisher, publisher);
    if (auto* kept = dynamic_cast<EventLiveData*>(&data))
        QObject::connect(feed, &BrokerFeed::saved, publisher, [kept] { kept->invalidate(); });

    auto* panel = new QLabel(internetText(false));
    panel->setObjectName(QStringLiteral("pnlInternet"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Both texts whole, however narrow the window: the other panels give way.
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(internetText(false)) + 12);
    main.statusBar()->addPermanentWidget(panel);
    QObject::connect(publisher, &MqttPublisher::connectedChanged, panel,
                     [panel](bool up) { panel->setText(internetText(up)); });

    feed->publishAll();
    publisher->start();
}

}  // namespace live

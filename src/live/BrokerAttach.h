#pragma once

class StationContext;

namespace live {

class LiveData;

/// Publishes the results page's data through an MQTT broker when one is
/// configured (`[mqtt]` of `vud.conf`, or VUD_MQTT_URL), and shows the
/// link's state in the status bar's last panel. Without a broker it does
/// nothing at all.
void attachBrokerFeed(StationContext& station, LiveData& data);

}  // namespace live

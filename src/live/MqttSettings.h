#pragma once

#include <QString>

/// Where the station publishes its results for readers beyond the track.
namespace live {

struct MqttSettings {
    QString host;
    int port = 1883;
    bool tls = false;
    QString user;
    QString password;
    /// Topics start with this; empty means "vud/<event code>".
    QString prefix;

    /// Publishing is off unless a broker is named: an unconfigured station
    /// never tries to reach anything beyond the track.
    bool enabled() const { return !host.isEmpty(); }
};

/// The `[mqtt]` section of `vud.conf` (host, port, tls, user, password,
/// prefix), overridden as a whole by `url` (VUD_MQTT_URL) when that is set.
MqttSettings mqttSettings(const QString& confFile, const QString& url);

/// "mqtt://[user[:password]@]host[:port][/prefix]", or "mqtts://" for TLS.
/// Anything else gives settings that are not enabled.
MqttSettings mqttSettingsFromUrl(const QString& url);

/// The topic prefix for the open event, without a trailing '/'.
QString topicPrefix(const MqttSettings& settings, int eventCode);

}  // namespace live

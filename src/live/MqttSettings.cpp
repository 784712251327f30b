/*
 * Turns either a broker URL or the [mqtt] group of an INI file into MqttSettings, and a non-blank
 * URL replaces the file entirely. Any rejected URL yields settings with an empty host, which
 * leaves publishing off.
 */
#include "MqttSettings.h"

#include <QSettings>
#include <QUrl>

namespace live {
namespace {

constexpr int kPlainPort = 1883;
constexpr int kTlsPort = 8883;

bool validPort(int port) { return port > 0 && port < 65536; }

// The text is trimmed and lower-cased, so " Yes " counts, while empty text or any other word is
// false.
bool truthy(const QString& text) {
    const QString t = text.trimmed().toLower();
    return t == u"1" || t == u"true" || t == u"sim" || t == u"yes" || t == u"on";
}

}  // namespace

MqttSettings mqttSettingsFromUrl(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    MqttSettings s;
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != u"mqtt" && scheme != u"mqtts") || u.host().isEmpty())
        return s;
    s.tls = scheme == u"mqtts";
    s.port = u.port(s.tls ? kTlsPort : kPlainPort);
    if (!validPort(s.port))
        return {};
    s.host = u.host();
    s.user = u.userName(QUrl::FullyDecoded);
    s.password = u.password(QUrl::FullyDecoded);
    // Slashes are trimmed only at the ends, so path "//a/b/" gives prefix "a/b".
    QString path = u.path();
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    while (path.endsWith(u'/'))
        path.chop(1);
    s.prefix = path;
    return s;
}

MqttSettings mqttSettings(const QString& confFile, const QString& url) {
    if (!url.trimmed().isEmpty())
        return mqttSettingsFromUrl(url);
    MqttSettings s;
    if (confFile.isEmpty())
        return s;
    QSettings conf(confFile, QSettings::IniFormat);
    conf.beginGroup(QStringLiteral("mqtt"));
    s.tls = truthy(conf.value(QStringLiteral("tls")).toString());
    bool portOk = false;
    const int port = conf.value(QStringLiteral("port")).toInt(&portOk);
    // A missing, non-numeric or out-of-range port falls back to the default for the tls setting.
    s.port = portOk && validPort(port) ? port : (s.tls ? kTlsPort : kPlainPort);
    s.host = conf.value(QStringLiteral("host")).toString().trimmed();
    s.user = conf.value(QStringLiteral("user")).toString();
    s.password = conf.value(QStringLiteral("password")).toString();
    s.prefix = conf.value(QStringLiteral("prefix")).toString().trimmed();
    while (s.prefix.endsWith(u'/'))
        s.prefix.chop(1);
    return s;
}

QString topicPrefix(const MqttSettings& settings, int eventCode) {
    // For event 42 with no prefix this gives "vud/42".
    return settings.prefix.isEmpty() ? QStringLiteral("vud/%1").arg(eventCode) : settings.prefix;
}

}  // namespace live

/*
 * Builds the station's runtime settings. It creates the station folder, loads its config, and
 * resolves ports and discovery addresses from environment variables or config keys, with fixed
 * defaults.
 */
#include "StationEnvironment.h"

#include "core/StationConfig.h"
#include "core/StationFolder.h"

#include <QDir>
#include <QProcessEnvironment>

namespace platform {

StationEnvironment StationEnvironment::fromSystem() {
    const auto env = QProcessEnvironment::systemEnvironment();
    StationEnvironment s;
    s.home = stationfolder::fromSystem();
    // An installed station's folder is its own to make on the first start.
    QDir().mkpath(s.home);
    const StationConfig config = StationConfig::load(StationConfig::pathIn(s.home));
    // Taken from the variable or the config key; when neither gives a port, it falls back to 3335.
    s.hubPort = quint16(config.resolvePort(env, QStringLiteral("VUD_HUB_PORT"),
                                           QStringLiteral("network/hub_port"), 3335));
    s.discoveryPort = quint16(config.resolvePort(env, QStringLiteral("VUD_DISCOVERY_PORT"),
                                                 QStringLiteral("network/discovery_port"), 3334));
    const QString targets = config.resolve(env, QStringLiteral("VUD_DISCOVERY_ADDRESS"),
                                           QStringLiteral("network/discovery_address"));
    // A comma-separated list. Entries that do not parse as an address are dropped, and when none
    // remain, discovery uses broadcast.
    for (const QString& t : targets.split(u',', Qt::SkipEmptyParts)) {
        const QHostAddress a(t.trimmed());
        if (!a.isNull()) s.discoveryTargets << a;
    }
    if (s.discoveryTargets.isEmpty()) s.discoveryTargets << QHostAddress(QHostAddress::Broadcast);
    bool ok = false;
    // Read only from the environment. A negative value or a non-number keeps the struct's default.
    const int timeout = env.value(QStringLiteral("VUD_DISCOVERY_TIMEOUT_MS")).toInt(&ok);
    if (ok && timeout >= 0) s.discoveryTimeoutMs = timeout;
    // A colon-separated list of extra serial port names; empty pieces are dropped.
    s.extraSerialPorts =
        env.value(QStringLiteral("VUD_SERIAL_PORTS")).split(u':', Qt::SkipEmptyParts);
    return s;
}

}  // namespace platform

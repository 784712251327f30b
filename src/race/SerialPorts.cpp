/*
 * Builds the station's serial port list. `ordered` first takes each symbolic link in the by-id
 * folder and gives it the description of the system port that resolves to the same device. It then
 * adds the system ports that no link reaches, then the extra paths. `entryText` and `pathOf`
 * convert between a port and the text a list shows. `available` feeds the live `QSerialPortInfo`
 * ports through `ordered` and returns entry texts.
 */
#include "race/SerialPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace serialports {

namespace {

const QString kSeparator = QStringLiteral(" — ");

/// The device a path ends at, links followed; the path itself when it
/// leads nowhere (a link to a vanished device still names itself).
QString deviceOf(const QString& path) {
    // `canonicalFilePath` is empty when the path does not resolve to an existing file, so the
    // fallback keeps a dangling link comparable by its own name.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

}  // namespace

QList<SystemPort> ordered(const QString& byIdFolder, const QList<SystemPort>& system,
                          const QStringList& extra) {
    QList<SystemPort> ports;
    QStringList devicesCovered;
    // Compares paths as text, not resolved devices, so it only stops the same spelling being
    // listed twice.
    auto listed = [&ports](const QString& path) {
        for (const SystemPort& p : ports)
            if (p.path == path)
                return true;
        return false;
    };

    const QDir folder(byIdFolder);
    const QFileInfoList links =
        folder.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : links) {
        // Plain files in the folder are skipped; only links become entries.
        if (!link.isSymLink())
            continue;
        const QString device = deviceOf(link.absoluteFilePath());
        QString description;
        // No break: if several system ports resolve to the same device, the last one's description
        // wins; with none, the description stays empty.
        for (const SystemPort& s : system)
            if (deviceOf(s.path) == device)
                description = s.description;
        ports << SystemPort{link.absoluteFilePath(), description};
        devicesCovered << device;
    }
    // For example, `/dev/ttyUSB0` is left out when a by-id link resolves to it, so one adapter
    // appears once, under its stable name.
    for (const SystemPort& s : system)
        if (!devicesCovered.contains(deviceOf(s.path)) && !listed(s.path))
            ports << s;
    for (const QString& path : extra)
        if (!path.isEmpty() && !listed(path))
            ports << SystemPort{path, {}};
    return ports;
}

QString entryText(const SystemPort& port) {
    return port.description.isEmpty() ? port.path : port.path + kSeparator + port.description;
}

QString pathOf(const QString& shown) {
    // Splits at the first separator, so "/dev/ttyUSB0 — FT232" gives "/dev/ttyUSB0"; text without
    // one is taken as a typed path and only trimmed.
    const qsizetype at = shown.indexOf(kSeparator);
    return (at < 0 ? shown : shown.left(at)).trimmed();
}

QStringList available(const QStringList& extra) {
    QList<SystemPort> system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system << SystemPort{info.systemLocation(), info.description()};
    QStringList texts;
    for (const SystemPort& p : ordered(QString(kByIdFolder), system, extra))
        texts << entryText(p);
    return texts;
}

}  // namespace serialports

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// A port the system knows: its device path and the adapter's description.
struct SystemPort {
    QString path;
    QString description;
};

/// The port lists of the station: the stable `/dev/serial/by-id/` names
/// first, since a USB adapter that resets may come back as another ttyUSB
/// number while its by-id name stays; then the system's ports no by-id name
/// already leads to; then the configured extra paths (the simulators).
namespace serialports {

inline constexpr QLatin1StringView kByIdFolder{"/dev/serial/by-id"};

/// The entries of the lists, in order, each path once. `byIdFolder` is read
/// for its links; each takes the description of the system port it points
/// to.
QList<SystemPort> ordered(const QString& byIdFolder, const QList<SystemPort>& system,
                          const QStringList& extra);

/// How an entry reads in a list: the path, then the description after " — ".
QString entryText(const SystemPort& port);
/// The port path of what a list shows (an entry as entryText writes it, or
/// a path typed in).
QString pathOf(const QString& shown);

/// The lists of this PC, as entry texts.
QStringList available(const QStringList& extra);

}  // namespace serialports

#pragma once

#include <QSerialPort>
#include <QString>

/// What a serial link of the station is doing, as the desk shows it.
enum class LinkState {
    NoPort,        // no port chosen yet (or the operator let it go)
    Connected,     // the chosen port is open
    Disconnected,  // a port was chosen and is not open; the station keeps trying
};

/// The two serial devices of the station.
enum class LinkDevice { Controller, WeatherStation };

/// Why a port did not open, as far as it matters to the operator.
enum class OpenFailure {
    Permission,  // the user may not open the device
    Busy,        // another program holds it
    Other,       // missing, unplugged, refused settings...
};

namespace linkstatus {

/// The label text of a link: "CONTROLADOR CONECTADO" and the like, "" with no port.
QString text(LinkDevice device, LinkState state);
/// The label's colour name: green when connected, red when trying again.
QString color(LinkState state);

/// Sorts a failed open. QSerialPort says PermissionError both for a device
/// the user may not open and for one that is locked or held exclusively by
/// another program; whether the user may read and write the device at all
/// (`accessAllowed`, from access(2)) tells them apart.
OpenFailure classify(QSerialPort::SerialPortError error, bool accessAllowed);

/// The message the operator reads for a port that did not open. `detail` is
/// the port's own error text, used for the failures without advice.
QString failureMessage(OpenFailure failure, const QString& port, const QString& user,
                       const QString& detail);

/// Whether a failed open is worth telling: the operator's own attempt always
/// is; the retries after a lost device fail quietly while the device is away
/// and speak only when something the operator can fix stands in the way.
bool worthReporting(OpenFailure failure, bool operatorAttempt);

}  // namespace linkstatus

/*
 * Turns a serial link's state into the label text and colour the desk shows, and turns a failed
 * open into a category, an operator message and a decision on whether to show it. The functions
 * hold no state; LinkSupervisor calls classify, failureMessage and worthReporting in that order on
 * each failed open.
 */
#include "race/LinkStatus.h"

namespace linkstatus {

QString text(LinkDevice device, LinkState state) {
    // With no port the label is empty for either device.
    if (state == LinkState::NoPort)
        return {};
    const bool on = state == LinkState::Connected;
    if (device == LinkDevice::Controller)
        return on ? QStringLiteral("CONTROLADOR CONECTADO") : QStringLiteral("CONTROLADOR DESCONECTADO");
    return on ? QStringLiteral("ESTAÇÃO CONECTADA") : QStringLiteral("ESTAÇÃO DESCONECTADA");
}

QString color(LinkState state) {
    switch (state) {
        case LinkState::Connected:
            return QStringLiteral("green");
        case LinkState::Disconnected:
            return QStringLiteral("red");
        case LinkState::NoPort:
            break;
    }
    // NoPort, and any value the switch does not name, gives an empty colour name.
    return {};
}

OpenFailure classify(QSerialPort::SerialPortError error, bool accessAllowed) {
    // Any error but PermissionError is Other, whatever accessAllowed says.
    if (error != QSerialPort::PermissionError)
        return OpenFailure::Other;
    // A PermissionError on a device the user may read and write means another holder: Busy.
    return accessAllowed ? OpenFailure::Busy : OpenFailure::Permission;
}

QString failureMessage(OpenFailure failure, const QString& port, const QString& user,
                       const QString& detail) {
    switch (failure) {
        case OpenFailure::Permission:
            return QStringLiteral(
                       "Sem permissão para abrir %1: adicione o usuário ao grupo dialout "
                       "(sudo usermod -aG dialout %2) e entre novamente no sistema")
                .arg(port, user);
        case OpenFailure::Busy:
            return QStringLiteral("A porta %1 está em uso por outro programa: feche-o e a "
                                  "conexão volta sozinha")
                .arg(port);
        case OpenFailure::Other:
            break;
    }
    // Other gives no advice, so the port's own error text is shown.
    return detail;
}

bool worthReporting(OpenFailure failure, bool operatorAttempt) {
    // A retry failing with Other stays silent; Permission or Busy speaks even on a retry.
    return operatorAttempt || failure != OpenFailure::Other;
}

}  // namespace linkstatus

#pragma once

#include <QImage>
#include <QString>

namespace platform::report {

/// The installation's own lines: they name the timing provider, so they are
/// configuration, read from "ticket.ini" in the station folder. Tickets and
/// report pages print them alike.
struct TicketSettings {
    QString creditLine = QStringLiteral("Cronometragem eletrônica");
    QString phoneLine = QStringLiteral("Suporte técnico da cronometragem");
    QString site;
    QImage logo;

    /// Lines "credito=", "telefone=", "site=" and "logo=" (a picture file);
    /// a missing file or key keeps the default.
    static TicketSettings load(const QString& stationFolder);
};

}  // namespace platform::report

#include "platform/report/TicketSettings.h"

#include <QFile>
#include <QTextStream>

// The resource's initializer is declared by the macro: outside any namespace.
static void initArtwork() { Q_INIT_RESOURCE(ui); }

namespace platform::report {

TicketSettings TicketSettings::load(const QString& stationFolder) {
    TicketSettings s;
    // Until the installation names its own, the slip carries the start
    // lights of the station's toolbar.
    initArtwork();
    s.logo = QImage(QStringLiteral(":/ui/largada.svg"));
    QFile file(stationFolder + QStringLiteral("ticket.ini"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return s;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("credito")) s.creditLine = value;
        else if (key == QLatin1String("telefone")) s.phoneLine = value;
        else if (key == QLatin1String("site")) s.site = value;
        else if (key == QLatin1String("logo")) s.logo = QImage(value.startsWith(u'/') ? value : stationFolder + value);
    }
    return s;
}

}  // namespace platform::report

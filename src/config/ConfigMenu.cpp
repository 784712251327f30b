/*
 * Opens the settings window, then refreshes the split captions and the equipment label on the race
 * desk from the configuration row. It also gives each station its weather station and a one-shot
 * helper. The "Ticket Auto" box gets the stored mode when the window is first shown. After the
 * settings window closes, the box is set again only when the stored mode changed, so the
 * operator's own ticks stand otherwise.
 */
#include "ConfigMenu.h"

#include "app/uDM.h"
#include "config/WeatherStation.h"
#include "config/uConfiguracoes.h"
#include "db/Query.h"
#include "app/StationContext.h"
#include "core/StationInfo.h"
#include "race/ScreenModel.h"

#include <QEvent>
#include <QLabel>

namespace config {

namespace {

// An empty string when the configuration query is not open, which ticketAutoFlag turns into "N".
QString storedTicketMode(const StationContext& station) {
    const db::Query* row = station.dm()->qryConfiguracao;
    return row->isOpen() ? row->text(QStringLiteral("PRINT_TICKET_AUTO")) : QString();
}

/// The stored ticket mode reaches the box once, when the window first
/// shows: the shared rows are read only after the window is made, and the
/// operator's own ticks later must stand.
class TicketAutoAtStart : public QObject {
public:
    // The helper is parented to the window, so the window deletes it if it is never shown.
    explicit TicketAutoAtStart(StationContext& station)
        : QObject(station.windowParent()), m_station(station) {
        station.windowParent()->installEventFilter(this);
    }

    // The filter removes itself before it schedules its own deletion, so it acts on one Show only.
    // It returns false so the window still gets the event.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_station.windowParent() && e->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            m_station.screen().setText(QStringLiteral("ckTicketAuto"),
                                       ticketAutoFlag(storedTicketMode(m_station)));
            deleteLater();
        }
        return false;
    }

private:
    StationContext& m_station;
};

}  // namespace

// Only exactly "A" gives "S". An empty string, a lowercase "a" or any other value gives "N".
QString ticketAutoFlag(const QString& printTicketAuto) {
    return printTicketAuto == u"A" ? QStringLiteral("S") : QStringLiteral("N");
}

void openConfiguracoes(StationContext& station) {
    // The mode is read before the dialog runs, so the comparison afterwards can tell whether the
    // operator changed it there.
    const QString modeBefore = storedTicketMode(station);
    TfrmCofiguracoes(station).exec();
    const db::Query* row = station.dm()->qryConfiguracao;
    station.screen().setText(QStringLiteral("lbl50m"), row->text(QStringLiteral("S_50M")));
    station.screen().setText(QStringLiteral("lbl100m"), row->text(QStringLiteral("S_100M")));
    if (auto* equip = station.windowParent()->findChild<QLabel*>(QStringLiteral("lblEquip")))
        equip->setText(station::equipmentName(row->text(QStringLiteral("EQUIPAMENTO"))));
    const QString modeAfter = storedTicketMode(station);
    if (modeAfter != modeBefore)
        station.screen().setText(QStringLiteral("ckTicketAuto"), ticketAutoFlag(modeAfter));
}

// Both objects take the station's window as parent, and that parent owns them; no pointer to them
// is kept here.
void attachToStation(StationContext& station) {
    new WeatherStation(station);
    new TicketAutoAtStart(station);
}

}  // namespace config

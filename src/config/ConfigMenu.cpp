#include "ConfigMenu.h"

#include "app/uDM.h"
#include "config/WeatherStation.h"
#include "config/uConfiguracoes.h"
#include "db/Query.h"
#include "race/uPrincipal.h"

#include <QEvent>
#include <QLabel>

namespace config {

namespace {

QString storedTicketMode(TfrmPrincipal& main) {
    const db::Query* row = main.dm()->qryConfiguracao;
    return row->isOpen() ? row->text(QStringLiteral("PRINT_TICKET_AUTO")) : QString();
}

/// The stored ticket mode reaches the box once, when the window first
/// shows: the shared rows are read only after the window is made, and the
/// operator's own ticks later must stand.
class TicketAutoAtStart : public QObject {
public:
    explicit TicketAutoAtStart(TfrmPrincipal& main) : QObject(&main), m_main(main) {
        main.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &m_main && e->type() == QEvent::Show) {
            m_main.removeEventFilter(this);
            m_main.screen().setText(QStringLiteral("ckTicketAuto"),
                                    ticketAutoFlag(storedTicketMode(m_main)));
            deleteLater();
        }
        return false;
    }

private:
    TfrmPrincipal& m_main;
};

}  // namespace

QString ticketAutoFlag(const QString& printTicketAuto) {
    return printTicketAuto == u"A" ? QStringLiteral("S") : QStringLiteral("N");
}

void openConfiguracoes(TfrmPrincipal& main) {
    const QString modeBefore = storedTicketMode(main);
    TfrmCofiguracoes(main).exec();
    const db::Query* row = main.dm()->qryConfiguracao;
    main.screen().setText(QStringLiteral("lbl50m"), row->text(QStringLiteral("S_50M")));
    main.screen().setText(QStringLiteral("lbl100m"), row->text(QStringLiteral("S_100M")));
    if (auto* equip = main.findChild<QLabel*>(QStringLiteral("lblEquip")))
        equip->setText(TfrmPrincipal::equipmentName(row->text(QStringLiteral("EQUIPAMENTO"))));
    const QString modeAfter = storedTicketMode(main);
    if (modeAfter != modeBefore)
        main.screen().setText(QStringLiteral("ckTicketAuto"), ticketAutoFlag(modeAfter));
}

void attachToMainWindow(TfrmPrincipal& main) {
    new WeatherStation(main);
    new TicketAutoAtStart(main);
}

}  // namespace config

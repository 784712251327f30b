/*
 * Gives the results page and the CSV export one shared EventLiveData, kept as a named child of the
 * station's window so both read the same kept answers. attachResultsServer builds the server and
 * clears those answers whenever a screen item whose name starts with "lblPos" changes. It then
 * adds the broker feed and listens on an address and port taken from the environment or the
 * station's configuration. When listening fails it logs the port and returns, so the window's
 * address property stays unset.
 */
#include "LiveMenu.h"

#include "BrokerAttach.h"
#include "EventLiveData.h"
#include "ResultsServer.h"
#include "app/StationContext.h"
#include "app/uDM.h"
#include "core/StationConfig.h"
#include "race/RunLog.h"
#include "race/ScreenModel.h"
#include "uExportarCsv.h"

#include <QProcessEnvironment>
#include <QWidget>

namespace live {
namespace {

const char* const kHolderName = "vudLiveData";

/// The data source lives as long as the station's window. It has no meta-object
/// of its own, so it is found by its name, never by its type.
struct DataHolder : QObject {
    explicit DataHolder(DM& dm, QObject* parent) : QObject(parent), data(dm) {
        setObjectName(QLatin1String(kHolderName));
    }
    EventLiveData data;
};

// The first call makes the holder, owned by the window so it goes with it, and later calls find it
// by name. The static_cast holds only while no other direct child of the window carries that name.
EventLiveData& dataOf(StationContext& station) {
    QWidget* owner = station.windowParent();
    QObject* found = owner->findChild<QObject*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly);
    auto* holder = found ? static_cast<DataHolder*>(found) : new DataHolder(*station.dm(), owner);
    return holder->data;
}

}  // namespace

void attachResultsServer(StationContext& station) {
    EventLiveData& data = dataOf(station);
    auto* server = new ResultsServer(station.screen(), station.racePair(), data, station.windowParent());
    server->setObjectName(QStringLiteral("srvResultados"));
    // Results read after a save must not be the ones kept from before it.
    QObject::connect(&station.screen(), &ScreenModel::changed, server, [&data](const QString& name) {
        if (name.startsWith(QStringLiteral("lblPos")))
            data.invalidate();
    });
    attachBrokerFeed(station, data);
    const auto env = QProcessEnvironment::systemEnvironment();
    const StationConfig config = StationConfig::fromSystem();
    const QString address = config.resolve(env, QStringLiteral("VUD_WEB_ADDRESS"),
                                           QStringLiteral("network/web_address"));
    const int port = config.resolvePort(env, QStringLiteral("VUD_WEB_PORT"),
                                        QStringLiteral("network/web_port"), 8080, true);
    // An empty address means every address of this PC.
    const QHostAddress host = address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(address);
    if (server->listen(host, quint16(port)) == 0) {
        station.log().appendTimed(QStringLiteral("Página de resultados: porta %1 indisponível").arg(port));
        return;
    }
    station.windowParent()->setProperty("resultsPageAddress", server->address());
}

void openExportarCsv(StationContext& station) {
    TfrmExportarCsv(dataOf(station), station.windowParent()).exec();
}

}  // namespace live

#include "LiveMenu.h"

#include "EventLiveData.h"
#include "ResultsServer.h"
#include "app/uDM.h"
#include "race/uPrincipal.h"
#include "uExportarCsv.h"

namespace live {
namespace {

const char* const kHolderName = "vudLiveData";

/// The data source lives as long as the main window. It has no meta-object
/// of its own, so it is found by its name, never by its type.
struct DataHolder : QObject {
    explicit DataHolder(DM& dm, QObject* parent) : QObject(parent), data(dm) {
        setObjectName(QLatin1String(kHolderName));
    }
    EventLiveData data;
};

EventLiveData& dataOf(TfrmPrincipal& main) {
    QObject* found = main.findChild<QObject*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly);
    auto* holder = found ? static_cast<DataHolder*>(found) : new DataHolder(*main.dm(), &main);
    return holder->data;
}

}  // namespace

void attachResultsServer(TfrmPrincipal& main) {
    EventLiveData& data = dataOf(main);
    auto* server = new ResultsServer(main.screen(), main.racePair(), data, &main);
    server->setObjectName(QStringLiteral("srvResultados"));
    // Results read after a save must not be the ones kept from before it.
    QObject::connect(&main.screen(), &ScreenModel::changed, server, [&data](const QString& name) {
        if (name.startsWith(QStringLiteral("lblPos")))
            data.invalidate();
    });
    const QString address = qEnvironmentVariable("VUD_WEB_ADDRESS");
    bool portOk = false;
    int port = qEnvironmentVariableIntValue("VUD_WEB_PORT", &portOk);
    if (!portOk)
        port = 8080;
    const QHostAddress host = address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(address);
    if (server->listen(host, quint16(port)) == 0) {
        main.runLog.appendTimed(QStringLiteral("Página de resultados: porta %1 indisponível").arg(port));
        return;
    }
    main.setProperty("resultsPageAddress", server->address());
}

void openExportarCsv(TfrmPrincipal& main) { TfrmExportarCsv(dataOf(main), &main).exec(); }

}  // namespace live

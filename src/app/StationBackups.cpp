/*
 * Runs automatic backups only on the station whose database lives on this PC. attach compares the
 * database host with loopback and this PC's interface addresses, then creates a window-owned
 * BackupScheduler. The scheduler learns the current event from the data module through a callback,
 * reports results in a status-bar panel, and takes a final backup on the window's first close
 * event. reopenData reloads the data module's shared queries after a restore, staying on the same
 * championship and event.
 */
#include "StationBackups.h"

#include "app/uDM.h"
#include "backup/BackupScheduler.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QEvent>
#include <QHostAddress>
#include <QLabel>
#include <QMainWindow>
#include <QNetworkInterface>
#include <QStatusBar>

namespace stationbackups {

namespace {

/// The closing backup may take this long before the station ends without it.
constexpr int kClosingWaitMs = 60000;

/// Takes the closing backup before the window goes; the station's data
/// module is still open at that point.
class CloseWatcher : public QObject {
public:
    CloseWatcher(backup::BackupScheduler* scheduler, QObject* parent)
        : QObject(parent), m_scheduler(scheduler) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // m_done limits the closing backup to the first close event, even if the close is refused
        // and retried.
        if (e->type() == QEvent::Close && watched == parent() && !m_done) {
            m_done = true;
            m_scheduler->finish(kClosingWaitMs);
        }
        // Returning false lets the close event continue as usual.
        return false;
    }

private:
    backup::BackupScheduler* m_scheduler;
    bool m_done = false;
};

QStringList interfaceAddresses() {
    QStringList out;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) out << a.toString();
    return out;
}

}  // namespace

bool isLocalHost(const QString& host, const QStringList& localAddresses) {
    // "localhost" is accepted in any case, before the host is parsed.
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    if (address.isLoopback()) return true;
    for (const QString& local : localAddresses)
        if (!address.isNull() && address.isEqual(QHostAddress(local))) return true;
    return false;
}

backup::BackupScheduler* attach(QMainWindow& window, DM& dm, const QString& stationFolder,
                                std::function<void(const QString&)> reportError) {
    db::ConnectionSettings database = dm.connection().settings();
    // For a database elsewhere, nothing is created and null is returned.
    if (!isLocalHost(database.host, interfaceAddresses())) return nullptr;

    auto* scheduler = new backup::BackupScheduler(database, stationFolder, &window);
    // The callback captures `dm` by reference, so the data module must outlive every call the
    // scheduler makes to it.
    scheduler->describe = [&dm] {
        backup::BackupScheduler::Context c;
        c.eventCode = dm.eventCode();
        // The event name is read only when the event query is open and holds a row.
        if (dm.qryEvento->isOpen() && !dm.qryEvento->isEmpty())
            c.eventName = dm.qryEvento->text(QStringLiteral("EVENTO"));
        try {
            c.schemaVersion = db::Schema::installedVersion(dm.connection());
        } catch (const db::DbError&) {
            // The backup itself will say what is wrong with the database.
        }
        return c;
    };

    auto* panel = new QLabel;
    panel->setObjectName(QStringLiteral("pnlBackup"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(120);
    window.statusBar()->addPermanentWidget(panel);
    QObject::connect(scheduler, &backup::BackupScheduler::succeeded, panel, [panel](const QDateTime& when) {
        panel->setText(QStringLiteral("Backup: ") + when.toString(QStringLiteral("hh:mm:ss")));
        panel->setToolTip(when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    });
    QObject::connect(scheduler, &backup::BackupScheduler::failed, panel,
                     [panel, reportError](const QString& message) {
                         panel->setText(QStringLiteral("Backup falhou"));
                         panel->setToolTip(message);
                         // `reportError` may be empty, so it is tested before the call.
                         if (reportError) reportError(message);
                     });

    // The watcher is parented to the window, so it goes with it; the scheduler starts only after
    // the panel and watcher are in place.
    window.installEventFilter(new CloseWatcher(scheduler, &window));
    scheduler->start();
    return scheduler;
}

void reopenData(DM& dm) {
    // The codes are saved first, because closing the championship query loses its current row.
    const int championship = dm.championshipCode();
    const int event = dm.eventCode();
    for (db::Query* q : {dm.qryOrganizador, dm.qryConfiguracao, dm.qryCampeonato, dm.qryResultados,
                         dm.qryResult_Treinos, dm.qryInscricao, dm.qryCategoria, dm.qryEvento,
                         dm.qryDesclassificados, dm.qryVeiculo})
        if (q->isOpen() && q->state() != db::Query::State::Browse) q->cancel();
    // The championship's row chains the event's, and the event's its own lists.
    dm.qryOrganizador->refresh();
    dm.qryConfiguracao->refresh();
    dm.qryCampeonato->close();
    dm.qryCampeonato->open();
    dm.qryCampeonato->locate(QStringLiteral("CODIGO"), championship);
    dm.qryEvento->locate(QStringLiteral("CODIGO"), event);
    // Only lists that were open are read again.
    for (db::Query* q : {dm.qryVeiculo, dm.qryResultados, dm.qryResult_Treinos})
        if (q->isOpen()) q->refresh();
}

}  // namespace stationbackups

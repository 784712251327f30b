#include "DemoStation.h"
#include "TestStationContext.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "config/ConfigMenu.h"
#include "config/WeatherStation.h"
#include "db/Query.h"
#include "live/LiveMenu.h"
#include "net/CompanionSupervisor.h"
#include "net/Companions.h"

#include <QToolButton>
#include <QtTest>
#include <memory>

using uitest::required;

/// The subsystems' openers and long-lived pieces on a station without a
/// main window: what they need reaches them through the context alone.
class TestContextPieces : public QObject {
    Q_OBJECT

    DemoStation m_st;
    std::unique_ptr<TestStationContext> m_station;

private slots:
    void initTestCase() { m_st.open(); }
    void cleanupTestCase() { m_st.close(); }
    void init() {
        m_st.startTest();
        m_station = std::make_unique<TestStationContext>(m_st.dm.get(), m_st.env);
    }
    void cleanup() {
        m_station.reset();
        m_st.endTest();
    }

    /// The results page serves the context's own desk and leaves its
    /// address where the settings window looks for it.
    void resultsServerStandsOnTheContext() {
        live::attachResultsServer(*m_station);
        QWidget& window = m_station->window;
        QVERIFY(window.findChild<QObject*>(QStringLiteral("srvResultados")));
        QVERIFY(window.property("resultsPageAddress").toString().startsWith(QStringLiteral("http://")));
        QVERIFY(m_station->errors.isEmpty());
    }

    /// The weather station is found again through the context, and the
    /// "Ticket Auto" box takes the stored mode when the window first shows.
    void settingsPiecesWaitForTheFirstShow() {
        m_st.tdb->sql().execute(QStringLiteral("update configuracao set PRINT_TICKET_AUTO='A'"));
        m_st.dm->qryConfiguracao->refresh();
        config::attachToStation(*m_station);
        QVERIFY(WeatherStation::of(*m_station));
        QCOMPARE(m_station->screen().text(QStringLiteral("ckTicketAuto")), QStringLiteral("N"));
        QVERIFY(uitest::showAndWait(m_station->window));
        QCOMPARE(m_station->screen().text(QStringLiteral("ckTicketAuto")), QStringLiteral("S"));
    }

    /// Without a race desk the companions' controls still belong to the
    /// station, and the supervisor writes to the context's run log.
    void companionsWithoutADesk() {
        net::CompanionSupervisor* supervisor = net::attachCompanions(*m_station);
        QWidget& window = m_station->window;
        QCOMPARE(required<QToolButton>(&window, QStringLiteral("btnWeb"))->text(), QStringLiteral("Web"));
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("pnlCompanhias")));
        QCOMPARE(supervisor->parent(), &window);
        const qsizetype before = m_station->runLog.lines().size();
        supervisor->takeStatusText(QStringLiteral("EnviaWhats:Conectado"));
        QCOMPARE(m_station->runLog.lines().size(), before + 1);
    }
};

QTEST_MAIN(TestContextPieces)
#include "tst_stationcontext.moc"

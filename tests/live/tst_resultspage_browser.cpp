#include "DemoStation.h"
#include "MqttTestBroker.h"
#include "ScriptedDialogs.h"
#include "SimulatorProcess.h"
#include "TestDatabase.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "live/ResultsServer.h"
#include "race/LaneLoader.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>
#include <memory>

namespace {

const QString kChromium = QStringLiteral("/usr/bin/chromium");

/// A headless Chromium with its debugging port, whose page the test reads
/// through the browser's own remote protocol.
struct Browser {
    QTemporaryDir profile;
    QProcess process;
    QWebSocket devtools;
    int nextId = 1;

    explicit Browser(const QString& url) {
        process.setProgram(kChromium);
        process.setArguments({"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                              "--disable-background-networking", "--disable-component-update", "--disable-sync",
                              "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
                              "--user-data-dir=" + profile.path(), "--window-size=412,915", url});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
    }
    ~Browser() {
        devtools.close();
        process.terminate();
        if (!process.waitForFinished(5000)) process.kill();
    }
    /// Connects to the page's debugging socket once Chromium has written its port.
    bool attach() {
        QFile portFile(profile.filePath("DevToolsActivePort"));
        for (int i = 0; i < 300 && !(portFile.exists() && portFile.size() > 0); ++i) QTest::qWait(100);
        portFile.open(QIODevice::ReadOnly);
        const int port = portFile.readLine().trimmed().toInt();
        QNetworkAccessManager net;
        QString pageSocket;
        for (int i = 0; i < 100 && pageSocket.isEmpty(); ++i) {
            QNetworkReply* reply = net.get(QNetworkRequest(QUrl(QString("http://127.0.0.1:%1/json/list").arg(port))));
            QSignalSpy done(reply, &QNetworkReply::finished);
            done.wait(5000);
            for (const QJsonValue& t : QJsonDocument::fromJson(reply->readAll()).array())
                if (t.toObject().value("type").toString() == "page")
                    pageSocket = t.toObject().value("webSocketDebuggerUrl").toString();
            reply->deleteLater();
            if (pageSocket.isEmpty()) QTest::qWait(100);
        }
        if (pageSocket.isEmpty()) return false;
        devtools.open(QUrl(pageSocket));
        for (int i = 0; i < 100 && devtools.state() != QAbstractSocket::ConnectedState; ++i) QTest::qWait(100);
        return devtools.state() == QAbstractSocket::ConnectedState;
    }
    /// The text of the page element `selector`, as the phone shows it.
    QString text(const QString& selector) {
        const int id = nextId++;
        QString answer;
        bool got = false;
        auto c = QObject::connect(&devtools, &QWebSocket::textMessageReceived, [&](const QString& m) {
            const QJsonObject o = QJsonDocument::fromJson(m.toUtf8()).object();
            if (o.value("id").toInt() != id) return;
            answer = o.value("result").toObject().value("result").toObject().value("value").toString();
            got = true;
        });
        const QJsonObject call{{"id", id},
                               {"method", "Runtime.evaluate"},
                               {"params", QJsonObject{{"expression", QString("(document.querySelector('%1') || "
                                                                             "{textContent: ''}).textContent")
                                                                         .arg(selector)}}}};
        devtools.sendTextMessage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
        for (int i = 0; i < 100 && !got; ++i) QTest::qWait(20);
        QObject::disconnect(c);
        return answer;
    }
};

QAbstractButton* button(QWidget& w, const char* name) {
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

/// The demo database on event 2, the controller simulator racing a known
/// pair, and the main window on loopback; given a broker's address, the
/// station also publishes to it.
struct Track {
    TestDatabase tdb;
    DM dm{tdb.settings()};
    QTemporaryDir home;
    SimulatorProcess sim{home.filePath("sim.log"), {"--lane-a", "0.512,6.498", "--lane-b", "0.430,6.900"}};
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmPrincipal> w;

    explicit Track(const QString& mqttUrl = {}) {
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        openEvent(dm, 1, 2);
        dm.serverFound = "S";
        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        env.hubPort = 0;
        env.discoveryPort = 0;
        if (!mqttUrl.isEmpty()) qputenv("VUD_MQTT_URL", mqttUrl.toUtf8());
        w = std::make_unique<TfrmPrincipal>(&dm, env);
        qunsetenv("VUD_MQTT_URL");
        w->applyActivation();
    }
};

}  // namespace

/// A phone's browser on the results page while a pair races on the
/// controller simulator: the digits arrive as the desk shows them.
class TestResultsPageBrowser : public QObject {
    Q_OBJECT
private slots:
    void aPhoneWatchesARaceLive() {
        if (!QFile::exists(kChromium)) QSKIP("Chromium is not installed (scripts/install-deps.sh installs it)");
        Track track;
        QVERIFY(!track.sim.path.isEmpty());
        TfrmPrincipal& w = *track.w;
        auto* server = w.findChild<live::ResultsServer*>("srvResultados");
        QVERIFY(server && server->port() > 0);

        Browser browser(QString("http://127.0.0.1:%1/").arg(server->port()));
        QVERIFY(browser.attach());
        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#conexao"), QString("Ao vivo"), 20000);

        raceAPairWatchedBy(w, track.tdb, browser, track.sim.path);
    }

    /// The same page opened from a file on disk, far from the track: it reads
    /// the station's broker over a WebSocket instead of the station itself.
    void aPageFromAFileReadsTheBroker() {
        if (!QFile::exists(kChromium)) QSKIP("Chromium is not installed (scripts/install-deps.sh installs it)");
        MosquittoBroker broker(true);
        QVERIFY2(broker.port, "mosquitto did not start");
        Track track(broker.url());
        QVERIFY(!track.sim.path.isEmpty());
        TfrmPrincipal& w = *track.w;

        const QUrl page = QUrl::fromLocalFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/live/index.html");
        Browser browser(page.toString() + QString("?mqtt=ws://127.0.0.1:%1").arg(broker.wsPort));
        QVERIFY(browser.attach());
        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#conexao"), QString("Ao vivo"), 20000);
        // The results the station published at start, before any race.
        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#evento"), w.dm()->qryEvento->text("EVENTO"), 10000);

        raceAPairWatchedBy(w, track.tdb, browser, track.sim.path);
    }

private:
    /// The simulator on the desk's port, a pair of the demo's category 2
    /// loaded, staged and raced: the page shows each step as the desk does.
    void raceAPairWatchedBy(TfrmPrincipal& w, TestDatabase& tdb, Browser& browser, const QString& simulator) {
        auto* ports = w.findChild<QComboBox*>("SerialCombo");
        ports->setEditText(simulator);
        button(w, "btnConetaCom")->click();
        QTRY_COMPARE(w.racePair().controllerVersion, QString("4.5"));
        button(w, "btnNova")->click();
        const auto plates = tdb.sql().execute(
            "select v.PLACA from veiculo v join inscricao i on i.COD_VEICULO = v.CODIGO "
            "where i.COD_EVENTO = 2 and i.COD_CATEGORIA = 2 and i.VALIDO = 'S' order by v.CODIGO limit 2");
        for (Lane lane : {Lane::A, Lane::B}) {
            w.laneLoader().chooseCategory(lane, 2);
            w.screen().setText("edtPlaca" + laneLetter(lane), plates.row(lane == Lane::A ? 0 : 1).at(0).toString());
            w.laneLoader().lookup(lane);
        }
        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#pistaA .numero"), plates.row(0).at(0).toString(), 10000);

        button(w, "btnAlinhar")->click();  // the firmware's check
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));
        button(w, "btnAlinhar")->click();
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Abortar"));
        button(w, "btnLargada")->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.screen().text("lblFB"), QString("7,330"), 15000);

        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#reacaoA"), QString("0.512"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#totalA"), w.screen().text("lblFA"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#totalB"), QString("7,330"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(browser.text("#pistaA .ganhou"), QString("VENCEDOR"), 10000);
    }
};

int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    TestResultsPageBrowser test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_resultspage_browser.moc"

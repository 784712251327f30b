/*
 * Runs a full station window against a real Mosquitto on loopback and checks, through an
 * MqttReader subscribed to "vud/2/#", what a distant reader receives. Each race test builds a
 * Station: the demo database with its event opened, a controller simulator, and the main window
 * pointed at the broker by VUD_MQTT_URL. It then loads a pair, races it and compares the broker's
 * last "agora" JSON with the window's own fields. One test stops the broker mid-race and starts it
 * again on the same ports, so only republished states can reach the new reader. A data-driven test
 * checks that a vud.conf file alone decides whether publishing exists and under which prefix.
 */
#include "MqttTestBroker.h"
#include "ScriptedDialogs.h"
#include "SimulatorProcess.h"
#include "TestDatabase.h"
#include "DemoStation.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "live/MqttPublisher.h"
#include "race/LaneLoader.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Looks the button up by object name and gives null when none has it; callers click the result
// directly.
QAbstractButton* button(QWidget& w, const char* name) {
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// An empty or malformed payload gives a null document whose object() is empty, so the lookups
// chained after it yield empty strings instead of failing.
QJsonObject json(const QByteArray& payload) { return QJsonDocument::fromJson(payload).object(); }

/// A lane of the pair as the broker last had it.
QString laneField(const MqttReader& reader, int lane, const char* key) {
    // Before any "agora" message arrives, or when the lane index is past the array, at() gives an
    // undefined value, so the result is "" and a QTRY comparison keeps retrying instead of failing
    // at once. Lane 0 is A and 1 is B.
    return json(reader.last("vud/2/agora"))
        .value("pistas").toArray().at(lane).toObject().value(QLatin1String(key)).toString();
}

QString internetPanel(QWidget& w) {
    // A missing panel gives "(none)", a text no test expects, so the comparison fails instead of
    // dereferencing null.
    auto* panel = w.findChild<QLabel*>("pnlInternet");
    return panel ? panel->text() : QString("(none)");
}

/// The station of a test on the demo event, its controller simulator and,
/// when given one, its broker.
struct Station {
    // Members are destroyed in reverse order, so the window goes first, before the dialogs,
    // simulator, home folder and DM it was built on, and the DM goes before the database it reads.
    TestDatabase tdb;
    // Held by pointer so it can be built only after tdb has loaded the demo file and can hand over
    // its settings.
    std::unique_ptr<DM> dm;
    QTemporaryDir home;
    std::unique_ptr<SimulatorProcess> sim;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmPrincipal> w;

    explicit Station(const QString& brokerUrl) {
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        dm = std::make_unique<DM>(tdb.settings());
        openEvent(*dm, 1, 2);
        dm->serverFound = "S";
        // The lane B time the tests wait for, "7,330", is the sum of its two numbers, 0.430 +
        // 6.900. Lane A's sum, 0.512 + 6.498 = 7.010, is the smaller, which matches the "vencedor"
        // "A" that is expected. Lane A's reaction "0.512" is checked directly.
        sim = std::make_unique<SimulatorProcess>(home.filePath("sim.log"),
                                                 QStringList{"--lane-a", "0.512,6.498", "--lane-b", "0.430,6.900"});
        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        env.hubPort = 0;
        env.discoveryPort = 0;
        // An empty URL clears the variable, so no value from the outer environment names a broker.
        if (brokerUrl.isEmpty())
            qunsetenv("VUD_MQTT_URL");
        else
            qputenv("VUD_MQTT_URL", brokerUrl.toUtf8());
        w = std::make_unique<TfrmPrincipal>(dm.get(), env);
        // Cleared right after construction. Publishing still works later, so the window takes the
        // URL while it is built. A value left behind would make the next test's window publish
        // too.
        qunsetenv("VUD_MQTT_URL");
        w->applyActivation();
    }

    /// Connects the controller and loads two entries of category 2.
    bool loadPair() {
        auto* ports = w->findChild<QComboBox*>("SerialCombo");
        // Points the window at the simulator's port path. The wait below ends only when the
        // connected controller reports version "4.5", within 10 s.
        ports->setEditText(sim->path);
        button(*w, "btnConetaCom")->click();
        if (!QTest::qWaitFor([&] { return w->racePair().controllerVersion == "4.5"; }, 10000))
            return false;
        button(*w, "btnNova")->click();
        // Takes the first two valid entries of category 2 in event 2, by vehicle code. Row 0 goes
        // to lane A and row 1 to lane B.
        const auto plates = tdb.sql().execute(
            "select v.PLACA from veiculo v join inscricao i on i.COD_VEICULO = v.CODIGO "
            "where i.COD_EVENTO = 2 and i.COD_CATEGORIA = 2 and i.VALIDO = 'S' order by v.CODIGO limit 2");
        for (Lane lane : {Lane::A, Lane::B}) {
            w->laneLoader().chooseCategory(lane, 2);
            w->screen().setText("edtPlaca" + laneLetter(lane), plates.row(lane == Lane::A ? 0 : 1).at(0).toString());
            w->laneLoader().lookup(lane);
        }
        // Returns without waiting for the lookups; callers wait on the published fields with QTRY.
        return true;
    }
    /// Check, align and start; true once lane B has its final time.
    bool race() {
        // One button steps through the start sequence, and its caption is the only sign of which
        // step is done. After the first click it must read "Alinhar" again, and after the second
        // it must read "Abortar", before the start is given.
        button(*w, "btnAlinhar")->click();
        if (!QTest::qWaitFor([&] { return button(*w, "btnAlinhar")->text() == "Alinhar"; }, 10000))
            return false;
        button(*w, "btnAlinhar")->click();
        if (!QTest::qWaitFor([&] { return button(*w, "btnAlinhar")->text() == "Abortar"; }, 10000))
            return false;
        button(*w, "btnLargada")->click();
        // Both waits must pass: lane B's final time on screen, then the button back to "Alinhar".
        return QTest::qWaitFor([&] { return w->screen().text("lblFB") == "7,330"; }, 15000) &&
               QTest::qWaitFor([&] { return button(*w, "btnAlinhar")->text() == "Alinhar"; }, 10000);
    }
};

}  // namespace

/// The station publishing a race through a real Mosquitto, as a reader far
/// from the track sees it.
class TestBrokerFeed : public QObject {
    Q_OBJECT
private slots:
    void aRaceAndItsSaveReachTheBroker() {
        MosquittoBroker broker;
        QVERIFY2(broker.port, "mosquitto did not start");
        // Subscribed before the station exists; retained states sent earlier would still reach it.
        MqttReader reader(broker.port, "vud/2/#");
        Station s(broker.url());
        QTRY_COMPARE(internetPanel(*s.w), QString("Internet: conectado"));
        QTRY_COMPARE(reader.last("vud/2/estado"), QByteArray("online"));
        QVERIFY(s.loadPair());
        QTRY_COMPARE(laneField(reader, 0, "numero"), s.w->screen().text("edtPlacaA"));
        // Without this check, an empty plate would match the empty field that laneField gives
        // before any message arrives, and the comparison above would pass trivially.
        QVERIFY(!s.w->screen().text("edtPlacaA").isEmpty());

        QVERIFY(s.race());
        QTRY_COMPARE(laneField(reader, 0, "reacao"), QString("0.512"));
        QTRY_COMPARE(laneField(reader, 0, "total"), s.w->screen().text("lblFA"));
        QTRY_COMPARE(laneField(reader, 1, "total"), QString("7,330"));
        QTRY_COMPARE(json(reader.last("vud/2/agora")).value("vencedor").toString(), QString("A"));
        // Racing alone publishes nothing on "passagens"; only the save below does.
        QVERIFY(reader.on("vud/2/passagens").isEmpty());

        // Cleared so that the count below counts only what the save publishes.
        reader.clear();
        button(*s.w, "btnSalvar")->click();
        QTRY_COMPARE(reader.on("vud/2/passagens").size(), 1);
        const QJsonObject stored = json(reader.last("vud/2/passagens"));
        QCOMPARE(stored.value("tipo").toString(), QString("passagem"));
        QCOMPARE(stored.value("pistas").toArray().at(0).toObject().value("total").toString(),
                 s.w->screen().text("lblFA"));
        QVERIFY(!stored.value("pistas").toArray().at(0).toObject().value("posicao").toString().isEmpty());

        // The results after the save, kept by the broker for late readers.
        MqttReader late(broker.port, "vud/2/resultados");
        QTRY_VERIFY(!json(late.last("vud/2/resultados")).value("ultimas").toArray().isEmpty());
        const QJsonObject last =
            json(late.last("vud/2/resultados")).value("ultimas").toArray().at(0).toObject();
        // The newest entry must be one of the two plates raced; on failure the entry's JSON is
        // printed.
        QVERIFY2(last.value("numero").toString() == s.w->screen().text("edtPlacaA") ||
                     last.value("numero").toString() == s.w->screen().text("edtPlacaB"),
                 qPrintable(QJsonDocument(last).toJson()));
        // The retain flag shows that the message came from the broker's store and was not a live
        // publish.
        QTRY_VERIFY(late.messages().front().retained);
        // After 1.5 s there is still exactly one message, so the save is not published a second
        // time.
        QTest::qWait(1500);
        QCOMPARE(reader.on("vud/2/passagens").size(), 1);  // one stored pair, one message
    }

    void theDeskRacesOnWhileTheBrokerIsAway() {
        MosquittoBroker broker;
        QVERIFY2(broker.port, "mosquitto did not start");
        Station s(broker.url());
        QTRY_COMPARE(internetPanel(*s.w), QString("Internet: conectado"));
        QVERIFY(s.loadPair());

        // The broker dies with its retained messages, so after the restart the reader can get
        // states only if the station publishes them again.
        broker.stop();
        QTRY_COMPARE(internetPanel(*s.w), QString("Internet: sem conexão"));
        // The race must finish on the desk with no broker at all.
        QVERIFY(s.race());
        QCOMPARE(s.w->screen().text("lblRA"), QString("0.512"));
        auto* publisher = s.w->findChild<live::MqttPublisher*>("mqttPublicador");
        QVERIFY(publisher);
        // However many updates the race produced while the broker was away, the held states stay
        // within the five topics listed.
        QVERIFY(publisher->waitingStates() <= 5);  // estado, agora, resultados, matamata, campeonato

        // Starts the broker again from the configuration written last, so it uses the same port
        // that the station keeps retrying.
        QVERIFY(broker.start());
        MqttReader reader(broker.port, "vud/2/#");
        // Reconnecting can take longer than QTRY's default 5 s, so the wait here is 20 s.
        QTRY_COMPARE_WITH_TIMEOUT(internetPanel(*s.w), QString("Internet: conectado"), 20000);
        QTRY_COMPARE(laneField(reader, 1, "total"), QString("7,330"));
        QTRY_COMPARE(laneField(reader, 0, "reacao"), QString("0.512"));
        QTRY_COMPARE(reader.last("vud/2/estado"), QByteArray("online"));
        QTRY_VERIFY(!reader.last("vud/2/resultados").isEmpty());
        QTRY_VERIFY(!reader.last("vud/2/matamata").isEmpty());
        QTRY_VERIFY(!reader.last("vud/2/campeonato").isEmpty());
    }

    // Publishing is off unless a broker is named, in the file or the environment.
    void configuration_data() {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<bool>("publishing");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("nothing configured") << QByteArray() << false << "";
        QTest::newRow("other sections only") << QByteArray("[database]\nport=3306\n") << false << "";
        // The broker named here need not answer. Only the publisher's presence, its prefix and the
        // disconnected panel are checked. Without a prefix line the prefix is "vud/2".
        QTest::newRow("broker in vud.conf") << QByteArray("[mqtt]\nhost=127.0.0.1\nport=1\n") << true << "vud/2";
        QTest::newRow("own prefix") << QByteArray("[mqtt]\nhost=127.0.0.1\nport=1\nprefix=copa/final\n") << true
                                    << "copa/final";
    }
    void configuration() {
        QFETCH(QByteArray, conf);
        QFETCH(bool, publishing);
        TestDatabase tdb;
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        DM dm(tdb.settings());
        openEvent(dm, 1, 2);
        dm.serverFound = "S";
        QTemporaryDir home;
        // An empty row writes no file at all, which is the "nothing configured" case.
        if (!conf.isEmpty()) {
            QFile f(home.filePath("vud.conf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conf);
        }
        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        env.hubPort = 0;
        env.discoveryPort = 0;
        ScriptedDialogs dialogs;
        // Cleared so that only the file decides whether the station publishes.
        qunsetenv("VUD_MQTT_URL");
        TfrmPrincipal w(&dm, env);
        auto* publisher = w.findChild<live::MqttPublisher*>("mqttPublicador");
        // The publisher and the Internet panel must both exist when publishing is on, and neither
        // may exist when it is off.
        QCOMPARE(publisher != nullptr, publishing);
        QCOMPARE(w.findChild<QLabel*>("pnlInternet") != nullptr, publishing);
        if (!publishing)
            return;
        // QTEST compares the prefix with the row's "prefix" column.
        QTEST(publisher->prefix(), "prefix");
        QCOMPARE(internetPanel(w), QString("Internet: sem conexão"));
    }
};

int main(int argc, char** argv) {
    // Builds a VudApplication instead of QTEST_MAIN's application, then runs every private slot
    // with the command line's test options.
    VudApplication app(argc, argv);
    TestBrokerFeed test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_brokerfeed.moc"

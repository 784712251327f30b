#include "MqttTestBroker.h"
#include "live/MqttPublisher.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <memory>
#include <thread>

using live::MqttPublisher;

namespace {

live::MqttSettings brokerAt(const MosquittoBroker& broker) {
    return live::mqttSettingsFromUrl(broker.url());
}

}  // namespace

/// The publisher against a real Mosquitto: what a reader far away gets, and
/// what the station keeps while the broker is away.
class TestMqttPublisher : public QObject {
    Q_OBJECT
private slots:
    void aLateReaderGetsTheLatestStatesRetained() {
        MosquittoBroker broker;
        QVERIFY2(broker.port, "mosquitto did not start");
        MqttPublisher publisher(brokerAt(broker), "vud/7");
        publisher.publishState("agora", "{\"n\":1}");
        publisher.publishState("agora", "{\"n\":2}");
        publisher.start();
        QTRY_VERIFY(publisher.isConnected());
        publisher.publishState("resultados", "{\"r\":1}");
        QTRY_COMPARE(publisher.waitingStates(), 0);
        // Handed over is not yet stored: a reader that subscribed before the
        // broker took the last state would get it live, not retained.
        {
            MqttReader probe(broker.port, "vud/7/resultados");
            QTRY_COMPARE(probe.last("vud/7/resultados"), QByteArray("{\"r\":1}"));
        }

        MqttReader reader(broker.port, "vud/7/#");
        QTRY_COMPARE(reader.last("vud/7/agora"), QByteArray("{\"n\":2}"));
        QTRY_COMPARE(reader.last("vud/7/resultados"), QByteArray("{\"r\":1}"));
        QTRY_COMPARE(reader.last("vud/7/estado"), QByteArray("online"));
        QCOMPARE(reader.on("vud/7/agora").size(), 1);  // the latest only, not the history
        for (const auto& m : reader.messages())
            QVERIFY2(m.retained, qPrintable(m.topic));
    }

    void eventsArriveOnceAndAreNotKept() {
        MosquittoBroker broker;
        QVERIFY2(broker.port, "mosquitto did not start");
        MqttReader reader(broker.port, "vud/7/#");
        MqttPublisher publisher(brokerAt(broker), "vud/7");
        publisher.start();
        QTRY_VERIFY(publisher.isConnected());
        QTRY_COMPARE(reader.last("vud/7/estado"), QByteArray("online"));
        publisher.publishEvent("passagens", "{\"p\":1}");
        QTRY_COMPARE(reader.on("vud/7/passagens").size(), 1);
        QTest::qWait(300);
        QCOMPARE(reader.on("vud/7/passagens").size(), 1);
        for (const auto& m : reader.messages())
            if (m.topic == "vud/7/passagens")
                QVERIFY(!m.retained);

        MqttReader late(broker.port, "vud/7/#");
        QTRY_COMPARE(late.last("vud/7/estado"), QByteArray("online"));
        QVERIFY(late.on("vud/7/passagens").isEmpty());
    }

    void aStationThatLeavesIsOffline() {
        MosquittoBroker broker;
        QVERIFY2(broker.port, "mosquitto did not start");
        auto publisher = std::make_unique<MqttPublisher>(brokerAt(broker), "vud/7");
        publisher->start();
        QTRY_VERIFY(publisher->isConnected());
        publisher.reset();
        MqttReader reader(broker.port, "vud/7/estado");
        QTRY_COMPARE(reader.last("vud/7/estado"), QByteArray("offline"));
    }

    // A station whose network goes away without a goodbye is announced by
    // the broker itself, from the connection's last will.
    void aStationThatVanishesIsOfflineByItsWill() {
        MosquittoBroker broker;
        QVERIFY2(broker.port, "mosquitto did not start");
        MqttPublisher publisher(brokerAt(broker), "vud/7");
        publisher.start();
        QTRY_VERIFY(publisher.isConnected());
        MqttReader reader(broker.port, "vud/7/estado");
        QTRY_COMPARE(reader.last("vud/7/estado"), QByteArray("online"));
        // A second client with the station's identity takes its session over;
        // the broker drops the first connection uncleanly, as a lost link.
        QProcess sub;
        sub.start("mosquitto_sub", {"-h", "127.0.0.1", "-p", QString::number(broker.port), "-t", "x", "-i",
                                    clientIdOf(publisher)});
        QVERIFY(sub.waitForStarted());
        QTRY_VERIFY(reader.on("vud/7/estado").contains("offline"));
        sub.terminate();
        sub.waitForFinished();
    }

    void theBrokerAwayCostsOnlyTheLatestState() {
        MosquittoBroker broker;
        QVERIFY2(broker.port, "mosquitto did not start");
        MqttPublisher publisher(brokerAt(broker), "vud/7");
        QSignalSpy changes(&publisher, &MqttPublisher::connectedChanged);
        publisher.start();
        QTRY_VERIFY(publisher.isConnected());
        broker.stop();
        QTRY_VERIFY(!publisher.isConnected());
        QCOMPARE(changes.size(), 2);

        for (int i = 0; i < 5000; ++i)
            publisher.publishState("agora", QByteArray::number(i));
        for (int i = 0; i < 500; ++i)
            publisher.publishEvent("passagens", QByteArray::number(i));
        // One state per topic and a bounded handful of events, however long
        // the broker stays away.
        QCOMPARE(publisher.waitingStates(), 1);
        QCOMPARE(publisher.waitingEvents(), MqttPublisher::kMaxHeldEvents);

        QVERIFY(broker.start());
        MqttReader reader(broker.port, "vud/7/#");
        QTRY_VERIFY_WITH_TIMEOUT(publisher.isConnected(), 20000);
        QTRY_COMPARE(reader.last("vud/7/agora"), QByteArray("4999"));
        QTRY_COMPARE(reader.last("vud/7/estado"), QByteArray("online"));
        QTRY_COMPARE(publisher.waitingEvents(), 0);
        QCOMPARE(publisher.waitingStates(), 0);
    }

    void aBrokerThatIsNotThereOnlyCostsAttempts() {
        const quint16 closed = MosquittoBroker::freePort(18870, 18880);  // where no test broker listens
        MqttPublisher publisher(live::mqttSettingsFromUrl(QString("mqtt://127.0.0.1:%1").arg(closed)), "vud/7");
        publisher.start();
        QTRY_VERIFY(publisher.attempts() >= 1);
        publisher.publishState("agora", "{}");
        QVERIFY(!publisher.isConnected());
        QCOMPARE(publisher.waitingStates(), 2);  // "estado" and "agora"
    }

    /// A broker named by a host while the track's network has no working
    /// name server: the lookup hangs, and closing the station must not.
    void closingDoesNotWaitForAHangingNameLookup() {
        auto publisher = std::make_unique<MqttPublisher>(live::mqttSettingsFromUrl("mqtt://broker.invalid:1883"),
                                                         "vud/7");
        publisher->setNameLookup([](const std::string&) {
            std::this_thread::sleep_for(std::chrono::seconds(60));
            return false;
        });
        publisher->start();
        QTRY_VERIFY(publisher->attempts() >= 1);
        QElapsedTimer closing;
        closing.start();
        publisher.reset();
        QVERIFY2(closing.elapsed() < 5000, qPrintable(QString("closing took %1 ms").arg(closing.elapsed())));
    }

    void noBrokerNoAttempt() {
        MqttPublisher publisher(live::MqttSettings{}, "vud/7");
        publisher.start();
        publisher.publishState("agora", "{}");
        publisher.publishEvent("passagens", "{}");
        QTest::qWait(300);
        QCOMPARE(publisher.attempts(), 0);
        QVERIFY(!publisher.isConnected());
    }

private:
    static QString clientIdOf(const MqttPublisher& p) { return p.clientId(); }
};

QTEST_GUILESS_MAIN(TestMqttPublisher)
#include "tst_mqttpublisher.moc"

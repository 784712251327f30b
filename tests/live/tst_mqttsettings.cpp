#include "live/MqttSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using live::MqttSettings;

/// Where the station publishes: the broker's address from `vud.conf` or
/// VUD_MQTT_URL, and the topic prefix of the open event.
class TestMqttSettings : public QObject {
    Q_OBJECT
private slots:
    void urls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("plain") << "mqtt://127.0.0.1:18830" << true << "127.0.0.1" << 18830 << false << ""
                               << "" << "";
        QTest::newRow("default port") << "mqtt://broker.example.org" << true << "broker.example.org" << 1883
                                      << false << "" << "" << "";
        QTest::newRow("tls default port") << "mqtts://broker.example.org" << true << "broker.example.org" << 8883
                                          << true << "" << "" << "";
        QTest::newRow("scheme in capitals") << "MQTT://h:1" << true << "h" << 1 << false << "" << "" << "";
        QTest::newRow("credentials and prefix")
            << "mqtts://pista:s%40nha@b.example.org:9883/copa/final/" << true << "b.example.org" << 9883 << true
            << "pista" << "s@nha" << "copa/final";
        QTest::newRow("spaces around") << "  mqtt://h:2  " << true << "h" << 2 << false << "" << "" << "";
        // Anything not clearly a broker leaves publishing off, never half-on.
        QTest::newRow("web address") << "http://h:1883" << false << "" << 1883 << false << "" << "" << "";
        QTest::newRow("websocket address") << "ws://h:9001" << false << "" << 1883 << false << "" << "" << "";
        QTest::newRow("no host") << "mqtt://:1883" << false << "" << 1883 << false << "" << "" << "";
        QTest::newRow("port out of range") << "mqtt://h:70000" << false << "" << 1883 << false << "" << ""
                                           << "";
        QTest::newRow("port zero") << "mqtt://h:0" << false << "" << 1883 << false << "" << "" << "";
        QTest::newRow("bare host") << "h" << false << "" << 1883 << false << "" << "" << "";
    }
    void urls() {
        QFETCH(QString, url);
        const MqttSettings s = live::mqttSettingsFromUrl(url);
        QTEST(s.enabled(), "enabled");
        QTEST(s.host, "host");
        QTEST(s.port, "port");
        QTEST(s.tls, "tls");
        QTEST(s.user, "user");
        QTEST(s.password, "password");
        QTEST(s.prefix, "prefix");
    }

    void configurationFile_data() {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("prefix");
        const QByteArray full = "[database]\nport=3306\npassword=segredo\n"
                                "[mqtt]\nhost=b.example.org\nport=8883\ntls=true\nuser=pista\n"
                                "password=x\nprefix=copa/\n";
        QTest::newRow("whole section") << full << "" << "b.example.org" << 8883 << true << "copa";
        QTest::newRow("tls alone picks its port") << QByteArray("[mqtt]\nhost=b\ntls=1\n") << "" << "b" << 8883
                                                  << true << "";
        QTest::newRow("unreadable port") << QByteArray("[mqtt]\nhost=b\nport=abc\n") << "" << "b" << 1883
                                         << false << "";
        QTest::newRow("environment wins") << full << "mqtt://127.0.0.1:18831" << "127.0.0.1" << 18831 << false
                                          << "";
        QTest::newRow("no section") << QByteArray("[database]\nport=3306\n") << "" << "" << 1883 << false << "";
        QTest::newRow("no host") << QByteArray("[mqtt]\nport=1884\nprefix=p\n") << "" << "" << 1884 << false
                                 << "p";
    }
    void configurationFile() {
        QFETCH(QByteArray, conf);
        QFETCH(QString, url);
        QTemporaryDir dir;
        QFile f(dir.filePath("vud.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conf);
        f.close();
        const MqttSettings s = live::mqttSettings(f.fileName(), url);
        QTEST(s.host, "host");
        QTEST(s.port, "port");
        QTEST(s.tls, "tls");
        QTEST(s.prefix, "prefix");
    }

    void aMissingFileLeavesPublishingOff() {
        QVERIFY(!live::mqttSettings(QStringLiteral("/nonexistent/vud.conf"), QString()).enabled());
        QVERIFY(!live::mqttSettings(QString(), QString()).enabled());
    }

    void prefixes_data() {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("the event's own") << "" << 2 << "vud/2";
        QTest::newRow("no event open") << "" << 0 << "vud/0";
        QTest::newRow("configured") << "copa/final" << 2 << "copa/final";
    }
    void prefixes() {
        QFETCH(QString, configured);
        QFETCH(int, event);
        MqttSettings s;
        s.prefix = configured;
        QTEST(live::topicPrefix(s, event), "prefix");
    }
};

QTEST_GUILESS_MAIN(TestMqttSettings)
#include "tst_mqttsettings.moc"

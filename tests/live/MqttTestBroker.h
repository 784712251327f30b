#pragma once

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <mosquitto.h>
#include <mutex>
#include <vector>

/// A real Mosquitto of the test's own on loopback, on the first free port of
/// 18830-18839 (and, for the browser, a WebSocket listener on 18840-18849).
/// It can be stopped and started again on the same ports, as a broker that
/// goes away mid-race. Retained messages die with it: what a subscriber gets
/// after a restart was published again.
struct MosquittoBroker {
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    quint16 wsPort = 0;

    explicit MosquittoBroker(bool websockets = false) {
        port = freePort(18830);
        if (websockets)
            wsPort = freePort(18840);
        QFile conf(dir.filePath(QStringLiteral("mosquitto.conf")));
        conf.open(QIODevice::WriteOnly);
        QByteArray text = "persistence false\nlog_dest none\n";
        text += "listener " + QByteArray::number(port) + " 127.0.0.1\nallow_anonymous true\n";
        if (wsPort)
            text += "listener " + QByteArray::number(wsPort) + " 127.0.0.1\nprotocol websockets\n";
        conf.write(text);
        conf.close();
        start();
    }
    ~MosquittoBroker() { stop(); }

    QString url() const { return QStringLiteral("mqtt://127.0.0.1:%1").arg(port); }

    bool start() {
        process.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), dir.filePath(QStringLiteral("mosquitto.conf"))});
        if (!process.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(100))
                return true;
            if (process.state() != QProcess::Running)
                return false;
            QTest::qWait(50);
        }
        return false;
    }
    /// Ends this test's own broker, by its process.
    void stop() {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }

    static quint16 freePort(quint16 first) {
        for (quint16 p = first; p < first + 10; ++p) {
            QTcpServer probe;
            if (probe.listen(QHostAddress::LocalHost, p))
                return p;
        }
        QTcpServer any;
        any.listen(QHostAddress::LocalHost, 0);
        return any.serverPort();
    }
};

/// A reader of the broker, as any far-away subscriber: a client of the same
/// library on its own thread that keeps every message it gets, and
/// subscribes again whenever it reconnects.
class MqttReader {
public:
    struct Message {
        QString topic;
        QByteArray payload;
        bool retained;
    };

    MqttReader(quint16 port, const QString& filter) : m_filter(filter.toStdString()) {
        mosquitto_lib_init();
        m_mosq = mosquitto_new(nullptr, true, this);
        mosquitto_connect_callback_set(m_mosq, [](mosquitto* m, void* self, int rc) {
            if (rc == 0)
                mosquitto_subscribe(m, nullptr, static_cast<MqttReader*>(self)->m_filter.c_str(), 1);
        });
        mosquitto_message_callback_set(m_mosq, [](mosquitto*, void* self, const mosquitto_message* m) {
            auto* r = static_cast<MqttReader*>(self);
            std::lock_guard lock(r->m_mutex);
            r->m_messages.push_back({QString::fromUtf8(m->topic),
                                     QByteArray(static_cast<const char*>(m->payload), m->payloadlen),
                                     m->retain});
        });
        mosquitto_reconnect_delay_set(m_mosq, 1, 1, false);
        mosquitto_connect_async(m_mosq, "127.0.0.1", port, 20);
        mosquitto_loop_start(m_mosq);
    }
    ~MqttReader() {
        mosquitto_disconnect(m_mosq);
        mosquitto_loop_stop(m_mosq, true);
        mosquitto_destroy(m_mosq);
    }

    std::vector<Message> messages() const {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    /// Payloads that arrived on `topic`, oldest first.
    QList<QByteArray> on(const QString& topic) const {
        QList<QByteArray> found;
        for (const Message& m : messages())
            if (m.topic == topic)
                found << m.payload;
        return found;
    }
    QByteArray last(const QString& topic) const {
        const QList<QByteArray> all = on(topic);
        return all.isEmpty() ? QByteArray() : all.last();
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_messages.clear();
    }

private:
    std::string m_filter;
    mosquitto* m_mosq;
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

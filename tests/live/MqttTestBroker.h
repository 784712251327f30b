#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <mosquitto.h>
#include <pwd.h>
#include <unistd.h>
#include <mutex>
#include <vector>

/// A real Mosquitto of the test's own on loopback, on the first port of
/// 18830-18849 it can bind (and, for the browser, a WebSocket listener on
/// 18850-18869). Test programs run side by side, so a port found free may be
/// taken a moment later: the broker counts as started only once it says it
/// runs, never because something answers on the port. It can be stopped and
/// started again on the same ports, as a broker that goes away mid-race.
/// Retained messages die with it: what a subscriber gets after a restart was
/// published again.
struct MosquittoBroker {
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    quint16 wsPort = 0;

    explicit MosquittoBroker(bool websockets = false) {
        // Binding is the test: a broker whose port is taken exits at once.
        for (quint16 i = 0; i < 20 && !port; ++i) {
            const quint16 mqtt = 18830 + i;
            const quint16 ws = websockets ? 18850 + i : 0;
            writeConfig(mqtt, ws);
            if (start()) {
                port = mqtt;
                wsPort = ws;
            } else if (process.exitCode() == 0) {
                break;  // not a port taken meanwhile: another port would not help
            }
        }
    }
    ~MosquittoBroker() { stop(); }

    QString url() const { return QStringLiteral("mqtt://127.0.0.1:%1").arg(port); }

    /// True once this broker runs on its ports; false when it could not
    /// bind them (another program's broker got there first) or did not come up.
    bool start() {
        QFile log(dir.filePath(QStringLiteral("mosquitto.log")));
        log.remove();
        process.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), dir.filePath(QStringLiteral("mosquitto.conf"))});
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            // Its log file, unlike its piped output, is written line by line.
            if (log.open(QIODevice::ReadOnly) && log.readAll().contains(" running"))
                return true;
            log.close();
            if (process.waitForFinished(50))
                return false;
        }
        stop();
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

    void writeConfig(quint16 mqtt, quint16 ws) {
        QFile conf(dir.filePath(QStringLiteral("mosquitto.conf")));
        conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Only its start-up lines: they say whether every listener is open.
        // As the user running the test: a broker started by root would
        // otherwise drop to its own user, which may not write in our folder.
        QByteArray text = "user " + QByteArray(::getpwuid(::getuid())->pw_name) + "\n";
        text += "persistence false\nlog_dest file " + dir.filePath(QStringLiteral("mosquitto.log")).toUtf8() +
                          "\nlog_type information\n";
        text += "listener " + QByteArray::number(mqtt) + " 127.0.0.1\nallow_anonymous true\n";
        if (ws)
            text += "listener " + QByteArray::number(ws) + " 127.0.0.1\nprotocol websockets\n";
        conf.write(text);
    }

    /// The first port from `first` up to before `end` that nothing listens on now; 0 when none.
    static quint16 freePort(quint16 first, quint16 end) {
        for (quint16 p = first; p < end; ++p) {
            QTcpServer probe;
            if (probe.listen(QHostAddress::LocalHost, p))
                return p;
        }
        return 0;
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

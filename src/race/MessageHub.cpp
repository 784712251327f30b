/*
 * Runs a TCP server that relays each chunk any client sends to every connected client, the sender
 * included. Accepted sockets are held in m_clients; a disconnect or a drop removes one and
 * schedules its deletion. A client whose unsent bytes plus the new chunk would pass m_maxPending
 * is aborted and dropped instead of written to, and clientDropped names its peer. Two exact status
 * texts are also reported through whatsAppStatus.
 */
#include "MessageHub.h"

#include <QTcpServer>
#include <QTcpSocket>

MessageHub::MessageHub(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    m_server->setObjectName(QStringLiteral("S_Server"));
    connect(m_server, &QTcpServer::newConnection, this, &MessageHub::acceptPending);
}

MessageHub::~MessageHub() { close(); }

bool MessageHub::listen(quint16 port) {
    // A second listen while listening returns true and keeps the port already bound.
    if (m_server->isListening()) return true;
    return m_server->listen(QHostAddress::Any, port);
}

bool MessageHub::isListening() const { return m_server->isListening(); }

quint16 MessageHub::port() const { return m_server->serverPort(); }

QString MessageHub::errorString() const { return m_server->errorString(); }

void MessageHub::close() {
    m_server->close();
    // The list is copied and cleared, and each socket's connections to the hub are cut before
    // abort, so no disconnected signal reaches forget during the loop.
    const QList<QTcpSocket*> clients = m_clients;
    m_clients.clear();
    for (QTcpSocket* c : clients) {
        c->disconnect(this);
        c->abort();
        c->deleteLater();
    }
}

void MessageHub::acceptPending() {
    // Drains every pending connection on each newConnection signal.
    while (QTcpSocket* client = m_server->nextPendingConnection()) {
        // Low delay turns off Nagle's algorithm, so short messages leave without waiting to be
        // batched.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_clients.append(client);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { relayFrom(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { forget(client); });
        emit clientConnected();
    }
}

void MessageHub::forget(QTcpSocket* client) {
    // A client already forgotten returns here, as when its disconnected signal reached forget
    // first, so it is not deleted twice.
    if (!m_clients.removeOne(client)) return;
    client->disconnect(this);
    client->deleteLater();
}

void MessageHub::relayFrom(QTcpSocket* sender) {
    // readAll takes whatever bytes have arrived; a chunk may hold part of a message or several,
    // and is relayed as it is.
    const QByteArray text = sender->readAll();
    if (text.isEmpty()) return;
    noticeWhatsApp(text);
    const QList<QTcpSocket*> clients = m_clients;  // a drop below changes the list
    for (QTcpSocket* client : clients) {
        if (client->state() != QAbstractSocket::ConnectedState) continue;
        if (client->bytesToWrite() + text.size() > m_maxPending) {
            const QString peer = QStringLiteral("%1:%2").arg(client->peerAddress().toString()).arg(client->peerPort());
            emit clientDropped(QStringLiteral("Hub: cliente %1 desconectado (não lê as mensagens)").arg(peer));
            client->abort();
            forget(client);
            continue;
        }
        client->write(text);
        client->flush();  // out now: the audience should not wait for the next event-loop turn
    }
}

/// Only the sender's exact texts count: anything else, a near miss with a
/// trailing blank included, is just relayed.
void MessageHub::noticeWhatsApp(const QByteArray& text) {
    for (const char* status : {"EnviaWhats:Conectado", "EnviaWhats:Desconectou"})
        if (text == status) emit whatsAppStatus(QString::fromLatin1(status));
}

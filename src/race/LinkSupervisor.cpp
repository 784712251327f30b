/*
 * Keeps a SerialLink open on one port. connectTo makes an operator attempt; each failure, and each
 * loss the link signals, starts the repeating retry timer, whose ticks make quiet attempts until
 * one opens the port and stops it. m_lastReported holds the last message sent out by failed, so a
 * repeated failure stays silent until a success, connectTo or release clears it. setState emits
 * stateChanged only when the state actually changes.
 */
#include "race/LinkSupervisor.h"

#include "race/SerialLink.h"

#include <pwd.h>
#include <unistd.h>
#include <QFile>
#include <QTimer>
#include <exception>

namespace {

QString userName() {
    // The user name goes into the permission advice; without a passwd entry the USER variable
    // stands in.
    if (const passwd* pw = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

bool mayReadAndWrite(const QString& port) {
    // Checks read and write rights on the encoded path, so classify can tell a locked device from
    // a forbidden one.
    return ::access(QFile::encodeName(port).constData(), R_OK | W_OK) == 0;
}

}  // namespace

LinkSupervisor::LinkSupervisor(SerialLink& link, QObject* parent)
    : QObject(parent), m_link(link), m_retry(new QTimer(this)) {
    m_retry->setInterval(kRetryMs);
    connect(m_retry, &QTimer::timeout, this, [this] { attempt(false); });
    connect(&m_link, &SerialLink::lost, this, &LinkSupervisor::linkLost);
}

bool LinkSupervisor::connectTo(const QString& port) {
    // Stopping first ends retries on any earlier port; clearing the last message lets the first
    // failure on this port be reported.
    m_retry->stop();
    m_port = port;
    m_lastReported.clear();
    return attempt(true);
}

void LinkSupervisor::release() {
    m_retry->stop();
    m_link.close();
    m_port.clear();
    m_lastReported.clear();
    setState(LinkState::NoPort);
}

bool LinkSupervisor::attempt(bool byOperator) {
    try {
        // A failed open throws; the exception's text becomes the detail shown for Other failures.
        m_link.open(m_port);
    } catch (const std::exception& e) {
        const OpenFailure failure =
            linkstatus::classify(m_link.openError(), mayReadAndWrite(m_port));
        const QString message = linkstatus::failureMessage(failure, m_port, userName(),
                                                           QString::fromUtf8(e.what()));
        if (linkstatus::worthReporting(failure, byOperator) && message != m_lastReported) {
            m_lastReported = message;
            emit failed(message);
        }
        setState(LinkState::Disconnected);
        m_retry->start();
        return false;
    }
    m_retry->stop();
    m_lastReported.clear();
    setState(LinkState::Connected);
    // A retry's success emits opened(true), the operator's emits opened(false).
    emit opened(!byOperator);
    return true;
}

/// A link opened outside the supervisor (a test, an older caller) is kept
/// as well: its own path is the one to try again.
void LinkSupervisor::linkLost(const QString& errorText) {
    if (m_port.isEmpty())
        m_port = m_link.path();
    setState(LinkState::Disconnected);
    m_retry->start();
    emit lost(errorText);
}

void LinkSupervisor::setState(LinkState state) {
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

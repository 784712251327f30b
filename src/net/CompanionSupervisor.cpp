/*
 * Supervises the companion programs. A 10 s timer calls check, which asks the process check about
 * each watched program under m_procRoot and passes the result to setWhatsApp and setNimbora, which
 * emit the changed signals. start refuses a program that is already running; otherwise it plans
 * and starts the program from the current station folder, using the Wine program found at
 * construction. takeStatusText lets the sender's own reports change the WhatsApp state between
 * ticks.
 */
#include "CompanionSupervisor.h"

#include "CompanionLauncher.h"
#include "ProcessCheck.h"
#include "platform/Dialogs.h"

#include <QTimer>

namespace net {

namespace {

// The only two sender texts that change the WhatsApp state; they must match whole and with the
// same letter case.
const QString kConnected = QStringLiteral("EnviaWhats:Conectado");
const QString kDisconnected = QStringLiteral("EnviaWhats:Desconectou");

}  // namespace

CompanionSupervisor::CompanionSupervisor(std::function<QString()> stationFolder, QObject* parent)
    : QObject(parent),
      m_stationFolder(std::move(stationFolder)),
      m_timer(new QTimer(this)),
      m_wine(installedWine()) {
    setObjectName(QStringLiteral("companions"));
    m_timer->setObjectName(QStringLiteral("tmrChecaAPP"));
    m_timer->setInterval(10000);
    connect(m_timer, &QTimer::timeout, this, &CompanionSupervisor::check);
    // The first check comes only when the first interval ends, so the indicators keep their
    // initial off state for about 10 s.
    m_timer->start();
}

QString CompanionSupervisor::executable(Program program) {
    switch (program) {
        case Program::WhatsApp:
            return QStringLiteral("vud_EnvioWhatsapp.exe");
        case Program::Nimbora:
            return QStringLiteral("nimbora.exe");
        case Program::Transfer:
            // Transfer breaks out to the return after the switch, which also covers any value
            // outside the enum.
            break;
    }
    return QStringLiteral("vud_transfereWeb.exe");
}

QString CompanionSupervisor::alreadyOpenNotice(Program program) {
    switch (program) {
        case Program::WhatsApp:
            return QStringLiteral("Envio para WhatsApp ja Aberto");
        case Program::Nimbora:
            return QStringLiteral("NIMBORA ja Aberto");
        case Program::Transfer:
            break;
    }
    return QStringLiteral("Envio para o Site ja Aberto");
}

// The transfer program is not watched. Both setters run on every tick, so the signals fire even
// when nothing changed.
void CompanionSupervisor::check() {
    setWhatsApp(isProgramRunning(executable(Program::WhatsApp), m_procRoot));
    setNimbora(isProgramRunning(executable(Program::Nimbora), m_procRoot));
}

bool CompanionSupervisor::start(Program program, QWidget* dialogParent) {
    const QString name = executable(program);
    if (isProgramRunning(name, m_procRoot)) {
        platform::dialogs().showMessage(alreadyOpenNotice(program), dialogParent);
        return false;
    }
    QString error;
    // The station folder is read at this moment; any planning or start failure ends up in error
    // and is shown below.
    if (startDetached(planLaunch(m_stationFolder(), name, m_wine), &error))
        return true;
    platform::dialogs().showMessage(error, dialogParent);
    return false;
}

// Any other text is dropped without a log line; a recognised one is logged after the state
// changes.
void CompanionSupervisor::takeStatusText(const QString& text) {
    if (text == kConnected)
        setWhatsApp(true);
    else if (text == kDisconnected)
        setWhatsApp(false);
    else
        return;
    emit logLine(text);
}

// Emits on every call, so a repeated report of the same state still reaches listeners.
void CompanionSupervisor::setWhatsApp(bool on) {
    m_whatsApp = on;
    emit whatsAppChanged(on);
}

void CompanionSupervisor::setNimbora(bool on) {
    m_nimbora = on;
    emit nimboraChanged(on);
}

}  // namespace net

#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>

/// The controller simulator in its own process, as the station meets it on
/// site. The test target defines VUD_CONTROLLER_SIM, the simulator's path.
struct SimulatorProcess {
    QProcess process;
    QString path;  // the pseudo-terminal to connect the station to
    QString log;
    SimulatorProcess(const QString& logFile, const QStringList& extra) : log(logFile) {
        process.setProgram(QStringLiteral(VUD_CONTROLLER_SIM));
        process.setArguments(QStringList{QStringLiteral("--speed"), QStringLiteral("8"), QStringLiteral("--seed"),
                                         QStringLiteral("7"), QStringLiteral("--log"), logFile} +
                             extra);
        process.start();
        for (int i = 0; i < 100 && !process.canReadLine(); ++i) process.waitForReadyRead(100);
        const QByteArray first = process.readLine().trimmed();
        if (first.startsWith("ready ")) path = QString::fromLocal8Bit(first.mid(6));
    }
    ~SimulatorProcess() {
        process.terminate();
        if (!process.waitForFinished(3000)) process.kill();
    }
    /// The commands the simulator received, one a line.
    QStringList commands() const {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
};

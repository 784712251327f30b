/*
 * Decides how a companion program found in the station folder is started, and starts it.
 * planLaunch locates the file, reads its first bytes and chooses Wine, direct execution or a
 * message for the operator, and startDetached carries out that plan. The two meet only through
 * LaunchPlan, so a plan can be checked without starting anything.
 */
#include "CompanionLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace net {

namespace {

// The exact name is tried first. Otherwise the first directory entry whose name matches ignoring
// case is taken, and an empty string means no match.
QString findInFolder(const QDir& folder, const QString& name) {
    if (QFileInfo(folder.filePath(name)).isFile())
        return folder.filePath(name);
    const QStringList files = folder.entryList(QDir::Files);
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    return {};
}

// Up to four bytes, enough for the signatures planLaunch tests; an unreadable file gives an empty
// array, which matches none of them.
QByteArray head(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

}  // namespace

LaunchPlan planLaunch(const QString& stationFolder, const QString& name, const QString& wineProgram) {
    LaunchPlan plan;
    const QDir folder(stationFolder);
    // Set before any check, so even a failed plan carries the folder.
    plan.workingFolder = folder.absolutePath();
    const QString path = findInFolder(folder, name);
    if (path.isEmpty()) {
        plan.message = name + QStringLiteral(" não encontrado na pasta da estação");
        return plan;
    }
    const QByteArray magic = head(path);
    const QFileInfo info(path);
    // "MZ" marks a Windows executable, which runs as the argument of the Wine program whatever its
    // execute permission.
    if (magic.startsWith("MZ")) {
        if (wineProgram.isEmpty()) {
            plan.message = name +
                           QStringLiteral(" é um programa do Windows e o Wine não está instalado nesta estação");
            return plan;
        }
        plan.ok = true;
        plan.program = wineProgram;
        plan.arguments = {info.absoluteFilePath()};
        return plan;
    }
    // An ELF binary or a "#!" script also needs the execute permission; a script without it falls
    // through to the message below.
    if ((magic.startsWith("\x7f" "ELF") || magic.startsWith("#!")) && info.isExecutable()) {
        plan.ok = true;
        plan.program = info.absoluteFilePath();
        return plan;
    }
    plan.message = name + QStringLiteral(" não é um programa que esta estação possa executar");
    return plan;
}

QString installedWine() { return QStandardPaths::findExecutable(QStringLiteral("wine")); }

bool startDetached(const LaunchPlan& plan, QString* error, qint64* pid) {
    if (!plan.ok) {
        if (error)
            *error = plan.message;
        return false;
    }
    QProcess process;
    process.setProgram(plan.program);
    process.setArguments(plan.arguments);
    process.setWorkingDirectory(plan.workingFolder);
    // All three standard streams go to the null device, so the detached program holds no pipes to
    // the station.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached(pid))
        return true;
    if (error)
        *error = QFileInfo(plan.program).fileName() + QStringLiteral(": ") + process.errorString();
    return false;
}

}  // namespace net

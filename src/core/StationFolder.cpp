/*
 * Decides where the station keeps its own files and where its shipped data lies, by comparing the
 * running program's folder with the install's program folder fixed at build time. choose ranks an
 * explicit VUD_HOME first, then kInstalledName under the user's home when installed, then the
 * program folder itself; fromSystem and dataFolder supply this process's values.
 */
#include "StationFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace stationfolder {

namespace {

QString withSlash(const QString& folder) {
    // Example: "data/../logs" seen from /opt/run becomes "/opt/run/logs/"; the trailing slash lets
    // callers append file names directly.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

// Symbolic links (/bin -> /usr/bin on merged-/usr systems) must not make an
// installed program look like a build.
QString canonical(const QString& folder) {
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path is
    // compared instead.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

}  // namespace

bool isInstalled(const QString& programDir, const QString& installBinDir) {
    if (programDir.isEmpty() || installBinDir.isEmpty())
        return false;
    return canonical(programDir) == canonical(installBinDir);
}

QString choose(const QString& vudHome, const QString& programDir, const QString& installBinDir,
               const QString& userHome) {
    if (!vudHome.isEmpty())
        return withSlash(vudHome);
    if (isInstalled(programDir, installBinDir))
        return withSlash(QDir(userHome).filePath(QString::fromLatin1(kInstalledName)));
    return withSlash(programDir);
}

QString installBinDir() {
    return QStringLiteral(VUD_INSTALL_BINDIR);
}

bool runningInstalled() {
    return isInstalled(QCoreApplication::applicationDirPath(), installBinDir());
}

QString fromSystem() {
    return choose(qEnvironmentVariable("VUD_HOME"), QCoreApplication::applicationDirPath(),
                  installBinDir(), QDir::homePath());
}

QString dataFolder() {
    if (runningInstalled())
        return withSlash(QStringLiteral(VUD_INSTALL_DATADIR));
    return withSlash(QStringLiteral(VUD_SOURCE_DATADIR));
}

}  // namespace stationfolder

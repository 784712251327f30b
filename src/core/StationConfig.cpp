/*
 * Holds the station's INI settings as a flat map of "section/key" strings, loaded once from the
 * file. Lookups give environment variables precedence over file values, and file values precedence
 * over fallbacks. The map is written back with owner-only permissions. Ports follow the same
 * order, but each source must parse as a port in range to count.
 */
#include "StationConfig.h"

#include "StationFolder.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

namespace {

/// A port read from text; 0 when the text is no usable port.
int portOf(const QString& text, bool allowZero) {
    // Returns -1 for text that is not a number, lies outside 0 to 65535, or is 0 when `allowZero`
    // is false; surrounding spaces are accepted. Example: " 8080 " gives 8080, while "0" gives -1
    // unless `allowZero` is set.
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 0 || port > 65535)
        return -1;
    if (port == 0 && !allowZero)
        return -1;
    return port;
}

/// Restores the process's file-creation mask when the write is done.
class PrivateFiles {
public:
    // Mask 077 while the object lives: files created meanwhile get no group or other permission
    // bits.
    PrivateFiles() : m_old(::umask(077)) {}
    ~PrivateFiles() { ::umask(m_old); }
    PrivateFiles(const PrivateFiles&) = delete;
    PrivateFiles& operator=(const PrivateFiles&) = delete;

private:
    mode_t m_old;
};

}  // namespace

QString StationConfig::pathIn(const QString& home) {
    return home + QString::fromLatin1(kFileName);
}

StationConfig StationConfig::load(const QString& path) {
    StationConfig c;
    c.m_path = path;
    // A missing file leaves the map empty and `exists` false.
    c.m_exists = QFileInfo(path).isFile();
    if (!c.m_exists)
        return c;
    QSettings ini(path, QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) c.m_values.insert(key, ini.value(key).toString());
    return c;
}

StationConfig StationConfig::fromSystem() {
    return load(pathIn(stationfolder::fromSystem()));
}

QString StationConfig::value(const QString& key, const QString& fallback) const {
    const auto it = m_values.constFind(key);
    // An empty stored value counts as missing and yields the fallback.
    return it == m_values.cend() || it->isEmpty() ? fallback : *it;
}

void StationConfig::save(const QString& path) const {
    {
        // The file must never exist readable by others, not even for the
        // moment between writing and changing its mode.
        const PrivateFiles privateFiles;
        // The scope closes before setPermissions, so QSettings is flushed and the mask is restored
        // before the mode change.
        QSettings ini(path, QSettings::IniFormat);
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) ini.setValue(it.key(), *it);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw std::runtime_error(
                QStringLiteral("Não foi possível gravar %1").arg(path).toStdString());
    }
    // The mask only affects files created here; an existing file keeps its old mode until this
    // call narrows it to owner read and write.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error(
            QStringLiteral("Não foi possível proteger %1").arg(path).toStdString());
}

QString StationConfig::resolve(const QProcessEnvironment& env, const QString& envName,
                               const QString& key, const QString& fallback) const {
    const QString fromEnv = env.value(envName);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return value(key, fallback);
}

int StationConfig::resolvePort(const QProcessEnvironment& env, const QString& envName,
                               const QString& key, int fallback, bool allowZero) const {
    // An environment value that is not a port, such as "abc", falls through to the file, and then
    // to `fallback`.
    const int fromEnv = portOf(env.value(envName), allowZero);
    if (fromEnv >= 0)
        return fromEnv;
    const int fromFile = portOf(value(key), allowZero);
    return fromFile >= 0 ? fromFile : fallback;
}

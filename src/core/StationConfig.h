#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>

/// The station's configuration file `vud.conf` (INI) in its station folder:
/// what the station needs to know about its installation (database, web
/// database, network ports). The environment overrides every value, so tests
/// and demos can point a station elsewhere without touching the file.
///
/// Keys are "section/key": `database/port`, `web_database/host`,
/// `network/hub_port`, `backup/minutes`...
class StationConfig {
public:
    static constexpr char kFileName[] = "vud.conf";

    /// `home` is a station folder with its trailing separator.
    static QString pathIn(const QString& home);
    /// The file as it stands; a missing or unreadable file gives no values.
    static StationConfig load(const QString& path);
    /// The running station's file (station folder from `stationfolder::fromSystem`).
    static StationConfig fromSystem();

    bool exists() const { return m_exists; }
    QString path() const { return m_path; }

    bool contains(const QString& key) const { return m_values.contains(key); }
    QString value(const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& key, const QString& value) { m_values.insert(key, value); }
    const QMap<QString, QString>& values() const { return m_values; }

    /// Writes the values to `path` (keys of an existing file that this
    /// object does not hold stay), readable by its owner only, since it
    /// holds passwords. Throws std::runtime_error when it cannot be written.
    void save(const QString& path) const;

    /// The value for one setting: the environment variable `envName` when it
    /// is set and not empty, else the file's `key`, else `fallback`.
    QString resolve(const QProcessEnvironment& env, const QString& envName, const QString& key,
                    const QString& fallback = {}) const;
    /// `resolve` for a TCP port: a value that is no port (1 to 65535) falls
    /// through to the next source. `allowZero` accepts 0 ("any free port").
    int resolvePort(const QProcessEnvironment& env, const QString& envName, const QString& key,
                    int fallback, bool allowZero = false) const;

private:
    QString m_path;
    bool m_exists = false;
    QMap<QString, QString> m_values;
};

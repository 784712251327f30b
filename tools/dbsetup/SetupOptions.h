#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// What `vud-dbsetup` was asked to do, read from its command line.
struct SetupOptions {
    enum class Mode { Schema, Main, Secondary };

    Mode mode = Mode::Schema;
    QString socket;       // --socket: the server's local socket (main station)
    int port = 0;         // --port: the server's TCP port (0: not given)
    QString home;         // --home: station folder that receives vud.conf
    QString password;     // --password
    QString demo;         // --demo FILE (schema mode) or the demo file to load (main)
    bool noDemo = false;  // --no-demo
    QString database = QStringLiteral("vud");  // --database
    QString user = QStringLiteral("vud");      // --user
    QString error;                             // not empty: the command line was refused, with why

    static SetupOptions parse(const QStringList& arguments);
    static QString usage();
};

/// The Debian service's socket, where an administrator reaches a local server.
inline constexpr char kDebianSocket[] = "/run/mysqld/mysqld.sock";

/// A password for the station's database user: 11 characters, letters and
/// digits around one '#' in the middle (never first, so a shell does not
/// read it as a comment).
QString generatePassword();

/// The station folder whose vud.conf the set-up writes: --home when given,
/// else the folder the station of the user who ran sudo (or of the caller)
/// uses. `sudoUserHome` is that user's home folder (empty without sudo).
QString setupHome(const QString& homeOption, const QProcessEnvironment& env,
                  const QString& programDir, const QString& installBinDir,
                  const QString& sudoUserHome, const QString& ownHome);

/// A name that can be put in a statement as it stands (database, user).
bool isPlainName(const QString& name);

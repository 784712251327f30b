#pragma once

#include <QString>

/// Where the station keeps its own files (logs, `bd.ini`, `vud.conf`,
/// pictures, reports, backups) and where it finds the data it ships with.
namespace stationfolder {

/// The folder name below the user's home of an installed station.
inline constexpr char kInstalledName[] = "Arrancada";

/// True when the program runs from the folder it was installed to, rather
/// than from a build tree. `installBinDir` is the install's program folder.
bool isInstalled(const QString& programDir, const QString& installBinDir);

/// The station folder with a trailing '/': `vudHome` when given, else
/// `userHome`/Arrancada for an installed program, else the program's own
/// folder (a build run from the source tree keeps its files beside it).
QString choose(const QString& vudHome, const QString& programDir, const QString& installBinDir,
               const QString& userHome);

/// The install's program folder this build was configured for (/usr/bin).
QString installBinDir();

/// True when the running program is the installed one.
bool runningInstalled();

/// `choose` with this process's environment, program folder and home.
QString fromSystem();

/// Read-only data shipped with the program (demo championship): the
/// install's share folder when installed, the source tree's data folder otherwise.
QString dataFolder();

}  // namespace stationfolder

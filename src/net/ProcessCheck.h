#pragma once

#include <QString>
#include <QStringList>

namespace net {

/// The names one process goes by, read from its folder under /proc: the
/// kernel's process name, the base name of its executable and the base name
/// of the program it was started as. A script adds its own file name, and a
/// Windows program under Wine its ".exe" name, which is how the companions
/// are found on this system. Empty when the folder cannot be read.
QStringList processNames(const QString& processFolder);

/// True when a running process answers to `program`: one of its names,
/// trimmed, equals it regardless of letter case. Processes that cannot be
/// read are skipped. `procRoot` lets tests stand in a /proc of their own.
bool isProgramRunning(const QString& program, const QString& procRoot = QStringLiteral("/proc"));

}  // namespace net

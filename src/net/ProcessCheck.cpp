#include "ProcessCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace net {

namespace {

// The kernel keeps 15 characters of a process name; longer names are cut.
constexpr int kKernelNameLength = 15;

QByteArray readSmall(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(64 * 1024);
}

/// Base name after either kind of separator: Wine keeps the Windows path.
QString baseName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1).trimmed();
}

}  // namespace

/// A process that has ended but was not yet collected by its parent keeps
/// its name; it runs no more.
bool isZombie(const QString& processFolder) {
    const QByteArray stat = readSmall(processFolder + QStringLiteral("/stat"));
    const qsizetype end = stat.lastIndexOf(')');
    return end >= 0 && stat.mid(end + 1).trimmed().startsWith('Z');
}

QStringList processNames(const QString& processFolder) {
    QStringList names;
    if (isZombie(processFolder))
        return names;
    const QString comm = QString::fromLocal8Bit(readSmall(processFolder + QStringLiteral("/comm"))).trimmed();
    if (!comm.isEmpty())
        names << comm;
    const QString exe = QFileInfo(processFolder + QStringLiteral("/exe")).symLinkTarget();
    if (!exe.isEmpty())
        names << baseName(exe.endsWith(QStringLiteral(" (deleted)")) ? exe.chopped(10) : exe);
    const QList<QByteArray> args = readSmall(processFolder + QStringLiteral("/cmdline")).split('\0');
    if (!args.isEmpty() && !args.first().isEmpty())
        names << baseName(QString::fromLocal8Bit(args.first()));
    // A script runs as its interpreter; the kernel names the process after
    // the script, cut to its length, and the script's path follows.
    if (args.size() > 1 && comm.size() == kKernelNameLength) {
        const QString script = baseName(QString::fromLocal8Bit(args.at(1)));
        if (script.startsWith(comm, Qt::CaseInsensitive))
            names << script;
    }
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

bool isProgramRunning(const QString& program, const QString& procRoot) {
    const QString wanted = program.trimmed();
    if (wanted.isEmpty())
        return false;
    const QDir root(procRoot);
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        for (const QString& name : processNames(root.filePath(entry)))
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

}  // namespace net

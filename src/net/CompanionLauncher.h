#pragma once

#include <QString>
#include <QStringList>

namespace net {

/// How a companion program of the station folder is started on this system,
/// or why it cannot be.
struct LaunchPlan {
    bool ok = false;
    QString program;      // what is executed
    QStringList arguments;
    QString workingFolder;
    QString message;      // for the operator when !ok
};

/// The plan for the file `name` in `stationFolder`: a Linux program (an
/// executable binary or script) runs directly, a Windows program through
/// `wineProgram` (empty when Wine is not installed). The file is looked up
/// regardless of letter case when the exact name is absent, as Windows would.
LaunchPlan planLaunch(const QString& stationFolder, const QString& name, const QString& wineProgram);

/// Wine's launcher when installed, else empty.
QString installedWine();

/// Starts the plan detached from the station, with no parameters of its own
/// and the station folder as working folder. False with `error` set when
/// the system refused to start it.
bool startDetached(const LaunchPlan& plan, QString* error = nullptr, qint64* pid = nullptr);

}  // namespace net

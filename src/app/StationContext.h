#pragma once

#include <QString>

class ControllerPort;
class DM;
class QWidget;
class RacePair;
class RacePanel;
class RunLog;
class ScreenModel;

namespace platform {
class Dialogs;
struct StationEnvironment;
}  // namespace platform

/// What a window, or a piece of a subsystem that lives as long as the
/// station, may use of the running station. The main window provides it;
/// a test builds a small one of its own, so no subsystem needs the main
/// window to open its windows.
///
/// The race desk's parts are only declared here: this folder sits below the
/// race, and the pieces that use them include the race's own headers.
class StationContext {
public:
    virtual ~StationContext() = default;

    virtual DM* dm() const = 0;
    /// The settings the station took from its environment (extra serial ports, addresses).
    virtual const platform::StationEnvironment& environment() const = 0;
    /// The station folder, with the trailing '/': logs, settings files, pictures.
    virtual QString stationFolder() const = 0;
    /// Where message boxes and questions go; the tests' scripted ones when installed.
    virtual platform::Dialogs& dialogs() const;
    /// The error handler of the whole station: the status bar, the run log
    /// and "logErro.txt".
    virtual void ManipulaExcecoes(const QString& message) = 0;
    /// The run log of the race pair under way.
    virtual RunLog& log() = 0;
    /// The parent of the windows opened over the station, and the owner of
    /// the pieces that live as long as it does.
    virtual QWidget* windowParent() = 0;

    /// The race desk's texts and flags. The settings write a few captions
    /// back (split names, lamp time, scoreboard mode); nothing else writes.
    virtual ScreenModel& screen() = 0;
    /// The pair on the track. The settings change its scoreboard mode.
    virtual RacePair& racePair() = 0;
    /// The controller's serial line, for those that send it a command.
    virtual ControllerPort& controller() = 0;
    /// The race desk's widgets, for the pieces that put a control of their
    /// own on it; null where there is no desk.
    virtual RacePanel* racePanel() const = 0;

    /// Puts a widget at the right of the status bar, where no passing
    /// message covers it; without a status bar it just hangs from the parent.
    virtual void addStatusWidget(QWidget* widget);
    /// The race desk reads its round boxes again, after a window changed the
    /// rounds it lists; nothing to do where there is no desk.
    virtual void rereadRounds() {}
    /// The race database was replaced underneath the station (a restored
    /// backup): the shared queries are opened again on the same championship
    /// and event.
    virtual void reopenData();
};

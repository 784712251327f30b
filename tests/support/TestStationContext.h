#pragma once

#include "RaceDoubles.h"
#include "app/StationContext.h"
#include "platform/StationEnvironment.h"
#include "race/RacePair.h"
#include "race/RunLog.h"
#include "race/ScreenModel.h"

#include <QStringList>
#include <QWidget>

/// A station without a main window: a bare widget as the parent of what is
/// opened or attached, a race pair and screen of its own, a controller line
/// that records what it is sent, and an error handler that keeps the errors.
/// No race desk: pieces that add controls to it must do without.
struct TestStationContext : StationContext {
    TestStationContext(DM* dm, platform::StationEnvironment env) : data(dm), env(std::move(env)) {
        resetRaceScreen(screenModel);
    }

    DM* dm() const override { return data; }
    const platform::StationEnvironment& environment() const override { return env; }
    QString stationFolder() const override { return env.home; }
    void ManipulaExcecoes(const QString& message) override { errors << message; }
    RunLog& log() override { return runLog; }
    QWidget* windowParent() override { return &window; }
    ScreenModel& screen() override { return screenModel; }
    RacePair& racePair() override { return pair; }
    ControllerPort& controller() override { return port; }
    RacePanel* racePanel() const override { return nullptr; }

    DM* data;
    platform::StationEnvironment env;
    RacePair pair;
    ScreenModel screenModel;
    RunLog runLog;
    RecordingPort port;
    QStringList errors;
    // Last: what hangs from it goes first, while the pieces above still stand.
    QWidget window;
};

#pragma once

#include <QJsonObject>

class ScreenModel;
struct RacePair;

/// What the results page shows of the pair on the track: for each lane the
/// number, pilot, vehicle, category, the times and speed exactly as the race
/// desk shows them, the status, and the winner once one is known.
namespace live {

QJsonObject pairSnapshot(const ScreenModel& screen, const RacePair& pair);

/// True when a change of the screen item `name` can change the snapshot;
/// lamps and buttons do not, so they send nothing to the pages.
bool affectsSnapshot(const QString& name);

}  // namespace live

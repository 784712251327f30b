#pragma once

#include "race/RaceDecision.h"
#include "race/RacePair.h"

#include <QString>
#include <optional>

class ScreenModel;

/// What racers look for on the desk once a dial-in pair has finished: each
/// lane's package, a breakout, and the margin of victory.
namespace dialin {

/// The lane as it stands before the save has decided its status: valid
/// unless it fouled, has no finish or its status label already says otherwise.
decision::LaneRun deskRunOf(Lane lane, const LaneState& state, const QString& statusLabel);

/// The lane the end-of-race message names: in a dial-in pair the one that
/// wins by breakout and package, otherwise the lower final time; none on a tie.
std::optional<Lane> finishWinner(const RacePair& pair, const QString& statusA, const QString& statusB);

/// "Pacote 0,012", "QUEBROU" and "Vantagem 0,004" for the lanes that race
/// on a dial-in; empty texts for the others.
void showDialIn(ScreenModel& screen, const RacePair& pair);
void clearDialIn(ScreenModel& screen);

/// The desk text of a package or a margin: three decimals, decimal comma.
QString secondsText(double seconds);

}  // namespace dialin

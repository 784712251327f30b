#pragma once

#include "db/ResultSet.h"
#include "race/RoundAreaDecision.h"

class DM;

/// The round area of the open event as its window works it: the one
/// area_rodada row, the positions the operator sets, the generation of a
/// round (positions and pair categories with their entries) and the results
/// set by hand.
///
/// Every write names only the columns it changes: the save of a pair on the
/// race desk (this station's or another's) writes the same row meanwhile,
/// and writing back a whole row read earlier would undo its results.
class RoundArea {
public:
    explicit RoundArea(DM& dm);

    /// Reads the event's row, creating it on the first opening for the event.
    void open();
    /// Reads the row again (results saved meanwhile included).
    void reload();

    int eventCode() const { return m_event; }
    /// A column of the row as a vehicle code; 0 when empty.
    int value(const QString& column) const;
    roundarea::ColumnReader reader() const;
    int position(int stage, int position) const;

    /// Stores one place (0 empties it).
    void setPosition(int stage, int position, int vehicleCode);

    /// Generates `round` (1 to 4): its places become the initial rank (round
    /// 1) or the places after the round before, and every pairing whose two
    /// places hold vehicles gets its pair category (made when the
    /// championship has none of that name) with both vehicles entered.
    /// Running it again makes nothing twice.
    void generateRound(int round);
    /// The final rank: the places after round 4.
    void generateFinalRank();

    /// "GANHOU" (`won`) or "PERDEU WO" on `position` of `round`: that vehicle
    /// wins or loses its pairing against the vehicle in the other place.
    roundarea::Stored decideByHand(int round, int position, bool won);

private:
    void copyPositions(int stage, const roundarea::Positions& positions);
    void createPairCategory(const roundarea::Pairing& pairing);

    DM& m_dm;
    int m_event = 0;
    db::ResultSet m_row;
};

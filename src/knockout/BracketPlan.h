#pragma once

#include <QList>
#include <QString>

/// The shape of a knockout bracket: how many places it has, which seeds meet
/// in its first round, and where a winner goes next. No database, no window.
namespace knockout {

/// One first-round race of a plan. Seed 0 leaves the place empty.
struct PlannedRace {
    int race = 0;
    int seed1 = 0;  // vehicle 1, always the better seed
    int seed2 = 0;  // vehicle 2
    /// Seed 1 of the race has no opponent and wins it by W.O.: the row is
    /// written decided (winner seed 1, vehicle 2 out by W.O.).
    bool walkover = false;
    /// Seed 1 of the race waits in the next round without a decided race.
    bool waitsInNextRound = false;

    bool isEmpty() const { return seed1 == 0 && seed2 == 0; }
};

/// Round 1 of a field of N qualifiers.
struct BracketPlan {
    int qualifiers = 0;
    /// 2, 4, 8, 16 or 32; 0 when the field is too small to race (N < 2).
    int places = 0;
    /// Every race of round 1, empty ones included, in race order.
    QList<PlannedRace> races;

    /// Rounds up to and including the final (the champion's slot is one more).
    int rounds() const;
    /// The round-1 race and vehicle (1 or 2) of a seed; {0, 0} when it is not placed.
    std::pair<int, int> placeOf(int seed) const;
    /// The seed planned for a round-1 slot; 0 for an empty place.
    int seedAt(int race, int vehicle) const;
};

/// The layout for N qualifiers: the fixed tables for 2 to 8, a 16-place
/// bracket for 9 to 16 and the 32-place table above, where a seed whose
/// opponent is missing wins by W.O. Nothing is laid out below 2.
BracketPlan planFor(int qualifiers);

/// Board size for N qualifiers, as `planFor(n).places`.
int placesFor(int qualifiers);

/// Where the winner of race `race` of round `round` goes: race ⌈race/2⌉ of
/// the next round, as vehicle 1 when the race number is odd.
struct Slot {
    int round = 0;
    int race = 0;
    int vehicle = 0;
    bool operator==(const Slot&) const = default;
};
Slot winnerSlot(int round, int race);

/// The pilot as the board shows him: the first word, and the last word when
/// it is another one ("Carlos Eduardo Ferreira" → "Carlos Ferreira").
QString nameLine(const QString& pilot);

/// Object name of a slot item: "lblR1R9V1" + suffix ("_Cod", "_Nome", "_Result" or "").
QString slotName(int round, int race, int vehicle, const QString& suffix = {});

}  // namespace knockout

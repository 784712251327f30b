/*
 * Builds the first round of a knockout bracket. planFor uses hand-written race lists for 2 to 8
 * qualifiers and seeding tables for 16 and 32 places, where any seed beyond the field is blanked.
 * The resulting BracketPlan tells where a seed starts and which seed fills a slot. winnerSlot maps
 * a race to the next round's slot, and slotName builds the label names the board uses.
 */
#include "BracketPlan.h"

#include <QStringList>
#include <array>

namespace knockout {
namespace {

using Pairing = std::pair<int, int>;

// Seed s meets (places + 1 - s); the order keeps seeds 1 and 2 in opposite
// halves, so they can only meet in the final.
constexpr std::array<Pairing, 16> k32{{{1, 32}, {16, 17}, {8, 25}, {9, 24}, {4, 29}, {13, 20},
                                       {5, 28}, {12, 21}, {2, 31}, {15, 18}, {7, 26}, {10, 23},
                                       {3, 30}, {14, 19}, {6, 27}, {11, 22}}};
constexpr std::array<Pairing, 8> k16{
    {{1, 16}, {8, 9}, {4, 13}, {5, 12}, {2, 15}, {7, 10}, {3, 14}, {6, 11}}};

template <std::size_t Size>
BracketPlan fromTable(int n, int places, const std::array<Pairing, Size>& table) {
    BracketPlan plan{n, places, {}};
    int race = 0;
    for (const auto& [better, worse] : table) {
        // A seed above N is not in the field and becomes 0. With N = 20 on the 32 table, seeds
        // 21–32 vanish, and seeds 1–12 lose their opponents and are marked walkover.
        PlannedRace r{++race, better <= n ? better : 0, worse <= n ? worse : 0};
        // The better seed is always present in these tables once N passes
        // half the places; the missing one is the weaker seed.
        r.walkover = r.seed1 > 0 && r.seed2 == 0;
        plan.races << r;
    }
    return plan;
}

// Races are numbered in the order of the race() calls, and race(0, 0) holds an empty place in that
// order. Any other N leaves places at 0 with no races.
BracketPlan small(int n) {
    BracketPlan plan{n, 0, {}};
    auto race = [&plan](int s1, int s2) {
        plan.races << PlannedRace{int(plan.races.size()) + 1, s1, s2};
        return &plan.races.last();
    };
    switch (n) {
    case 2:
        plan.places = 2;
        race(1, 2);
        break;
    case 3:
        plan.places = 4;
        race(1, 0)->waitsInNextRound = true;
        race(2, 3);
        break;
    case 4:
        plan.places = 4;
        race(1, 4);
        race(2, 3);
        break;
    case 5:
        plan.places = 8;
        race(1, 0);
        race(3, 4);
        race(2, 5);
        race(0, 0);
        break;
    case 6:
        plan.places = 8;
        race(1, 6);
        race(0, 0);
        race(2, 5);
        race(3, 4);
        break;
    case 7:
        plan.places = 8;
        race(1, 0)->walkover = true;
        race(4, 5);
        race(2, 7);
        race(3, 6);
        break;
    case 8:
        plan.places = 8;
        race(1, 8);
        race(4, 5);
        race(2, 7);
        race(3, 6);
        break;
    default:
        break;
    }
    return plan;
}

}  // namespace

int BracketPlan::rounds() const {
    int r = 0;
    for (int p = places; p > 1; p /= 2) ++r;
    return r;
}

std::pair<int, int> BracketPlan::placeOf(int seed) const {
    if (seed <= 0) return {0, 0};
    for (const PlannedRace& r : races) {
        if (r.seed1 == seed) return {r.race, 1};
        if (r.seed2 == seed) return {r.race, 2};
    }
    return {0, 0};
}

int BracketPlan::seedAt(int race, int vehicle) const {
    if (race < 1 || race > races.size()) return 0;
    const PlannedRace& r = races.at(race - 1);
    return vehicle == 1 ? r.seed1 : r.seed2;
}

// Fields above 32 are capped at 32. For example, N = 12 uses the 16 table with seeds 13–16 blank,
// which gives seeds 1–4 walkovers.
BracketPlan planFor(int n) {
    if (n < 2) return BracketPlan{qMax(n, 0), 0, {}};
    if (n <= 8) return small(n);
    if (n <= 16) return fromTable(n, 16, k16);
    return fromTable(qMin(n, 32), 32, k32);
}

int placesFor(int n) { return planFor(n).places; }

// Race 3 of round 1 sends its winner to round 2, race 2, as vehicle 1; race 4 sends its winner to
// the same race as vehicle 2.
Slot winnerSlot(int round, int race) { return Slot{round + 1, (race + 1) / 2, race % 2 == 1 ? 1 : 2}; }

// Repeated spaces are skipped. A single word, or a name whose first and last words match, gives
// just that word, and blank input gives an empty string.
QString nameLine(const QString& pilot) {
    const QStringList words = pilot.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return QString();
    const QString& first = words.first();
    const QString& last = words.last();
    return last == first ? first : first + u' ' + last;
}

// For example, slotName(2, 3, 2, "_Cod") is "lblR2R3V2_Cod".
QString slotName(int round, int race, int vehicle, const QString& suffix) {
    return QStringLiteral("lblR%1R%2V%3").arg(round).arg(race).arg(vehicle) + suffix;
}

}  // namespace knockout

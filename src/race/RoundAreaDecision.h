#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

/// The round area: a ranked list of 20 vehicles that defend their places in
/// pairs over four rounds, all of it kept in one area_rodada row per event.
///
/// A row holds six stages of positions (INI_, ROD1_ to ROD4_, FIM_) and the
/// winner and loser of every pairing (VENC_ROD<r>_<a>X<b>, PERD_…). Column
/// names are made here from whole numbers only, never from typed text.
namespace roundarea {

constexpr int kPositions = 20;
constexpr int kRounds = 4;
/// Stages of the row: 0 the initial rank, 1 to 4 the rounds, 5 the final rank.
constexpr int kInitialStage = 0;
constexpr int kFinalStage = 5;

/// The MATA_MATA flag of a pair category.
inline const QString kPairCategoryFlag = QStringLiteral("A");

/// Two neighbouring positions that race each other in a round; `better` is
/// the smaller position number, the place the winner takes.
struct Pairing {
    int round = 0;
    int better = 0;
    int worse = 0;
    bool operator==(const Pairing&) const = default;
};

/// Rounds 1 and 3 pair 2X3 … 18X19 (1 and 20 wait); rounds 2 and 4 pair
/// 1X2 … 19X20. Empty for any other round.
QList<Pairing> pairingsOf(int round);
/// The pairing of `position` in `round`; none for a position that waits.
std::optional<Pairing> pairingOf(int round, int position);

/// "ROD1 2X3": the pair category's CATEGORIA.
QString categoryName(const Pairing& p);
/// "R1R1": SIGLA, numbered by the pairing's place in its round (1-based).
QString sigla(const Pairing& p);
/// "2X3": the scoreboard text.
QString panelText(const Pairing& p);
/// The pairing a pair category's name stands for; none when the name is no
/// pairing of the round area (a hand-made category, a misspelt one).
std::optional<Pairing> pairingOfCategory(const QString& categoryName);

/// "VENC_" / "PERD_" + the category name with each blank made "_".
QString winnerColumn(const Pairing& p);
QString loserColumn(const Pairing& p);
/// INI_n, ROD<r>_n or FIM_n.
QString positionColumn(int stage, int position);
QString stagePrefix(int stage);

/// Only codes above 1 name a vehicle of the list: 0 and 1 stand for an
/// empty place, as they always have in this table.
inline bool holdsVehicle(int code) { return code > 1; }

/// A column of the area row as a vehicle code (NULL reads 0).
using ColumnReader = std::function<int(const QString& column)>;
/// Positions 1 to 20 of a stage; index 0 is unused.
using Positions = std::array<int, kPositions + 1>;

Positions positionsOf(int stage, const ColumnReader& row);
/// The places after `round`: its positions with each decided pairing's
/// winner in the better place and its loser in the worse one. A pairing not
/// decided (no race yet, a draw, both walk-overs) or decided for vehicles no
/// longer in its places keeps its two vehicles where they are; so do the
/// positions without a race.
Positions positionsAfter(int round, const ColumnReader& row);
/// The winner mark beside `position` in `round`: the vehicle there is the
/// one stored as its pairing's winner.
bool winnerMarkShown(int round, int position, const ColumnReader& row);

/// What became of a decision.
enum class Stored {
    Written,
    NotAPairCategory,  // the category's name is no pairing
    NoAreaRow,         // the event has no round area
    NotThisPairing,    // the two vehicles are not the ones in the pairing's places
};

/// Stores the result of one pairing in the event's area row: its winner
/// and loser columns, and its two places of the next stage (the final rank
/// after round 4) with the winner in the better one. `winner` is one of the
/// two vehicles, or 0 when neither won (both walk-overs): then both winner
/// columns hold 0 and the two vehicles keep their places.
Stored storeDecision(db::Connection& connection, int eventCode, const Pairing& pairing, int vehicleA,
                     int vehicleB, int winner);
/// The same for the pair category `categoryCode` raced by the two vehicles.
Stored storeCategoryDecision(db::Connection& connection, int eventCode, int categoryCode, int vehicleA,
                             int vehicleB, int winner);

}  // namespace roundarea

#pragma once

#include <QStringList>

namespace db {
class Connection;
}

/// Sorting vehicles into the category whose time band holds their best time.
namespace reports {

/// Which time a band is on: "P" track time, "T" total time.
enum class BandBasis { Track, Total };

/// Moves, for every vehicle of `championship` in plate order, its runs of
/// `event` into the one ordinary category whose band (TEMPO_MINIMO ≤ best <
/// TEMPO_MAX, on the same basis) holds the vehicle's best valid time. Runs
/// go with WEB "A" so the web export sends them again. A vehicle whose time
/// falls in no band or in several is left alone. Knockout, list and
/// shark-tank runs never move. Returns one line per vehicle moved:
/// SIGLA " : " best time " : " PLACA.
QStringList sortIntoBands(db::Connection& connection, int championship, int event, BandBasis basis);

}  // namespace reports

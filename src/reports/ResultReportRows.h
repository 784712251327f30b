#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

class DM;
namespace db {
class Connection;
}

/// The rows of the simple result and registration lists, read from the race
/// database into plain maps (column name → value) in print order. Nothing
/// here knows about pages.
namespace reports {

using Rows = QList<QVariantMap>;

/// What every list prints at its top and foot: the organizer, championship
/// and event of the station, the organizer's logo and the credit line.
/// Values are keyed with an "h_" prefix, so a row column of the same name
/// (a run's DATA, a vehicle's CIDADE) never stands in for them.
struct ReportHeader {
    QVariantMap values;
    QImage logo;     // "logotipo.bmp" of the station folder; null when missing
    QImage picture;  // the station's own picture, where a list shows a fixed one
    QString credits;
};

/// Reads the header from the data module's open rows and the station folder
/// `home` (with its trailing '/').
ReportHeader readHeader(DM& dm, const QString& home);

/// Every practice run of the event, in stored order.
Rows trainingRows(db::Connection& c, int eventCode);

/// "Ordenar por:" of the entered-pilots list; None when nothing was chosen.
enum class PilotOrder { None, Name, Number, Random, Team };
/// The order choices as the window lists them.
QStringList pilotOrderNames();

/// The approved entries of a category in an event: PLACA, PILOTO, EQUIPE,
/// VEICULO, CIDADE. Start numbers are ordered as numbers, so 2 comes before
/// 10; "Aleatório" draws a new order on every call.
Rows enteredPilots(db::Connection& c, int eventCode, int categoryCode, PilotOrder order);

/// The championship's categories ordered by SIGLA.
Rows categoryRows(db::Connection& c, int championshipCode);

/// The event's disqualifications as the data module's shared query holds
/// them, read again first.
Rows disqualificationRows(DM& dm);

/// The jeep classification of a category: one row per counted run, the
/// vehicle's columns repeated on each (POSICAO, PLACA, PILOTO, VEICULO,
/// MELHOR_TOTAL as minutes text) and the run's (BATERIA, LADO_PISTA, TBONUS,
/// TPENALIZACAO, TFINAL_MIN, STATUS). Vehicles come by best total > 0; a
/// vehicle with no counted run still gets one row with empty run columns.
Rows jeepRows(db::Connection& c, int eventCode, int categoryCode);

/// Whole minutes, ':' and the remaining seconds as "00.000" with a decimal
/// comma: 65.123 → "1:05,123".
QString minutesText(double seconds);

/// A pilot's runs of the event, newest first, outside practice and the
/// shark-tank copies, with a track time. Adds DIF_60_100 (T100 − TPES) and
/// DIF_100_PISTA (TPISTA − T100) and LADO (the first letter of LADO_PISTA).
Rows pilotRuns(db::Connection& c, int eventCode, int vehicleCode);

/// A difference of the run history: `later` − `earlier`, or 0 when either
/// time is 0 (its sensor gave no time).
double runDifference(double later, double earlier);

/// The vehicle row (every column) of `vehicleCode`; empty when none.
QVariantMap vehicleRow(db::Connection& c, int vehicleCode);

/// The entries of a vehicle in an event with the category's Sigla_categ and
/// Categ, in stored order.
Rows vehicleEntries(db::Connection& c, int eventCode, int vehicleCode);

}  // namespace reports

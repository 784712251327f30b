#pragma once

#include "CardRenderer.h"
#include "TimeImageRules.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
class ResultSet;
}  // namespace db

/// The race-database side of the time pictures: what the windows list and
/// what one picture needs. Everything here reads; nothing writes.
namespace media::data {

/// Categories of a championship by sigla (`CODIGO`, `SIGLA`, `CATEGORIA`).
extern const QString kCategoriesSql;
/// Approved entries of a category in an event, one row per vehicle
/// (`CODIGO`, `PLACA`, `VEICULO`, `PILOTO`).
extern const QString kEntriesSql;
/// Every run of an event that is not a shark-tank copy, with its vehicle and
/// category texts, in code order.
extern const QString kStripRunsSql;

/// The runs of a kStripRunsSql result.
QList<StripRun> stripRuns(const db::ResultSet& rows);

/// Fills the card's times with the entry's best valid run (lowest track
/// time) in the event and category; leaves them empty when it has none.
void fillBestRun(db::Connection& c, int event, int category, int vehicle, CardContent& card);

/// The vehicle's photo: "fotos/<championship>/<vehicle>.jpg" in the station
/// folder, else the car photo, else the pilot photo the vehicle window
/// stored; a null image when there is none.
QImage vehiclePhoto(db::Connection& c, const QString& home, int championship, int vehicle);

/// "img/<championship>/<event>/<sigla>/", made when missing.
QString cardFolder(const QString& home, int championship, int event, const QString& sigla);
/// "imgTempCcarro/<event>_<name>/", made when missing.
QString stripFolder(const QString& home, int event, const QString& eventName);

}  // namespace media::data

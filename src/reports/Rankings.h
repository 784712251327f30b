#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace db {
class Connection;
}

/// The rankings across categories, computed from the stored runs into plain
/// rows. Pages, exports and the results screen all print these same rows;
/// nothing here knows a layout.
///
/// A run filed a second time as its shark-tank copy (SHARKTANK "S") is the
/// same start as the original: none of these rankings counts it, or a car
/// would show two starts per run and the copy of a disqualified run (always
/// stored "Valido") would count as a valid speed.
namespace rankings {

/// Who ran: the vehicle row's own fields.
struct Vehicle {
    int code = 0;
    QString plate;    // PLACA
    QString vehicle;  // VEICULO
    QString pilot;    // PILOTO
    QString team;     // EQUIPE
    QString city;     // CIDADE
};

// ---- best times ----

/// One vehicle's lowest total of the event, any status but a foul.
struct BestTimeRow {
    int position = 0;  // 1, 2, ... in list order
    Vehicle vehicle;
    double best = 0;  // lowest TFINAL
};
QList<BestTimeRow> bestTimes(db::Connection& c, int eventCode);

// ---- speed ----

/// A run line printed under a vehicle of the speed ranking.
struct SpeedRun {
    QString heat;  // BATERIA
    QString lane;  // LADO_PISTA
    double reaction = 0, sixtyFoot = 0, speed = 0, track = 0, total = 0;
    QString status;
    QTime time;  // HORA
    double penalty = 0;  // TPENALIZACAO
    double split100 = 0, split50 = 0;  // T100, T50
};

struct SpeedRow {
    int position = 0;
    Vehicle vehicle;
    double max = 0;  // highest VEL_FINAL of a valid run
    QList<SpeedRun> runs;
};
QList<SpeedRow> speedRanking(db::Connection& c, int eventCode);

// ---- OnTarget ----

/// A run that hit its vehicle's lowest non-negative difference to target.
struct OnTargetRow {
    int position = 0;
    int runCode = 0;
    Vehicle vehicle;
    double total = 0;   // TFINAL
    double target = 0;  // TMP_ALVO
    double miss = 0;    // NA_MOSCA
};
QList<OnTargetRow> onTarget(db::Connection& c, int eventCode);
/// The event OnTarget ranks: the one the organizer row says is open.
int organizerOpenEvent(db::Connection& c);

// ---- starts ----

struct StartsRow {
    int position = 0;
    int vehicleCode = 0;
    QString pilot;
    int count = 0;  // QUANT
};
/// Rebuilds the scratch table rank_largadas for the event (every vehicle of
/// the championship, plate order, with its number of runs) and reads it back
/// by count. Emptying, refilling and reading are one transaction under a
/// lock of the database's own, so two stations printing at once each get a
/// whole table of their own build.
QList<StartsRow> rebuildStarts(db::Connection& c, int championshipCode, int eventCode);

// ---- records ----

/// A category's stored record, as the records page lists it.
struct RecordRow {
    int categoryCode = 0;
    QString sigla;
    QString category;
    QString holder;   // RECORD_PILOTO
    double time = 0;  // RECORD_TEMPO; below 1 means none yet
    QDate date;       // DATA_RECORD
    bool hasRecord() const { return time >= 1; }
};
/// The categories that keep records: the championship's own, not knockout,
/// shark-tank or list ones, by SIGLA.
QList<RecordRow> recordCategories(db::Connection& c, int championshipCode);

/// The category's best valid run of the championship, by track time.
struct BestRun {
    int runCode = 0;
    QString plate, vehicle, pilot, team, lane, status, heat;
    QDate date;
    QTime time;
    double reaction = 0, track = 0, total = 0, sixtyFoot = 0;
};
std::optional<BestRun> bestRun(db::Connection& c, int categoryCode);
/// The statement of the best run, with its parameter :cod_categoria (the
/// records window shows its row in a grid).
QString bestRunStatement();
/// The category's knockout category: the one category naming it as parent
/// (0 when none or several do).
int knockoutChild(db::Connection& c, int categoryCode);

/// "#" + PLACA + " - " + PILOTO
QString recordHolder(const BestRun& run);

/// What the update did to one category.
struct RecordChange {
    int categoryCode = 0;
    QString sigla;
    double before = 0;
    double after = 0;
    bool fromKnockout = false;
};
/// Lowers each record category's record to its best run, then to its
/// knockout category's best run, when either is better (or when it has no
/// record yet). A category without a qualifying run keeps what it stores.
QList<RecordChange> updateRecords(db::Connection& c, int championshipCode);

// ---- texts ----

/// A total as the result sheets print it: "08,270", and from a minute on
/// "1:15,123".
QString minutesText(double seconds, QChar decimalSeparator = QLatin1Char(','));

}  // namespace rankings

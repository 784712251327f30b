#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace db {
class Connection;
}

/// Rankings of the stored runs of one event, as plain data: the printed
/// sheet, the thermal list and any export read the same lists.
namespace reports {

/// The "Classificar por:" list, in the order of the box.
enum class Measure {
    Total = 0,        // lowest TFINAL
    Track = 1,        // lowest TPISTA
    TotalSplit2 = 2,  // lowest REACAO + T100
    TrackSplit2 = 3,  // lowest T100
    Reaction = 4,     // lowest REACAO, ten best of the whole event
    TrackSplit1 = 5,  // lowest T50
    OnTarget = 6,     // lowest NA_MOSCA
};
inline constexpr int kMeasureCount = 7;

/// The box text of `m`; `trackLength` is the event's COMPRIMENTO_PISTA,
/// `split2` and `split1` the configured names of the partial points.
QString measureCaption(Measure m, int trackLength, const QString& split2, const QString& split1);
/// The measure of a box index; anything outside the list (no item chosen)
/// ranks by total time.
Measure measureAt(int index);

/// One ranked vehicle: its code and its ranked value, in ranking order.
struct RankedValue {
    int vehicleCode = 0;
    double value = 0;
};

/// One stored run as the run lines print it. Empty optionals are columns the
/// row leaves blank.
struct RunLine {
    int code = 0;
    QString heat;    // BATERIA
    QString side;    // LADO_PISTA
    QTime time;      // HORA
    QString status;  // STATUS
    std::optional<double> reaction, sixtyFoot, target, split2, finalSpeed, track, total, onTarget;
    std::optional<int> initialSpeed;
    std::optional<double> dialIn, package;  // DIAL and PACOTE: only runs of a dial-in category have them
};

/// A vehicle's block on the sheet.
struct ClassifiedVehicle {
    int position = 0;  // 1-based
    int vehicleCode = 0;
    QString plate, vehicle, pilot, city, team;
    double value = 0;        // the ranked value
    double gapLeader = 0;    // value − value of position 1
    double gapPrevious = 0;  // value − value of the vehicle above (0 for the first)
    /// The run whose total equals the ranked value, when one does.
    std::optional<double> bestReaction, bestTrack;
    QList<RunLine> runs;  // run lines in print order
};

struct CategoryRef {
    int code = 0;
    QString sigla, name;
};

/// The ranked list of one category page.
struct CategoryClassification {
    CategoryRef category;
    Measure measure = Measure::Total;
    bool bySpeed = false;  // flying start: the highest final speed, descending
    QList<ClassifiedVehicle> vehicles;
};

/// Ranks the runs of one event. A valid run is a STATUS "Valido" row with a
/// heat other than practice ("T") and a total above 0; each measure adds its
/// own floor. Values are ranked at the stored resolution (thousandths), so a
/// typed 7.000 and a computed 7.000 are equal; equal values keep the order
/// of their vehicle codes.
class Classifier {
public:
    Classifier(db::Connection& connection, int eventCode);

    /// The ranked list of `measure` in `categoryCode` (the reaction ranking
    /// ignores the category: the ten best of the event). `flyingStart`
    /// replaces every measure by the highest final speed.
    QList<RankedValue> rank(Measure measure, int categoryCode, bool flyingStart) const;
    /// rank() of every category of the event in one statement, by category
    /// code; the reaction ranking here too is per category.
    QHash<int, QList<RankedValue>> rankEveryCategory(Measure measure, bool flyingStart) const;

    /// The page of one category: the ranking with its vehicles, gaps, best
    /// run and, unless `withRuns` is false, the run lines of each vehicle in
    /// that category.
    CategoryClassification classify(const CategoryRef& category, Measure measure, bool flyingStart,
                                    bool withRuns = true) const;

    /// The categories of a championship in SIGLA order.
    static QList<CategoryRef> categoriesOf(db::Connection& connection, int championshipCode);

private:
    db::Connection& m_connection;
    int m_event;
};

/// Thousandths: the resolution runs are stored and compared at.
qint64 thousandths(double seconds);

/// The ranked value as the sheet prints it: "00.000" below a minute,
/// whole minutes, ":" and "00.000" from a minute on (75.123 → "1:15.123").
QString minuteText(double seconds);
/// A ranked value: the minute text, or a speed as "000.0".
QString rankedValueText(double value, bool bySpeed);
/// A gap between ranked values, "00.000".
QString gapText(double gap);

}  // namespace reports

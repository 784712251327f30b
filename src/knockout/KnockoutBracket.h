#pragma once

#include "knockout/BracketPlan.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

class DM;
namespace db {
class Query;
}

namespace knockout {

/// A qualifier of the field, best first: seed = index + 1.
struct Qualifier {
    int vehicle = 0;
    double best = 0.0;
};

/// One race of the bracket as stored in mata_mata.
struct RaceRow {
    int round = 0;
    int race = 0;
    int vehicle1 = 0;
    int vehicle2 = 0;
    int winner = 0;  // CD_GANHOU; 0 undecided (or nobody won)
    QString wo1;
    QString wo2;
    /// The save at the start line decided this race (it stamps the day).
    bool decidedAtLine = false;

    int vehicle(int v) const { return v == 1 ? vehicle1 : vehicle2; }
};

struct VehicleInfo {
    QString plate;
    QString car;
    QString pilot;
};

/// The run a vehicle made in one race of the bracket.
struct RunInfo {
    QString status;
    double reaction = 0.0;
    double total = 0.0;
};

/// A stored final position.
struct FinalPosition {
    int position = 0;
    int vehicle = 0;
    QString plate;
    QString pilot;
};

/// The bracket of one knockout category in the open event: its qualifier
/// list, its races in mata_mata and its final positions in mata_mata_class.
///
/// Selecting a category builds the field from the parent category's best
/// valid times, enters every qualifier, lays out round 1 and then refreshes:
/// decided races carry their winners forward, round after round, and once
/// the final is decided the champion and runner-up are stored.
class KnockoutBracket {
public:
    explicit KnockoutBracket(DM& dm);
    ~KnockoutBracket();
    KnockoutBracket(const KnockoutBracket&) = delete;
    KnockoutBracket& operator=(const KnockoutBracket&) = delete;

    /// The whole selection of a knockout category: field, its size stored in
    /// the category, entries, round 1, advancement and final positions.
    void select(int knockoutCategory);
    /// Round 1 from the field of the last selection, then the advancement.
    void refresh();
    /// Champion and runner-up of a finished bracket into mata_mata_class;
    /// then the stored positions are read again.
    void storeFinalPositions();

    int category() const { return m_category; }
    int parentCategory() const { return m_parent; }
    int quantity() const { return m_quantity; }
    const QList<Qualifier>& qualifiers() const { return m_qualifiers; }
    const BracketPlan& plan() const { return m_plan; }
    /// A race was decided at the start line: round 1 is no longer re-seeded.
    bool underWay() const;

    const QMap<std::pair<int, int>, RaceRow>& races() const { return m_races; }
    const RaceRow* race(int round, int race) const;
    /// The vehicles of the field and of the races; empty for an unknown code.
    VehicleInfo vehicle(int code) const { return m_vehicles.value(code); }
    /// The first stored run of `vehicle` in race (round, race) of this bracket.
    std::optional<RunInfo> run(int vehicle, int round, int race) const;
    const QList<FinalPosition>& positions() const { return m_positions; }

    /// The field: the parent category's vehicles in the event by their best
    /// valid, non-practice total, at most `limit`; equal bests go to the
    /// vehicle whose best run was stored first.
    static QList<Qualifier> qualifierList(DM& dm, int event, int parentCategory, int limit);

private:
    void loadRaces();
    void loadVehicles();
    void loadRuns();
    void loadPositions();
    void layOutRoundOne();
    void advance();
    void writeRace(int round, int race, const QVariantMap& columns);
    void writePosition(int position, int vehicle);

    DM& m_dm;
    int m_event = 0;
    int m_category = 0;
    int m_parent = 0;
    int m_quantity = 0;
    QList<Qualifier> m_qualifiers;
    BracketPlan m_plan;
    QMap<std::pair<int, int>, RaceRow> m_races;
    QHash<int, VehicleInfo> m_vehicles;
    QHash<QString, RunInfo> m_runs;
    QList<FinalPosition> m_positions;
    db::Query* m_qryRace;
    db::Query* m_qryClass;
};

}  // namespace knockout

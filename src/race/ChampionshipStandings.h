#pragma once

#include "app/ChampionshipPoints.h"
#include "race/Classification.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}

/// The season table of a championship: each vehicle's place in every event
/// of a category turned into points, its worst events dropped, the rest
/// summed and ranked. The rules are plain functions over plain rows; the
/// reader below only gathers the rows from the database.
namespace reports {

using championship::PointsRule;

/// One event column of the table.
struct SeasonEvent {
    int code = 0;
    QString name;
    QDate date;
};

/// A vehicle's place in each event of the season, one entry per event
/// column, 0 where it has no result.
struct SeasonEntry {
    int vehicleCode = 0;
    QString plate, vehicle, pilot, city;
    QList<int> positions;
};

/// A row of the season table.
struct StandingRow {
    int place = 0;  // 1-based; rows that tie on every rule share it
    int vehicleCode = 0;
    QString plate, vehicle, pilot, city;
    QList<int> positions;  // per event, 0 absent
    QList<int> points;     // per event
    QList<bool> dropped;   // per event: left out of the total
    int total = 0;
};

/// Points, drops and the total of each entry, ranked with places. At most
/// all events but one are dropped, so one result always counts; the worst
/// points go first, an absence being worth 0, and of equal points the
/// earlier event.
QList<StandingRow> rankSeason(const QList<SeasonEntry>& entries, const PointsRule& rule);

/// Whether `a` ranks above `b`: the higher total; then more first places,
/// more second places and so on over every event, dropped ones included;
/// then the better place in the latest event, then in the one before.
bool ranksAbove(const StandingRow& a, const StandingRow& b);

struct CategoryStandings {
    CategoryRef category;
    QList<StandingRow> rows;
};

struct SeasonStandings {
    QString championship;
    QList<SeasonEvent> events;
    PointsRule rule;
    QList<CategoryStandings> categories;
};

/// Reads the season of a championship up to one of its events from the
/// database.
///
/// A vehicle's result in a category is its final place in the knockout
/// held under that category in the event (`mata_mata_class`), the vehicles
/// that did not reach the knockout following after its last place in their
/// classification order; with no knockout places stored it is its place in
/// the event's classification of the category by total time (by speed on a
/// flying start), valid runs only, so practice and disqualified runs never
/// place anybody.
class StandingsReader {
public:
    /// `uptoEvent` is the open event: the season holds the championship's
    /// events up to it by date. 0 takes every event.
    StandingsReader(db::Connection& connection, int championshipCode, int uptoEvent);

    const QList<SeasonEvent>& events() const { return m_events; }
    const PointsRule& rule() const { return m_rule; }

    /// The categories with a season table: the championship's own, without
    /// the knockouts and pairs that fold into their parent, the shark tank
    /// and the practice category.
    static QList<CategoryRef> categoriesOf(db::Connection& connection, int championshipCode);

    CategoryStandings category(const CategoryRef& category) const;
    /// Every category of categoriesOf(), those without any result left out.
    SeasonStandings all() const;

private:
    struct CategoryKind {
        int parent = 0;
        bool knockout = false;
        bool onTarget = false;
    };
    struct Who {
        QString plate, vehicle, pilot, city;
    };

    QList<SeasonEntry> entriesOf(int categoryCode) const;
    const QHash<int, QList<RankedValue>>& rankedIn(int eventIndex, bool onTarget) const;
    const QHash<int, QList<QPair<int, int>>>& knockoutPlacesIn(int eventIndex) const;
    void fillWho(QList<SeasonEntry>& entries) const;

    db::Connection& m_connection;
    int m_championship;
    bool m_flyingStart = false;
    QString m_name;
    QList<SeasonEvent> m_events;
    PointsRule m_rule;
    QHash<int, CategoryKind> m_kinds;
    // Each event is read once for every category: a statement per event,
    // not per event and category.
    mutable QHash<int, QHash<int, QList<RankedValue>>> m_ranked;  // event index * 2 + onTarget
    mutable QHash<int, QHash<int, QList<QPair<int, int>>>>
        m_knockouts;  // event index -> category -> (vehicle, place)
    mutable QHash<int, Who> m_who;
};

}  // namespace reports

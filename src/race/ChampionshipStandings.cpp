/*
 * Builds a championship's season table in two stages. StandingsReader loads the championship's
 * name, start type, points rule, category kinds and the events up to the open one when it is
 * constructed. entriesOf then turns each event into a place per vehicle for one category, taken
 * from the knockout results and the qualifying ranking. Each event's queries are cached in mutable
 * hashes, so const calls can fill them and other categories reuse them. rankSeason converts the
 * places to points with the rule, marks the dropped events, sums the rest and orders the rows with
 * ranksAbove, giving fully tied rows a shared place.
 */
#include "race/ChampionshipStandings.h"

#include "db/Connection.h"
#include "db/ResultSet.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <numeric>

namespace reports {
namespace {

// Looks the column index up by name on every call; the constructor and fillWho call it once per
// value.
QVariant at(const db::ResultSet& r, int row, const char* column) {
    return r.row(row).at(r.columnIndex(QLatin1String(column)));
}

/// How many times each place occurs, best place first, for the countback.
QList<int> placeCounts(const QList<int>& positions) {
    // The list is as long as the worst place, so index 0 counts first places. Example: positions
    // {1,3,0,1} give worst 3 and counts {2,0,1}; the 0 (absent) is skipped, and a vehicle with no
    // place at all gets an empty list.
    int worst = 0;
    for (int p : positions) worst = std::max(worst, p);
    QList<int> counts(worst, 0);
    for (int p : positions)
        if (p > 0)
            ++counts[p - 1];
    return counts;
}

/// Which events a vehicle drops: the `drops` lowest points, the earlier
/// event first among equals, never every event.
QList<bool> droppedEvents(const QList<int>& points, int drops) {
    QList<bool> dropped(points.size(), false);
    // The upper bound keeps at least one event counted: with 3 events and 5 drops only 2 are
    // dropped, and with no events n is 0.
    const int n = std::clamp(drops, 0, std::max(0, int(points.size()) - 1));
    QList<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes by points ascending, stably, puts the earlier event first among equal
    // points. Example: points {20,0,15,20} with 2 drops sort to indexes 1,2,0,3, so events 1 and 2
    // are dropped.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return points[a] < points[b]; });
    for (int i = 0; i < n; ++i) dropped[order[i]] = true;
    return dropped;
}

}  // namespace

bool ranksAbove(const StandingRow& a, const StandingRow& b) {
    if (a.total != b.total)
        return a.total > b.total;
    // Countback compares the counts index by index, a shorter list reading as zeros; the first
    // differing count decides, so one more win beats any number of second places.
    const QList<int> ca = placeCounts(a.positions), cb = placeCounts(b.positions);
    for (qsizetype i = 0; i < std::max(ca.size(), cb.size()); ++i) {
        const int x = i < ca.size() ? ca[i] : 0, y = i < cb.size() ? cb[i] : 0;
        if (x != y)
            return x > y;
    }
    // An absence is worse than any place.
    const auto rank = [](int p) { return p > 0 ? p : std::numeric_limits<int>::max(); };
    // Walks back from the last event both rows have, with an absence mapped to the largest int.
    // When every rule ties, the result is false both ways, which rankSeason reads as a shared
    // place.
    for (qsizetype e = std::min(a.positions.size(), b.positions.size()) - 1; e >= 0; --e)
        if (rank(a.positions[e]) != rank(b.positions[e]))
            return rank(a.positions[e]) < rank(b.positions[e]);
    return false;
}

QList<StandingRow> rankSeason(const QList<SeasonEntry>& entries, const PointsRule& rule) {
    QList<StandingRow> rows;
    rows.reserve(entries.size());
    for (const SeasonEntry& e : entries) {
        StandingRow r;
        r.vehicleCode = e.vehicleCode;
        r.plate = e.plate;
        r.vehicle = e.vehicle;
        r.pilot = e.pilot;
        r.city = e.city;
        r.positions = e.positions;
        // One points value per event column, absences included, so points, positions and dropped
        // stay aligned by index.
        for (int p : e.positions) r.points.append(rule.pointsFor(p));
        r.dropped = droppedEvents(r.points, rule.drops);
        for (qsizetype i = 0; i < r.points.size(); ++i)
            if (!r.dropped[i])
                r.total += r.points[i];
        rows.append(std::move(r));
    }
    // Rows that tie on every rule keep the order of their numbers.
    std::stable_sort(rows.begin(), rows.end(), [](const StandingRow& a, const StandingRow& b) {
        // Presort by plate as a number, then as text for equal numbers. toInt() gives 0 for a
        // plate that is not a number, so such plates sort before numeric ones.
        return a.plate.toInt() != b.plate.toInt() ? a.plate.toInt() < b.plate.toInt()
                                                  : a.plate < b.plate;
    });
    // This must follow the plate presort: only a stable sort keeps that order among rows that
    // ranksAbove cannot separate.
    std::stable_sort(rows.begin(), rows.end(), ranksAbove);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].place = i > 0 && !ranksAbove(rows[i - 1], rows[i]) ? rows[i - 1].place : int(i) + 1;
    return rows;
}

StandingsReader::StandingsReader(db::Connection& connection, int championshipCode, int uptoEvent)
    : m_connection(connection), m_championship(championshipCode) {
    const db::ResultSet champ = connection.execute(
        QStringLiteral("SELECT CAMPEONATO, LARG_LANCADA FROM campeonato WHERE CODIGO = :c"),
        {{QStringLiteral("c"), championshipCode}});
    // With no championship row, the name stays empty and m_flyingStart stays false.
    if (champ.rowCount() > 0) {
        m_name = champ.row(0).at(0).toString();
        // LARG_LANCADA 'S' makes every ranking read later through rankedIn rank by final speed
        // instead of total time.
        m_flyingStart = champ.row(0).at(1).toString() == QLatin1String("S");
    }
    m_rule = championship::loadPointsRule(connection, championshipCode);

    const db::ResultSet kinds =
        connection.execute(QStringLiteral("SELECT CODIGO, CATEG_PAI, MATA_MATA, NA_MOSCA FROM "
                                          "categoria WHERE COD_CAMPEONATO = :c"),
                           {{QStringLiteral("c"), championshipCode}});
    // Stores each category's parent, knockout flag (MATA_MATA 'S') and on-target flag (NA_MOSCA
    // 'S'); entriesOf uses them to find the knockouts of a category and the measure it ranks by.
    for (int i = 0; i < kinds.rowCount(); ++i)
        m_kinds.insert(at(kinds, i, "CODIGO").toInt(),
                       {at(kinds, i, "CATEG_PAI").toInt(),
                        at(kinds, i, "MATA_MATA").toString() == QLatin1String("S"),
                        at(kinds, i, "NA_MOSCA").toString() == QLatin1String("S")});

    const db::ResultSet events =
        connection.execute(QStringLiteral("SELECT CODIGO, EVENTO, DATA FROM evento WHERE "
                                          "COD_CAMPEONATO = :c ORDER BY DATA, CODIGO"),
                           {{QStringLiteral("c"), championshipCode}});
    // Events are kept in date order, with the code breaking ties. An event's index in this list is
    // its column in every SeasonEntry and its key in the caches.
    for (int i = 0; i < events.rowCount(); ++i)
        m_events.append({at(events, i, "CODIGO").toInt(), at(events, i, "EVENTO").toString(),
                         at(events, i, "DATA").toDate()});
    // Events after the open one have not been raced yet.
    const auto open =
        std::find_if(m_events.cbegin(), m_events.cend(),
                     [uptoEvent](const SeasonEvent& e) { return e.code == uptoEvent; });
    // An uptoEvent not found among the events, 0 included, leaves every event in. Otherwise the
    // open event stays and the later ones go.
    if (open != m_events.cend())
        m_events.erase(open + 1, m_events.cend());
}

QList<CategoryRef> StandingsReader::categoriesOf(db::Connection& c, int championshipCode) {
    // Null flags count as 'N'. Left out are the shark tank, practice, MATA_MATA 'A' categories,
    // and knockouts ('S') whose parent belongs to the same championship; a knockout without such a
    // parent keeps a table of its own.
    const db::ResultSet rows = c.execute(
        QStringLiteral(
            "SELECT k.CODIGO, k.SIGLA, k.CATEGORIA FROM categoria k "
            "WHERE k.COD_CAMPEONATO = :c "
            "AND coalesce(k.SHARKTANK, 'N') <> 'S' AND coalesce(k.TREINO, 'N') <> 'S' "
            "AND coalesce(k.MATA_MATA, 'N') <> 'A' "
            "AND NOT (coalesce(k.MATA_MATA, 'N') = 'S' AND EXISTS (SELECT 1 FROM categoria p "
            "WHERE p.CODIGO = k.CATEG_PAI AND p.COD_CAMPEONATO = k.COD_CAMPEONATO)) "
            "ORDER BY k.SIGLA, k.CODIGO"),
        {{QStringLiteral("c"), championshipCode}});
    QList<CategoryRef> out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out.append({rows.row(i).at(0).toInt(), rows.row(i).at(1).toString(),
                    rows.row(i).at(2).toString()});
    return out;
}

const QHash<int, QList<RankedValue>>& StandingsReader::rankedIn(int eventIndex,
                                                                bool onTarget) const {
    // Both measures of an event share one hash: event 3 ranked on target uses key 7, and by total
    // key 6.
    const int key = eventIndex * 2 + (onTarget ? 1 : 0);
    auto it = m_ranked.find(key);
    // A miss runs one statement for every category of the event, so each event and measure is
    // queried once however many categories ask.
    if (it == m_ranked.end())
        it = m_ranked.insert(
            key,
            Classifier(m_connection, m_events[eventIndex].code)
                .rankEveryCategory(onTarget ? Measure::OnTarget : Measure::Total, m_flyingStart));
    return *it;
}

const QHash<int, QList<QPair<int, int>>>& StandingsReader::knockoutPlacesIn(int eventIndex) const {
    auto it = m_knockouts.find(eventIndex);
    if (it != m_knockouts.end())
        return *it;
    // Per category and vehicle only the best positive place counts, with vehicle 0 excluded. Rows
    // come ordered by category, place and vehicle, so each category's list is in place order.
    const db::ResultSet rows = m_connection.execute(
        QStringLiteral(
            "SELECT CD_CATEGORIA, CD_VEICULO, min(POSICAO) AS POSICAO FROM mata_mata_class "
            "WHERE CD_EVENTO = :e AND POSICAO > 0 AND CD_VEICULO > 0 "
            "GROUP BY CD_CATEGORIA, CD_VEICULO ORDER BY CD_CATEGORIA, 3, 2"),
        {{QStringLiteral("e"), m_events[eventIndex].code}});
    QHash<int, QList<QPair<int, int>>> places;
    for (int i = 0; i < rows.rowCount(); ++i)
        places[rows.row(i).at(0).toInt()].append(
            {rows.row(i).at(1).toInt(), rows.row(i).at(2).toInt()});
    // The event is cached even when it has no knockout rows, so an empty result is not queried
    // again.
    return *m_knockouts.insert(eventIndex, places);
}

QList<SeasonEntry> StandingsReader::entriesOf(int categoryCode) const {
    // The knockouts that decide this category's places: the ones under it,
    // or the category itself when it is a knockout of its own.
    QList<int> knockouts;
    // A category counts when it is a knockout and either is this category or names it as its
    // parent.
    for (auto it = m_kinds.cbegin(); it != m_kinds.cend(); ++it)
        if (it->knockout && (it->parent == categoryCode || it.key() == categoryCode))
            knockouts << it.key();
    std::sort(knockouts.begin(), knockouts.end());
    // OnTarget is won by the run closest to its target, never by the fastest.
    const bool onTarget = m_kinds.value(categoryCode).onTarget;

    QHash<int, int> indexOf;  // vehicle -> entry
    QList<SeasonEntry> entries;
    // Creates a vehicle's entry the first time it is seen, with 0 (absent) for each event, then
    // records the place. indexOf maps the vehicle code to its entry, so later events update the
    // same entry.
    const auto place = [&](int vehicle, int event, int position) {
        auto it = indexOf.constFind(vehicle);
        if (it == indexOf.cend()) {
            it = indexOf.insert(vehicle, int(entries.size()));
            SeasonEntry e;
            e.vehicleCode = vehicle;
            e.positions = QList<int>(m_events.size(), 0);
            entries.append(e);
        }
        entries[*it].positions[event] = position;
    };

    for (int e = 0; e < m_events.size(); ++e) {
        // Merges the knockouts' places, keeping each vehicle's lowest (best) one.
        QHash<int, int> knockoutPlace;  // a vehicle in two knockouts keeps its better place
        for (int k : knockouts)
            for (const QPair<int, int>& p : knockoutPlacesIn(e).value(k))
                if (!knockoutPlace.contains(p.first) || p.second < knockoutPlace[p.first])
                    knockoutPlace[p.first] = p.second;
        QList<QPair<int, int>> byPlace;
        for (auto it = knockoutPlace.cbegin(); it != knockoutPlace.cend(); ++it)
            byPlace.append({it.value(), it.key()});
        // Sorting (place, vehicle) pairs gives place order, with the vehicle code breaking equal
        // places. last ends as the highest knockout place, gaps included.
        std::sort(byPlace.begin(), byPlace.end());
        // Example: knockout places 12→1, 7→2, 30→4 and a qualifying order 7, 5, 12, 9 give vehicle
        // 5 place 5 and vehicle 9 place 6. With no knockout rows last stays 0, so the qualifying
        // order alone numbers 1, 2, 3 and so on.
        int last = 0;
        for (const QPair<int, int>& p : byPlace) {
            place(p.second, e, p.first);
            last = std::max(last, p.first);
        }
        // Those the knockout did not place follow in the qualifying order.
        for (const RankedValue& r : rankedIn(e, onTarget).value(categoryCode))
            if (!knockoutPlace.contains(r.vehicleCode))
                place(r.vehicleCode, e, ++last);
    }
    // Fills in plate, vehicle, pilot and city; rankSeason copies them and uses the plate to break
    // ties.
    fillWho(entries);
    return entries;
}

void StandingsReader::fillWho(QList<SeasonEntry>& entries) const {
    const auto read = [this](const db::ResultSet& who) {
        for (int i = 0; i < who.rowCount(); ++i)
            m_who.insert(at(who, i, "CODIGO").toInt(),
                         {at(who, i, "PLACA").toString(), at(who, i, "VEICULO").toString(),
                          at(who, i, "PILOTO").toString(), at(who, i, "CIDADE").toString()});
    };
    // The championship's vehicles are read on the first call and stay cached for the other
    // categories.
    if (m_who.isEmpty())
        read(m_connection.execute(QStringLiteral("SELECT CODIGO, PLACA, VEICULO, PILOTO, CIDADE "
                                                 "FROM veiculo WHERE COD_CAMPEONATO = :c"),
                                  {{QStringLiteral("c"), m_championship}}));
    // A vehicle registered under another championship still gets its name.
    QStringList missing;
    for (const SeasonEntry& e : entries)
        if (!m_who.contains(e.vehicleCode))
            missing << QString::number(e.vehicleCode);
    // One statement fetches all vehicles still unknown, with an IN list built from integer codes.
    // A code found nowhere gets empty text through the default Who.
    if (!missing.isEmpty())
        read(m_connection.execute(
            QStringLiteral(
                "SELECT CODIGO, PLACA, VEICULO, PILOTO, CIDADE FROM veiculo WHERE CODIGO IN (%1)")
                .arg(missing.join(u','))));
    for (SeasonEntry& e : entries) {
        const Who w = m_who.value(e.vehicleCode);
        e.plate = w.plate;
        e.vehicle = w.vehicle;
        e.pilot = w.pilot;
        e.city = w.city;
    }
}

CategoryStandings StandingsReader::category(const CategoryRef& category) const {
    // The entries are ranked with the points rule read at construction.
    return {category, rankSeason(entriesOf(category.code), m_rule)};
}

SeasonStandings StandingsReader::all() const {
    SeasonStandings s;
    s.championship = m_name;
    s.events = m_events;
    s.rule = m_rule;
    for (const CategoryRef& c : categoriesOf(m_connection, m_championship)) {
        CategoryStandings one = category(c);
        // Categories where no vehicle has a place in any season event are left out of the table.
        if (!one.rows.isEmpty())
            s.categories.append(std::move(one));
    }
    return s;
}

}  // namespace reports

/*
 * Keeps the bracket of one knockout category in step with the mata_mata and mata_mata_class
 * tables. select() reads the category for its parent and quantity, builds the field from the
 * parent's best times, stores its size, enters each qualifier and then calls refresh() and
 * storeFinalPositions(). refresh() reloads the races, lays out round 1 while no race has been
 * decided at the start line, carries winners forward, and reloads the vehicles and runs. m_races
 * mirrors mata_mata; writeRace updates it after each write, so later steps of one pass see earlier
 * writes. The two member queries are reused for every write.
 */
#include "KnockoutBracket.h"

#include "app/uDM.h"
#include "db/Query.h"

#include <QSet>

namespace knockout {
namespace {

// Flag values written to the W.O. columns and passed to enterVehicle.
const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

/// The largest board the station draws.
constexpr int kMaxField = 32;

// Key of m_runs: vehicle 12 in round 2, race 3 gives "12/2/3".
QString runKey(int vehicle, int round, int race) {
    return QStringLiteral("%1/%2/%3").arg(vehicle).arg(round).arg(race);
}

// A null or empty W.O. column reads as kNo, so a stored row compares equal to a blank wanted row,
// whose flags are kNo.
QString flag(const QVariant& v) { return v.toString().isEmpty() ? kNo : v.toString(); }

// Only the columns present in the map are compared, and a missing column counts as equal. String
// values are compared as text and all others as integers, so a stored vehicle 7 equals a wanted
// QVariant(7).
bool sameRace(const RaceRow& a, const QVariantMap& columns) {
    auto differs = [&](const char* column, const QVariant& stored) {
        const auto it = columns.constFind(QLatin1String(column));
        if (it == columns.cend()) return false;
        return it->typeId() == QMetaType::QString ? it->toString() != stored.toString()
                                                  : it->toInt() != stored.toInt();
    };
    return !differs("CD_VEICULO1", a.vehicle1) && !differs("CD_VEICULO2", a.vehicle2) &&
           !differs("CD_GANHOU", a.winner) && !differs("WO1", a.wo1) && !differs("WO2", a.wo2);
}

}  // namespace

// Each query opens every row of one race or one position, ordered by CODIGO, so the row edited is
// the lowest-coded one. This matches loadRaces, which keeps the first row of each race.
KnockoutBracket::KnockoutBracket(DM& dm)
    : m_dm(dm),
      m_qryRace(new db::Query(&dm.connection(),
                              QStringLiteral("select * from mata_mata\n"
                                             "where CD_EVENTO=:CD_EVENTO\n"
                                             "and CD_CATEGORIA=:CD_CATEGORIA\n"
                                             "and ROUND=:ROUND\n"
                                             "and RACE=:RACE\n"
                                             "order by CODIGO"))),
      m_qryClass(new db::Query(&dm.connection(),
                               QStringLiteral("select * from mata_mata_class\n"
                                              "where CD_EVENTO=:CD_EVENTO\n"
                                              "and CD_CATEGORIA=:CD_CATEGORIA\n"
                                              "and POSICAO=:POSICAO\n"
                                              "order by CODIGO"))) {
    m_qryRace->setObjectName(QStringLiteral("qryMataMata"));
    m_qryRace->setTable(QStringLiteral("mata_mata"));
    m_qryClass->setObjectName(QStringLiteral("qryMataMataClass"));
    m_qryClass->setTable(QStringLiteral("mata_mata_class"));
}

// The queries are owned here, and copying is deleted, so each is deleted once.
KnockoutBracket::~KnockoutBracket() {
    delete m_qryRace;
    delete m_qryClass;
}

// The limit is clamped to 0..32, so a negative quantity gives an empty field and 40 gives 32. The
// subquery finds each vehicle's lowest positive valid total outside battery 'T'. The join finds
// the lowest CODIGO among that vehicle's runs reaching it, which is the second sort key. Example:
// two vehicles both at 6.512 with best runs coded 40 and 35; the one with run 35 takes the better
// seed.
QList<Qualifier> KnockoutBracket::qualifierList(DM& dm, int event, int parentCategory, int limit) {
    // Best valid total per vehicle; among equal bests the run stored first
    // (the earlier one at the start line) takes the better seed.
    const QString sql =
        QStringLiteral(
            "SELECT best.COD_VEICULO, best.min, min(r.CODIGO) as first_best\n"
            "FROM (SELECT RESULTADOS.COD_VEICULO, min(tfinal) as min\n"
            "FROM RESULTADOS\n"
            "where COD_EVENTO=:cod_evento\n"
            "AND ( RESULTADOS.COD_CATEGORIA= :cod_categoria)\n"
            "AND ( RESULTADOS.BATERIA<> 'T')\n"
            "and tfinal>0\n"
            "and status='Valido'\n"
            "GROUP BY RESULTADOS.COD_VEICULO) best\n"
            "JOIN RESULTADOS r ON r.COD_VEICULO=best.COD_VEICULO AND r.COD_EVENTO=:cod_evento\n"
            "AND r.COD_CATEGORIA=:cod_categoria AND r.BATERIA<>'T' AND r.status='Valido'\n"
            "AND r.tfinal=best.min\n"
            "GROUP BY best.COD_VEICULO, best.min\n"
            "ORDER BY  best.min, first_best\n") +
        QStringLiteral("limit ") + QString::number(qBound(0, limit, kMaxField));
    const db::ResultSet rows =
        dm.connection().execute(sql, {{QStringLiteral("cod_evento"), event},
                                      {QStringLiteral("cod_categoria"), parentCategory}});
    QList<Qualifier> list;
    list.reserve(rows.rowCount());
    // Column positions are looked up once, and every row reads by them.
    const int vehicle = rows.columnIndex(QStringLiteral("COD_VEICULO"));
    const int best = rows.columnIndex(QStringLiteral("min"));
    for (int i = 0; i < rows.rowCount(); ++i)
        list << Qualifier{rows.row(i).at(vehicle).toInt(), rows.row(i).at(best).toDouble()};
    return list;
}

void KnockoutBracket::select(int knockoutCategory) {
    // The event comes from the data module at each selection, so a later refresh keeps using the
    // event of the last select().
    m_event = m_dm.eventCode();
    m_category = knockoutCategory;
    db::Query category(&m_dm.connection(), QStringLiteral("select * from categoria where CODIGO=:codigo"));
    category.setTable(QStringLiteral("categoria"));
    category.setParam(QStringLiteral("codigo"), knockoutCategory);
    category.open();
    // The parent category supplies the times, and MATA_MATA_QUANT caps the field size.
    m_parent = category.integer(QStringLiteral("CATEG_PAI"));
    m_quantity = category.integer(QStringLiteral("MATA_MATA_QUANT"));

    m_qualifiers = qualifierList(m_dm, m_event, m_parent, m_quantity);
    // The plan depends only on the number of qualifiers, not on who they are.
    m_plan = planFor(int(m_qualifiers.size()));
    // The field size is stored only when the category row was found.
    if (!category.isEmpty()) {
        category.edit();
        category.setValue(QStringLiteral("MATA_MATA_TOTAL_VEIC"), int(m_qualifiers.size()));
        category.post();
    }
    // Every qualifier is entered into the knockout category itself, with the kYes flag.
    for (const Qualifier& q : std::as_const(m_qualifiers))
        m_dm.enterVehicle(m_event, m_category, q.vehicle, kYes);
    // refresh runs before storeFinalPositions, which reloads the races itself, so it sees every
    // advancement written here.
    refresh();
    storeFinalPositions();
}

void KnockoutBracket::refresh() {
    // Order matters. The stored rows must be loaded before underWay and the layout read them.
    // advance comes after the layout, so byes placed in round 2 are carried further. Vehicles are
    // loaded last because loadVehicles collects codes from m_races as the writes left it.
    loadRaces();
    if (m_plan.places > 0 && !underWay()) layOutRoundOne();
    advance();
    loadVehicles();
    loadRuns();
}

bool KnockoutBracket::underWay() const {
    // A single race decided at the line is enough to freeze round 1.
    for (const RaceRow& r : m_races)
        if (r.decidedAtLine) return true;
    return false;
}

const RaceRow* KnockoutBracket::race(int round, int race) const {
    // Returns null when no row exists for (round, race).
    const auto it = m_races.constFind({round, race});
    return it == m_races.cend() ? nullptr : &*it;
}

std::optional<RunInfo> KnockoutBracket::run(int vehicle, int round, int race) const {
    const auto it = m_runs.constFind(runKey(vehicle, round, race));
    if (it == m_runs.cend()) return std::nullopt;
    return *it;
}

// Rows come ordered by ROUND, RACE and CODIGO, so the row kept for a race is its lowest-coded one.
void KnockoutBracket::loadRaces() {
    m_races.clear();
    const db::ResultSet rows = m_dm.connection().execute(
        QStringLiteral("select * from mata_mata where CD_EVENTO=:e and CD_CATEGORIA=:c order by ROUND, RACE, CODIGO"),
        {{QStringLiteral("e"), m_event}, {QStringLiteral("c"), m_category}});
    const auto col = [&](const char* name) { return rows.columnIndex(QLatin1String(name)); };
    const int round = col("ROUND"), race = col("RACE"), v1 = col("CD_VEICULO1"), v2 = col("CD_VEICULO2"),
              won = col("CD_GANHOU"), wo1 = col("WO1"), wo2 = col("WO2"), day = col("DATA");
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariantList& r = rows.row(i);
        const std::pair<int, int> key{r.at(round).toInt(), r.at(race).toInt()};
        // The write pattern edits the first row of a race; later twins are ignored alike.
        if (m_races.contains(key)) continue;
        RaceRow row{key.first, key.second, r.at(v1).toInt(), r.at(v2).toInt(), r.at(won).toInt(),
                    flag(r.at(wo1)), flag(r.at(wo2)), false};
        // Only the save at the start line dates a decision; a W.O. bye the
        // layout wrote has no opponent and no date.
        row.decidedAtLine = !r.at(day).isNull() || (row.winner > 0 && row.vehicle1 > 0 && row.vehicle2 > 0);
        m_races.insert(key, row);
    }
}

/// Every race row goes through here: opened by its key, edited when found,
/// inserted otherwise, and only the given columns besides the key are set.
void KnockoutBracket::writeRace(int round, int race, const QVariantMap& columns) {
    // The query is closed first so that it reopens with the new parameters.
    m_qryRace->close();
    m_qryRace->setParam(QStringLiteral("CD_EVENTO"), m_event);
    m_qryRace->setParam(QStringLiteral("CD_CATEGORIA"), m_category);
    m_qryRace->setParam(QStringLiteral("ROUND"), round);
    m_qryRace->setParam(QStringLiteral("RACE"), race);
    m_qryRace->open();
    if (m_qryRace->isEmpty())
        m_qryRace->append();
    else
        m_qryRace->edit();
    // The key columns are set on edit as well as on append, so an appended row always carries its
    // key.
    m_qryRace->setValue(QStringLiteral("CD_EVENTO"), m_event);
    m_qryRace->setValue(QStringLiteral("CD_CATEGORIA"), m_category);
    m_qryRace->setValue(QStringLiteral("ROUND"), round);
    m_qryRace->setValue(QStringLiteral("RACE"), race);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) m_qryRace->setValue(it.key(), *it);
    m_qryRace->post();
    m_qryRace->close();

    // The mirror is updated in place; operator[] creates a default row for a new race. Its W.O.
    // flags become kNo, as loadRaces would read them. Column names match regardless of case.
    // decidedAtLine is never set here, so a row written by the layout or by advancement counts as
    // undecided.
    RaceRow& row = m_races[{round, race}];
    row.round = round;
    row.race = race;
    if (row.wo1.isEmpty()) row.wo1 = kNo;
    if (row.wo2.isEmpty()) row.wo2 = kNo;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString c = it.key().toUpper();
        if (c == u"CD_VEICULO1") row.vehicle1 = it->toInt();
        else if (c == u"CD_VEICULO2") row.vehicle2 = it->toInt();
        else if (c == u"CD_GANHOU") row.winner = it->toInt();
        else if (c == u"WO1") row.wo1 = it->toString();
        else if (c == u"WO2") row.wo2 = it->toString();
    }
}

/// Round 1 by the pairing table, while no race has been decided at the
/// start line. Everything in later rounds then came from W.O. byes of an
/// earlier layout, so those rounds are set back to what this field's byes
/// put there. Rows already as they should be are not written again.
void KnockoutBracket::layOutRoundOne() {
    // Seeds are 1-based indexes into m_qualifiers. Seed 0 is an empty place, and any other seed
    // must not exceed the field size the plan was made for.
    auto vehicleOf = [this](int seed) { return seed > 0 ? m_qualifiers.at(seed - 1).vehicle : 0; };
    auto blank = [] {
        return QVariantMap{{QStringLiteral("CD_VEICULO1"), 0}, {QStringLiteral("CD_VEICULO2"), 0},
                           {QStringLiteral("CD_GANHOU"), 0},   {QStringLiteral("WO1"), kNo},
                           {QStringLiteral("WO2"), kNo}};
    };
    QMap<std::pair<int, int>, QVariantMap> wanted;
    // Every stored race starts out wanted blank, so a race this field gives no place, in any
    // round, is cleared.
    for (auto it = m_races.cbegin(); it != m_races.cend(); ++it) wanted.insert(it.key(), blank());
    for (const PlannedRace& r : std::as_const(m_plan.races)) {
        if (r.isEmpty()) continue;
        QVariantMap row = blank();
        const int v1 = vehicleOf(r.seed1);
        row[QStringLiteral("CD_VEICULO1")] = v1;
        row[QStringLiteral("CD_VEICULO2")] = vehicleOf(r.seed2);
        // In a walkover, vehicle1 is the winner and WO2 is flagged.
        if (r.walkover) {
            row[QStringLiteral("CD_GANHOU")] = v1;
            row[QStringLiteral("WO2")] = kYes;
        }
        wanted.insert({1, r.race}, row);
        // Seed 1's vehicle is put straight into its next-round slot. For example, the winner slot
        // of race 3 might be vehicle 2 of round 2, race 2.
        if (r.walkover || r.waitsInNextRound) {
            const Slot next = winnerSlot(1, r.race);
            QVariantMap& target = wanted[{next.round, next.race}];
            // Another round-1 race may already have filled the other side of this target, so the
            // target is blanked only when it is new.
            if (target.isEmpty()) target = blank();
            target[next.vehicle == 1 ? QStringLiteral("CD_VEICULO1") : QStringLiteral("CD_VEICULO2")] = v1;
        }
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const RaceRow* stored = race(it.key().first, it.key().second);
        // Rows already as wanted are skipped, and a race not stored whose wanted row is blank is
        // not created.
        if (stored && sameRace(*stored, *it)) continue;
        if (!stored && *it == blank()) continue;
        writeRace(it.key().first, it.key().second, *it);
    }
}

/// Every decided race, round by round, puts its winner into his place in the
/// next round, so a winner carried forward can be carried again in the same
/// pass. A winner who is not one of the race's two vehicles is not carried.
void KnockoutBracket::advance() {
    // lastRound is re-read on each pass because a write below can add a race in a round beyond the
    // last one stored, which extends the loop.
    auto lastRound = [this] { return m_races.isEmpty() ? 0 : m_races.lastKey().first; };
    // The champion's slot of a 32-place bracket is round 6; nothing lies beyond.
    for (int round = 1; round <= qMin(lastRound(), 6); ++round) {
        // The round is copied because the writes below insert into m_races while the walk goes on.
        QList<RaceRow> inRound;
        for (auto it = m_races.lowerBound({round, 0}); it != m_races.cend() && it.key().first == round; ++it)
            inRound << *it;
        for (const RaceRow& r : std::as_const(inRound)) {
            // Undecided races, and winners that are neither of the race's vehicles, are skipped.
            if (r.winner <= 0 || (r.winner != r.vehicle1 && r.winner != r.vehicle2)) continue;
            const Slot next = winnerSlot(round, r.race);
            const RaceRow* target = race(next.round, next.race);
            // A slot that already holds the winner is not written, so a refresh with nothing new
            // writes nothing.
            if (target && target->vehicle(next.vehicle) == r.winner) continue;
            // Only the one slot column is given, so the other vehicle and any result of the target
            // race stay as they are.
            writeRace(next.round, next.race,
                      {{next.vehicle == 1 ? QStringLiteral("CD_VEICULO1") : QStringLiteral("CD_VEICULO2"),
                        r.winner}});
        }
    }
}

// Codes come from the field and from both sides of every race. Code 0 is an empty place and is
// dropped.
void KnockoutBracket::loadVehicles() {
    QSet<int> codes;
    for (const Qualifier& q : std::as_const(m_qualifiers)) codes.insert(q.vehicle);
    for (const RaceRow& r : std::as_const(m_races)) codes << r.vehicle1 << r.vehicle2;
    codes.remove(0);
    m_vehicles.clear();
    // Without codes no query runs, and the map stays empty.
    if (codes.isEmpty()) return;
    QStringList names;
    QVariantMap params;
    // Each code gets its own named parameter, so three codes give "in (:v0,:v1,:v2)".
    for (int code : std::as_const(codes)) {
        const QString p = QStringLiteral("v%1").arg(names.size());
        names << u':' + p;
        params.insert(p, code);
    }
    const db::ResultSet rows = m_dm.connection().execute(
        QStringLiteral("select CODIGO, PLACA, VEICULO, PILOTO from VEICULO where CODIGO in (") + names.join(u',') +
            u')',
        params);
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariantList& r = rows.row(i);
        m_vehicles.insert(r.at(0).toInt(), VehicleInfo{r.at(1).toString(), r.at(2).toString(), r.at(3).toString()});
    }
}

// Only runs tied to a bracket race (MMROUND set) are read. They are ordered by CODIGO, so the
// first run of each vehicle in a race wins.
void KnockoutBracket::loadRuns() {
    m_runs.clear();
    const db::ResultSet rows = m_dm.connection().execute(
        QStringLiteral("select COD_VEICULO, MMROUND, MMRACE, STATUS, REACAO, TFINAL from resultados\n"
                       "where COD_EVENTO=:e and COD_CATEGORIA=:c and MMROUND is not null order by CODIGO"),
        {{QStringLiteral("e"), m_event}, {QStringLiteral("c"), m_category}});
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariantList& r = rows.row(i);
        const QString key = runKey(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt());
        if (!m_runs.contains(key))
            m_runs.insert(key, RunInfo{r.at(3).toString(), r.at(4).toDouble(), r.at(5).toDouble()});
    }
}

/// A finished bracket has a champion's slot: the one race of the last round,
/// holding the winner of the one race of the round before it, the final.
/// Until then nobody is stored, so no podium names a champion early.
void KnockoutBracket::storeFinalPositions() {
    // The races are read again from the database, not taken from the mirror.
    loadRaces();
    const int last = m_races.isEmpty() ? 0 : m_races.lastKey().first;
    auto racesIn = [this](int round) {
        int n = 0;
        for (auto it = m_races.lowerBound({round, 0}); it != m_races.cend() && it.key().first == round; ++it) ++n;
        return n;
    };
    const RaceRow* champion = race(last, 1);
    const RaceRow* final = race(last - 1, 1);
    // The bracket is finished only in this case. There are at least two rounds, and the last two
    // rounds hold exactly one race each. The champion slot holds vehicle1 alone, and that vehicle
    // is the winner of the final. Example: round 6 race 1 holds 17 and 0, and round 5 race 1
    // between 17 and 9 was won by 17. Then 17 is stored first and 9 second. Otherwise nothing is
    // written, and positions stored earlier are left in place.
    if (last > 1 && champion && final && racesIn(last) == 1 && racesIn(last - 1) == 1 &&
        champion->vehicle1 > 0 && champion->vehicle2 == 0 && final->winner == champion->vehicle1) {
        writePosition(1, champion->vehicle1);
        const int runnerUp = final->vehicle1 == champion->vehicle1 ? final->vehicle2 : final->vehicle1;
        // A final with an empty side has no runner-up, so position 2 is not written.
        if (runnerUp > 0) writePosition(2, runnerUp);
    }
    loadPositions();
}

/// One position of a category in the event: the first stored row of it is
/// rewritten (twins the operator made stay as they are), or a row is added.
void KnockoutBracket::writePosition(int position, int vehicle) {
    // This uses the same close, open, edit-or-append and post pattern as writeRace.
    m_qryClass->close();
    m_qryClass->setParam(QStringLiteral("CD_EVENTO"), m_event);
    m_qryClass->setParam(QStringLiteral("CD_CATEGORIA"), m_category);
    m_qryClass->setParam(QStringLiteral("POSICAO"), position);
    m_qryClass->open();
    if (m_qryClass->isEmpty())
        m_qryClass->append();
    else
        m_qryClass->edit();
    m_qryClass->setValue(QStringLiteral("CD_EVENTO"), m_event);
    m_qryClass->setValue(QStringLiteral("CD_CATEGORIA"), m_category);
    m_qryClass->setValue(QStringLiteral("CD_VEICULO"), vehicle);
    m_qryClass->setValue(QStringLiteral("POSICAO"), position);
    m_qryClass->post();
    m_qryClass->close();
}

// The inner join leaves out a position whose vehicle row is gone. Twin rows of one position are
// all listed, in CODIGO order.
void KnockoutBracket::loadPositions() {
    m_positions.clear();
    const db::ResultSet rows = m_dm.connection().execute(
        QStringLiteral("select mata_mata_class.POSICAO, mata_mata_class.CD_VEICULO, veiculo.PLACA, veiculo.PILOTO\n"
                       "from mata_mata_class join veiculo on veiculo.CODIGO = mata_mata_class.CD_VEICULO\n"
                       "where mata_mata_class.CD_EVENTO=:e and mata_mata_class.CD_CATEGORIA=:c\n"
                       "order by mata_mata_class.POSICAO, mata_mata_class.CODIGO"),
        {{QStringLiteral("e"), m_event}, {QStringLiteral("c"), m_category}});
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariantList& r = rows.row(i);
        m_positions << FinalPosition{r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString(), r.at(3).toString()};
    }
}

}  // namespace knockout

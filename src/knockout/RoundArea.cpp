/*
 * Keeps the area_rodada row of the open event and builds rounds of pair categories from it. open()
 * makes sure a row exists, and reload() reads the lowest-coded row into m_row. Places are columns
 * named by positionColumn(stage, n), read through value() and written one at a time through
 * setPosition(), which rereads the row. generateRound() fills a round's places and, for each
 * pairing with two vehicles, creates the pair category if needed and enters both vehicles.
 * decideByHand() hands a result to storeDecision.
 */
#include "knockout/RoundArea.h"

#include "app/uDM.h"

using namespace roundarea;

namespace {

// The flag value for the category's web column and for vehicle entries.
const QString kYes = QStringLiteral("S");
// The light tree of a pair category.
constexpr int kPairTreeMode = 3;

}  // namespace

// m_row stays empty until open(), and until then every writer returns without writing.
RoundArea::RoundArea(DM& dm) : m_dm(dm) {}

void RoundArea::open() {
    m_event = m_dm.eventCode();
    reload();
    // When the event has no row, one holding only the event code is inserted and then read back.
    if (m_row.rowCount() > 0) return;
    m_dm.connection().execute(QStringLiteral("insert into area_rodada (COD_EVENTO) values (:evento)"),
                              {{QStringLiteral("evento"), m_event}});
    reload();
}

// Only the lowest-coded row of the event is used, even if there are more.
void RoundArea::reload() {
    m_row = m_dm.connection().execute(
        QStringLiteral("select * from area_rodada where COD_EVENTO=:evento order by CODIGO limit 1"),
        {{QStringLiteral("evento"), m_event}});
}

int RoundArea::value(const QString& column) const {
    const int index = m_row.columnIndex(column);
    // A missing row, a missing column or a null value all read as 0.
    return m_row.rowCount() == 0 || index < 0 ? 0 : m_row.row(0).at(index).toInt();
}

ColumnReader RoundArea::reader() const {
    // The reader captures this, so it must not outlive the RoundArea.
    return [this](const QString& column) { return value(column); };
}

int RoundArea::position(int stage, int n) const { return value(positionColumn(stage, n)); }

void RoundArea::setPosition(int stage, int n, int vehicleCode) {
    // Nothing happens without a row or for n outside 1..kPositions. A code of 0 or less stores
    // NULL, which value() reads back as 0.
    if (m_row.rowCount() == 0 || n < 1 || n > kPositions) return;
    m_dm.connection().execute(QStringLiteral("update area_rodada set %1=:veiculo where CODIGO=:codigo")
                                  .arg(positionColumn(stage, n)),
                              {{QStringLiteral("veiculo"), vehicleCode > 0 ? QVariant(vehicleCode) : QVariant()},
                               {QStringLiteral("codigo"), m_row.row(0).at(m_row.columnIndex(QStringLiteral("CODIGO")))}});
    // The row is reread after each write so that the next position() sees it.
    reload();
}

/// Only the places that change are written, one by one.
void RoundArea::copyPositions(int stage, const Positions& positions) {
    for (int n = 1; n <= kPositions; ++n)
        if (position(stage, n) != positions[size_t(n)]) setPosition(stage, n, positions[size_t(n)]);
}

void RoundArea::generateRound(int round) {
    // Out-of-range rounds, and a missing row, are ignored.
    if (round < 1 || round > kRounds || m_row.rowCount() == 0) return;
    reload();
    // Round 1 takes the initial stage's places, and each later round takes the result of the round
    // before it.
    copyPositions(round, round == 1 ? positionsOf(kInitialStage, reader()) : positionsAfter(round - 1, reader()));
    for (const Pairing& p : pairingsOf(round)) {
        const int a = position(round, p.better);
        const int b = position(round, p.worse);
        // A pairing missing either vehicle gets no category and no entries.
        if (!holdsVehicle(a) || !holdsVehicle(b)) continue;
        createPairCategory(p);
        const db::ResultSet found = m_dm.connection().execute(
            QStringLiteral("select CODIGO from categoria where COD_CAMPEONATO=:campeonato and CATEGORIA=:categoria"),
            {{QStringLiteral("campeonato"), m_dm.championshipCode()}, {QStringLiteral("categoria"), categoryName(p)}});
        // Two categories of one name would split the pair's entries.
        if (found.rowCount() != 1) continue;
        const int category = found.row(0).at(0).toInt();
        // Both vehicles of the pair are entered into the pair category.
        for (const int vehicle : {a, b}) m_dm.enterVehicle(m_event, category, vehicle, kYes);
    }
}

void RoundArea::createPairCategory(const Pairing& p) {
    const QVariantMap key{{QStringLiteral("campeonato"), m_dm.championshipCode()},
                          {QStringLiteral("categoria"), categoryName(p)}};
    const db::ResultSet existing = m_dm.connection().execute(
        QStringLiteral("select CODIGO from categoria where COD_CAMPEONATO=:campeonato and CATEGORIA=:categoria"), key);
    // A category of that name already in the championship is reused as it is.
    if (existing.rowCount() > 0) return;
    QVariantMap row = key;
    row.insert(QStringLiteral("sigla"), sigla(p));
    row.insert(QStringLiteral("painel"), panelText(p));
    row.insert(QStringLiteral("mata_mata"), kPairCategoryFlag);
    row.insert(QStringLiteral("web"), kYes);
    row.insert(QStringLiteral("tree_mode"), kPairTreeMode);
    m_dm.connection().execute(
        QStringLiteral("insert into categoria (CATEGORIA, SIGLA, TXT_PAINEL, MATA_MATA, WEB, TREE_MODE, COD_CAMPEONATO) "
                       "values (:categoria, :sigla, :painel, :mata_mata, :web, :tree_mode, :campeonato)"),
        row);
}

void RoundArea::generateFinalRank() {
    if (m_row.rowCount() == 0) return;
    reload();
    // The final stage is filled from the places after the last round.
    copyPositions(kFinalStage, positionsAfter(kRounds, reader()));
}

Stored RoundArea::decideByHand(int round, int n, bool won) {
    const std::optional<Pairing> p = pairingOf(round, n);
    // When (round, n) is not in a pairing, nothing is read or written.
    if (!p) return Stored::NotThisPairing;
    reload();
    const int here = position(round, n);
    // n may be either side of the pairing; other is its opponent's place. won picks here as the
    // winner, otherwise other.
    const int other = position(round, n == p->better ? p->worse : p->better);
    const Stored stored = storeDecision(m_dm.connection(), m_event, *p, here, other, won ? here : other);
    reload();
    return stored;
}

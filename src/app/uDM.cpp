/*
 * Builds and owns the shared queries of the race database and links them into master-detail
 * chains: a move in the championship query reopens its events and categories, a move in the event
 * query reopens its disqualifications, jeep results and round areas, and a move in the vehicle
 * query reopens its entries for the current event. Every query is made through makeQuery on the
 * one race connection, with this object as Qt parent. The constructor publishes the object as the
 * process-wide instance only after all queries and links exist, and the destructor withdraws it. A
 * few helpers run one-off parameterised queries for race numbers, best track times and entries.
 */
#include "uDM.h"

#include "platform/Dialogs.h"

namespace {
// Set at the end of the constructor and cleared by the destructor, so instance() gives null both
// before construction ends and after destruction.
DM* theModule = nullptr;
}

DM* DM::instance() { return theModule; }

DM::DM(const db::ConnectionSettings& race, const db::ConnectionSettings& web, QObject* parent)
    : QObject(parent), m_connection(race), m_web(web) {
    qryCampeonato = makeQuery(
        QStringLiteral("select * from campeonato where codigo=:codigo order by campeonato"),
        QStringLiteral("campeonato"), true);
    qryEvento = makeQuery(
        QStringLiteral("select * from evento where cod_campeonato=:cod_campeonato and codigo=:codigo"),
        QStringLiteral("evento"), true);
    qryOrganizador = makeQuery(QStringLiteral("select * from organizador"),
                               QStringLiteral("organizador"), true);
    qryConfiguracao =
        makeQuery(QStringLiteral("SELECT * FROM CONFIGURACAO"), QStringLiteral("configuracao"));
    qryVeiculo = makeQuery(
        QStringLiteral("select * from veiculo where cod_campeonato=:cod_camp order by placa"),
        QStringLiteral("veiculo"));
    qryInscricao = makeQuery(
        QStringLiteral("select INSCRICAO.*, categoria.CATEGORIA as Categ, categoria.SIGLA as Sigla_categ "
                       "from INSCRICAO left join categoria on (categoria.CODIGO = INSCRICAO.COD_CATEGORIA) "
                       "where INSCRICAO.cod_veiculo=:cod_veiculo and INSCRICAO.cod_evento=:cod_evento "
                       "order by INSCRICAO.CODIGO"),
        QStringLiteral("inscricao"), true);
    qryCategoria = makeQuery(
        QStringLiteral("select * from categoria where COD_CAMPEONATO=:cod_campeonato order by sigla"),
        QStringLiteral("categoria"), true);
    qryVerShark = makeQuery(QStringLiteral(
        "select codigo from categoria where COD_CAMPEONATO=:cod_campeonato and SHARKTANK='S'"));
    qryResultados = makeQuery(QStringLiteral("select * from resultados limit 1"),
                              QStringLiteral("resultados"), true);
    qryResult_Treinos = makeQuery(QStringLiteral("select * from result_treinos limit 1"),
                                  QStringLiteral("result_treinos"), true);
    qryRESULT_JEEP = makeQuery(
        QStringLiteral("select result_jeep.*, veiculo.veiculo, veiculo.piloto, veiculo.cidade, veiculo.placa "
                       "from result_jeep left join veiculo on (veiculo.codigo = result_jeep.cod_veiculo) "
                       "where result_jeep.cod_evento=:cod_evento "
                       "order by result_jeep.cod_categoria, result_jeep.total_sec"),
        QStringLiteral("result_jeep"));
    // The category code copy SIGLA comes from the category, as the list shows it.
    qryDesclassificados = makeQuery(
        QStringLiteral("select desclassicados.CODIGO, desclassicados.COD_EVENTO, desclassicados.COD_RESULTADO, "
                       "desclassicados.MOTIVO, desclassicados.WEB, desclassicados.COD_CATEGORIA, "
                       "desclassicados.COD_PILOTO, desclassicados.BATERIA, desclassicados.TFINAL, "
                       "categoria.SIGLA, veiculo.PLACA, veiculo.PILOTO "
                       "from desclassicados "
                       "left join categoria on (categoria.codigo = desclassicados.cod_categoria) "
                       "left join veiculo on (veiculo.codigo = desclassicados.cod_piloto) "
                       "where desclassicados.cod_evento=:cod_evento order by desclassicados.CODIGO"),
        QStringLiteral("desclassicados"), true);
    qryAREA_RODADA = makeQuery(QStringLiteral("select * from AREA_RODADA where cod_evento=:cod_evento"),
                               QStringLiteral("area_rodada"));
    qryContRace = makeQuery(QStringLiteral(
        "select max(RACE) as cont from resultados where COD_CATEGORIA=:COD_CATEGORIA and "
        "COD_EVENTO=:COD_EVENTO"));
    qryMelhorTempoPista = makeQuery(QStringLiteral(
        "select cod_evento, cod_veiculo, min(tpista) as min from resultados "
        "where cod_evento=:cod_evento and cod_veiculo=:cod_veiculo and tpista > 2 "
        "group by cod_evento, cod_veiculo"));
    qryVeicEdt = makeQuery(QStringLiteral("select * from veiculo where codigo=:codigo"));
    qryVeicEdt->setUpdateSet(db::UpdateSet{
        QStringLiteral("veiculo"),
        {QStringLiteral("PLACA"), QStringLiteral("VEICULO"), QStringLiteral("PILOTO"),
         QStringLiteral("CIDADE"), QStringLiteral("DETALHES_VEICULO"), QStringLiteral("EQUIPE"),
         QStringLiteral("EMAIL"), QStringLiteral("CELULAR"), QStringLiteral("COD_CAMPEONATO"),
         QStringLiteral("WEB"), QStringLiteral("CPF"), QStringLiteral("CNH"), QStringLiteral("FOTO"),
         QStringLiteral("TMP_DIAL"), QStringLiteral("NOSHARK"), QStringLiteral("APELIDO"),
         QStringLiteral("RG"), QStringLiteral("TMP_DIAL_AUTO")}});
    qryDelResult = makeQuery(
        QStringLiteral("select codigo, cod_veiculo from resultados where cod_veiculo=:cod_veiculo"),
        QStringLiteral("resultados"));
    qryEstacao = makeQuery(QStringLiteral("SELECT * FROM estacao limit 1"), QStringLiteral("estacao"));

    // Until a choice is made the filters match nothing.
    for (db::Query* q : {qryCampeonato, qryEvento, qryVeiculo, qryInscricao, qryCategoria, qryVerShark,
                         qryRESULT_JEEP, qryDesclassificados, qryAREA_RODADA, qryVeicEdt, qryDelResult}) {
        // Each listed query gets all five names set to 0 whether or not its SQL uses that name, so
        // one loop serves queries with different parameters.
        for (const QString& name : {QStringLiteral("codigo"), QStringLiteral("cod_campeonato"),
                                    QStringLiteral("cod_evento"), QStringLiteral("cod_veiculo"),
                                    QStringLiteral("cod_camp")})
            q->setParam(name, 0);
    }

    // Deleting a vehicle takes its runs with it, in every event.
    qryVeiculo->setBeforeDelete([this] {
        // qryVeiculo was made unguarded, so this handler asks for confirmation itself; on No it
        // returns false before any run is deleted.
        if (!confirmDeletion()) return false;
        // The runs go first, taken from the vehicle's current row; returning true then lets the
        // vehicle row itself be deleted.
        deleteRunsOfVehicle(qryVeiculo->integer(QStringLiteral("CODIGO")));
        return true;
    });

    // The instance is published only after the chains are wired, so code reaching it through
    // instance() finds a complete module.
    wireChaining();
    theModule = this;
}

DM::~DM() {
    // Only clears the global when it still points here, so destroying another DM does not withdraw
    // the one in use.
    if (theModule == this) theModule = nullptr;
}

db::Query* DM::makeQuery(const QString& sql, const QString& table, bool guarded) {
    // Each query runs on the race connection and is parented to this object, so Qt deletes it with
    // the module; an empty table leaves setTable uncalled, and guarded installs the Yes/No
    // confirmation as the delete hook.
    auto* q = new db::Query(&m_connection, sql, this);
    if (!table.isEmpty()) q->setTable(table);
    if (guarded) q->setBeforeDelete(&DM::confirmDeletion);
    return q;
}

// Static so it can serve as a plain function hook; No is passed as the default answer.
bool DM::confirmDeletion() {
    return platform::dialogs().ask(QStringLiteral("Confirmação"),
                                   QStringLiteral("Deseja EXCLUIR esse registro ??"),
                                   platform::Dialogs::Icon::Warning,
                                   platform::Dialogs::Yes | platform::Dialogs::No,
                                   platform::Dialogs::No) == platform::Dialogs::Yes;
}

void DM::reopen(db::Query* q) {
    q->close();
    q->open();
}

void DM::wireChaining() {
    connect(qryCampeonato, &db::Query::afterScroll, this, [this] {
        // A missing CODIGO, as on an empty championship query, becomes 0 rather than an invalid
        // QVariant, so the details are always opened with a definite code.
        const QVariant code = qryCampeonato->value(QStringLiteral("CODIGO"));
        const QVariant key = code.isValid() ? code : QVariant(0);
        for (db::Query* q : {qryEvento, qryCategoria, qryVerShark}) {
            // Each detail is closed before its parameter changes and opened again after, so it
            // reads with the new code.
            q->close();
            q->setParam(QStringLiteral("cod_campeonato"), key);
            q->open();
        }
    });
    connect(qryEvento, &db::Query::afterScroll, this, [this] {
        const QVariant code = qryEvento->value(QStringLiteral("CODIGO"));
        const QVariant key = code.isValid() ? code : QVariant(0);
        for (db::Query* q : {qryDesclassificados, qryRESULT_JEEP, qryAREA_RODADA}) {
            q->close();
            q->setParam(QStringLiteral("cod_evento"), key);
            q->open();
        }
    });
    connect(qryVeiculo, &db::Query::afterScroll, this, [this] {
        const QVariant code = qryVeiculo->value(QStringLiteral("CODIGO"));
        // Only a move in the vehicle query re-runs the entries; eventCode() is read at that moment
        // and gives 0 while the event query is closed.
        qryInscricao->close();
        qryInscricao->setParam(QStringLiteral("cod_veiculo"), code.isValid() ? code : QVariant(0));
        qryInscricao->setParam(QStringLiteral("cod_evento"), eventCode());
        qryInscricao->open();
    });
}

void DM::openSharedQueries() {
    // qryVeiculo, qryVeicEdt and the helper queries are not in this list and stay closed here.
    for (db::Query* q : {qryOrganizador, qryConfiguracao, qryCampeonato, qryResultados,
                         qryResult_Treinos, qryInscricao, qryCategoria, qryEvento, qryDesclassificados})
        q->open();
}

int DM::championshipCode() const {
    // A closed query gives 0, the same code the filters use for nothing chosen.
    return qryCampeonato->isOpen() ? qryCampeonato->integer(QStringLiteral("CODIGO")) : 0;
}

int DM::eventCode() const {
    return qryEvento->isOpen() ? qryEvento->integer(QStringLiteral("CODIGO")) : 0;
}

void DM::deleteRunsOfVehicle(int vehicleCode) {
    // Opens the vehicle's runs of every event and removes the current row through the query until
    // none remain, then closes so no rows are held between calls.
    qryDelResult->close();
    qryDelResult->setParam(QStringLiteral("cod_veiculo"), vehicleCode);
    qryDelResult->open();
    while (!qryDelResult->isEmpty()) qryDelResult->remove();
    qryDelResult->close();
}

// Worked case: races 1, 2 and 3 stored for that event and category give max 3 and so 4; a category
// with no races yet gives 1.
int DM::nextRaceNumber(int eventCode, int categoryCode) {
    qryContRace->close();
    qryContRace->setParam(QStringLiteral("COD_CATEGORIA"), categoryCode);
    qryContRace->setParam(QStringLiteral("COD_EVENTO"), eventCode);
    qryContRace->open();
    return qryContRace->integer(QStringLiteral("cont")) + 1;  // empty max() reads 0
}

double DM::bestTrackTime(int eventCode, int vehicleCode) {
    qryMelhorTempoPista->close();
    qryMelhorTempoPista->setParam(QStringLiteral("cod_evento"), eventCode);
    qryMelhorTempoPista->setParam(QStringLiteral("cod_veiculo"), vehicleCode);
    qryMelhorTempoPista->open();
    // Times of 2 or less are left out in SQL, so a vehicle whose only times are that short has no
    // group and gets 0.0, the same as one with no runs.
    return qryMelhorTempoPista->isEmpty() ? 0.0 : qryMelhorTempoPista->real(QStringLiteral("min"));
}

DM::Entry DM::enterVehicle(int eventCode, int categoryCode, int vehicleCode,
                           const QString& valido) {
    const QVariantMap key{{QStringLiteral("cod_evento"), eventCode},
                          {QStringLiteral("cod_categoria"), categoryCode},
                          {QStringLiteral("cod_veiculo"), vehicleCode}};
    // Existence check and insert are two separate statements on the race connection, both fed from
    // the same key map.
    const db::ResultSet existing = m_connection.execute(
        QStringLiteral("select codigo from inscricao where cod_evento=:cod_evento "
                       "and cod_categoria=:cod_categoria and cod_veiculo=:cod_veiculo"),
        key);
    // An existing row returns at once, before valido is even looked at.
    if (existing.rowCount() > 0)
        return Entry::AlreadyEntered;
    // valido is added only for the insert, since the existence check does not use it.
    QVariantMap row = key;
    row.insert(QStringLiteral("valido"), valido);
    m_connection.execute(QStringLiteral("insert into inscricao (cod_evento, cod_categoria, "
                                        "cod_veiculo, valido) values (:cod_evento, "
                                        ":cod_categoria, :cod_veiculo, :valido)"),
                         row);
    return Entry::Created;
}

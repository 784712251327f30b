/*
 * Imports the open event's web registrations into the race database. run() finds the web event by
 * event code and the organizer's CONTROLEWEB and reads all its sales. Then, inside one
 * SaveTransaction, it handles each sale in turn: readEntries fetches the sale's categories, and
 * storeSale updates the matching vehicle or inserts a new one, then enters it into those
 * categories. Each write is recorded in a SaleUndo so that takeBack can remove a failed sale's
 * work. m_latestByCpf is filled by readCpfs before the loop and kept current by storeSale; it
 * supplies the photos of new vehicles. Per-sale counts add up into the summary that outcomeText
 * turns into text.
 */
#include "OnlineImport.h"

#include "app/uDM.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "race/SaveTransaction.h"

#include <QRegularExpression>
#include <optional>

namespace net {

namespace {

// The web site's queries, each a detail of the one before.
const QString kWebEvent = QStringLiteral(
    "SELECT\n"
    "  eventos.*\n"
    "FROM eventos\n"
    "  INNER JOIN usuarios\n"
    "    ON eventos.id_usuario = usuarios.id\n"
    "WHERE eventos.crono_cod_evento =:cod_evento\n"
    "AND usuarios.controleweb=:controleweb");
// Cancelled sales are left out. The aliases Num_evento and id_venda are the names readSales looks
// its columns up by.
const QString kWebSales = QStringLiteral(
    "SELECT\n"
    "  pilotos.*,\n"
    "  modelo,\n"
    "  foto,\n"
    "  num_adesivo AS Num_evento,\n"
    "  numAdesivo AS Num_Veiculo,\n"
    "  status_pagamento,\n"
    "  vendas_inscricoes.id AS id_venda\n"
    "FROM vendas_inscricoes\n"
    "  INNER JOIN veiculos\n"
    "    ON vendas_inscricoes.id_veiculo = veiculos.id\n"
    "  INNER JOIN pilotos\n"
    "    ON vendas_inscricoes.id_piloto = pilotos.id\n"
    "WHERE vendas_inscricoes.id_evento =:id_evento\n"
    "AND vendas_inscricoes.status_pagamento <> 'cancelado'");
// crono_cod is the column readEntries reads as the race category code of each entry.
const QString kWebEntries = QStringLiteral(
    "SELECT\n"
    "  inscricoes.*,\n"
    "  nome,\n"
    "  cod_crono,\n"
    "  crono_cod\n"
    "FROM inscricoes\n"
    "  INNER JOIN categorias_evento\n"
    "    ON inscricoes.id_categoria_evento = categorias_evento.id\n"
    "WHERE inscricoes.id_venda =:id_venda");

// The first of several equal vehicles is the oldest.
const QString kMatch = QStringLiteral(
    "select CODIGO, COD_CAMPEONATO, PLACA, PILOTO, VEICULO, CPF, CELULAR, CIDADE, EQUIPE from veiculo\n"
    "where upper(PILOTO)=:PILOTO\n"
    "and cod_campeonato=:cod_camp\n"
    "and upper(VEICULO)=:VEICULO\n"
    "order by CODIGO");
// The parameter names equal the columns kMatch selects. That lets the row kMatch found, kept in
// SaleUndo::previous, be bound straight back to restore the vehicle.
const QString kUpdate = QStringLiteral(
    "update veiculo set COD_CAMPEONATO=:COD_CAMPEONATO, PLACA=:PLACA, PILOTO=:PILOTO, VEICULO=:VEICULO, "
    "CPF=:CPF, CELULAR=:CELULAR, CIDADE=:CIDADE, EQUIPE=:EQUIPE where CODIGO=:CODIGO");
// Used to copy photos from the newest vehicle with the same CPF into a newly created one.
const QString kPhotos = QStringLiteral(
    "select FOTO_PILOTO, NOME_ARQ_FOTO, FOTO_CARRO, NOME_ARQ_FOTO_carro from veiculo where CODIGO=:codigo");

/// The key a CPF is compared by: typed over the years with and without its
/// punctuation, it is compared bare, and regardless of case as the database would.
QString cpfKey(const QString& cpf) { return bareDocument(cpf).toCaseFolded(); }

/// Width of a text column of `veiculo`; 0 when it has none.
int widthOf(const char* column) {
    // Built once and shared by every call. For a type "VARCHAR(40)" it captures 40; a type without
    // a VARCHAR width reads 0.
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The schema is searched on every call. An unknown table or column gives 0, which fit treats
    // as "no limit".
    if (const db::TableDef* table = db::Schema::table(QStringLiteral("veiculo")))
        for (const db::ColumnDef& c : table->columns)
            if (c.name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) {
                const auto m = varchar.match(c.type);
                return m.hasMatch() ? m.captured(1).toInt() : 0;
            }
    return 0;
}

// Cuts before trimming, so stored text never exceeds the column. For example, width 4 and "
// SILVA" give "  SI", which trims to "SI". A width of 0 only trims.
QString fit(const QString& text, const char* column) {
    const int width = widthOf(column);
    return width > 0 ? text.left(width).trimmed() : text.trimmed();
}

/// The web's start number as an integer: empty or not a number reads 0.
int number(const QVariant& value) {
    // " 12 " reads 12; "12a", an empty string and a null QVariant all read 0.
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// A column the result does not have gives an empty string instead of failing. `row` must be within
// the result.
QString textOf(const db::ResultSet& rows, int row, const char* column) {
    const int i = rows.columnIndex(QLatin1String(column));
    return i < 0 ? QString() : rows.row(row).at(i).toString();
}

}  // namespace

// Each of a to z is shifted by the distance between the two cases, so "joão" becomes "JOãO".
QString upperAZ(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

// For example, "123.456.789-00" becomes "12345678900" and "(11) 9999-0000" becomes "1199990000".
QString bareDocument(const QString& text) {
    QString bare = text;
    for (const QChar c : {u'(', u')', u'-', u' ', u'.'})
        bare.remove(c);
    return bare;
}

// The start number goes through number(), so "007" is stored as "7" and an empty one as "0". The
// CPF keeps its punctuation here; only cpfKey strips it for comparison.
VehicleData vehicleOf(const WebSale& sale) {
    VehicleData v;
    v.placa = fit(QString::number(number(sale.numEvento)), "PLACA");
    v.piloto = fit(upperAZ(sale.nome), "PILOTO");
    v.veiculo = fit(upperAZ(sale.modelo), "VEICULO");
    v.cpf = fit(upperAZ(sale.cpf), "CPF");
    v.celular = fit(upperAZ(sale.celular), "CELULAR");
    v.cidade = fit(upperAZ(sale.cidade), "CIDADE");
    v.equipe = fit(upperAZ(sale.equipe), "EQUIPE");
    return v;
}

// The first four lines always appear; the lines for ambiguous sales and for entries without a
// category appear only when their count is above zero.
QString summaryText(const ImportSummary& s) {
    QStringList lines{QStringLiteral("Inscrições importadas do PTL: %1").arg(s.sales),
                      QStringLiteral("Veículos criados: %1").arg(s.created),
                      QStringLiteral("Veículos atualizados: %1").arg(s.updated),
                      QStringLiteral("Inscrições em categorias criadas: %1").arg(s.entered)};
    if (s.ambiguous > 0)
        lines << QStringLiteral("Sem inscrição (piloto e veículo repetidos no campeonato): %1")
                     .arg(s.ambiguous);
    if (s.withoutCategory > 0)
        lines << QStringLiteral("Inscrições do site sem categoria do cronômetro: %1")
                     .arg(s.withoutCategory);
    return lines.join(u'\n');
}

QString OnlineImporter::noWebEventMessage() {
    return QStringLiteral("Evento nao encontrado no PTL, verifique as confirgurações");
}

namespace {

// Field by field, so one sale's counts of 0 or 1 add into the running total.
void add(ImportSummary& total, const ImportSummary& sale) {
    total.sales += sale.sales;
    total.created += sale.created;
    total.updated += sale.updated;
    total.entered += sale.entered;
    total.ambiguous += sale.ambiguous;
    total.withoutCategory += sale.withoutCategory;
}

}  // namespace

// Results of an earlier run are cleared first. If the web database cannot be opened, the run fails
// before any transaction exists.
OnlineImporter::Outcome OnlineImporter::run(const Progress& progress) {
    m_summary = {};
    m_error.clear();
    try {
        m_dm.conPTL().open();
    } catch (const db::DbError& e) {
        m_error = QStringLiteral("Não foi possível conectar ao banco de dados do site (PTL):\n") +
                  e.message();
        return Outcome::Failed;
    }
    db::Connection& race = m_dm.connection();
    // The transaction is optional so it only exists once the web reads have succeeded; the outer
    // catch tests it before committing.
    std::optional<SaveTransaction> tx;
    // Counts of committed-to-be sales. m_summary takes them only after a commit succeeds, so a
    // failed commit leaves it at zero.
    ImportSummary stored;  // in the open transaction
    try {
        db::Query* event = m_dm.qryEvento;
        const int eventCode = m_dm.eventCode();
        // With the event query closed, the championship is 0.
        const int championship = event->isOpen() ? event->integer(QStringLiteral("COD_CAMPEONATO")) : 0;
        // The organizer's account may have been changed since start-up.
        m_dm.qryOrganizador->refresh();
        const db::ResultSet webEvent = m_dm.conPTL().execute(
            kWebEvent, {{QStringLiteral("cod_evento"), eventCode},
                        {QStringLiteral("controleweb"),
                         m_dm.qryOrganizador->text(QStringLiteral("CONTROLEWEB"))}});
        // Nothing has been written yet, so returning here leaves the race database untouched. Only
        // the first matching web event is used.
        if (webEvent.rowCount() == 0)
            return Outcome::NoWebEvent;
        QList<WebSale> sales =
            readSales(webEvent.row(0).at(webEvent.columnIndex(QStringLiteral("id"))).toInt());
        // One transaction for the whole import, so the disk is synchronised
        // once and not for every row. A sale that fails is taken back by
        // hand, which costs nothing while all goes well.
        tx.emplace(race);
        // The map is read once per run; storeSale keeps it current as it inserts.
        readCpfs();
        for (int i = 0; i < sales.size(); ++i) {
            // This runs outside the inner try. A web read failure here reaches the outer catch,
            // where earlier sales are still committed and nothing of this sale has been written.
            readEntries(sales[i]);
            ImportSummary counts;
            SaleUndo undo;
            try {
                // On a database error, only this sale's writes are taken back. If even that fails,
                // the whole transaction is rolled back and the counts reset. Either way, the error
                // is rethrown to stop the import.
                storeSale(sales[i], championship, eventCode, *tx, counts, undo);
            } catch (const db::DbError&) {
                if (tx->isActive() && !takeBack(undo)) {
                    tx->rollback();  // not even that: the whole import goes
                    stored = {};
                }
                throw;
            }
            // Counts are added only after storeSale returns, so a sale that failed is never
            // counted.
            add(stored, counts);
            if (progress)
                progress(i + 1, int(sales.size()));
        }
        // The only commit on the success path: every sale is committed together.
        tx->commit();
        m_summary = stored;
    } catch (const db::DbError& e) {
        // Reached for a failure in the web reads, in readCpfs or in a rethrown sale.
        m_error = QStringLiteral("Importação interrompida: ") + e.message();
        // The sales before the failure are kept.
        if (tx && tx->isActive()) {
            // Commits the sales stored before the failure. If this commit fails too, its message
            // is appended and m_summary keeps the zero set at the start.
            try {
                tx->commit();
                m_summary = stored;
            } catch (const db::DbError& late) {
                m_error += u'\n' + late.message();
            }
        }
        return Outcome::Failed;
    }
    return Outcome::Imported;
}

// The Num_evento column is looked up once for all rows. If it is missing, each sale gets a null
// number, which number() reads as 0.
QList<WebSale> OnlineImporter::readSales(int webEventId) {
    const db::ResultSet rows =
        m_dm.conPTL().execute(kWebSales, {{QStringLiteral("id_evento"), webEventId}});
    QList<WebSale> sales;
    sales.reserve(rows.rowCount());
    const int numberColumn = rows.columnIndex(QStringLiteral("Num_evento"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        WebSale s;
        s.id = textOf(rows, r, "id_venda").toInt();
        s.nome = textOf(rows, r, "nome");
        s.modelo = textOf(rows, r, "modelo");
        s.cpf = textOf(rows, r, "cpf");
        s.celular = textOf(rows, r, "celular");
        s.cidade = textOf(rows, r, "cidade");
        s.equipe = textOf(rows, r, "equipe");
        s.numEvento = numberColumn < 0 ? QVariant() : rows.row(r).at(numberColumn);
        sales << s;
    }
    return sales;
}

// The list is cleared first so the sale holds only this query's rows. A missing crono_cod column
// gives null categories, which storeSale counts as without a category.
void OnlineImporter::readEntries(WebSale& sale) {
    const db::ResultSet rows =
        m_dm.conPTL().execute(kWebEntries, {{QStringLiteral("id_venda"), sale.id}});
    const int column = rows.columnIndex(QStringLiteral("crono_cod"));
    sale.categories.clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        sale.categories << (column < 0 ? QVariant() : rows.row(r).at(column));
}

/// The newest vehicle of each CPF, of every championship.
void OnlineImporter::readCpfs() {
    // Rows come in ascending CODIGO and QHash::insert replaces, so each key ends with the highest
    // code. For example, CPFs "123.456" at 4 and "123456" at 9 share the key "123456", which maps
    // to 9. Keys empty after stripping are skipped.
    m_latestByCpf.clear();
    const db::ResultSet rows = m_dm.connection().execute(
        QStringLiteral("select CODIGO, CPF from veiculo where CPF <> '' order by CODIGO"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString key = cpfKey(rows.row(r).at(1).toString());
        if (!key.isEmpty())
            m_latestByCpf.insert(key, rows.row(r).at(0).toInt());
    }
}

// PILOTO and VEICULO are compared against upper() of the stored values; the vehicle's texts are
// already upper-cased by vehicleOf. Results come ordered by CODIGO, oldest first.
db::ResultSet OnlineImporter::matches(const VehicleData& vehicle, int championship) {
    return m_dm.connection().execute(kMatch, {{QStringLiteral("PILOTO"), vehicle.piloto},
                                              {QStringLiteral("cod_camp"), championship},
                                              {QStringLiteral("VEICULO"), vehicle.veiculo}});
}

/// Takes back what a failed sale wrote; false when even that failed.
bool OnlineImporter::takeBack(const SaleUndo& undo) {
    // Entries go first, then the inserted vehicle, then the updated vehicle is restored. That way
    // no entry is left naming a vehicle that was removed.
    db::Connection& race = m_dm.connection();
    try {
        for (const QVariantMap& key : undo.entries)
            race.execute(QStringLiteral("delete from inscricao where cod_evento=:cod_evento and "
                                        "cod_categoria=:cod_categoria and cod_veiculo=:cod_veiculo"),
                         key);
        // 0 means this sale inserted no vehicle.
        if (undo.insertedVehicle > 0)
            race.execute(QStringLiteral("delete from veiculo where CODIGO=:codigo"),
                         {{QStringLiteral("codigo"), undo.insertedVehicle}});
        // Empty when this sale updated no vehicle.
        if (!undo.previous.isEmpty())
            race.execute(kUpdate, undo.previous);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// The caller must catch a DbError from here and pass `undo` to takeBack. `counts` is meaningful
// only when this returns normally.
void OnlineImporter::storeSale(const WebSale& sale, int championship, int eventCode,
                               SaveTransaction& tx, ImportSummary& counts, SaleUndo& undo) {
    db::Connection& race = m_dm.connection();
    const VehicleData v = vehicleOf(sale);
    QVariantMap columns{{QStringLiteral("COD_CAMPEONATO"), championship},
                        {QStringLiteral("PLACA"), v.placa},
                        {QStringLiteral("PILOTO"), v.piloto},
                        {QStringLiteral("VEICULO"), v.veiculo},
                        {QStringLiteral("CPF"), v.cpf},
                        {QStringLiteral("CELULAR"), v.celular},
                        {QStringLiteral("CIDADE"), v.cidade},
                        {QStringLiteral("EQUIPE"), v.equipe}};

    const db::ResultSet matched = matches(v, championship);
    QList<int> found;
    for (int r = 0; r < matched.rowCount(); ++r)
        found << matched.row(r).at(0).toInt();
    // The old values are saved before the update so takeBack can restore them. Only the oldest
    // match is updated, even when there are several.
    if (!found.isEmpty()) {
        for (int c = 0; c < matched.columns().size(); ++c)
            undo.previous.insert(matched.columns().at(c), matched.row(0).at(c));
        columns.insert(QStringLiteral("CODIGO"), found.first());
        race.execute(kUpdate, columns);
        tx.updated();
        counts.updated = 1;
    } else {
        // A pilot coming back with another car keeps the photos of his last registration.
        const QString cpf = cpfKey(sale.cpf);
        // QHash::value gives 0 for an unknown key, which skips the photo query.
        const int earlierCode = cpf.isEmpty() ? 0 : m_latestByCpf.value(cpf);
        // An empty result has no rows, so every photo column below is bound as null.
        const db::ResultSet earlier =
            earlierCode > 0 ? race.execute(kPhotos, {{QStringLiteral("codigo"), earlierCode}}) : db::ResultSet();
        for (const char* photo : {"FOTO_PILOTO", "NOME_ARQ_FOTO", "FOTO_CARRO", "NOME_ARQ_FOTO_carro"}) {
            const int i = earlier.columnIndex(QLatin1String(photo));
            columns.insert(QLatin1String(photo),
                           earlier.rowCount() > 0 && i >= 0 ? earlier.row(0).at(i) : QVariant());
        }
        const db::ResultSet inserted = race.execute(
            QStringLiteral("insert into veiculo (COD_CAMPEONATO, PLACA, PILOTO, VEICULO, CPF, CELULAR, "
                           "CIDADE, EQUIPE, FOTO_PILOTO, NOME_ARQ_FOTO, FOTO_CARRO, NOME_ARQ_FOTO_carro) "
                           "values (:COD_CAMPEONATO, :PLACA, :PILOTO, :VEICULO, :CPF, :CELULAR, :CIDADE, "
                           ":EQUIPE, :FOTO_PILOTO, :NOME_ARQ_FOTO, :FOTO_CARRO, :NOME_ARQ_FOTO_carro)"),
            columns);
        // Recorded right after the insert, so a failure while entering categories can still delete
        // the vehicle.
        undo.insertedVehicle = int(inserted.insertId);
        tx.inserted(QStringLiteral("veiculo"), qint64(inserted.insertId));
        counts.created = 1;
        // The key comes from the stored, width-cut CPF, the same text readCpfs will read on the
        // next run.
        const QString stored = cpfKey(v.cpf);
        if (!stored.isEmpty())
            m_latestByCpf.insert(stored, int(inserted.insertId));
        // A new vehicle is the only candidate, so its entries go ahead.
        found = {int(inserted.insertId)};
    }

    // Entries only when the vehicle is unmistakable. Matching again would
    // find the same rows: the update keeps the name and model it was found
    // by, and a new vehicle is the only one of its kind.
    const QList<int>& again = found;
    if (again.size() == 1) {
        for (const QVariant& category : sale.categories) {
            // A null or non-numeric category reads 0 and is counted as without a category.
            const int code = category.toInt();
            if (code <= 0) {
                ++counts.withoutCategory;
                continue;
            }
            // Only entries that enterVehicle reports as created are recorded for undo and counted.
            // Entries that already existed are neither counted nor removed by takeBack.
            if (m_dm.enterVehicle(eventCode, code, again.first(), QStringLiteral("S")) ==
                DM::Entry::Created) {
                undo.entries << QVariantMap{{QStringLiteral("cod_evento"), eventCode},
                                            {QStringLiteral("cod_categoria"), code},
                                            {QStringLiteral("cod_veiculo"), again.first()}};
                tx.updated();
                ++counts.entered;
            }
        }
    } else if (again.size() > 1) {
        // The sale is still counted as stored, since its oldest vehicle was updated, but no
        // entries are made.
        counts.ambiguous = 1;
    }
    // Reached only when nothing above threw.
    counts.sales = 1;
}

// After a failure, m_summary is nonzero only when earlier sales were committed. Only then are the
// counts shown under the error.
QString outcomeText(const OnlineImporter& importer, OnlineImporter::Outcome outcome) {
    switch (outcome) {
        case OnlineImporter::Outcome::NoWebEvent:
            return OnlineImporter::noWebEventMessage();
        case OnlineImporter::Outcome::Failed:
            return importer.summary().sales > 0
                       ? importer.error() + QStringLiteral("\n\n") + summaryText(importer.summary())
                       : importer.error();
        case OnlineImporter::Outcome::Imported:
            break;
    }
    return summaryText(importer.summary());
}

}  // namespace net

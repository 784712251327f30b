/*
 * Reads from the race database what the time pictures need: the SQL texts for the window's lists
 * and the strip runs, the conversion of a strip-runs result into StripRun values, the best valid
 * run for a card, the vehicle photo and the output folders. The functions take an open
 * db::Connection or a ResultSet and hold no state of their own. Photos come from the station
 * folder first and from stored blobs second, and each is decoded straight at the card's photo
 * size. The folder helpers create the path on disk before returning it with a trailing slash.
 */
#include "TimeImageData.h"

#include "db/Connection.h"
#include "db/ResultSet.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QFileInfo>

namespace media::data {

const QString kCategoriesSql = QStringLiteral(
    "select CODIGO, SIGLA, CATEGORIA from categoria\n"
    "where COD_CAMPEONATO = :cod_campeonato\n"
    "order by SIGLA");

// distinct keeps one row per vehicle when it has several valid inscriptions. Ordering by length
// and then by text sorts plain numeric plates numerically, so 9 comes before 10 and 10 before 100,
// as long as no plate has leading zeros.
const QString kEntriesSql = QStringLiteral(
    "select distinct v.CODIGO, v.PLACA, v.VEICULO, v.PILOTO\n"
    "from inscricao i join veiculo v on v.CODIGO = i.COD_VEICULO\n"
    "where i.COD_EVENTO = :cod_evento and i.COD_CATEGORIA = :cod_categoria and i.VALIDO = 'S'\n"
    "order by length(v.PLACA), v.PLACA");

// The left joins keep runs whose vehicle or category row is gone. Their texts then come back null
// and become empty strings in stripRuns.
const QString kStripRunsSql = QStringLiteral(
    "select r.CODIGO, r.DATA, r.HORA, r.LADO_PISTA, r.STATUS, r.TFINAL, r.SHARKTANK, r.RACE,\n"
    "  r.REACAO, r.TPES, r.T100, r.TPISTA, r.VEL_FINAL, r.TVEL_FINAL,\n"
    "  v.PLACA, v.VEICULO, v.PILOTO, v.CIDADE, v.EQUIPE, c.SIGLA, c.CATEGORIA\n"
    "from resultados r\n"
    "  left join veiculo v on v.CODIGO = r.COD_VEICULO\n"
    "  left join categoria c on c.CODIGO = r.COD_CATEGORIA\n"
    "where r.COD_EVENTO = :cod_evento and r.SHARKTANK = 'N'\n"
    "order by r.CODIGO");

QList<StripRun> stripRuns(const db::ResultSet& rows) {
    // Columns are looked up by name rather than position, so the select list's column order is
    // free to change.
    const auto col = [&](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
    const int code = col("CODIGO"), date = col("DATA"), time = col("HORA"), side = col("LADO_PISTA"),
              status = col("STATUS"), tfinal = col("TFINAL"), shark = col("SHARKTANK"),
              race = col("RACE"), reacao = col("REACAO"), tpes = col("TPES"), t100 = col("T100"),
              tpista = col("TPISTA"), vel = col("VEL_FINAL"), tvel = col("TVEL_FINAL"),
              placa = col("PLACA"), veiculo = col("VEICULO"), piloto = col("PILOTO"),
              cidade = col("CIDADE"), equipe = col("EQUIPE"), sigla = col("SIGLA"),
              categoria = col("CATEGORIA");
    QList<StripRun> runs;
    runs.reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariantList& r = rows.row(i);
        StripRun run;
        run.code = r.at(code).toInt();
        run.date = r.at(date).toDate();
        run.time = r.at(time).toTime();
        run.side = r.at(side).toString();
        run.status = r.at(status).toString();
        // A null total converts to 0.0, so laneRuns' above-3-seconds rule drops that run.
        run.tfinal = r.at(tfinal).toDouble();
        // Only the exact text S marks a shark-tank copy; any other value, null included, reads as
        // false.
        run.sharkTank = r.at(shark).toString() == QStringLiteral("S");
        run.race = r.at(race).toInt();
        // The split times stay QVariants so a null database value stays distinct from zero;
        // timeText then shows it as empty.
        run.reacao = r.at(reacao);
        run.tpes = r.at(tpes);
        run.t100 = r.at(t100);
        run.tpista = r.at(tpista);
        run.velFinal = r.at(vel);
        run.tvelFinal = r.at(tvel);
        run.placa = r.at(placa).toString();
        run.veiculo = r.at(veiculo).toString();
        run.piloto = r.at(piloto).toString();
        run.cidade = r.at(cidade).toString();
        run.equipe = r.at(equipe).toString();
        run.sigla = r.at(sigla).toString();
        run.categoria = r.at(categoria).toString();
        runs << run;
    }
    return runs;
}

void fillBestRun(db::Connection& c, int event, int category, int vehicle, CardContent& card) {
    // The best run is the valid one with the lowest track time (TPISTA). CODIGO breaks ties so the
    // earlier stored run wins, and limit 1 keeps only that row.
    const db::ResultSet best = c.execute(
        QStringLiteral("select REACAO, TPES, T100, VEL_FINAL, TPISTA, TFINAL from resultados\n"
                       "where COD_EVENTO = :e and COD_CATEGORIA = :c and COD_VEICULO = :v\n"
                       "  and STATUS = 'Valido'\n"
                       "order by TPISTA, CODIGO limit 1"),
        {{QStringLiteral("e"), event}, {QStringLiteral("c"), category},
         {QStringLiteral("v"), vehicle}});
    // Clears all six times, so no figure the caller's card already held survives when the entry
    // has no valid run.
    if (best.rowCount() == 0) {
        card.reacao = card.tpes = card.t100 = card.velFinal = card.tpista = card.tfinal = QVariant();
        return;
    }
    const QVariantList& r = best.row(0);
    // The indexes must follow the select list's order.
    card.reacao = r.at(0);
    card.tpes = r.at(1);
    card.t100 = r.at(2);
    card.velFinal = r.at(3);
    card.tpista = r.at(4);
    card.tfinal = r.at(5);
}

namespace {

/// Decodes a photo straight at the size of the card's photo area: camera
/// pictures are many times larger, and a JPEG decoder can scale while it reads.
QImage fittedPhoto(QImageReader& reader) {
    // reader.size() is invalid when the format cannot report it before decoding; the photo is then
    // read at full size.
    const QSize full = reader.size();
    if (full.isValid()) {
        const QSize fitted = full.scaled(kPhotoArea, Qt::KeepAspectRatio);
        // Only a shrink is requested, so a picture already within the area is read as it is and
        // never enlarged.
        if (fitted.width() < full.width()) reader.setScaledSize(fitted);
    }
    return reader.read();
}

}  // namespace

QImage vehiclePhoto(db::Connection& c, const QString& home, int championship, int vehicle) {
    // home is concatenated directly, so it must already end with a separator.
    const QString file = home + QStringLiteral("fotos/%1/%2.jpg").arg(championship).arg(vehicle);
    if (QFileInfo::exists(file)) {
        QImageReader reader(file);
        const QImage photo = fittedPhoto(reader);
        // A file that exists but fails to decode falls through to the database photos instead of
        // ending the search.
        if (!photo.isNull()) return photo;
    }
    const db::ResultSet blobs =
        c.execute(QStringLiteral("select FOTO_CARRO, FOTO_PILOTO from veiculo where CODIGO = :v"),
                  {{QStringLiteral("v"), vehicle}});
    if (blobs.rowCount() == 0) return {};
    // Tries FOTO_CARRO and then FOTO_PILOTO, in select order; an empty or undecodable blob moves
    // on to the next one.
    for (const QVariant& blob : blobs.row(0)) {
        QByteArray bytes = blob.toByteArray();
        if (bytes.isEmpty()) continue;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage photo = fittedPhoto(reader);
        if (!photo.isNull()) return photo;
    }
    return {};
}

namespace {

QString madeFolder(const QString& path) {
    // The result of mkpath is not checked; the path is returned either way.
    QDir().mkpath(path);
    // The path always ends in a slash, so callers can append a file name directly.
    return path.endsWith(u'/') ? path : path + u'/';
}

}  // namespace

QString cardFolder(const QString& home, int championship, int event, const QString& sigla) {
    // sigla is trimmed and made file-safe so it forms exactly one folder level; "A/B " becomes
    // "A-B".
    return madeFolder(home + QStringLiteral("img/%1/%2/").arg(championship).arg(event) +
                      fileSafe(sigla.trimmed()));
}

// The event code and name are joined by an underscore and made safe as one folder: event 12 named
// "Copa 1/2" gives imgTempCcarro/12_Copa 1-2/.
QString stripFolder(const QString& home, int event, const QString& eventName) {
    return madeFolder(home + QStringLiteral("imgTempCcarro/") +
                      fileSafe(QString::number(event) + u'_' + eventName));
}

}  // namespace media::data

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class DM;
class SaveTransaction;
namespace db {
class ResultSet;
}

namespace net {

/// Upper case for the letters a to z only: accented letters keep their case,
/// which is how the registrations have always been stored.
QString upperAZ(const QString& text);

/// A CPF or phone as bare characters: without "(", ")", "-", blanks and ".".
QString bareDocument(const QString& text);

/// One sale of the web site: one pilot with one vehicle buying entries into
/// categories of one event.
struct WebSale {
    int id = 0;
    QString nome, modelo, cpf, celular, cidade, equipe;
    QVariant numEvento;  // the start number given for the event; may be empty
    /// The race categories (`crono_cod`) of the sale's entries, as the web has them.
    QList<QVariant> categories;
};

/// The `veiculo` columns a sale writes, already cut to the widths the race
/// database stores, so that what is matched on the next import is what was stored.
struct VehicleData {
    QString placa, piloto, veiculo, cpf, celular, cidade, equipe;
};

VehicleData vehicleOf(const WebSale& sale);

/// What an import did, counted per sale stored whole.
struct ImportSummary {
    int sales = 0;            // sales stored
    int created = 0;          // new vehicles
    int updated = 0;          // vehicles found again and updated
    int entered = 0;          // new entries
    int ambiguous = 0;        // sales matching two or more vehicles: no entries
    int withoutCategory = 0;  // web entries not linked to a race category
};

/// The lines shown to the operator at the end.
QString summaryText(const ImportSummary& summary);

/// The import of the open event's paid (or pending, not cancelled) web
/// registrations into the current championship: vehicles found again by
/// pilot and model or created, and entered, approved, into the categories
/// they bought through the station's one entry rule.
///
/// Each sale is read whole from the web before anything of it is written,
/// and its vehicle and entries go in together or not at all: a failure
/// leaves the sales before it stored and nothing of the sale in hand.
class OnlineImporter {
public:
    enum class Outcome { Imported, NoWebEvent, Failed };
    /// After each sale: how many are done out of how many.
    using Progress = std::function<void(int done, int total)>;

    explicit OnlineImporter(DM& dm) : m_dm(dm) {}

    Outcome run(const Progress& progress = {});

    const ImportSummary& summary() const { return m_summary; }
    /// What went wrong, for the operator, when run() failed.
    QString error() const { return m_error; }

    static QString noWebEventMessage();

private:
    QList<WebSale> readSales(int webEventId);
    void readEntries(WebSale& sale);
    /// What one sale wrote, to take it back when the sale fails half-way.
    struct SaleUndo {
        int insertedVehicle = 0;
        QVariantMap previous;  // the updated vehicle's columns before
        QList<QVariantMap> entries;
    };

    void readCpfs();
    db::ResultSet matches(const VehicleData& vehicle, int championship);
    void storeSale(const WebSale& sale, int championship, int eventCode, SaveTransaction& tx,
                   ImportSummary& counts, SaleUndo& undo);
    bool takeBack(const SaleUndo& undo);

    DM& m_dm;
    QHash<QString, int> m_latestByCpf;
    ImportSummary m_summary;
    QString m_error;
};

/// What the operator reads when an import has ended: the counts; after a
/// failure the error, followed by the counts when some sales came in.
QString outcomeText(const OnlineImporter& importer, OnlineImporter::Outcome outcome);

}  // namespace net

/*
 * A dialog for adjusting one vehicle's runs in the current event. The operator picks a vehicle and
 * sees its results in a read-only grid. The buttons validate or disqualify a run, move it to
 * another category or vehicle, or flag it for a new WhatsApp send. Every change goes through post,
 * which edits the current row of m_results, sets WEB to A, stores the row and then appends an
 * audit line to ajustes.txt under m_home. reload reopens the query for the chosen vehicle, and the
 * pickers in m_pickers supply the vehicle and category choices.
 */
#include "uCadDesclassica.h"

#include "app/VudApplication.h"
#include "app/uBuscaCateg.h"
#include "app/uDM.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/registration/QueryTableModel.h"
#include "app/uBuscaPiloto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using adjustment::Change;

namespace {

const QString kWeb = QStringLiteral("WEB");
const QString kStatus = QStringLiteral("STATUS");

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Creates an empty sunken panel that shows one header value, with the given name as its object
// name.
QLabel* value(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(160);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return l;
}

}  // namespace

TfrmCadDesclassica::TfrmCadDesclassica(DM* dm, const QString& home, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_home(home) {
    setObjectName(QStringLiteral("frmCadDesclassica"));
    setWindowTitle(QStringLiteral("Desclassificação"));
    resize(1120, 520);

    // Runs the vehicle picker modally and returns its chosen code. Callers treat a code of 0 or
    // below as no vehicle.
    m_pickers.vehicle = [this] {
        TfrmBuscaPiloto picker(m_dm, this);
        picker.exec();
        return picker.chosenCode();
    };
    // Returns the picked code, the text logged as the new category and its minimum time, so
    // transferCategory needs no further query.
    m_pickers.category = [this] {
        TfrmBuscaCateg picker(m_dm, this);
        picker.exec();
        return PickedCategory{picker.chosenCode(), picker.chosenCategory(),
                              picker.chosenMinimumTime()};
    };

    // Selects the runs of one vehicle in one event. The join to categoria supplies the sigla shown
    // in the grid and logged. The inner join leaves out a run whose category row is missing.
    m_results = new db::Query(
        &dm->connection(),
        QStringLiteral(
            "select resultados.codigo, resultados.cod_evento, resultados.cod_veiculo, "
            "resultados.cod_categoria, resultados.lado_pista, resultados.vel_final, "
            "resultados.status, resultados.bateria, resultados.data, resultados.WHATS_ENVIADO, "
            "resultados.hora, resultados.reacao, resultados.tpista, resultados.tfinal, "
            "resultados.tpes, resultados.web, resultados.tbonus, resultados.tpenalizacao, "
            "categoria.sigla from resultados "
            "inner join categoria on (resultados.cod_categoria = categoria.codigo) "
            "where resultados.cod_evento = :cod_evento and resultados.cod_veiculo = :cod_veiculo "
            "order by resultados.codigo"),
        this);
    m_results->setObjectName(QStringLiteral("qryResultados"));
    m_results->setTable(QStringLiteral("resultados"));

    // Header: the vehicle whose runs are shown.
    auto* header = new QHBoxLayout;
    m_lblPlaca = value("lblPlaca", this);
    m_lblPlaca->setMinimumWidth(60);
    m_lblVeiculo = value("lblVeiculo", this);
    m_lblPiloto = value("lblPiloto", this);
    auto* select = new QPushButton(QStringLiteral("Selecionar "), this);
    select->setObjectName(QStringLiteral("btnSelecionar"));
    header->addWidget(caption(QStringLiteral("Veiculo:"), this));
    header->addWidget(m_lblPlaca);
    header->addWidget(m_lblVeiculo, 1);
    header->addSpacing(12);
    header->addWidget(caption(QStringLiteral("Piloto:"), this));
    header->addWidget(m_lblPiloto, 2);
    header->addWidget(select);

    // Time columns share three decimals and a default width of 84.
    const auto time = [](const char* field, int width = 84) {
        return platform::GridColumn{.field = QLatin1String(field), .width = width, .decimals = 3};
    };
    m_model = new platform::QueryTableModel(
        m_results,
        {{.field = QStringLiteral("DATA"), .width = 88},
         {.field = QStringLiteral("HORA"), .width = 70},
         {.field = QStringLiteral("BATERIA"), .width = 66},
         {.field = QStringLiteral("SIGLA"), .title = QStringLiteral("CATEG"), .width = 64},
         {.field = QStringLiteral("LADO_PISTA"), .width = 88},
         {.field = QStringLiteral("STATUS"), .width = 76},
         time("REACAO"), time("TPENALIZACAO", 116), time("TPISTA"), time("TFINAL"),
         {.field = QStringLiteral("WHATS_ENVIADO"), .stretch = true}},
        this);
    auto* group = new QGroupBox(QStringLiteral("Resultados Individuais:"), this);
    m_grid = new QTableView(group);
    m_grid->setObjectName(QStringLiteral("dbgResultados"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid never edits; every change goes through the buttons below it.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Applies each column's width to the view. A column without a positive width, such as the
    // stretched last one, keeps the view's width.
    for (int c = 0; c < m_model->gridColumns().size(); ++c)
        if (const int width = m_model->gridColumns().at(c).width; width > 0)
            m_grid->setColumnWidth(c, width);
    // Keeps the query's cursor on the selected grid row, since every action reads and posts the
    // query's current row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && m_results->isOpen())
                    m_results->moveTo(current.row());
            });
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_grid);

    auto* buttons = new QHBoxLayout;
    // Name, caption and handler of each button, created left to right in this order.
    const struct {
        const char* name;
        const char* text;
        void (TfrmCadDesclassica::*slot)();
    } actions[] = {
        {"btnValida", "Valida Resultado", &TfrmCadDesclassica::validateRun},
        {"btnDesclassifica", "Desclassificar Resultado", &TfrmCadDesclassica::disqualifyRun},
        {"btnTransfCategoria", "Transferir Catergoria", &TfrmCadDesclassica::transferCategory},
        {"btnTransfPiloto", "Transferir Piloto", &TfrmCadDesclassica::transferVehicle},
        {"btnReenviaWhats", "Reenviar WhatsAPP", &TfrmCadDesclassica::resendWhatsApp},
    };
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.text), this);
        b->setObjectName(QLatin1String(a.name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, a.slot);
        buttons->addWidget(b);
    }

    auto* root = new QVBoxLayout(this);
    root->addLayout(header);
    root->addWidget(group, 1);
    root->addLayout(buttons);

    connect(select, &QPushButton::clicked, this, &TfrmCadDesclassica::selectVehicle);
}

TfrmCadDesclassica::~TfrmCadDesclassica() = default;

/// The vehicle is asked for once, as soon as the window is on screen.
void TfrmCadDesclassica::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show asks for a vehicle; later shows keep the current one.
    if (m_asked)
        return;
    m_asked = true;
    // Deferred through the event loop, so the picker opens after this dialog is visible rather
    // than inside showEvent.
    QTimer::singleShot(0, this, &TfrmCadDesclassica::selectVehicle);
}

void TfrmCadDesclassica::selectVehicle() { loadVehicle(m_pickers.vehicle()); }

void TfrmCadDesclassica::loadVehicle(int code) {
    // The plate is cleared first, so a failed or empty lookup never leaves the previous vehicle's
    // plate in the log.
    m_vehicle = code;
    m_plate.clear();
    QString vehicle, pilot;
    if (code > 0) {
        try {
            const db::ResultSet row = m_dm->connection().execute(
                QStringLiteral("select PLACA, VEICULO, PILOTO from veiculo where CODIGO=:c"),
                {{QStringLiteral("c"), code}});
            if (row.rowCount() > 0) {
                m_plate = row.row(0).at(0).toString();
                vehicle = row.row(0).at(1).toString();
                pilot = row.row(0).at(2).toString();
            }
        } catch (const db::DbError& e) {
            // The error is shown and the header stays blank; the runs are still reloaded.
            platform::dialogs().showMessage(e.message(), this);
        }
    }
    m_lblPlaca->setText(m_plate);
    m_lblVeiculo->setText(vehicle);
    m_lblPiloto->setText(pilot);
    reload();
}

/// Reads the vehicle's runs again, keeping the cursor on the same run when it is still listed.
void TfrmCadDesclassica::reload() {
    // The current run's code is kept before closing, since closing loses the cursor position.
    const QVariant current = hasRun() ? m_results->value(QStringLiteral("CODIGO")) : QVariant();
    try {
        m_results->close();
        // With no vehicle the query stays closed and the grid stays empty.
        if (m_vehicle > 0) {
            m_results->setParam(QStringLiteral("cod_evento"), m_dm->eventCode());
            m_results->setParam(QStringLiteral("cod_veiculo"), m_vehicle);
            m_results->open();
            if (current.isValid())
                m_results->locate(QStringLiteral("CODIGO"), current);
        }
    } catch (const db::DbError& e) {
        platform::dialogs().showMessage(e.message(), this);
    }
    m_model->reload();
    // Points the grid selection at the query's current record.
    if (hasRun())
        m_grid->selectRow(m_results->recNo());
}

// A run exists when the query is open and its cursor is on a record; a recNo below 0 means no
// record.
bool TfrmCadDesclassica::hasRun() const { return m_results->isOpen() && m_results->recNo() >= 0; }

bool TfrmCadDesclassica::post(const QList<Change>& changes,
                              const std::function<void(db::Query&)>& apply) {
    if (!hasRun())
        return false;
    // Read before editing, so the log names the run even if apply changes other fields.
    const int code = m_results->integer(QStringLiteral("CODIGO"));
    try {
        m_results->edit();
        apply(*m_results);
        // Every posted change sets WEB to A, and this runs after apply, so no action's apply can
        // set a different WEB value.
        m_results->setValue(kWeb, QStringLiteral("A"));
        m_results->post();
    } catch (const db::DbError& e) {
        // The grid goes back to what is stored; an edit that did not go in
        // must not look as if it had.
        if (m_results->state() != db::Query::State::Browse)
            m_results->cancel();
        reload();
        platform::dialogs().showMessage(QStringLiteral("Alteração não gravada: ") + e.message(),
                                        this);
        return false;
    }
    // A line is logged only after a successful post; a failed post returns false without one.
    log(changes, code);
    return true;
}

/// The change is stored whatever happens here; a line that cannot be written
/// is an error the operator must see, since the trail would have a gap.
void TfrmCadDesclassica::log(const QList<Change>& changes, int runCode) {
    const QString line = adjustment::logLine(platform::Clock::now(), runCode, m_plate, changes);
    // m_home is joined directly to the file name, so it has to end with a path separator.
    const QString error = adjustment::appendLogLine(m_home + QStringLiteral("ajustes.txt"), line);
    if (!error.isEmpty())
        VudApplication::reportError(QStringLiteral("ajustes.txt não gravado (") + error +
                                    QStringLiteral("): ") + line);
}

void TfrmCadDesclassica::validateRun() {
    if (!hasRun())
        return;
    // The previous status is read before the edit, for the log line.
    const QString was = m_results->text(kStatus);
    post({{kStatus, was, QStringLiteral("Valido")}},
         [](db::Query& q) { q.setValue(kStatus, QStringLiteral("Valido")); });
    // Refreshes the grid from the query; post has already reloaded on failure.
    m_model->reload();
}

void TfrmCadDesclassica::disqualifyRun() {
    if (!hasRun())
        return;
    const QString was = m_results->text(kStatus);
    post({{kStatus, was, QStringLiteral("Desclass")}},
         [](db::Query& q) { q.setValue(kStatus, QStringLiteral("Desclass")); });
    m_model->reload();
}

void TfrmCadDesclassica::resendWhatsApp() {
    if (!hasRun())
        return;
    const QString field = QStringLiteral("WHATS_ENVIADO");
    post({{field, m_results->text(field), QStringLiteral("N")}},
         [field](db::Query& q) { q.setValue(field, QStringLiteral("N")); });
    m_model->reload();
}

void TfrmCadDesclassica::transferCategory() {
    if (!hasRun())
        return;
    const PickedCategory picked = m_pickers.category();
    // hasRun is checked again after the modal picker returns.
    if (picked.code > 0 && hasRun()) {
        const QString was = m_results->text(kStatus);
        // Moving a run with TPISTA 6.100 to a category with a minimum of 6.200 turns Valido into
        // Desclass. With a minimum of 0 the status is kept.
        const QString status = adjustment::statusAfterCategoryTransfer(
            was, m_results->real(QStringLiteral("TPISTA")), picked.minimumTime);
        QList<Change> changes{{QStringLiteral("CATEGORIA"), m_results->text(QStringLiteral("SIGLA")),
                               picked.sigla}};
        // The status is logged only when it changes, but STATUS is written either way.
        if (status != was)
            changes.append({kStatus, was, status});
        // Captures by reference: post calls apply before it returns, while status and picked still
        // exist.
        post(changes, [&](db::Query& q) {
            q.setValue(kStatus, status);
            q.setValue(QStringLiteral("COD_CATEGORIA"), picked.code);
        });
    }
    // Reloads whether or not a category was picked and whether or not the post succeeded.
    reload();
}

void TfrmCadDesclassica::transferVehicle() {
    if (!hasRun())
        return;
    const int chosen = m_pickers.vehicle();
    if (chosen > 0 && hasRun()) {
        // The log shows the old and new plates while the row stores the new vehicle code. After
        // the post the run belongs to another vehicle, so the reload leaves it out.
        post({{QStringLiteral("VEICULO"), m_plate, plateOf(chosen)}},
             [chosen](db::Query& q) { q.setValue(QStringLiteral("COD_VEICULO"), chosen); });
    }
    reload();
    // The reminder is shown whatever the picker returned.
    platform::dialogs().showMessage(QStringLiteral("Selecione o Veiculo e CONFIRA a categoria ! "),
                                    this);
}

QString TfrmCadDesclassica::plateOf(int vehicleCode) {
    try {
        const db::ResultSet r = m_dm->connection().execute(
            QStringLiteral("select PLACA from veiculo where CODIGO=:c"),
            {{QStringLiteral("c"), vehicleCode}});
        if (r.rowCount() > 0)
            return r.row(0).at(0).toString();
    } catch (const db::DbError&) {
        // The log names the vehicle by its code then.
    }
    // Falls back to # plus the code, for example #42, when the vehicle has no row or the query
    // fails.
    return QStringLiteral("#") + QString::number(vehicleCode);
}

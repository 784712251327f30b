/*
 * A dialog that lists the championship's vehicles and, on "Filtrar", sorts the open event's runs
 * into time-band categories with sortIntoBands, adding each moved vehicle's line to the memo. The
 * vehicle query is opened once, in the constructor, with the championship code of that moment, and
 * the grid only displays it. One radio group picks track or total time; the other decides whether
 * the split runs at all.
 */
#include "reports/uClassifPilotos.h"

#include "app/uDM.h"
#include "db/Query.h"
#include "platform/registration/QueryTableModel.h"
#include "reports/TimeBands.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The first button starts checked, so each group opens with a choice made. Adding both buttons to
// the box's layout moves them into the box, which makes them exclusive only within that group.
QGroupBox* radioGroup(const char* name, const QString& title, QRadioButton* first, QRadioButton* second,
                      QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    first->setChecked(true);
    return box;
}

}  // namespace

TfrmClassifPilotos::TfrmClassifPilotos(DM* dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("frmClassifPilotos"));
    setWindowTitle(QStringLiteral("Classif Pilotos"));

    m_track = new QRadioButton(QStringLiteral("Pista"), this);
    m_track->setObjectName(QStringLiteral("rbPista"));
    m_total = new QRadioButton(QStringLiteral("Total"), this);
    m_total->setObjectName(QStringLiteral("rbTotal"));
    m_allRuns = new QRadioButton(QStringLiteral("Todos Resultados"), this);
    m_allRuns->setObjectName(QStringLiteral("rbTodosResultados"));
    m_qualifying = new QRadioButton(QStringLiteral("Categ Classificatoria"), this);
    m_qualifying->setObjectName(QStringLiteral("rbCategClassificatoria"));
    auto* basis = radioGroup("rgTempo", QStringLiteral(" Tempo de "), m_track, m_total, this);
    auto* scope = radioGroup("rgSeparar", QStringLiteral(" Separar por "), m_allRuns, m_qualifying, this);

    auto* run = new QPushButton(QStringLiteral("Filtrar"), this);
    run->setObjectName(QStringLiteral("btnFiltrar"));
    run->setAutoDefault(false);

    // The query's parent is the dialog, so it is deleted with the window.
    m_vehicles = new db::Query(&dm->connection(), {}, this);
    m_vehicles->addLine(QStringLiteral("select * from veiculo"));
    m_vehicles->addLine(QStringLiteral("where cod_campeonato=:cod_camp"));
    m_vehicles->addLine(QStringLiteral("order by placa"));
    m_vehicles->setParam(QStringLiteral("cod_camp"), dm->championshipCode());
    m_vehicles->open();
    // The column widths given here (70 and 220) are set again on the view below, where the last
    // column stretches.
    m_model = new platform::QueryTableModel(m_vehicles,
                                            {{QStringLiteral("PLACA"), QStringLiteral("PLACA"), 70},
                                             {QStringLiteral("PILOTO"), QStringLiteral("PILOTO"), 220},
                                             {QStringLiteral("VEICULO"), QStringLiteral("VEICULO"), 0, true}},
                                            this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridVeiculos"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 70);
    m_grid->setColumnWidth(1, 220);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);

    auto* side = new QVBoxLayout;
    side->addWidget(basis);
    side->addWidget(scope);
    side->addWidget(run);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(side);
    top->addWidget(m_grid, 1);
    auto* root = new QVBoxLayout(this);
    // Stretch factors 3:2 give the controls and grid three fifths of the height and the memo two
    // fifths.
    root->addLayout(top, 3);
    root->addWidget(m_memo, 2);
    resize(720, 520);

    connect(run, &QPushButton::clicked, this, &TfrmClassifPilotos::filter);
}

// With "Categ Classificatoria" checked, nothing happens. Otherwise the runs are moved in the
// database, and the resulting lines are added under earlier output; the memo is never cleared, so
// repeated clicks build up.
void TfrmClassifPilotos::filter() {
    // The qualifying-category split has no rule of its own yet.
    if (!m_allRuns->isChecked())
        return;
    // The championship and event codes are read from the data module at click time.
    const QStringList lines =
        reports::sortIntoBands(m_dm->connection(), m_dm->championshipCode(), m_dm->eventCode(),
                               m_track->isChecked() ? reports::BandBasis::Track : reports::BandBasis::Total);
    for (const QString& line : lines) m_memo->appendPlainText(line);
}

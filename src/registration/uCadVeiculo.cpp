/*
 * Vehicle registration for the current championship, built on RegistrationWindow over the veiculo
 * table. Besides the bound editors it has pilot and car photo boxes, a search box and a grid of
 * the vehicle's entries in the open event, read through the data module's shared qryInscricao.
 * Moving to a row reopens those entries and rewrites the photo working copies. Enter on the phone
 * or CPF can copy a pilot's earlier data into an empty new row. Saving checks the required fields
 * and warns about a shared number, then offers the category picker in a loop. Printing and the web
 * import are done by Hooks given by the caller. showModal marks the data module while the window
 * is open and reopens the data module's vehicle list when it closes.
 */
#include "uCadVeiculo.h"

#include "app/uBuscaCateg.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Dialogs.h"
#include "platform/registration/PictureBox.h"
#include "platform/registration/PictureFiles.h"
#include "platform/report/ReportOutput.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using platform::Dialogs;
using platform::RegistrationWindow;
namespace picturefiles = platform::picturefiles;

namespace {

// Subfolder of the station folder holding the photo working copies that the reports load.
const QString kPhotoFolder = QStringLiteral("fotopilotos");
// Has no order clause: reopenList and search add a filter or order line to it with addLine before
// each open.
const QString kSelectVehicles =
    QStringLiteral("select * from veiculo\nwhere cod_campeonato=:cod_camp");
const QString kNewestFirst = QStringLiteral("order by codigo desc");

// Phone and CPF are stored as typed over the years, with and without their
// punctuation, so both sides are compared as bare digits. A criterion left
// empty matches nothing: an empty parameter would otherwise find every
// vehicle stored without a phone (or without a CPF).
const QString kEarlierRecord = QStringLiteral(
    "SELECT * FROM veiculo\n"
    "WHERE (\n"
    "  (:CELULAR <> '' AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(CELULAR, '(', ''), ')', ''), "
    "'-', ''), ' ', ''), '.', '') = :CELULAR)\n"
    "  OR\n"
    "  (:cpf <> '' AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(cpf, '(', ''), ')', ''), '-', ''), "
    "' ', ''), '.', '') = :cpf)\n"
    ")\n"
    "ORDER BY codigo DESC\n"
    "LIMIT 1");

// The main query is created with no SQL; every opening goes through reopenList or search, which
// set it first.
db::Query* vehicles(DM* dm) {
    auto* q = new db::Query(&dm->connection());
    q->setObjectName(QStringLiteral("qryVeiculo"));
    q->setTable(QStringLiteral("veiculo"));
    // Only the vehicle goes: its entries and runs stay where they are, they
    // are the event's history.
    q->setBeforeDelete(&DM::confirmDeletion);
    return q;
}

// Strips the same five characters as the REPLACE chain in kEarlierRecord, so "(11) 98765-4321"
// becomes "11987654321" on both sides of the comparison.
QString bareDigits(const QString& text) {
    QString digits = text;
    for (const QChar c : {u'(', u')', u'-', u' ', u'.'}) digits.remove(c);
    return digits;
}

// A titled frame around one photo box, stacked in the photo column.
QGroupBox* photoFrame(const QString& name, const QString& title, platform::PictureBox* box,
                      QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(box);
    return frame;
}

}  // namespace

TfrmCadVeiculo::TfrmCadVeiculo(DM* dm, const QString& home, QWidget* parent, Hooks hooks)
    : RegistrationWindow(vehicles(dm),
                         {.objectName = QStringLiteral("frmCadVeiculo"),
                          .caption = QStringLiteral("Cadastro de Veiculos"),
                          .size = QSize(1040, 820),
                          .gridName = QStringLiteral("dbgVeiculos"),
                          .gridColumns = {{.field = QStringLiteral("PLACA"),
                                           .title = QStringLiteral("PLACA/Nº"),
                                           .width = 90},
                                          {.field = QStringLiteral("PILOTO"), .width = 280},
                                          {.field = QStringLiteral("VEICULO"), .width = 240},
                                          {.field = QStringLiteral("CELULAR"), .width = 120},
                                          {.field = QStringLiteral("CIDADE"), .stretch = true}}},
                         parent),
      m_dm(dm),
      m_home(home),
      m_hooks(std::move(hooks)),
      m_found(new db::Query(&dm->connection(), kEarlierRecord, this)) {
    // Number and CPF/CNH are digits-only editors; the number is also the field the sequential
    // default fills.
    m_number = addDigitsEdit(QStringLiteral("edtPlaca"), QStringLiteral("PLACA"), 8);
    m_vehicle = addLineEdit(QStringLiteral("edtVeiculo"), QStringLiteral("VEICULO"), 60);
    m_pilot = addLineEdit(QStringLiteral("edtPiloto"), QStringLiteral("PILOTO"), 60);
    m_nickname = addLineEdit(QStringLiteral("edtApelido"), QStringLiteral("APELIDO"), 15);
    QLineEdit* city = addLineEdit(QStringLiteral("edtCidade"), QStringLiteral("CIDADE"), 70);
    QLineEdit* team = addLineEdit(QStringLiteral("edtEquipe"), QStringLiteral("EQUIPE"), 100);
    m_phone = addPhoneEdit(QStringLiteral("edtCelular"), QStringLiteral("CELULAR"));
    m_email = addLineEdit(QStringLiteral("edtEmail"), QStringLiteral("EMAIL"), 75,
                          platform::TextCase::Kept);
    m_cpf = addDigitsEdit(QStringLiteral("edtCPF"), QStringLiteral("CPF"), 14);
    m_cnh = addDigitsEdit(QStringLiteral("edtCNH"), QStringLiteral("CNH"), 14);
    QPlainTextEdit* details = addMemo(QStringLiteral("memDetalhes"),
                                      QStringLiteral("DETALHES_VEICULO"), 250);
    QCheckBox* noShark = addCheckBox(QStringLiteral("chkNoShark"), QStringLiteral("Não Shark"),
                                     QStringLiteral("NOSHARK"));
    QLineEdit* dial = addDecimalEdit(QStringLiteral("edtDial"), QStringLiteral("TMP_DIAL"), 3);
    // Lane loading writes it: the vehicle's best track time in the event.
    QLineEdit* dialAuto =
        addDecimalEdit(QStringLiteral("edtDialAuto"), QStringLiteral("TMP_DIAL_AUTO"), 3);
    binding(dialAuto)->setReadOnly(true);
    QLineEdit* target = addDecimalEdit(QStringLiteral("edtAlvo"), QStringLiteral("TMP_ALVO"), 3);
    m_pilotPhoto = addPictureBox(QStringLiteral("imgFotoPiloto"), QStringLiteral("FOTO_PILOTO"));
    m_carPhoto = addPictureBox(QStringLiteral("imgFotoCarro"), QStringLiteral("FOTO_CARRO"));
    // Not bound to a column: the sequential choice lives only in this window and is read by
    // insertDefaults.
    m_sequential = new QCheckBox(QStringLiteral("Sequencial"), form());
    m_sequential->setObjectName(QStringLiteral("chkSequencial"));

    m_number->setFixedWidth(90);
    for (QLineEdit* e : {m_cpf, m_cnh, m_phone}) e->setFixedWidth(140);
    for (QLineEdit* e : {dial, dialAuto, target}) e->setFixedWidth(80);
    details->setFixedHeight(52);
    for (platform::PictureBox* box : {m_pilotPhoto, m_carPhoto}) {
        box->setFixedSize(150, 150);
        box->setToolTip(QStringLiteral("Duplo clique para escolher a imagem"));
    }

    // Four grid columns: labels in 0 and 2, editors in 1 and 3, both editor columns sharing the
    // spare width.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    int row = 0;
    fields->addWidget(addLabel(QStringLiteral("Num.:"), m_number), row, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number);
    numberRow->addSpacing(8);
    numberRow->addWidget(m_sequential);
    numberRow->addStretch(1);
    fields->addLayout(numberRow, row, 1);
    fields->addWidget(addLabel(QStringLiteral("Apelido:"), m_nickname), row, 2);
    fields->addWidget(m_nickname, row++, 3);
    fields->addWidget(addLabel(QStringLiteral("Piloto:"), m_pilot), row, 0);
    fields->addWidget(m_pilot, row++, 1, 1, 3);
    fields->addWidget(addLabel(QStringLiteral("Veiculo:"), m_vehicle), row, 0);
    fields->addWidget(m_vehicle, row++, 1, 1, 3);
    fields->addWidget(addLabel(QStringLiteral("CPF:"), m_cpf), row, 0);
    fields->addWidget(m_cpf, row, 1, Qt::AlignLeft);
    fields->addWidget(addLabel(QStringLiteral("CNH:"), m_cnh), row, 2);
    fields->addWidget(m_cnh, row++, 3, Qt::AlignLeft);
    fields->addWidget(addLabel(QStringLiteral("Cidade:"), city), row, 0);
    fields->addWidget(city, row++, 1, 1, 3);
    fields->addWidget(addLabel(QStringLiteral("Equipe:"), team), row, 0);
    fields->addWidget(team, row++, 1, 1, 3);
    fields->addWidget(addLabel(QStringLiteral("Celular:"), m_phone), row, 0);
    fields->addWidget(m_phone, row, 1, Qt::AlignLeft);
    fields->addWidget(addLabel(QStringLiteral("E-mail:"), m_email), row, 2);
    fields->addWidget(m_email, row++, 3);
    auto* times = new QHBoxLayout;
    times->setSpacing(8);
    times->addWidget(dial);
    times->addSpacing(8);
    times->addWidget(addLabel(QStringLiteral("DIAL AUTO:"), dialAuto));
    times->addWidget(dialAuto);
    times->addSpacing(8);
    times->addWidget(addLabel(QStringLiteral("ALVO ONTARGET:"), target));
    times->addWidget(target);
    times->addSpacing(12);
    times->addWidget(noShark);
    times->addStretch(1);
    fields->addWidget(addLabel(QStringLiteral("DIAL:"), dial), row, 0);
    fields->addLayout(times, row++, 1, 1, 3);
    QLabel* detailsLabel = addLabel(QStringLiteral("Detalhes do Veiculo:"), details);
    detailsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(detailsLabel, row, 0);
    fields->addWidget(details, row++, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* photos = new QVBoxLayout;
    photos->setSpacing(8);
    photos->addWidget(photoFrame(QStringLiteral("grpFotoPiloto"), QStringLiteral(" Foto Piloto"),
                                 m_pilotPhoto, form()));
    photos->addWidget(photoFrame(QStringLiteral("grpFotoCarro"), QStringLiteral(" Foto Carro "),
                                 m_carPhoto, form()));
    photos->addStretch(1);

    // " Localizar ": the search and the printing choice.
    auto* find = new QGroupBox(QStringLiteral(" Localizar "), form());
    find->setObjectName(QStringLiteral("grpLocalizar"));
    // The search box is not bound to the row; it drives search through textEdited, so only typing,
    // not setText, reopens the list.
    m_search = new QLineEdit(find);
    m_search->setObjectName(QStringLiteral("edtLocalizar"));
    m_printAll = new QCheckBox(QStringLiteral("Imprime Todos"), find);
    m_printAll->setObjectName(QStringLiteral("chkImprimeTodos"));
    auto* findLayout = new QVBoxLayout(find);
    findLayout->setContentsMargins(8, 4, 8, 8);
    auto* searchLabel = new QLabel(QStringLiteral("Num. ou Piloto:"), find);
    searchLabel->setBuddy(m_search);
    findLayout->addWidget(searchLabel);
    findLayout->addWidget(m_search);
    findLayout->addWidget(m_printAll);
    findLayout->addStretch(1);
    find->setFixedWidth(230);

    // "Categorias Inscritas:": the data module's entries of the current
    // vehicle in the open event.
    auto* entries = new QGroupBox(QStringLiteral("Categorias Inscritas:"), form());
    entries->setObjectName(QStringLiteral("grpInscricoes"));
    // The grid shows the data module's entry query itself, so any move of qryInscricao elsewhere
    // shows here too.
    m_entryModel = new platform::QueryTableModel(
        dm->qryInscricao,
        {{.field = QStringLiteral("Sigla_categ"), .title = QStringLiteral("Sigla"), .width = 90},
         {.field = QStringLiteral("Categ"), .title = QStringLiteral("Categoria"), .stretch = true},
         {.field = QStringLiteral("VALIDO"), .width = 70}},
        this);
    m_entryGrid = new QTableView(entries);
    m_entryGrid->setObjectName(QStringLiteral("dbgInscricoes"));
    m_entryGrid->setModel(m_entryModel);
    m_entryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_entryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entryGrid->verticalHeader()->hide();
    m_entryGrid->verticalHeader()->setDefaultSectionSize(m_entryGrid->fontMetrics().height() + 6);
    m_entryGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_entryGrid->horizontalHeader()->setHighlightSections(false);
    m_entryGrid->setColumnWidth(0, 90);
    m_entryGrid->setColumnWidth(2, 70);
    m_entryGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_entryGrid->setFixedHeight(112);
    m_newCategory = new QPushButton(QStringLiteral("Nova Categoria"), entries);
    m_newCategory->setObjectName(QStringLiteral("btnNovaCategoria"));
    m_removeEntry = new QPushButton(QStringLiteral("Remover"), entries);
    m_removeEntry->setObjectName(QStringLiteral("btnRemover"));
    m_approveEntry = new QPushButton(QStringLiteral("Aprovar"), entries);
    m_approveEntry->setObjectName(QStringLiteral("btnAprovar"));
    m_approveEntry->setToolTip(QStringLiteral("Aprovar a inscrição selecionada"));
    // With autoDefault off, Enter in an editor of this dialog does not click them; tab-only focus
    // keeps a mouse click from taking focus from the editors.
    for (QPushButton* b : {m_newCategory, m_removeEntry, m_approveEntry}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    auto* entryButtons = new QVBoxLayout;
    entryButtons->addWidget(m_newCategory);
    entryButtons->addWidget(m_removeEntry);
    entryButtons->addWidget(m_approveEntry);
    entryButtons->addStretch(1);
    auto* entriesLayout = new QHBoxLayout(entries);
    entriesLayout->setContentsMargins(8, 4, 8, 8);
    entriesLayout->addWidget(m_entryGrid, 1);
    entriesLayout->addLayout(entryButtons);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addWidget(find);
    lower->addWidget(entries, 1);

    auto* upper = new QHBoxLayout;
    upper->setSpacing(12);
    upper->addLayout(fields, 1);
    upper->addLayout(photos);

    auto* layout = new QVBoxLayout(form());
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addLayout(upper);
    layout->addLayout(lower);

    QPushButton* print = addToolButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    print->setToolTip(QStringLiteral("CTRL + P"));
    connect(print, &QPushButton::clicked, this, &TfrmCadVeiculo::printForms);
    m_import = addToolButton(QStringLiteral("btnImportarPTL"), QStringLiteral("Importar PTL"));
    // Hidden until an import starts; "%v de %m" shows, for example, "Importando do PTL: 3 de 40".
    m_importProgress = new QProgressBar(form());
    m_importProgress->setObjectName(QStringLiteral("pbImportacao"));
    m_importProgress->setFormat(QStringLiteral("Importando do PTL: %v de %m"));
    m_importProgress->hide();
    layout->addWidget(m_importProgress);
    button(Action::Novo)->setToolTip(QStringLiteral("CTRL + N"));
    button(Action::Salvar)->setToolTip(QStringLiteral("CTRL + S"));

    // The window takes these before its editors do.
    const auto shortcut = [this](QKeyCombination keys, Action action) {
        auto* s = new QShortcut(QKeySequence(keys), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, action] {
            if (QPushButton* b = button(action); b && b->isEnabled())
                b->click();
        });
    };
    shortcut(Qt::CTRL | Qt::Key_N, Action::Novo);
    shortcut(Qt::CTRL | Qt::Key_S, Action::Salvar);
    // Ctrl+P clicks print with no enabled check; printForms returns by itself on an empty list.
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    printKey->setContext(Qt::WindowShortcut);
    connect(printKey, &QShortcut::activated, print, &QPushButton::click);

    // Enter moves through these editors in order, and Enter on the last one saves the row.
    setEnterChain({m_number, m_pilot, m_nickname, m_vehicle, m_cpf, m_cnh, city, team, m_phone,
                   m_email, dial, target},
                  ChainEnd::Save);
    // Enter on CPF and phone runs the look-ups; each ends by focusing the next editor of the chain
    // (CNH, e-mail) except when the operator refuses the import from the phone.
    setEnterAction(m_cpf, [this] { lookUpByCpf(); });
    setEnterAction(m_phone, [this] { lookUpByPhone(); });
    setEnterTarget(dialAuto, target);
    setInsertFocus(m_number);

    connect(m_pilotPhoto, &platform::PictureBox::doubleClicked, this,
            &TfrmCadVeiculo::choosePilotPhoto);
    connect(m_carPhoto, &platform::PictureBox::doubleClicked, this,
            &TfrmCadVeiculo::chooseCarPhoto);
    connect(m_newCategory, &QPushButton::clicked, this, &TfrmCadVeiculo::newCategory);
    connect(m_removeEntry, &QPushButton::clicked, this, &TfrmCadVeiculo::removeEntry);
    connect(m_approveEntry, &QPushButton::clicked, this, &TfrmCadVeiculo::approveEntry);
    connect(m_entryGrid, &QTableView::doubleClicked, this, &TfrmCadVeiculo::approveEntry);
    connect(m_import, &QPushButton::clicked, this, &TfrmCadVeiculo::importPTL);
    connect(m_search, &QLineEdit::textEdited, this, &TfrmCadVeiculo::search);
    // A click on the list rewrites the photo copies even when the current row does not change.
    connect(grid(), &QTableView::clicked, this, &TfrmCadVeiculo::showPictures);
    // Moving the grid selection moves the shared entry query to the same row, so approve and
    // remove act on the entry that is selected.
    connect(m_entryGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && m_dm->qryInscricao->isOpen())
                    m_dm->qryInscricao->moveTo(current.row());
                updateApproval();
            });
}

// vehicleWindowOpen is "s" only while the dialog runs. After it closes, the data module's own
// vehicle list is reopened for the current championship so it shows what was changed here.
void TfrmCadVeiculo::showModal(DM* dm, const QString& home, QWidget* parent, Hooks hooks) {
    dm->vehicleWindowOpen = QStringLiteral("s");
    TfrmCadVeiculo(dm, home, parent, std::move(hooks)).exec();
    dm->vehicleWindowOpen = QStringLiteral("n");
    dm->qryVeiculo->close();
    dm->qryVeiculo->setParam(QStringLiteral("cod_camp"), dm->championshipCode());
    dm->qryVeiculo->open();
}

// ---- the list ------------------------------------------------------------------

/// The current championship's vehicles in `order`; the row of `keepCode`
/// stays the current one when it is still listed.
void TfrmCadVeiculo::reopenList(const QString& order, int keepCode) {
    // The query is rebuilt from scratch each time: base select, then `order`, then the
    // championship parameter. A keepCode of 0 or less does no locate, so the row the open leaves
    // current stays current.
    query()->close();
    query()->setSql(kSelectVehicles);
    query()->addLine(order);
    query()->setParam(QStringLiteral("cod_camp"), m_dm->championshipCode());
    query()->open();
    if (keepCode > 0)
        query()->locate(QStringLiteral("CODIGO"), keepCode);
}

void TfrmCadVeiculo::activated() {
    reopenList(kNewestFirst);
}

// Reordered by number while keeping the vehicle that was current, found again by its CODIGO.
void TfrmCadVeiculo::reopenRecords() {
    reopenList(QStringLiteral("order by placa"), query()->integer(QStringLiteral("CODIGO")));
}

/// The search text goes to the server as a parameter and is matched as a
/// plain substring of the number or the pilot's name.
void TfrmCadVeiculo::search(const QString& text) {
    // While a row is being edited or inserted, typing in the search box changes nothing.
    if (isEditing())
        return;  // a pending row is not thrown away by a search
    runGuarded([&] {
        query()->close();
        query()->setSql(kSelectVehicles);
        query()->setParam(QStringLiteral("cod_camp"), m_dm->championshipCode());
        // Empty text adds no filter and lists every vehicle of the championship by pilot. Both
        // sides are upper-cased: "ab" finds number "AB12" and pilot "FABIO".
        if (!text.isEmpty()) {
            query()->addLine(
                QStringLiteral("and (instr(upper(PLACA), upper(:busca)) > 0 "
                               "or instr(upper(PILOTO), upper(:busca)) > 0)"));
            query()->setParam(QStringLiteral("busca"), text);
        }
        query()->addLine(QStringLiteral("order by Piloto"));
        query()->open();
    });
    refreshView();
}

// ---- a new vehicle and its save ---------------------------------------------------

void TfrmCadVeiculo::beforeInsert() {
    // The list is reloaded newest-first before the new row is started.
    reopenList(kNewestFirst);
}

void TfrmCadVeiculo::insertDefaults() {
    setField(QStringLiteral("NOSHARK"), QStringLiteral("N"));
    // Set here as well as before the post: the photo step may post the new
    // row before "Salvar" does.
    setField(QStringLiteral("COD_CAMPEONATO"), m_dm->championshipCode());
    // Unchecked leaves PLACA empty. Checked counts the championship's vehicles and adds one,
    // padded to two digits: 4 stored give "05", 9 give "10", 12 give "13".
    if (!m_sequential->isChecked())
        return;
    db::Query count(&m_dm->connection(),
                    QStringLiteral("select count(*) as n from veiculo where cod_campeonato=:cod_camp"));
    count.setParam(QStringLiteral("cod_camp"), m_dm->championshipCode());
    count.open();
    const int next = count.integer(QStringLiteral("n")) + 1;
    setField(QStringLiteral("PLACA"), next >= 10 ? QString::number(next)
                                                 : QStringLiteral("0") + QString::number(next));
}

// Checked in order number, vehicle, pilot; the first empty one (blank text counts as empty) gets
// its message and focus, and the save stops.
bool TfrmCadVeiculo::checkRequired() {
    const struct {
        QLineEdit* editor;
        const char* column;
        QString message;
    } required[] = {
        {m_number, "PLACA", QStringLiteral("Preencha Placa ou Numeração!! ")},
        {m_vehicle, "VEICULO", QStringLiteral("Preencha Veiculo!! ")},
        {m_pilot, "PILOTO", QStringLiteral("Preencha o nome do Piloto!! ")},
    };
    for (const auto& r : required) {
        if (query()->text(QString::fromLatin1(r.column)).trimmed().isEmpty()) {
            platform::dialogs().showMessage(r.message, this);
            focusEditor(r.editor);
            return false;
        }
    }
    return true;
}

/// Two vehicles of a championship may share a number (the operator decides);
/// the warning names the other pilot. The vehicle being saved is left out of
/// the look-up, so renaming its own pilot warns about nobody.
void TfrmCadVeiculo::warnDuplicateNumber() {
    db::Query same(&m_dm->connection(),
                   QStringLiteral("select piloto from veiculo\nwhere placa=:placa\n"
                                  "and cod_campeonato=:cod_camp\nand codigo<>:codigo\n"
                                  "order by codigo"));
    same.setParam(QStringLiteral("placa"), query()->text(QStringLiteral("PLACA")));
    same.setParam(QStringLiteral("cod_camp"), m_dm->championshipCode());
    // A new row has no code yet, so 0 is sent and codigo<>0 leaves every stored vehicle in the
    // look-up.
    same.setParam(QStringLiteral("codigo"), query()->state() == db::Query::State::Insert
                                                ? 0
                                                : query()->integer(QStringLiteral("CODIGO")));
    same.open();
    const QString pilot = query()->text(QStringLiteral("PILOTO")).trimmed();
    // Stops at the first row whose pilot differs, so at most one warning is shown; rows of the
    // same pilot, e.g. "Joao" against "JOAO", are skipped.
    for (int row = 0; row < same.rowCount(); ++row) {
        const QString other = same.valueAt(row, QStringLiteral("piloto")).toString();
        // Names typed here are in capitals; older rows may not be.
        if (other.trimmed().compare(pilot, Qt::CaseInsensitive) != 0) {
            platform::dialogs().showMessage(
                QStringLiteral("Essa Placa ou Numeração está sendo utilizado pelo Piloto: ") +
                    other,
                this);
            return;
        }
    }
}

bool TfrmCadVeiculo::canSave() {
    if (!checkRequired())
        return false;
    // The result is runGuarded's, not the warning's: a shared number is only reported and never
    // stops the save.
    return runGuarded([this] { warnDuplicateNumber(); });
}

// Stamped again right before the post, so an edited row always lands in the championship that is
// current now.
void TfrmCadVeiculo::beforePost() {
    query()->setValue(QStringLiteral("COD_CAMPEONATO"), m_dm->championshipCode());
}

void TfrmCadVeiculo::afterSave() {
    // Read before the list is reopened, because the reopen moves the current row; locate then
    // brings the saved vehicle back. Answering Yes (the default) opens the category loop.
    const int code = query()->integer(QStringLiteral("CODIGO"));
    runGuarded([&] { reopenList(kNewestFirst, code); });
    refreshView();
    if (platform::dialogs().ask(QStringLiteral("Confirmação"),
                                QStringLiteral("Deseja Adicionar Categoria ??"),
                                Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::Yes,
                                this) == Dialogs::Yes)
        newCategory();
}

// ---- modes -----------------------------------------------------------------------

/// Number, names, phone and CPF are typed only after "Novo" or "Editar"; the
/// other editors start editing by themselves.
void TfrmCadVeiculo::updateActions() {
    // The base window sets its buttons first; the lines below then override the enabling of this
    // window's own editors and buttons.
    RegistrationWindow::updateActions();
    const bool editing = isEditing();
    for (QLineEdit* e : {m_number, m_vehicle, m_pilot, m_nickname, m_phone, m_cpf})
        e->setEnabled(editing);
    m_search->setEnabled(!editing);
    // A pending row would be lost to the list the import reloads.
    if (m_import)
        m_import->setEnabled(!editing);
    // Entries need a stored vehicle: a row being inserted has no CODIGO yet, so new category and
    // remove are off until it is saved.
    const bool stored = query()->isOpen() && query()->recNo() >= 0 &&
                        query()->state() != db::Query::State::Insert;
    m_newCategory->setEnabled(stored);
    m_removeEntry->setEnabled(stored && m_dm->qryInscricao->isOpen() &&
                              !m_dm->qryInscricao->isEmpty());
    updateApproval();
}

/// Only a waiting entry can be approved.
void TfrmCadVeiculo::updateApproval() {
    // The null check lets this run from reopenEntries and the selection handler whether or not the
    // button has been created.
    db::Query* entries = m_dm->qryInscricao;
    if (m_approveEntry)
        m_approveEntry->setEnabled(entries->isOpen() && entries->recNo() >= 0 &&
                                   entries->text(QStringLiteral("VALIDO")) != QStringLiteral("S"));
}

// Entries are reopened before the photos, both for the row that became current.
void TfrmCadVeiculo::rowChanged() {
    runGuarded([this] { reopenEntries(); });
    showPictures();
}

void TfrmCadVeiculo::reopenEntries() {
    const bool stored = query()->isOpen() && query()->recNo() >= 0 &&
                        query()->state() != db::Query::State::Insert;
    db::Query* entries = m_dm->qryInscricao;
    entries->close();
    // A new or missing row sends code 0 in place of a vehicle code. The event code is read at each
    // reopen, so the grid follows the open event.
    entries->setParam(QStringLiteral("cod_veiculo"),
                      stored ? query()->integer(QStringLiteral("CODIGO")) : 0);
    entries->setParam(QStringLiteral("cod_evento"), m_dm->eventCode());
    entries->open();
    if (m_removeEntry)
        m_removeEntry->setEnabled(stored && !entries->isEmpty());
    updateApproval();
}

/// The boxes show the blobs; the working copies in "fotopilotos" are
/// rewritten from them, which is what the reports load.
void TfrmCadVeiculo::showPictures() {
    const QString folder = picturefiles::folder(m_home, kPhotoFolder);
    // With no row, empty file names are passed for both pictures.
    const bool hasRow = query()->isOpen() && query()->recNo() >= 0;
    writeWorkingCopy(folder, QStringLiteral("FOTO_PILOTO"),
                     hasRow ? query()->text(QStringLiteral("NOME_ARQ_FOTO")) : QString());
    writeWorkingCopy(folder, QStringLiteral("FOTO_CARRO"),
                     hasRow ? query()->text(QStringLiteral("NOME_ARQ_FOTO_carro")) : QString());
}

// ---- the pilot's earlier data --------------------------------------------------------

bool TfrmCadVeiculo::pilotIsEmpty() const {
    return query()->text(QStringLiteral("PILOTO")).trimmed().isEmpty();
}

// Both parameters are always set; the one passed empty matches nothing through the SQL's <> ''
// guard, so a phone search compares phones only. found is true when the newest matching vehicle
// was read into m_found.
bool TfrmCadVeiculo::findEarlierRecord(const QString& phone, const QString& cpf) {
    bool found = false;
    runGuarded([&] {
        m_found->close();
        m_found->setParam(QStringLiteral("CELULAR"), bareDigits(phone));
        m_found->setParam(QStringLiteral("cpf"), bareDigits(cpf));
        m_found->open();
        found = !m_found->isEmpty();
    });
    return found;
}

void TfrmCadVeiculo::lookUpByPhone() {
    const QString phone = binding(m_phone)->value().toString();
    // The raw value must be longer than five characters, punctuation included. The earlier record
    // is offered only while the pilot is still blank, so a filled-in vehicle is never overwritten,
    // and Yes is the default answer.
    if (phone.size() > 5 && findEarlierRecord(phone, QString()) && pilotIsEmpty()) {
        if (platform::dialogs().ask(QStringLiteral("Confirmação"),
                                    QStringLiteral("Deseja IMPORTAR OS DADOS desse registro ??"),
                                    Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                                    Dialogs::Yes, this) != Dialogs::Yes)
            return;  // the operator stays on the phone
        runGuarded([this] {
            // The phone look-up copies the car and its photo too; CELULAR is not copied because it
            // is the field that was just matched.
            for (const char* column :
                 {"PILOTO", "APELIDO", "VEICULO", "CPF", "CNH", "EQUIPE", "CIDADE", "FOTO_PILOTO",
                  "NOME_ARQ_FOTO", "FOTO_CARRO", "NOME_ARQ_FOTO_carro"})
                setField(QString::fromLatin1(column), m_found->value(QString::fromLatin1(column)));
        });
        showPictures();
    }
    // Reached after a copy, or when nothing was offered; the refusal above returns earlier and
    // leaves focus on the phone.
    focusEditor(m_email);
}

void TfrmCadVeiculo::lookUpByCpf() {
    // Read from the editor text, while the phone look-up reads the bound value; any non-empty CPF
    // is searched, and the default answer here is No.
    const QString cpf = m_cpf->text().trimmed();
    if (!cpf.isEmpty() && findEarlierRecord(QString(), cpf) && pilotIsEmpty() &&
        platform::dialogs().ask(QStringLiteral("Confirmação"),
                                QStringLiteral("Deseja IMPORTAR OS DADOS desse registro ??"),
                                Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No,
                                this) == Dialogs::Yes) {
        // The car may be another one: its photo stays out.
        runGuarded([this] {
            for (const char* column : {"PILOTO", "APELIDO", "VEICULO", "CELULAR", "CPF", "CNH",
                                       "EQUIPE", "CIDADE", "FOTO_PILOTO", "NOME_ARQ_FOTO"})
                setField(QString::fromLatin1(column), m_found->value(QString::fromLatin1(column)));
        });
        showPictures();
    }
    focusEditor(m_cnh);
}

// ---- photos ---------------------------------------------------------------------------

/// The open event's code, the pilot's name, the suffix and the chosen file's extension.
QString TfrmCadVeiculo::photoName(const QString& suffix, const QString& extension) const {
    // Example: event 7, pilot "JOSE SILVA", suffix "_car", ".jpg" give plainName("7JOSE
    // SILVA_car.jpg"), so the pilot and car photos of one event differ only by the suffix.
    return picturefiles::plainName(QString::number(m_dm->eventCode()) +
                                   query()->text(QStringLiteral("PILOTO")) + suffix + extension);
}

bool TfrmCadVeiculo::choosePilotPhoto() {
    // The step posts a new row: it must be a vehicle worth keeping first.
    if (query()->state() == db::Query::State::Insert && !canSave())
        return false;
    return storeChosenPicture(
        m_pilotPhoto, QStringLiteral("Portable Network Graphics (*.png)"),
        picturefiles::folder(m_home, kPhotoFolder),
        [this](const QString& extension) { return photoName(QString(), extension); },
        QStringLiteral("FOTO_PILOTO"), QStringLiteral("NOME_ARQ_FOTO"));
}

bool TfrmCadVeiculo::chooseCarPhoto() {
    if (query()->state() == db::Query::State::Insert && !canSave())
        return false;
    return storeChosenPicture(
        m_carPhoto,
        QStringLiteral("All (*.jpg *.jpeg *.png);;JPEG Image File (*.jpg);;"
                       "JPEG Image File (*.jpeg);;Portable Network Graphics (*.png)"),
        picturefiles::folder(m_home, kPhotoFolder),
        [this](const QString& extension) { return photoName(QStringLiteral("_car"), extension); },
        QStringLiteral("FOTO_CARRO"), QStringLiteral("NOME_ARQ_FOTO_carro"));
}

// ---- entries ---------------------------------------------------------------------------

void TfrmCadVeiculo::newCategory() {
    // The same rule as the button: only a stored vehicle gets categories, also when called from
    // afterSave.
    if (!m_newCategory->isEnabled())
        return;
    // One pass per category. The picker is destroyed at the end of its block before the next pass.
    // A cancelled picker (code 0) enters nothing but still asks to continue; a failed entry ends
    // the loop at once.
    for (;;) {
        int chosen = 0;
        {
            TfrmBuscaCateg picker(m_dm, this);
            picker.exec();
            chosen = picker.chosenCode();
        }
        if (chosen > 0 && !enterCategory(chosen))
            return;
        runGuarded([this] { reopenEntries(); });
        updateActions();
        if (platform::dialogs().ask(QStringLiteral("Cadastrar "),
                                    QStringLiteral("Deseja CADASTRAR um nova Categoria??"),
                                    Dialogs::Icon::Warning, Dialogs::Yes | Dialogs::No,
                                    Dialogs::No, this) != Dialogs::Yes)
            return;
    }
}

/// One entry of the current vehicle into `categoryCode` of the open event;
/// false stops the whole operation.
bool TfrmCadVeiculo::enterCategory(int categoryCode) {
    db::Query* entries = m_dm->qryInscricao;
    const int eventCode = m_dm->eventCode();
    const int vehicleCode = query()->integer(QStringLiteral("CODIGO"));
    // The shared entry query is not left holding a row that did not go in.
    if (entries->state() == db::Query::State::Insert)
        entries->cancel();
    // An entry that names no event, category or vehicle belongs to nobody:
    // it is reported and not stored.
    const struct {
        int code;
        QString message;
    } codes[] = {{eventCode, QStringLiteral("Erro: Codigo evento nulo !")},
                 {categoryCode, QStringLiteral("Erro: Codigo Categoria nulo !")},
                 {vehicleCode, QStringLiteral("Erro: Codigo Veiculo nulo !")}};
    bool complete = true;
    // All three codes are checked before returning, so event 0 and vehicle 0 show two messages,
    // one after the other.
    for (const auto& c : codes) {
        if (c.code <= 0) {
            platform::dialogs().showMessage(c.message, this);
            complete = false;
        }
    }
    if (!complete)
        return false;
    // Auto-approval is read from the data module's open event row; if that query is closed the
    // entry goes in as "N".
    const bool approved =
        m_dm->qryEvento->isOpen() &&
        m_dm->qryEvento->text(QStringLiteral("APROVA_AUTO")) == QStringLiteral("S");
    DM::Entry outcome = DM::Entry::Created;
    if (!runGuarded([&] {
            outcome = m_dm->enterVehicle(eventCode, categoryCode, vehicleCode,
                                         approved ? QStringLiteral("S") : QStringLiteral("N"));
        }))
        return false;
    // A vehicle already in that category is reported and ends the category loop.
    if (outcome == DM::Entry::AlreadyEntered) {
        platform::dialogs().showMessage(QStringLiteral("Veiculo ja inscrito nessa Categoria !"),
                                        this);
        return false;
    }
    return true;
}

/// An official approves a waiting entry (VALIDO "N" to "S") after a question;
/// from then on race control offers the vehicle in that category.
bool TfrmCadVeiculo::approveEntry() {
    db::Query* entries = m_dm->qryInscricao;
    // Nothing happens without a current entry or when it is already "S"; No is the default answer.
    if (!entries->isOpen() || entries->recNo() < 0 ||
        entries->text(QStringLiteral("VALIDO")) == QStringLiteral("S"))
        return false;
    const int code = entries->integer(QStringLiteral("CODIGO"));
    if (platform::dialogs().ask(QStringLiteral("Aprovar"),
                                QStringLiteral("Aprovar a inscrição na categoria ") +
                                    entries->text(QStringLiteral("Sigla_categ")) +
                                    QStringLiteral(" ??"),
                                Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No,
                                this) != Dialogs::Yes)
        return false;
    // The update goes straight to the table by entry code. The entries are then reopened and the
    // same entry is found again, so it stays selected with its new VALIDO.
    const bool approved = runGuarded([&] {
        m_dm->connection().execute(
            QStringLiteral("update inscricao set valido='S' where codigo=:codigo"),
            {{QStringLiteral("codigo"), code}});
        reopenEntries();
        entries->locate(QStringLiteral("CODIGO"), code);
    });
    // The model and buttons are refreshed even when the update failed, so the grid shows what is
    // actually stored.
    m_entryModel->reload();
    updateActions();
    return approved;
}

bool TfrmCadVeiculo::removeEntry() {
    db::Query* entries = m_dm->qryInscricao;
    if (!entries->isOpen() || entries->isEmpty())
        return false;
    bool removed = false;
    // removed stays false if the removal throws inside runGuarded; the grid is reloaded either
    // way.
    runGuarded([&] { removed = entries->remove(); });
    m_entryModel->reload();
    updateActions();
    return removed;
}

/// "Imprimir": the current vehicle's entry form to the printer, or with
/// "Imprime Todos" one PDF per listed vehicle and nothing printed. A folder
/// that cannot be made is said plainly, before any file is written.
void TfrmCadVeiculo::printForms() {
    // An empty or closed list prints nothing, in both modes.
    if (!query()->isOpen() || query()->isEmpty()) return;
    try {
        if (!m_printAll->isChecked()) {
            // Without a printing hook the single-vehicle mode does nothing.
            if (m_hooks.printForm)
                m_hooks.printForm(query()->integer(QStringLiteral("CODIGO")));
            return;
        }
        QList<int> codes;
        for (int row = 0; row < query()->rowCount(); ++row)
            codes << query()->valueAt(row, QStringLiteral("CODIGO")).toInt();
        if (m_hooks.saveForms)
            m_hooks.saveForms(codes);
    } catch (const platform::report::ReportError& e) {
        // Only report errors are caught and shown; other exceptions leave this method.
        platform::dialogs().showMessage(QString::fromStdString(e.what()), this);
    }
}

// ---- the online registrations --------------------------------------------------------

/// "Importar PTL": the open event's registrations on the web site, with a
/// progress bar while they come in and, at the end, what was done.
void TfrmCadVeiculo::importPTL() {
    // Not offered while a row is pending, nor without an import hook.
    if (isEditing() || !m_hooks.importRegistrations)
        return;
    // A 0-to-0 range shows a busy bar until the first progress call sets the real total. repaint
    // paints at once instead of waiting for the event loop.
    m_importProgress->setRange(0, 0);
    m_importProgress->setValue(0);
    m_importProgress->show();
    m_importProgress->repaint();
    const QString told = m_hooks.importRegistrations([this](int done, int total) {
        m_importProgress->setRange(0, total);
        m_importProgress->setValue(done);
        m_importProgress->repaint();
    });
    m_importProgress->hide();
    // The list is reopened by pilot so imported vehicles show, then the hook's text is shown as
    // the result.
    runGuarded([this] { reopenList(QStringLiteral("order by piloto")); });
    refreshView();
    platform::dialogs().showMessage(told, this);
}

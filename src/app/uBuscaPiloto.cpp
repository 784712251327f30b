/*
 * A dialog that lets the operator pick one vehicle of the current championship from a grid
 * filtered by plate or pilot text. The base selection window drives it: it calls prepareList with
 * the search text to rebuild the statement, and confirm when a row is chosen. The grid stays empty
 * until a key is typed in the search editor; showEvent clears that flag and the chosen code on
 * every showing, and eventFilter sets the flag. confirm stores the current row's CODIGO before
 * accepting, while reject leaves 0.
 */
#include "app/uBuscaPiloto.h"

#include "app/uDM.h"
#include "db/Query.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Object name that eventFilter checks to tell keys in the search editor from keys elsewhere; it is
// also handed to the base window as searchName, so the two cannot drift apart.
const QString kSearchName = QStringLiteral("edtPesquisa");

}  // namespace

TfrmBuscaPiloto::TfrmBuscaPiloto(DM* dm, QWidget* parent)
    : TSelectionWindow(dm, QStringLiteral("qryBuscaPiloto"),
                       {.objectName = QStringLiteral("frmBuscaPiloto"),
                        .caption = QStringLiteral("SELECIONE O VEICULO/PILOTO"),
                        .title = QStringLiteral("SELECIONE O VEICULO/PILOTO"),
                        .size = QSize(640, 420),
                        .searchLabel = QStringLiteral("Pesquisar:"),
                        .searchName = kSearchName,
                        .upperCase = true,
                        .gridName = QStringLiteral("dbgPilotos"),
                        .columns = {QStringLiteral("PLACA"), QStringLiteral("VEICULO"),
                                    QStringLiteral("PILOTO"), QStringLiteral("CIDADE")},
                        .refilterWhileTyping = true,
                        .doubleClickConfirms = true,
                        .clearSearchOnShow = true},
                       parent) {
    // Column 0 (PLACA) fits its contents, VEICULO and PILOTO get 180 and 220 pixels, and CIDADE,
    // the last column, takes what is left of the 640-pixel width.
    QHeaderView* header = grid()->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->resizeSection(1, 180);
    header->resizeSection(2, 220);
    header->setStretchLastSection(true);
}

/// The current championship's vehicles whose number or pilot contains the
/// search text, by pilot; none before anything was typed.
void TfrmBuscaPiloto::prepareList(const QString& search) {
    // The statement restarts on each call, then gets its lines in a fixed order: championship
    // filter, empty guard, search condition, ordering.
    list()->setSql(QStringLiteral("select CODIGO, PLACA, VEICULO, PILOTO, CIDADE\n"
                                  "from veiculo\n"
                                  "where cod_campeonato = :cod_camp"));
    list()->setParam(QStringLiteral("cod_camp"), dm()->championshipCode());
    // Before the first typed key this always-false line keeps the grid empty while the rest of the
    // statement, search clause included, stays the same.
    if (!m_typed)
        list()->addLine(QStringLiteral("and 1 = 0"));
    addSearchCondition(QStringLiteral("and (instr(upper(PLACA), upper(:busca)) > 0 "
                                      "or instr(upper(PILOTO), upper(:busca)) > 0)"),
                       search);
    list()->addLine(QStringLiteral("order by Piloto"));
}

void TfrmBuscaPiloto::confirm() {
    // With no current row, for example on an empty list, the result is 0, the same as a cancel.
    m_chosenCode = hasCurrentRow() ? list()->integer(QStringLiteral("CODIGO")) : 0;
    accept();
}

/// "Cancelar", Escape and the close box: nothing chosen.
void TfrmBuscaPiloto::reject() {
    // Cleared so chosenCode() reads 0 after a cancel even when an earlier confirm stored a code.
    m_chosenCode = 0;
    QDialog::reject();
}

void TfrmBuscaPiloto::showEvent(QShowEvent* event) {
    // Both are reset before the base handler runs, so anything it does on show already sees an
    // unsearched dialog with nothing chosen.
    m_chosenCode = 0;
    m_typed = false;
    TSelectionWindow::showEvent(event);
}

bool TfrmBuscaPiloto::eventFilter(QObject* watched, QEvent* event) {
    // A key typed into the search editor (Enter and the list keys aside)
    // counts as searching, also when it leaves the editor empty again.
    if (event->type() == QEvent::KeyPress && watched->objectName() == kSearchName) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                break;
            default:
                m_typed = true;
        }
    }
    // Every event is passed on: this filter only records that a search happened and never consumes
    // a key.
    return TSelectionWindow::eventFilter(watched, event);
}

/*
 * Registration window for events, built on RegistrationWindow over the evento table, newest date
 * first, with editors bound to its columns, a championship lookup and two picture boxes, one for
 * the logo and one for the site QR code. The overrides feed the base window's cycle. beforeInsert
 * refreshes the championship list, insertDefaults fills the track length and auto-approval, and
 * canSave records the link as stored before the save. afterSave compares the saved link with that
 * recorded one to decide whether the QR picture must be drawn again. Chosen logos and QR images go
 * both to files under the station folder and to blob columns, and rowChanged rewrites the logo
 * file from the blob as the current row moves.
 */
#include "uCadEvento.h"

#include "platform/QrCode.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/Dialogs.h"
#include "platform/registration/PictureBox.h"
#include "platform/registration/PictureFiles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using platform::RegistrationWindow;
namespace picturefiles = platform::picturefiles;

namespace {

// Subfolders of the station folder, each joined to m_home by picturefiles::folder: event logos go
// to the first, QR pictures to the second.
const QString kLogoFolder = QStringLiteral("logoseventos");
const QString kQrFolder = QStringLiteral("imgs");
// Used both as the bound column of the link editor and to read the stored link in canSave, so the
// two always name the same column.
const QString kLink = QStringLiteral("LINK_TEMPOS_SITE");

// The window's main query; the base window receives it already set to list events by descending
// date.
db::Query* events(DM* dm) {
    auto* q = new db::Query(&dm->connection(),
                            QStringLiteral("select * from evento\norder by data desc"));
    q->setObjectName(QStringLiteral("qryEvento"));
    q->setTable(QStringLiteral("evento"));
    // An event holds its entries and runs: "Delete" asks before it goes.
    q->setBeforeDelete(&DM::confirmDeletion);
    return q;
}

// Wraps one picture box in a titled group box with tight margins; the caller places the returned
// box in its layout.
QGroupBox* frame(const QString& name, const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(content);
    return box;
}

}  // namespace

TfrmCadEvento::TfrmCadEvento(DM* dm, const QString& home, QWidget* parent)
    : RegistrationWindow(events(dm),
                         {.objectName = QStringLiteral("frmCadEvento"),
                          .caption = QStringLiteral("Cadastrar Evento"),
                          .size = QSize(940, 640),
                          .gridName = QStringLiteral("dbgEventos"),
                          .gridColumns = {{.field = QStringLiteral("EVENTO"), .stretch = true},
                                          {.field = QStringLiteral("DATA"), .width = 90},
                                          {.field = QStringLiteral("LOCAL"), .width = 260},
                                          {.field = QStringLiteral("PARCIAL01"), .width = 80},
                                          {.field = QStringLiteral("PARCIAL02"), .width = 80},
                                          {.field = QStringLiteral("COMPRIMENTO_PISTA"),
                                           .title = QStringLiteral("COMP PISTA"),
                                           .width = 100}}},
                         parent),
      m_home(home),
      m_championships(
          new db::Query(&dm->connection(),
                        QStringLiteral("select * from campeonato\norder by codigo desc"), this)) {
    // The lookup below reads its codes and names from this query, which is parented to the window
    // and lives as long as it.
    m_championships->setObjectName(QStringLiteral("QryCampeonato"));

    QLineEdit* event = addLineEdit(QStringLiteral("edtEvento"), QStringLiteral("EVENTO"), 120);
    QLineEdit* code = addReadOnlyEdit(QStringLiteral("edtCodigo"), QStringLiteral("CODIGO"));
    QComboBox* championship =
        addLookup(QStringLiteral("lkpCampeonato"), QStringLiteral("COD_CAMPEONATO"),
                  m_championships, QStringLiteral("CODIGO"), QStringLiteral("CAMPEONATO"));
    QLineEdit* championshipCode =
        addReadOnlyEdit(QStringLiteral("edtCodCampeonato"), QStringLiteral("COD_CAMPEONATO"));
    QLineEdit* date = addDateEdit(QStringLiteral("edtData"), QStringLiteral("DATA"));
    QLineEdit* place = addLineEdit(QStringLiteral("edtLocal"), QStringLiteral("LOCAL"), 50);
    // The three split combos offer fixed distances; PARCIAL03 is edited here although the grid
    // shows only the first two splits.
    QComboBox* split1 =
        addChoice(QStringLiteral("cbxParcial1"), QStringLiteral("PARCIAL01"),
                  {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("201")}, true);
    QComboBox* split2 =
        addChoice(QStringLiteral("cbxParcial2"), QStringLiteral("PARCIAL02"),
                  {QStringLiteral("100"), QStringLiteral("201"), QStringLiteral("302")}, true);
    QComboBox* split3 =
        addChoice(QStringLiteral("cbxParcial3"), QStringLiteral("PARCIAL03"),
                  {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("201")}, true);
    QLineEdit* length =
        addIntegerEdit(QStringLiteral("edtComprimento"), QStringLiteral("COMPRIMENTO_PISTA"));
    QLineEdit* approve =
        addLineEdit(QStringLiteral("edtAprovaAuto"), QStringLiteral("APROVA_AUTO"), 1);
    // The link is kept in lower case as typed, and writeSiteQrCode draws the QR code from exactly
    // this text after trimming.
    QLineEdit* link =
        addLineEdit(QStringLiteral("edtLinkSite"), kLink, 200, platform::TextCase::Lower);
    m_logo = addPictureBox(QStringLiteral("imgLogoEvento"), QStringLiteral("IMG_LOGO_EVENTO"));
    m_qrCode = addPictureBox(QStringLiteral("imgQrCode"), QStringLiteral("IMG_QRCODE"));

    // Both code editors are read-only and get the same narrow width.
    for (QLineEdit* e : {code, championshipCode}) e->setFixedWidth(64);
    for (QWidget* w :
         std::initializer_list<QWidget*>{date, split1, split2, split3, length, approve})
        w->setFixedWidth(90);
    // approve is also in the 90-pixel list above; this later call runs after it and leaves it at
    // 36.
    approve->setFixedWidth(36);
    for (platform::PictureBox* box : {m_logo, m_qrCode}) {
        box->setFixedSize(170, 170);
        box->setToolTip(QStringLiteral("Duplo clique para escolher a imagem"));
    }

    // Seven grid columns: labels in column 0 (and 2, 4 on shared rows), wide editors spanning 1 to
    // 5, and the read-only codes in column 6.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    int row = 0;
    fields->addWidget(addLabel(QStringLiteral("Evento:"), event), row, 0);
    fields->addWidget(event, row, 1, 1, 5);
    fields->addWidget(code, row++, 6);
    fields->addWidget(addLabel(QStringLiteral("Campeonato:"), championship), row, 0);
    fields->addWidget(championship, row, 1, 1, 5);
    fields->addWidget(championshipCode, row++, 6);
    fields->addWidget(addLabel(QStringLiteral("Data:"), date), row, 0);
    fields->addWidget(date, row, 1);
    fields->addWidget(addLabel(QStringLiteral("Local:"), place), row, 2);
    fields->addWidget(place, row++, 3, 1, 4);
    fields->addWidget(addLabel(QStringLiteral("Parcial 1:"), split1), row, 0);
    fields->addWidget(split1, row, 1);
    fields->addWidget(addLabel(QStringLiteral("Parcial 2:"), split2), row, 2);
    fields->addWidget(split2, row, 3);
    fields->addWidget(addLabel(QStringLiteral("Parcial 3:"), split3), row, 4);
    fields->addWidget(split3, row++, 5);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(length);
    lengthRow->addWidget(new QLabel(QStringLiteral("M"), form()));
    fields->addWidget(addLabel(QStringLiteral("Comprimento:"), length), row, 0);
    fields->addLayout(lengthRow, row, 1);
    fields->addWidget(addLabel(QStringLiteral("Aprova Auto:"), approve), row, 2);
    fields->addWidget(approve, row++, 3);
    fields->addWidget(addLabel(QStringLiteral("Link Site:"), link), row, 0);
    fields->addWidget(link, row++, 1, 1, 6);
    // Column 3 takes spare width, and the stretch on the row after the last one keeps the fields
    // packed at the top.
    fields->setColumnStretch(3, 1);
    fields->setRowStretch(row, 1);

    // Fields take all spare width (stretch 1); the two picture frames keep their fixed 170-pixel
    // boxes and sit at the top.
    auto* layout = new QHBoxLayout(form());
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    layout->addLayout(fields, 1);
    layout->addWidget(
        frame(QStringLiteral("grpLogoEvento"), QStringLiteral(" Logo do Evento "), m_logo, form()),
        0, Qt::AlignTop);
    layout->addWidget(
        frame(QStringLiteral("grpQrCode"), QStringLiteral(" QRCODE SITE "), m_qrCode, form()), 0,
        Qt::AlignTop);

    setEnterChain(
        {event, championship, date, place, split1, split2, split3, length, approve, link});
    // The read-only code editors are not in the chain; Enter on either of them jumps to the
    // championship lookup.
    setEnterTarget(code, championship);
    setEnterTarget(championshipCode, championship);
    setInsertFocus(event);
    connect(m_logo, &platform::PictureBox::doubleClicked, this, &TfrmCadEvento::chooseLogo);
    connect(m_qrCode, &platform::PictureBox::doubleClicked, this, &TfrmCadEvento::chooseQrCode);

    // The championship list is opened before the events, so the lookup already has its rows when
    // the first event row is shown.
    runGuarded([this] {
        m_championships->open();
        query()->open();
    });
}

// The current event's code as text; file names for the logo and both QR files are built from it.
QString TfrmCadEvento::code() const {
    return query()->text(QStringLiteral("CODIGO"));
}

// Closing and reopening the championship query picks up championships stored since the window
// opened, so a new event can point to them.
void TfrmCadEvento::beforeInsert() {
    m_championships->close();
    m_championships->open();
}

// A new event starts with a 201 track length and automatic approval "S".
void TfrmCadEvento::insertDefaults() {
    setField(QStringLiteral("COMPRIMENTO_PISTA"), 201);
    setField(QStringLiteral("APROVA_AUTO"), QStringLiteral("S"));
}

bool TfrmCadEvento::canSave() {
    const bool inserting = query()->state() == db::Query::State::Insert;
    // A new row has no stored link, so an empty string is kept and any link typed on it counts as
    // changed. Otherwise the link is read from the row as stored, before this save writes the
    // edited value.
    m_storedLink = inserting ? QString() : query()->valueAt(query()->recNo(), kLink).toString();
    return true;
}

// Runs once the row is posted, so code() and the link are the saved ones.
void TfrmCadEvento::afterSave() {
    writeSiteQrCode();
}

/// The QR step of "Salvar": an event with a link to its times page gets the
/// QR picture "<code>_qrcode_site.bmp" in "imgs" and in IMG_QRCODE. The box's
/// picture is used while it stands for the saved link; a box left empty, or a
/// link changed by this save, gets the QR code drawn here from the link.
void TfrmCadEvento::writeSiteQrCode() {
    const QString link = query()->text(kLink).trimmed();
    // No link means no QR step at all; whatever picture the box holds is left as it is.
    if (link.isEmpty())
        return;
    // Example: stored "a.com", typed "b.com" draws a new code; the same link with an empty box
    // draws one too; the same link with a picture in the box keeps that picture.
    if (m_qrCode->isEmpty() || link != m_storedLink.trimmed()) {
        const QImage drawn = qrcode::draw(link);
        // If no image can be drawn from the link the step stops silently and nothing is written.
        if (drawn.isNull())
            return;
        m_qrCode->setImage(drawn, "BMP");
    }
    // Taken after a possible setImage, so the file and the blob get the same bytes.
    const QByteArray picture = m_qrCode->bytes();
    const QString path =
        picturefiles::folder(m_home, kQrFolder) + code() + QStringLiteral("_qrcode_site.bmp");
    // A failed write is reported and the blob is left untouched, so IMG_QRCODE keeps its previous
    // value.
    if (!picturefiles::write(path, picture)) {
        platform::dialogs().showMessage(QStringLiteral("Não foi possível gravar o arquivo ") + path,
                                        this);
        return;
    }
    // A second edit and post after the save, only for the picture column; refreshView then shows
    // the row as it now is.
    runGuarded([&] {
        query()->edit();
        query()->setValue(QStringLiteral("IMG_QRCODE"), picture);
        query()->post();
    });
    refreshView();
}

/// The logo box follows the row; its working copy in "logoseventos" is
/// rewritten from the blob, which is what the reports load.
void TfrmCadEvento::rowChanged() {
    // Without an open query or current row an empty file name is passed in place of
    // ARQ_LOGO_EVENTO.
    writeWorkingCopy(picturefiles::folder(m_home, kLogoFolder), QStringLiteral("IMG_LOGO_EVENTO"),
                     query()->isOpen() && query()->recNo() >= 0
                         ? query()->text(QStringLiteral("ARQ_LOGO_EVENTO"))
                         : QString());
}

// Only PNG files are offered; the file is named "logo_" + event code + the chosen extension, e.g.
// "logo_12.png", and its name goes to ARQ_LOGO_EVENTO.
bool TfrmCadEvento::chooseLogo() {
    return storeChosenPicture(
        m_logo, QStringLiteral("Portable Network Graphics (*.png)"),
        picturefiles::folder(m_home, kLogoFolder),
        [this](const QString& extension) { return QStringLiteral("logo_") + code() + extension; },
        QStringLiteral("IMG_LOGO_EVENTO"), QStringLiteral("ARQ_LOGO_EVENTO"));
}

// The file name ignores the chosen extension and is always "<code>_qrcode.bmp", apart from the
// "_qrcode_site.bmp" written on save; no file-name column is stored.
bool TfrmCadEvento::chooseQrCode() {
    return storeChosenPicture(
        m_qrCode,
        QStringLiteral("All (*.jpg *.jpeg *.png);;JPEG Image File (*.jpg);;"
                       "JPEG Image File (*.jpeg);;Portable Network Graphics (*.png)"),
        picturefiles::folder(m_home, kQrFolder),
        [this](const QString&) { return code() + QStringLiteral("_qrcode.bmp"); },
        QStringLiteral("IMG_QRCODE"));
}

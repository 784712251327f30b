/*
 * Builds the race toolbar as one horizontal row: the race action buttons, a thin separator, the
 * data and track buttons, a stacked column holding the automatic-ticket box and the
 * mini-scoreboard button, a stretch, and the controller-link block at the right end. Every race
 * widget gets an object name, which is the key the screen binder looks it up by under the root, so
 * renaming one cuts it off from its screen-model item. The look is left to the style sheet through
 * a "role" dynamic property set on buttons, separators, badges and captions.
 */
#include "RaceToolBar.h"

#include "race/desk/LinkStateLabel.h"
#include "race/desk/ClickableLabel.h"
#include "race/desk/PortComboBox.h"
#include "race/desk/RaceButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// A vertical rule one pixel wide between the button groups; its look comes from style rules that
// match the "separator" role.
QFrame* separator() {
    auto* line = new QFrame;
    line->setProperty("role", QStringLiteral("separator"));
    line->setFixedWidth(1);
    return line;
}

// A centred status label named for the binder; the text passed in is its starting value, which
// seeding can take into the model before any rule writes it.
QLabel* badge(const QString& name, const QString& text, const QString& tip) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setProperty("role", QStringLiteral("badge"));
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    return l;
}

}  // namespace

RaceToolBar::RaceToolBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("tbCorrida"));
    btnNova = new RaceButton(QStringLiteral("btnNova"), QStringLiteral("Nova Largada"),
                             QStringLiteral("nova"), QStringLiteral("F1"));
    btnAlinhar = new RaceButton(QStringLiteral("btnAlinhar"), QStringLiteral("Check"),
                                QStringLiteral("check"));
    btnLargada = new RaceButton(QStringLiteral("btnLargada"), QStringLiteral("Largada"),
                                QStringLiteral("largada"));
    btnSalvar = new RaceButton(QStringLiteral("btnSalvar"), QStringLiteral("Salvar (F4)"),
                               QStringLiteral("salvar"), QStringLiteral("F4"));
    btnCancelar = new RaceButton(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"),
                                 QStringLiteral("cancelar"));
    btnLerDados = new RaceButton(QStringLiteral("btnLerDados"), QStringLiteral("Ler Dados"),
                                 QStringLiteral("lerdados"));
    // ToolButton3 keeps this name because the name is its screen-model key; its caption "Check" is
    // the same as btnAlinhar's, so only the object name tells the two apart.
    ToolButton3 = new RaceButton(QStringLiteral("ToolButton3"), QStringLiteral("Check"),
                                 QStringLiteral("sensores"));
    btnFecharPista = new RaceButton(QStringLiteral("btnFecharPista"),
                                    QStringLiteral("Fechar Pista"), QStringLiteral("fecharpista"));
    btnTrocaPista = new RaceButton(QStringLiteral("btnTrocaPista"), QStringLiteral("Troca Lado "),
                                   QStringLiteral("trocapista"));
    btnTicket = new RaceButton(QStringLiteral("btnTicket"), QStringLiteral("Ticket (F5)"),
                               QStringLiteral("ticket"), QStringLiteral("F5"));
    btnMiniPlacar = new RaceButton(QStringLiteral("btnMiniPlacar"), QStringLiteral(" Mini-Placar"),
                                   QStringLiteral("miniplacar"));
    // The buttons that move the race on are the ones the operator looks for
    // under pressure: they get the stronger frame.
    for (RaceButton* b : {btnNova, btnAlinhar, btnLargada, btnSalvar})
        b->setProperty("role", QStringLiteral("primary"));
    // The "danger" role sets the cancel button apart from the primary buttons for the style sheet.
    btnCancelar->setProperty("role", QStringLiteral("danger"));
    // It is still added to the row below; a hidden widget takes no space in the layout, and the
    // binder can show it again when its item turns visible.
    btnTrocaPista->hide();  // jeep championships only

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    // The order of insertion is the left-to-right order the operator sees.
    for (RaceButton* b : {btnNova, btnAlinhar, btnLargada, btnSalvar, btnCancelar})
        row->addWidget(b);
    // Splits the buttons that drive a pair from the data and track buttons.
    row->addWidget(separator());
    for (RaceButton* b : {btnLerDados, ToolButton3, btnFecharPista, btnTrocaPista, btnTicket})
        row->addWidget(b);
    // The two small extras share one column, so the race buttons keep their
    // whole captions at 1366 pixels.
    ckTicketAuto = new QCheckBox(QStringLiteral("Ticket Auto"), this);
    // Named so the binder can read clicks back into the model as "S" or "N".
    ckTicketAuto->setObjectName(QStringLiteral("ckTicketAuto"));
    // Text only, so the button fits in the narrow column under the check box.
    btnMiniPlacar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnMiniPlacar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* extras = new QVBoxLayout;
    extras->setSpacing(4);
    extras->addWidget(ckTicketAuto);
    extras->addWidget(btnMiniPlacar);
    row->addLayout(extras);
    // The stretch takes all spare width and pushes the link block against the right edge.
    row->addStretch(1);
    row->addWidget(buildLink());
}

/// The controller link and the station's identity, at the right end.
QWidget* RaceToolBar::buildLink() {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("pnlConexao"));
    // The controller picture, drawn 40 by 40.
    Image5 = new ClickableLabel(QStringLiteral("Image5"));
    Image5->setPicture(QStringLiteral(":/ui/controlador.svg"), QSize(40, 40));
    Image5->setToolTip(QStringLiteral("Controlador de largada — duplo clique desconecta"));

    auto* caption = new QLabel(QStringLiteral("Porta do controlador"));
    caption->setObjectName(QStringLiteral("capPorta"));
    caption->setProperty("role", QStringLiteral("caption"));
    SerialCombo = new PortComboBox(QStringLiteral("SerialCombo"));
    SerialCombo->setMinimumWidth(110);
    // Port paths can be long; the combo keeps a fixed share of the toolbar
    // and shows the whole path in its list.
    SerialCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the combo's width follows room for about ten characters plus an icon, not
    // the longest port path, so a long path cannot widen the toolbar.
    SerialCombo->setMinimumContentsLength(10);
    SerialCombo->setEditText(QStringLiteral("> Selecione <"));
    btnConetaCom = new QToolButton;
    btnConetaCom->setObjectName(QStringLiteral("btnConetaCom"));
    btnConetaCom->setText(QStringLiteral("OFF"));
    btnConetaCom->setIcon(RaceButton::pictureIcon(QStringLiteral("conectar")));
    btnConetaCom->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnConetaCom->setToolTip(QStringLiteral("Conectar ao controlador"));
    btnConetaCom->setCursor(Qt::PointingHandCursor);

    lblRede =
        badge(QStringLiteral("lblRede"), QStringLiteral("...."), QStringLiteral("Papel na rede"));
    lblEquip =
        badge(QStringLiteral("lblEquip"), QStringLiteral("VUD"), QStringLiteral("Equipamento"));

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // The picture spans both grid rows in column 0, beside the caption row and the port row.
    grid->addWidget(Image5, 0, 0, 2, 1);
    lblLinkControlador = new LinkStateLabel(QStringLiteral("lblLinkControlador"), LinkDevice::Controller);
    lblLinkControlador->replaces(caption);
    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(0);
    captionRow->addWidget(caption);
    captionRow->addWidget(lblLinkControlador);
    captionRow->addStretch(1);
    // The caption and the link state span columns 1 and 2, over the port list and the connect
    // button.
    grid->addLayout(captionRow, 0, 1, 1, 2);
    grid->addWidget(SerialCombo, 1, 1);
    grid->addWidget(btnConetaCom, 1, 2);
    // The two badges stack in column 3: the network role above the equipment.
    grid->addWidget(lblRede, 0, 3);
    grid->addWidget(lblEquip, 1, 3);
    return box;
}

/*
 * Puts the race screen's named items back into their idle state. Every change is made through
 * ScreenModel setters, using item names. Names for each lane are built by appending the letter "A"
 * or "B" to a base name. resetRaceScreen clears both lanes' measurement labels, indicators and
 * lane-loading items, then resets the window-wide items and the toolbar. captionAlignByVersion
 * picks the align button's caption and picture from the controller version.
 */
#include "race/RaceContext.h"

#include "core/NumberText.h"
#include "race/DialInDesk.h"

namespace {

// Time labels show three decimals; speed labels use a comma as the decimal separator.
const QString kZeroTime = QStringLiteral("0.000");
const QString kZeroSpeed = QStringLiteral("0,0");

}  // namespace

void captionAlignByVersion(ScreenModel& screen, const QString& controllerVersion) {
    const QString button = QStringLiteral("btnAlinhar");
    // The version text is parsed as a number, and the comparison is inclusive: "4.3" gives
    // "Alinhar", while "4.4" gives "Check".
    if (numtext::parse(controllerVersion) <= 4.3) {
        screen.setText(button, QStringLiteral("Alinhar"));
        screen.setPicture(button, QStringLiteral("align"));
    } else {
        screen.setText(button, QStringLiteral("Check"));
        screen.setPicture(button, QStringLiteral("check"));
    }
}

void resetRaceScreen(ScreenModel& s) {
    // Each lane's item names are the base name plus the letter, so "lblR" becomes "lblRA" and
    // "lblRB".
    for (const QString& x : {QStringLiteral("A"), QStringLiteral("B")}) {
        for (const char* label : {"lblR", "lblP", "lbl50", "lbl100", "lblPista", "lblF"})
            s.setText(QLatin1String(label) + x, kZeroTime);
        for (const char* label : {"lblV", "lblVB", "lblVC"}) s.setText(QLatin1String(label) + x, kZeroSpeed);
        s.setText(QStringLiteral("lblStatus") + x, QString());
        s.setText(QStringLiteral("lblPos") + x, QString());
        s.setText(QStringLiteral("lblPiloto") + x, QString());
        s.setText(QStringLiteral("lbltmpDial") + x, kZeroTime);
        s.setText(QStringLiteral("lblMelhorTempo") + x, kZeroTime);
        s.setText(QStringLiteral("edtPlaca") + x, QString());
        // The plate field is emptied and also disabled, so it cannot be typed into while idle.
        s.setEnabled(QStringLiteral("edtPlaca") + x, false);
        // The walk-over box holds the text "N", not a checked state.
        s.setText(QStringLiteral("ckWO") + x, QStringLiteral("N"));
        // arg() puts the lane letter at %1, so "imgStatus%1V" becomes "imgStatusAV".
        for (const char* picture : {"imgStatus%1V", "imgStatus%1Q", "imgStatus%1D", "imgPreStage%1", "imgStage%1"})
            s.hide(QString::fromLatin1(picture).arg(x));
        // Built by concatenation: in "spA%11" arg() would fill placeholder 11.
        s.hide(QStringLiteral("spQ") + x);
        s.hide(QStringLiteral("spVE") + x);
        // This yields "spAA1" to "spAA3" for lane A and "spAB1" to "spAB3" for lane B.
        for (const char* amber : {"1", "2", "3"}) s.hide(QStringLiteral("spA") + x + QLatin1String(amber));
        // All seven points of each lane are set to green.
        for (const char* point : {"C", "D", "E", "F", "G", "I", "J"})
            s.setColor(QStringLiteral("spE_") + x + QLatin1String(point), QStringLiteral("green"));

        // Lane loading: no category yet, no heat, no knockout round.
        s.setText(QStringLiteral("lblCateg") + x, x == u"A" ? QStringLiteral("Selecione Categoria (F2)")
                                                            : QStringLiteral("Selecione Categoria (F3)"));
        // cbRound and lblRaceNum appear in both lists: their text is emptied here and the item is
        // hidden below.
        for (const char* item : {"DBLBoxCat", "cbBateria", "cbRound", "lblRaceNum", "lblVeiculo", "lblDial"})
            s.setText(QLatin1String(item) + x, QString());
        for (const char* item : {"lblRound", "cbRound", "lblRace", "lblRaceNum", "lblAviso"})
            s.hide(QLatin1String(item) + x);
    }
    // The dial-in items are cleared once for both lanes, after the per-lane loop.
    dialin::clearDialIn(s);
    s.show(QStringLiteral("spMataMata"));
    s.setColor(QStringLiteral("spMataMata"), QStringLiteral("red"));
    s.hide(QStringLiteral("spAzul"));
    s.setText(QStringLiteral("lblContA"), QString());
    s.setText(QStringLiteral("Label12"), QStringLiteral("0,00"));
    s.setText(QStringLiteral("lblTreeMode"), QStringLiteral("----"));
    s.show(QStringLiteral("imgAutoStartOff"));
    s.hide(QStringLiteral("imgAutoStartOn"));
    s.show(QStringLiteral("imgPlacarOff"));
    s.hide(QStringLiteral("imgPlacarOn"));
    s.show(QStringLiteral("imgCatAleOff"));
    s.hide(QStringLiteral("imgCatAleOn"));
    s.setText(QStringLiteral("edtContagem"), QStringLiteral("03:00"));
    s.setText(QStringLiteral("btnContagem"), QStringLiteral("START"));
    s.setText(QStringLiteral("edtPenalAProsolo"), QStringLiteral("0"));
    // The save prints the ticket by itself only when the operator asks.
    s.setText(QStringLiteral("ckTicketAuto"), QStringLiteral("N"));

    // The idle toolbar: a pair can be started; nothing to save or cancel yet.
    s.setText(QStringLiteral("btnNova"), QStringLiteral("Nova Largada"));
    s.setEnabled(QStringLiteral("btnNova"), true);
    // The toolbar sets "Check" regardless of version; if this reset runs after
    // captionAlignByVersion, it overwrites that caption.
    s.setText(QStringLiteral("btnAlinhar"), QStringLiteral("Check"));
    s.setPicture(QStringLiteral("btnAlinhar"), QStringLiteral("check"));
    s.setEnabled(QStringLiteral("btnAlinhar"), true);
    s.setText(QStringLiteral("btnLargada"), QStringLiteral("Largada"));
    s.setEnabled(QStringLiteral("btnLargada"), true);
    s.setText(QStringLiteral("btnSalvar"), QStringLiteral("Salvar (F4)"));
    s.setEnabled(QStringLiteral("btnSalvar"), false);
    s.setText(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    s.setEnabled(QStringLiteral("btnCancelar"), false);
    s.setText(QStringLiteral("btnLerDados"), QStringLiteral("Ler Dados"));
    s.setText(QStringLiteral("btnConetaCom"), QStringLiteral("OFF"));
    s.setEnabled(QStringLiteral("btnConetaCom"), true);
    // The swap button keeps its caption but gets no enabled state here, unlike the other toolbar
    // buttons.
    s.setText(QStringLiteral("btnTrocaPista"), QStringLiteral("Troca Lado "));
}

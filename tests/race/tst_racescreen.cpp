/*
 * Drives the station's main race window, TfrmPrincipal, built over a DemoStation that is opened
 * once for the test case and started and ended around every test function. The window's
 * ScreenModel carries changes both ways: rule steps written to it reach the widget with the same
 * object name, and operator edits flow back into it. seen reads what a widget shows, and apply
 * replays rule steps on the model. Further tests open the controller link on a pseudo-terminal
 * from Pty, feed it controller lines and check labels, lamps, the status bar and the error log.
 * Others exercise function keys, the hub connection and the run-log panel, all under a
 * VudApplication created in main.
 */
#include "DemoStation.h"
#include "Pty.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "platform/Clock.h"
#include "race/ControllerProtocol.h"
#include "race/RaceActions.h"
#include "race/desk/RaceButton.h"
#include "race/SerialLink.h"
#include "race/HubClient.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A missing or unreadable file reads as an empty string. A contains() check inside QTRY_VERIFY
// then keeps failing until the file is written.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

/// What an operator sees of one property of a widget, for the rendering table.
QVariant seen(QWidget* w, const QString& what) {
    // Text is read from whichever of the three widget kinds w is. Any other kind asked for "text"
    // falls through to the property lookup at the end.
    if (what == u"text") {
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
    }
    if (what == u"hidden")
        return w->isHidden();
    if (what == u"enabled")
        return w->isEnabled();
    if (what == u"checked")
        return qobject_cast<QCheckBox*>(w)->isChecked();
    if (what == u"pointSize")
        return w->font().pointSize();
    if (what == u"icon") {
        // The picture whose drawing the button shows, among those the rules name.
        const QImage shown = qobject_cast<QAbstractButton*>(w)->icon().pixmap(24).toImage();
        // Icons carry no name, so the rendered images are compared. The first of the three
        // pictures that draws identically at 24 pixels is returned, or an empty string if none
        // does.
        for (const char* name : {"align", "check", "abort"})
            if (RaceButton::pictureIcon(QString::fromLatin1(name)).pixmap(24).toImage() == shown)
                return QString::fromLatin1(name);
        return QString();
    }
    return w->property(qPrintable(what));  // "lit", "colorName"
}

/// One step of a rule on the model: "text:…", "show", "hide", "enable",
/// "disable", "color:…", "picture:…", "font:…".
void apply(ScreenModel& s, const QString& item, const QString& step) {
    // section with only a start index keeps every field from the second on, so "text:00:59" gives
    // "00:59" and not "00". Steps without a colon give an empty argument.
    const QString arg = step.section(u':', 1);
    if (step.startsWith(u"text:"))
        s.setText(item, arg);
    else if (step == u"show")
        s.show(item);
    else if (step == u"hide")
        s.hide(item);
    else if (step == u"enable")
        s.setEnabled(item, true);
    else if (step == u"disable")
        s.setEnabled(item, false);
    else if (step.startsWith(u"color:"))
        s.setColor(item, arg);
    else if (step.startsWith(u"picture:"))
        s.setPicture(item, arg);
    else if (step.startsWith(u"font:"))
        s.setFontSize(item, arg.toInt());
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

}  // namespace

class TestRaceScreen : public QObject {
    Q_OBJECT

    DemoStation m_st;

    // Sets the data module's serverFound flag before the window is built from it. The window is
    // returned as a unique_ptr, so each test's window is destroyed when that test returns.
    std::unique_ptr<TfrmPrincipal> makeWindow() {
        m_st.dm->serverFound = QStringLiteral("S");
        return std::make_unique<TfrmPrincipal>(m_st.dm.get(), m_st.env);
    }

    template <typename T = QWidget>
    static T* child(TfrmPrincipal& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }

private slots:
    // The demo station is opened once before the first test and closed after the last. init and
    // cleanup bracket every test function with startTest and endTest.
    void initTestCase() { m_st.open(); }

    void cleanupTestCase() { m_st.close(); }

    void init() {
        m_st.startTest();
    }

    void cleanup() { m_st.endTest(); }

    // Every name the screen model knows must have a widget with that object name in the window.
    void everyItemOfTheRaceScreenHasItsWidget() {
        auto w = makeWindow();
        QStringList missing;
        for (const QString& name : w->screen().names())
            if (!w->findChild<QWidget*>(name))
                missing << name;
        // The missing names are sorted so a failure prints them in a stable order.
        missing.sort();
        QCOMPARE(missing, QStringList());
    }

    // This is the state before any race: Nova enabled, save, cancel and both plate entries
    // disabled, a three-minute countdown, the link OFF and no lamp lit.
    void idleDesk() {
        auto w = makeWindow();
        QVERIFY(child(*w, "btnNova")->isEnabled());
        QCOMPARE(child<QAbstractButton>(*w, "btnAlinhar")->text(), QStringLiteral("Check"));
        QCOMPARE(seen(child(*w, "btnAlinhar"), QStringLiteral("icon")),
                 QVariant(QStringLiteral("check")));
        for (const char* name : {"btnSalvar", "btnCancelar", "edtPlacaA", "edtPlacaB"})
            QVERIFY2(!child(*w, name)->isEnabled(), name);
        QCOMPARE(child<QLabel>(*w, "lblRA")->text(), QStringLiteral("0.000"));
        // In the idle texts, times use a point and speeds a comma as the decimal separator.
        QCOMPARE(child<QLabel>(*w, "lblVB")->text(), QStringLiteral("0,0"));
        QCOMPARE(child<QLineEdit>(*w, "edtContagem")->text(), QStringLiteral("03:00"));
        QCOMPARE(child<QAbstractButton>(*w, "btnContagem")->text(), QStringLiteral("START"));
        QCOMPARE(child<QAbstractButton>(*w, "btnConetaCom")->text(), QStringLiteral("OFF"));
        // The tree is there, every lamp out.
        for (const char* lamp : {"spQA", "spAA1", "spAB3", "spVEB", "spAzul", "imgStageA"}) {
            QVERIFY2(!child(*w, lamp)->isHidden(), lamp);
            // Lamps are told apart by the lit property: every one is visible and none is lit.
            QVERIFY2(!child(*w, lamp)->property("lit").toBool(), lamp);
        }
        QVERIFY(!child(*w, "imgAutoStartOff")->isHidden());
        QVERIFY(child(*w, "imgAutoStartOn")->isHidden());
        QVERIFY(child(*w, "imgStatusAV")->isHidden());
        QVERIFY(child(*w, "btnTrocaPista")->isHidden());
    }

    void modelChangeReachesTheWidget_data() {
        // Each row names a screen item, the rule steps replayed on it, the widget property seen
        // reads, and the expected value, compared as strings.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("time label")
            << "lblRA" << QStringList{"text:0.512"} << "text" << QVariant("0.512");
        QTest::newRow("speed label")
            << "lblVB" << QStringList{"text:812,3"} << "text" << QVariant("812,3");
        QTest::newRow("time label hidden")
            << "lblPA" << QStringList{"hide"} << "hidden" << QVariant(true);
        QTest::newRow("status text")
            << "lblStatusB" << QStringList{"text:Queimou"} << "text" << QVariant("Queimou");
        QTest::newRow("status picture shown")
            << "imgStatusAV" << QStringList{"show"} << "hidden" << QVariant(false);
        QTest::newRow("toggle picture hidden")
            << "imgAutoStartOff" << QStringList{"hide"} << "hidden" << QVariant(true);
        QTest::newRow("lamp lit") << "spQA" << QStringList{"show"} << "lit" << QVariant(true);
        // On a lamp, show and hide switch the lit property, while the widget itself stays visible,
        // as the next row checks.
        QTest::newRow("lamp out") << "spAA1" << QStringList{"show", "hide"} << "lit"
                                  << QVariant(false);
        QTest::newRow("lamp out stays on the tree")
            << "spAA1" << QStringList{"show", "hide"} << "hidden" << QVariant(false);
        QTest::newRow("stage bulb lit")
            << "imgPreStageB" << QStringList{"show"} << "lit" << QVariant(true);
        QTest::newRow("sensor dot red")
            << "spE_AJ" << QStringList{"color:red"} << "colorName" << QVariant("red");
        QTest::newRow("sensor dot back to green")
            << "spE_BC" << QStringList{"color:red", "color:green"} << "colorName"
            << QVariant("green");
        QTest::newRow("button caption")
            << "btnAlinhar" << QStringList{"text:Abortar"} << "text" << QVariant("Abortar");
        QTest::newRow("button picture")
            << "btnAlinhar" << QStringList{"picture:abort"} << "icon" << QVariant("abort");
        QTest::newRow("button disabled")
            << "btnLargada" << QStringList{"disable"} << "enabled" << QVariant(false);
        QTest::newRow("button shown")
            << "btnTrocaPista" << QStringList{"show"} << "hidden" << QVariant(false);
        QTest::newRow("countdown caption")
            << "btnContagem" << QStringList{"text:STOP"} << "text" << QVariant("STOP");
        // A checkbox follows a model text of "S" (ticked) or "N" (cleared).
        QTest::newRow("walk-over ticked")
            << "ckWOA" << QStringList{"text:S"} << "checked" << QVariant(true);
        QTest::newRow("walk-over cleared")
            << "ckWOB" << QStringList{"text:S", "text:N"} << "checked" << QVariant(false);
        QTest::newRow("plate entry")
            << "edtPlacaB" << QStringList{"text:88"} << "text" << QVariant("88");
        QTest::newRow("plate entry enabled")
            << "edtPlacaA" << QStringList{"enable"} << "enabled" << QVariant(true);
        QTest::newRow("countdown entry")
            << "edtContagem" << QStringList{"text:00:59"} << "text" << QVariant("00:59");
        QTest::newRow("auto-start text size")
            << "lblContA" << QStringList{"font:28"} << "pointSize" << QVariant(28);
        // The status bar panels are model items too: panel 3 takes the controller version and
        // panel 0 the countdown seconds.
        QTest::newRow("controller version in the status bar")
            << "pnlStatus3" << QStringList{"text:4.31"} << "text" << QVariant("4.31");
        QTest::newRow("countdown seconds in the status bar")
            << "pnlStatus0" << QStringList{"text:179"} << "text" << QVariant("179");
    }
    void modelChangeReachesTheWidget() {
        QFETCH(QString, item);
        QFETCH(QStringList, steps);
        QFETCH(QString, what);
        QFETCH(QVariant, expected);
        auto w = makeWindow();
        // The steps go only to the model. The widget is found afterwards by the item name, so the
        // row fails if the model change did not reach it.
        for (const QString& step : steps) apply(w->screen(), item, step);
        QWidget* widget = w->findChild<QWidget*>(item);
        QVERIFY(widget);
        // Both sides go through QVariant::toString, so a bool compares as "true" or "false" and a
        // point size as its digits.
        QCOMPARE(seen(widget, what).toString(), expected.toString());
    }

    void aRuleTouchingOneFlagKeepsTheLayoutsText() {
        auto w = makeWindow();
        ScreenModel& s = w->screen();
        // The first thing any rule says about these items is a flag.
        s.setEnabled(QStringLiteral("edtBonusA"), true);
        s.show(QStringLiteral("lblVersaoJeep"));
        s.show(QStringLiteral("imgProsolo"));
        s.setEnabled(QStringLiteral("ToolButton3"), false);
        // Each widget keeps what the layout gave it: the bonus entry's 0, the version label's
        // text, the logo picture and the tool button's Check caption.
        QCOMPARE(child<QLineEdit>(*w, "edtBonusA")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(*w, "lblVersaoJeep")->text(), QStringLiteral("Versão JEEP"));
        QVERIFY(!child<QLabel>(*w, "imgProsolo")->pixmap().isNull());
        QCOMPARE(child<QAbstractButton>(*w, "ToolButton3")->text(), QStringLiteral("Check"));
    }

    void operatorEditsReachTheModel() {
        auto w = makeWindow();
        ScreenModel& s = w->screen();
        // The plate entry is disabled when idle, so it is enabled through the model first.
        s.setEnabled(QStringLiteral("edtPlacaA"), true);
        auto* plate = child<QLineEdit>(*w, "edtPlacaA");
        // Each keystroke reaches the model at once, and the backspace below removes the last digit
        // there too.
        QTest::keyClicks(plate, QStringLiteral("127"));
        QCOMPARE(s.text(QStringLiteral("edtPlacaA")), QStringLiteral("127"));
        QTest::keyClick(plate, Qt::Key_Backspace);
        QCOMPARE(s.text(QStringLiteral("edtPlacaA")), QStringLiteral("12"));

        auto* walkOver = child<QCheckBox>(*w, "ckWOB");
        // A click writes "S" to the model when it ticks the box and "N" when it clears it.
        walkOver->click();
        QCOMPARE(s.text(QStringLiteral("ckWOB")), QStringLiteral("S"));
        walkOver->click();
        QCOMPARE(s.text(QStringLiteral("ckWOB")), QStringLiteral("N"));

        // The countdown reads its entry from the model at every tick.
        auto* countdown = child<QLineEdit>(*w, "edtContagem");
        // After the select-all, typing 0130 replaces the entry's text, and the model holds it as
        // 01:30.
        countdown->selectAll();
        QTest::keyClicks(countdown, QStringLiteral("0130"));
        QCOMPARE(s.text(QStringLiteral("edtContagem")), QStringLiteral("01:30"));
    }

    void connectWithoutAPortAsksForOne() {
        auto w = makeWindow();
        // The combo still shows its placeholder, so no port has been chosen.
        QCOMPARE(child<QComboBox>(*w, "SerialCombo")->currentText(),
                 QStringLiteral("> Selecione <"));
        child<QAbstractButton>(*w, "btnConetaCom")->click();
        // Connecting without a port only shows this message: the link stays closed and the button
        // stays enabled with OFF.
        QCOMPARE(m_st.dialogs->messages,
                 QStringList{QStringLiteral("Selecione a porta de Comunicação !")});
        QVERIFY(!w->controllerLink().isOpen());
        QVERIFY(child(*w, "btnConetaCom")->isEnabled());
        QCOMPARE(child<QAbstractButton>(*w, "btnConetaCom")->text(), QStringLiteral("OFF"));
    }

    void aPortThatWillNotOpenLeavesConnectEnabled() {
        auto w = makeWindow();
        // This path under the station's home is never created by the test, so opening it fails.
        child<QComboBox>(*w, "SerialCombo")->setEditText(m_st.env.home + QStringLiteral("sem-porta"));
        // Nova is disabled first, to show that a failed open leaves it disabled, unlike the
        // successful connect in the next test.
        w->screen().setEnabled(QStringLiteral("btnNova"), false);
        child<QAbstractButton>(*w, "btnConetaCom")->click();
        QVERIFY(!w->controllerLink().isOpen());
        QVERIFY(!w->statusPanelText(0).isEmpty());  // the port's own error text
        QVERIFY(child(*w, "btnConetaCom")->isEnabled());
        QCOMPARE(child<QAbstractButton>(*w, "btnConetaCom")->text(), QStringLiteral("OFF"));
        QVERIFY(!child(*w, "btnNova")->isEnabled());
        // The failure raises no question dialog.
        QVERIFY(m_st.dialogs->asked.isEmpty());
    }

    /// The whole road of the controller's line: connect, the greeting, a
    /// start, a payload that is no number, the station going on, disconnect.
    void controllerLineEndToEnd() {
        // Pty gives the controller's end of a serial line, and the window opens its path as a
        // controller port.
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->screen().setEnabled(QStringLiteral("btnNova"), false);

        child<QComboBox>(*w, "SerialCombo")->setEditText(pty.path());
        child<QAbstractButton>(*w, "btnConetaCom")->click();
        QVERIFY(w->controllerLink().isOpen());
        QCOMPARE(child<QAbstractButton>(*w, "btnConetaCom")->text(), QStringLiteral("ON"));
        QVERIFY(!child(*w, "btnConetaCom")->isEnabled());
        // A successful open disables the connect button and enables Nova.
        QVERIFY(child(*w, "btnNova")->isEnabled());
        // On opening, the station writes its first commands to the line, read here from the
        // controller's side.
        QCOMPARE(pty.take(13), QByteArray("reler@check@"));

        pty.send("versao:4.5\n");
        // Serial input arrives through the event loop, so the QTRY_ macros keep it turning until
        // the line has been handled.
        QTRY_COMPARE(w->statusPanelText(3), QStringLiteral("4.5"));

        pty.send("Largada\n");
        QTRY_VERIFY(!child(*w, "btnLargada")->isEnabled());
        // The start line lights spAA1 and spAB1 on the tree.
        QVERIFY(child(*w, "spAA1")->property("lit").toBool());
        QVERIFY(child(*w, "spAB1")->property("lit").toBool());

        // A payload that is no number goes to the error handler, and the log with it.
        pty.send("RAx.5\n");
        // The error text quotes the payload after the RA prefix. The raw line is logged with a #
        // in front of it.
        const QString error = QStringLiteral("'x.5' não é um valor numérico válido");
        QTRY_VERIFY(readAll(m_st.env.home + QStringLiteral("logErro.txt")).contains(error));
        QCOMPARE(w->statusPanelText(0), error);
        QVERIFY(
            readAll(m_st.env.home + QStringLiteral("logErro.txt")).contains(QStringLiteral("#RAx.5")));

        // The port still reads: the next line is shown.
        pty.send("RA0.512\n");
        // The link keeps reading after the error, and a valid payload updates the label.
        QTRY_COMPARE(child<QLabel>(*w, "lblRA")->text(), QStringLiteral("0.512"));

        // A double-click on the tree-mode label closes the link. The button is enabled again, but
        // its caption is left as ON.
        QTest::mouseDClick(child(*w, "lblTreeMode"), Qt::LeftButton);
        QVERIFY(!w->controllerLink().isOpen());
        QVERIFY(child(*w, "btnConetaCom")->isEnabled());
        QCOMPARE(child<QAbstractButton>(*w, "btnConetaCom")->text(), QStringLiteral("ON"));
    }

    void controllerPictureDisconnectsToo() {
        Pty pty;
        QVERIFY(pty.ok());
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        child<QComboBox>(*w, "SerialCombo")->setEditText(pty.path());
        child<QAbstractButton>(*w, "btnConetaCom")->click();
        QVERIFY(w->controllerLink().isOpen());
        // Image5 is a second target whose double-click closes the link.
        QTest::mouseDClick(child(*w, "Image5"), Qt::LeftButton);
        QVERIFY(!w->controllerLink().isOpen());
        QVERIFY(child(*w, "btnConetaCom")->isEnabled());
    }

    void functionKeys_data() {
        // Each row gives the key, whether save is enabled, whether the press is an auto-repeat,
        // the expected number of saves, and whether a new race should start.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("newRace");
        QTest::newRow("F4 while save is disabled")
            << int(Qt::Key_F4) << false << false << 0 << false;
        QTest::newRow("F4 while save is enabled") << int(Qt::Key_F4) << true << false << 1 << false;
        // An auto-repeated press, as from a held F4, must not save even with save enabled.
        QTest::newRow("F4 held down saves once") << int(Qt::Key_F4) << true << true << 0 << false;
        QTest::newRow("F1 starts a new race") << int(Qt::Key_F1) << false << false << 0 << true;
    }
    void functionKeys() {
        QFETCH(int, key);
        QFETCH(bool, saveEnabled);
        QFETCH(bool, held);
        QFETCH(int, saves);
        QFETCH(bool, newRace);
        auto w = makeWindow();
        int saved = 0;
        // Replacing the save hook counts saves without running the real one.
        w->raceActions().hooks.save = [&saved] { ++saved; };
        w->screen().setEnabled(QStringLiteral("btnSalvar"), saveEnabled);
        // Whatever has the focus: here the countdown entry, which takes digits.
        QWidget* focus = child(*w, "edtContagem");
        // A held key is simulated with one key-press event whose autorepeat flag is true, sent
        // straight to the focused entry.
        if (held) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(focus, &repeat);
        } else {
            QTest::keyClick(focus, Qt::Key(key));
        }
        QCOMPARE(saved, saves);
        // A new race shows as Nova disabled.
        QCOMPARE(!child(*w, "btnNova")->isEnabled(), newRace);
        // The entry still reads 03:00, so the focused field never takes a function key as input.
        QCOMPARE(child<QLineEdit>(*w, "edtContagem")->text(), QStringLiteral("03:00"));
    }

    void buttonsAndPicturesReachTheRace() {
        auto w = makeWindow();
        w->applyActivation();  // opens the hub and the station's connection to it
        QTRY_VERIFY(w->publisher().isConnected());
        // Nova starts a race: it disables itself and enables save and the plate entries.
        child<QAbstractButton>(*w, "btnNova")->click();
        QVERIFY(!child(*w, "btnNova")->isEnabled());
        QVERIFY(child(*w, "btnSalvar")->isEnabled());
        QVERIFY(child(*w, "edtPlacaA")->isEnabled());
        // The hub relays the station's own message back to it.
        QTRY_VERIFY(w->recentMessages().contains(QStringLiteral("Nova:D@")));

        // Cancel returns to the idle enabling.
        child<QAbstractButton>(*w, "btnCancelar")->click();
        QVERIFY(child(*w, "btnNova")->isEnabled());
        QVERIFY(!child(*w, "edtPlacaA")->isEnabled());

        // A click on the off picture of the random-category toggle sets randomCategory to "S" on
        // the race pair and swaps in the on picture.
        QTest::mouseClick(child(*w, "imgCatAleOff"), Qt::LeftButton);
        QCOMPARE(w->racePair().randomCategory, QStringLiteral("S"));
        QVERIFY(!child(*w, "imgCatAleOn")->isHidden());
        QVERIFY(child(*w, "imgCatAleOff")->isHidden());

        // The countdown button turns its caption to STOP. Stopping it leaves the entry at 05:00
        // rather than the idle 03:00.
        child<QAbstractButton>(*w, "btnContagem")->click();
        QCOMPARE(child<QAbstractButton>(*w, "btnContagem")->text(), QStringLiteral("STOP"));
        child<QAbstractButton>(*w, "btnContagem")->click();
        QCOMPARE(child<QLineEdit>(*w, "edtContagem")->text(), QStringLiteral("05:00"));
    }

    void lanePictureShowsTheRunLog() {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->applyActivation();
        QTRY_VERIFY(w->publisher().isConnected());
        auto* log = child<QListWidget>(*w, "lstLog");
        // The log panel starts hidden.
        QVERIFY(child(*w, "pnlLog")->isHidden());

        child<QAbstractButton>(*w, "btnNova")->click();
        // After a new race, a double-click on Image3 opens the panel with one row per run-log
        // line, the first being the Nova press.
        QTest::mouseDClick(child(*w, "Image3"), Qt::LeftButton);
        QVERIFY(!child(*w, "pnlLog")->isHidden());
        QCOMPARE(log->count(), w->runLog.lines().size());
        QVERIFY(log->item(0)->text().endsWith(QStringLiteral("#BTN-Nova_Largada!")));
        QTRY_VERIFY(!w->recentMessages().isEmpty());
        auto* diag = child<QListWidget>(*w, "lstDiagnostico");
        QTRY_VERIFY(diag->count() > 0);
        // The diagnostic list is filled from the messages the hub relayed, and its first row
        // equals the first of recentMessages.
        QCOMPARE(diag->item(0)->text(), w->recentMessages().first());

        // New lines follow while it is open.
        w->runLog.append(QStringLiteral("09:00:00#RA0.512"));
        QTRY_COMPARE(log->count(), w->runLog.lines().size());

        // Image1 closes the panel again.
        QTest::mouseDClick(child(*w, "Image1"), Qt::LeftButton);
        QVERIFY(child(*w, "pnlLog")->isHidden());
    }
};

// A hand-written main replaces the QtTest main macros so the tests run under VudApplication.
int main(int argc, char** argv) {
    // The application object that catches errors escaping event handlers.
    VudApplication app(argc, argv);
    TestRaceScreen test;
    // This records the source file's directory, so QtTest can find test data relative to the
    // source.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_racescreen.moc"

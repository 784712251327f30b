/*
 * Drives a full knockout through the station's main window against the controller simulator, from
 * qualifying to champion. The demo database gets more entries in the parent category and an
 * eight-place knockout category fed by it; four qualifying pairs are raced by typed plates, then
 * each round's pairs are read from the bracket window and raced through lane loading. After every
 * round the stored winners are counted, and at the end the champion label, the first podium line
 * and the classification table must all name the round-3 winner, with no error log left behind.
 */
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "knockout/uMataMata.h"
#include "race/LaneLoader.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kParent = 1;     // "Força Livre" of the demo, no minimum time
constexpr int kKnockout = 140;

/// The controller simulator in its own process, racing random times.
struct Simulator {
    QProcess process;
    QString path;
    Simulator() {
        process.setProgram(QStringLiteral(VUD_CONTROLLER_SIM));
        // A fixed seed keeps the simulator's random times, and so the qualifying order, the same
        // from run to run.
        process.setArguments({"--speed", "10", "--seed", "13"});
        process.start();
        // Waits up to about ten seconds (100 tries of 100 ms) for the first line; only a line
        // starting with "ready " yields the port path after it, otherwise path stays empty and the
        // test stops at its check.
        for (int i = 0; i < 100 && !process.canReadLine(); ++i) process.waitForReadyRead(100);
        const QByteArray first = process.readLine().trimmed();
        if (first.startsWith("ready ")) path = QString::fromLocal8Bit(first.mid(6));
    }
    ~Simulator() {
        // Asks the simulator to end first and kills it only if it is still running after three
        // seconds.
        process.terminate();
        if (!process.waitForFinished(3000)) process.kill();
    }
};

QAbstractButton* button(QWidget& w, const char* name) {
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

/// What the bracket window showed while it was open.
struct Seen {
    QList<knockout::RaceRow> races;
    // Keyed by vehicle code, so a race row's vehicle1 and vehicle2 can be turned into the plates
    // the operator types.
    QHash<int, QString> plates;
    QString champion;
    QString podium1;
};

}  // namespace

class TestKnockoutEndToEnd : public QObject {
    Q_OBJECT
    ScriptedDialogs* m_dialogs = nullptr;

    /// One pair through the main window: new race, both lanes loaded, staged,
    /// started, finished by the simulator and saved. In a knockout round the
    /// opponent comes from lane loading; `plateB` is what lane B must show.
    void race(TfrmPrincipal& w, int category, int round, const QString& plateA, const QString& plateB) {
        button(w, "btnNova")->click();
        w.laneLoader().chooseCategory(Lane::A, category);
        w.laneLoader().chooseCategory(Lane::B, category);
        // In a knockout round only lane A's plate is typed; lane B must be filled from the bracket
        // pairing, so its plate is compared rather than set.
        if (round > 0) {
            w.laneLoader().chooseRound(round);
            w.screen().setText("edtPlacaA", plateA);
            w.laneLoader().lookup(Lane::A);
            QCOMPARE(w.screen().text("edtPlacaB"), plateB);
        } else {
            w.screen().setText("edtPlacaA", plateA);
            w.laneLoader().lookup(Lane::A);
            w.screen().setText("edtPlacaB", plateB);
        }
        w.laneLoader().lookup(Lane::B);
        QVERIFY(w.racePair().a.vehicleCode > 0 && w.racePair().b.vehicleCode > 0);
        // Staging may first demand a check; it is run and awaited until the button reads Alinhar
        // again before the real staging press.
        if (button(w, "btnAlinhar")->text() == "Check") {
            button(w, "btnAlinhar")->click();
            QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));
        }
        button(w, "btnAlinhar")->click();
        QTRY_VERIFY2(button(w, "btnAlinhar")->text() == "Abortar", qPrintable(m_dialogs->messages.join(u'|')));
        button(w, "btnLargada")->click();
        // Both final times must arrive within 20 seconds, and the race counts as over only once
        // the stage button is back to Alinhar.
        QTRY_VERIFY_WITH_TIMEOUT(w.racePair().a.finalTime > 0 && w.racePair().b.finalTime > 0, 20000);
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));  // "fim"
        button(w, "btnSalvar")->click();
        // A disabled save button afterwards shows that the save went through.
        QVERIFY(!button(w, "btnSalvar")->isEnabled());
    }

    /// Opens "Cadastros" > "Mata-Mata" on the test's category and reads the board.
    Seen openBracket(TfrmPrincipal& w) {
        Seen seen;
        // The callback acts only on the bracket window: it picks the knockout category by its
        // code, copies every race row and plate, and then rejects the window so the menu action
        // can return.
        uitest::whenModal([&](QWidget* modal) {
            auto* window = qobject_cast<TfrmMataMata*>(modal);
            if (!window) return;
            auto* list = window->findChild<QComboBox*>("lkpCategoria");
            list->setCurrentIndex(list->findData(kKnockout));
            for (const knockout::RaceRow& r : window->bracket().races()) {
                seen.races << r;
                for (int v : {r.vehicle1, r.vehicle2})
                    if (v) seen.plates.insert(v, window->bracket().vehicle(v).plate);
            }
            const int rounds = window->bracket().plan().rounds();
            // The champion label is the slot one round past the final, where winnerSlot sends the
            // final's winner.
            seen.champion = window->findChild<QLabel*>(knockout::slotName(rounds + 1, 1, 1, "_Cod"))->text();
            seen.podium1 = window->findChild<QLabel*>("lblPos01")->text();
            window->reject();
        });
        w.findChild<QAction*>("mnuMataMata")->trigger();
        return seen;
    }

private slots:
    void eightQualifiersRacedToAChampion() {
        TestDatabase tdb;
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        // Eight approved entries in the parent category, and its knockout category.
        for (int v : {5, 6, 7, 8, 9})
            tdb.sql().execute("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) "
                              "values (2, 1, :v, 'S')",
                              {{"v", v}});
        // Eight places give three rounds of 4, 2 and 1 races, which the round loop below relies
        // on; CATEG_PAI ties the knockout to category 1.
        tdb.sql().execute(
            "insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, MIN_PISTA_TOTAL, "
            "TXT_PAINEL, TREE_MODE, MATA_MATA, CATEG_PAI, MATA_MATA_QUANT) "
            "values (140, 'MMT', 'Mata-Mata Teste', 1, 0, 'P', 'MMT', 0, 'S', 1, 8)");
        DM dm(tdb.settings());
        dm.openSharedQueries();
        dm.qryEvento->setParam("codigo", 2);
        dm.qryCampeonato->close();
        dm.qryCampeonato->setParam("codigo", 1);
        dm.qryCampeonato->open();
        dm.serverFound = "S";
        QTemporaryDir home;
        Simulator sim;
        QVERIFY(!sim.path.isEmpty());
        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        env.hubPort = 0;
        env.discoveryPort = 0;
        ScriptedDialogs dialogs;
        m_dialogs = &dialogs;
        RecordingReportOutput printed;
        TfrmPrincipal w(&dm, env);
        w.applyActivation();
        w.findChild<QComboBox*>("SerialCombo")->setEditText(sim.path);
        button(w, "btnConetaCom")->click();
        QTRY_COMPARE(w.racePair().controllerVersion, QString("4.5"));

        // Qualifying: four pairs of the parent category.
        const QStringList plates{"10", "11", "12", "14", "15", "16", "17", "18"};
        // Round 0 makes race type both plates, pairing consecutive entries of the list.
        for (int i = 0; i < plates.size(); i += 2) {
            race(w, kParent, 0, plates[i], plates[i + 1]);
            // A failed check inside race only leaves that helper, so the test has to stop here
            // itself.
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(tdb.scalar("select count(distinct COD_VEICULO) from resultados where COD_EVENTO=2 "
                            "and COD_CATEGORIA=1 and STATUS='Valido'").toInt(),
                 8);

        // Lane A already on the knockout category: its round box is empty
        // before the bracket exists and lists round 1 once its window closes.
        button(w, "btnNova")->click();
        w.laneLoader().chooseCategory(Lane::A, kKnockout);
        auto* rounds = w.findChild<QComboBox*>("cbRoundA");
        QCOMPARE(rounds->count(), 0);

        // The knockout, round by round, each pair as lane loading pairs it.
        Seen seen = openBracket(w);
        QCOMPARE(rounds->count(), 1);
        QCOMPARE(rounds->itemText(0), QString("1"));
        QCOMPARE(w.screen().text("cbRoundA"), QString("1"));
        // The pending race is cancelled so each knockout race below starts from a new one.
        button(w, "btnCancelar")->click();
        // No podium yet, as no knockout race has been run.
        QCOMPARE(seen.podium1, QString());
        for (int round = 1; round <= 3; ++round) {
            int raced = 0;
            for (const knockout::RaceRow& r : std::as_const(seen.races))
                if (r.round == round) {
                    QVERIFY2(r.vehicle1 && r.vehicle2, qPrintable(QString("round %1 race %2").arg(round).arg(r.race)));
                    race(w, kKnockout, round, seen.plates.value(r.vehicle1), seen.plates.value(r.vehicle2));
                    if (QTest::currentTestFailed()) return;
                    ++raced;
                }
            // Round 1 has 8 >> 1 = 4 races, round 2 has 2 and round 3 has 1.
            QCOMPARE(raced, 8 >> round);
            QCOMPARE(tdb.scalar("select count(*) from mata_mata where CD_EVENTO=2 and CD_CATEGORIA=140 "
                                "and ROUND=:r and CD_GANHOU>0",
                                {{"r", round}})
                         .toInt(),
                     raced);
            // The board is read again so the next round's pairs, filled by the winners just saved,
            // are known.
            seen = openBracket(w);
        }

        const int champion = tdb.scalar("select CD_GANHOU from mata_mata where CD_EVENTO=2 and CD_CATEGORIA=140 "
                                        "and ROUND=3 and RACE=1")
                                 .toInt();
        const QString plate = tdb.scalar("select PLACA from veiculo where CODIGO=:v", {{"v", champion}}).toString();
        // The champion label and the podium line both start with the plate but use different
        // separators, " - " and " | ".
        QVERIFY(seen.champion.startsWith("#" + plate + " - "));
        QVERIFY2(seen.podium1.startsWith("#" + plate + " | "), qPrintable(seen.podium1));
        QCOMPARE(tdb.scalar("select CD_VEICULO from mata_mata_class where CD_EVENTO=2 and CD_CATEGORIA=140 "
                            "and POSICAO=1")
                     .toInt(),
                 champion);
        // No logErro.txt may appear in the station home; if one does, the dialog messages are
        // shown.
        QVERIFY2(!QFile::exists(env.home + "logErro.txt"), qPrintable(dialogs.messages.join(u'|')));
    }
};

int main(int argc, char** argv) {
    // A full application object is made here, unlike an appless test main, because the test builds
    // real windows.
    VudApplication app(argc, argv);
    TestKnockoutEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_knockout_e2e.moc"

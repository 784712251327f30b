#include "DemoStation.h"
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "SimulatorProcess.h"
#include "TestDatabase.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "knockout/KnockoutBracket.h"
#include "race/LaneLoader.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kParent = 1;  // "Força Livre" of the demo
constexpr int kDialIn = 141;

QAbstractButton* button(QWidget& w, const char* name) {
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

}  // namespace

class TestDialInEndToEnd : public QObject {
    Q_OBJECT

private slots:
    /// A knockout category racing on dial-ins: the car with the higher final
    /// time but the better package wins its race on the simulator, is shown
    /// and stored as the winner, and moves on in the bracket.
    void betterPackageWinsAndAdvances() {
        TestDatabase tdb;
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        auto sql = [&tdb](const QString& s, const QVariantMap& p = {}) { tdb.sql().execute(s, p); };
        // Four qualifiers of the parent category, and the dial-in knockout fed by it.
        sql("delete from resultados where COD_EVENTO=2 and COD_CATEGORIA=1");
        const QList<int> field{5, 6, 7, 8};
        for (int i = 0; i < field.size(); ++i) {
            sql("insert into inscricao (COD_EVENTO, COD_CATEGORIA, COD_VEICULO, VALIDO) values (2, 1, :v, 'S')",
                {{"v", field[i]}});
            sql("insert into resultados (COD_EVENTO, COD_VEICULO, COD_CATEGORIA, LADO_PISTA, STATUS, BATERIA, "
                "REACAO, TPISTA, TFINAL) values (2, :v, 1, 'Esquerda', 'Valido', '1', 0.1, :t, :f)",
                {{"v", field[i]}, {"t", 7.0 + i * 0.1}, {"f", 7.1 + i * 0.1}});
        }
        sql("insert into categoria (CODIGO, SIGLA, CATEGORIA, COD_CAMPEONATO, TEMPO_MINIMO, MIN_PISTA_TOTAL, "
            "TXT_PAINEL, TREE_MODE, DIAL_AUTO, QUEBRA, MATA_MATA, CATEG_PAI, MATA_MATA_QUANT) "
            "values (141, 'MMD', 'Mata-Mata Dial-In', 1, 0, 'P', 'MMD', 2, 'N', 'S', 'S', 1, 4)");
        DM dm(tdb.settings());
        openEvent(dm, 1, 2);
        dm.serverFound = "S";

        knockout::KnockoutBracket bracket(dm);
        bracket.select(kDialIn);
        const knockout::RaceRow* first = bracket.race(1, 1);
        QVERIFY(first && first->vehicle1 && first->vehicle2);
        const int quickCar = first->vehicle1;  // lane A
        const int slowCar = first->vehicle2;   // lane B
        // The racers' own dial-ins: lane A's car is dialled quicker than it runs by 0.050,
        // lane B's by 0.050 too, but lane B left on a much better light.
        sql("update veiculo set TMP_DIAL=7.800 where CODIGO=:v", {{"v", quickCar}});
        sql("update veiculo set TMP_DIAL=8.200 where CODIGO=:v", {{"v", slowCar}});
        const QString plateA = bracket.vehicle(quickCar).plate;
        const QString plateB = bracket.vehicle(slowCar).plate;

        QTemporaryDir home;
        // Lane A has the later light and the quicker car, lane B the quick
        // light and the slower car.
        SimulatorProcess sim(home.filePath("sim.log"),
                             {"--speed", "10", "--lane-a", "0.300,7.850", "--lane-b", "0.050,8.250"});
        QVERIFY(!sim.path.isEmpty());
        platform::StationEnvironment env;
        env.home = home.path() + u'/';
        env.hubPort = 0;
        env.discoveryPort = 0;
        ScriptedDialogs dialogs;
        RecordingReportOutput printed;  // the demo's settings print the ticket at each save
        TfrmPrincipal w(&dm, env);
        w.applyActivation();
        w.findChild<QComboBox*>("SerialCombo")->setEditText(sim.path);
        button(w, "btnConetaCom")->click();
        QTRY_COMPARE(w.racePair().controllerVersion, QString("4.5"));

        button(w, "btnNova")->click();
        w.laneLoader().chooseCategory(Lane::A, kDialIn);
        w.laneLoader().chooseCategory(Lane::B, kDialIn);
        w.laneLoader().chooseRound(1);
        w.screen().setText("edtPlacaA", plateA);
        w.laneLoader().lookup(Lane::A);
        QCOMPARE(w.screen().text("edtPlacaB"), plateB);
        w.laneLoader().lookup(Lane::B);
        QCOMPARE(w.racePair().a.dialIn, 7.8);
        QCOMPARE(w.racePair().b.dialIn, 8.2);
        if (button(w, "btnAlinhar")->text() == "Check") {
            button(w, "btnAlinhar")->click();
            QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));
        }
        button(w, "btnAlinhar")->click();
        QTRY_VERIFY2(button(w, "btnAlinhar")->text() == "Abortar", qPrintable(dialogs.messages.join(u'|')));
        QCOMPARE(w.racePair().b.handicapDelayMs, 400);
        button(w, "btnLargada")->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.racePair().a.finalTime > 0 && w.racePair().b.finalTime > 0, 20000);
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));  // "fim"

        // A: 0.300 + 7.850 = 8.150, package 0.350. B: 0.050 + 8.250 = 8.300, package 0.100.
        // The end-of-race line comes after both finish lines; the desk shows the packages then.
        QTRY_COMPARE(w.findChild<QLabel*>("lblVantagem")->text(), QString("Vantagem 0,250"));
        QCOMPARE(w.findChild<QLabel*>("lblPacoteA")->text(), QString("Pacote 0,350"));
        QCOMPARE(w.findChild<QLabel*>("lblPacoteB")->text(), QString("Pacote 0,100"));
        QCOMPARE(w.findChild<QLabel*>("lblQuebraA")->text(), QString());

        try {
            button(w, "btnSalvar")->click();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QVERIFY2(!button(w, "btnSalvar")->isEnabled(), qPrintable(dialogs.messages.join(u'|')));
        QVERIFY2(dialogs.messages.contains("B Ganhou"), qPrintable(dialogs.messages.join(u'|')));
        QCOMPARE(w.findChild<QLabel*>("lblStatusB")->text(), QString("Valido"));
        QCOMPARE(tdb.scalar("select CD_GANHOU from mata_mata where CD_EVENTO=2 and CD_CATEGORIA=141 "
                            "and ROUND=1 and RACE=1")
                     .toInt(),
                 slowCar);
        QCOMPARE(tdb.scalar("select PACOTE from resultados where COD_EVENTO=2 and COD_CATEGORIA=141 "
                            "and COD_VEICULO=:v",
                            {{"v", slowCar}})
                     .toDouble(),
                 0.1);

        // The bracket carries the winner into the next round.
        bracket.refresh();
        const knockout::RaceRow* next = bracket.race(2, 1);
        QVERIFY(next);
        QVERIFY2(next->vehicle1 == slowCar || next->vehicle2 == slowCar,
                 qPrintable(QString("%1 / %2").arg(next->vehicle1).arg(next->vehicle2)));
        QVERIFY(next->vehicle1 != quickCar && next->vehicle2 != quickCar);
    }
};

int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    TestDialInEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dialin_e2e.moc"

/*
 * Drives one whole pair through the real station window, from connecting the controller port to
 * saving both runs. A test database loaded from the demo script feeds the data module. A simulator
 * process stands in for the controller, reports fixed times for each lane and records the commands
 * it is sent. A raw TCP socket plays a companion and gathers every hub message into one buffer.
 * The test then checks, in turn, the screen, the hub messages, the order of the controller
 * commands, the printed slips and their PDF, and the stored rows.
 */
#include "RecordingReportOutput.h"
#include "ScriptedDialogs.h"
#include "SimulatorProcess.h"
#include "TestDatabase.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "race/HubClient.h"
#include "race/LaneLoader.h"
#include "race/MessageHub.h"
#include "station/uPrincipal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Simulator = SimulatorProcess;

// Finds a button anywhere under the window by its object name. Qt's findChild returns null when no
// child matches.
QAbstractButton* button(QWidget& w, const char* name) {
    return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

}  // namespace

class TestRaceEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void aWholePairFromNewRaceToTheFinish() {
        TestDatabase tdb;
        // The demo data comes from the source tree named by VUD_SOURCE_DIR, so the plates and
        // pilots looked up below come from that script.
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        DM dm(tdb.settings());
        dm.openSharedQueries();
        dm.qryEvento->setParam("codigo", 2);
        // The championship query is closed, given code 1 and reopened so that it reads with the
        // new parameter. The hub greeting checked below carries that championship's name.
        dm.qryCampeonato->close();
        dm.qryCampeonato->setParam("codigo", 1);
        dm.qryCampeonato->open();
        dm.serverFound = "S";  // no main-computer question
        QTemporaryDir home;
        // The lane arguments give reaction and track time: lane A's 0.512 and 6.498 come back
        // below as lblRA and lblPistaA.
        Simulator sim(home.filePath("sim.log"), {"--lane-a", "0.512,6.498", "--lane-b", "0.430,6.900"});
        QVERIFY(!sim.path.isEmpty());

        platform::StationEnvironment env;
        // The trailing slash matters because later paths are built by appending a file name
        // directly, as in env.home + "logErro.txt".
        env.home = home.path() + u'/';
        // The hub's real port is read back later through w.hub().port() rather than taken from
        // env.
        env.hubPort = 0;
        env.discoveryPort = 0;
        ScriptedDialogs dialogs;
        TfrmPrincipal w(&dm, env);
        w.applyActivation();
        QTRY_VERIFY(w.publisher().isConnected());
        QTcpSocket companion;
        QByteArray heard;
        // Bytes are appended as they arrive, so the checks below search one growing buffer of
        // '@'-terminated messages rather than single reads.
        connect(&companion, &QTcpSocket::readyRead, this, [&] { heard += companion.readAll(); });
        companion.connectToHost(QHostAddress::LocalHost, w.hub().port());
        QVERIFY(companion.waitForConnected(3000));
        QTRY_VERIFY(heard.contains("campeonato:Campeonato Regional de Arrancada 2026@"));

        // Connect the controller port.
        auto* ports = w.findChild<QComboBox*>("SerialCombo");
        ports->setEditText(sim.path);
        button(w, "btnConetaCom")->click();
        // The controller's version arrives only after the port connects. It decides the Check step
        // tested below.
        QTRY_COMPARE(w.racePair().controllerVersion, QString("4.5"));

        button(w, "btnNova")->click();
        // Two approved entries of category 2 in the open event, loaded by number.
        const auto plates = tdb.sql().execute(
            "select v.PLACA, v.CODIGO from veiculo v join inscricao i on i.COD_VEICULO = v.CODIGO "
            "where i.COD_EVENTO = 2 and i.COD_CATEGORIA = 2 and i.VALIDO = 'S' order by v.CODIGO limit 2");
        QCOMPARE(plates.rowCount(), 2);
        const QString plateA = plates.row(0).at(0).toString(), plateB = plates.row(1).at(0).toString();
        // Each lane is loaded as an operator would: choose the category, type the plate, then look
        // it up. The vehicle codes compared next prove that the lookup matched the rows selected
        // above.
        for (Lane lane : {Lane::A, Lane::B}) {
            w.laneLoader().chooseCategory(lane, 2);
            w.screen().setText(lane == Lane::A ? "edtPlacaA" : "edtPlacaB", lane == Lane::A ? plateA : plateB);
            w.laneLoader().lookup(lane);
        }
        QCOMPARE(w.racePair().a.vehicleCode, plates.row(0).at(1).toInt());
        QCOMPARE(w.racePair().b.vehicleCode, plates.row(1).at(1).toInt());
        // Counted before the race so that the save can be checked as exactly two new rows.
        const int runsBefore = tdb.scalar("select count(*) from resultados where SHARKTANK='N'").toInt();

        // Firmware above 4.3 checks first; the clear finish beams then allow aligning.
        QCOMPARE(button(w, "btnAlinhar")->text(), QString("Check"));
        // With this firmware the caption goes Check, then Alinhar after the clear-beam answer,
        // then Abortar once the pair is armed. Each click waits for the controller's reply before
        // the next.
        button(w, "btnAlinhar")->click();
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));
        button(w, "btnAlinhar")->click();
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Abortar"));
        QVERIFY(button(w, "btnLargada")->isEnabled());
        button(w, "btnLargada")->click();

        // "Gan" is the start of the GanhaA/GanhaB winner message. The 15 s limit covers the
        // simulated run.
        QTRY_VERIFY_WITH_TIMEOUT(heard.contains("Gan"), 15000);
        QCOMPARE(w.screen().text("lblRA"), QString("0.512"));
        QCOMPARE(w.screen().text("lblPistaA"), QString("6.498"));
        // The final time is reaction plus track, 0.512 + 6.498 = 7.010, shown with a decimal
        // comma.
        QCOMPARE(w.screen().text("lblFA"), QString("7,010"));
        QCOMPARE(w.screen().text("lblStatusA"), QString());
        QTRY_COMPARE(button(w, "btnAlinhar")->text(), QString("Alinhar"));  // "fim"
        QVERIFY(heard.contains("RA:0.512@"));
        QVERIFY(heard.contains("FA:7,010@"));
        QVERIFY(heard.contains("GanhaA:s@"));
        QVERIFY(heard.indexOf("Largada@") < heard.indexOf("RA:0.512@"));

        const QStringList sent = sim.commands();
        const QStringList expected{"reler@", "check@", "ZA " + plateA + "@", "check@", "KA" + plateA + "@",
                                   "KB " + plateB + "@", "alinhar@", "Largada", "start@"};
        // Checks that the expected commands appear as a subsequence: 'at' moves on only when the
        // next expected command is seen, so other commands may fall between them but the order
        // must hold.
        int at = 0;
        for (const QString& c : sent)
            if (at < expected.size() && c == expected[at]) ++at;
        QVERIFY2(at == expected.size(), qPrintable(sent.join(u' ')));
        QVERIFY(!QFile::exists(env.home + "logErro.txt"));

        // Save with "Ticket Auto" on the 57 mm printer: both lanes finished,
        // so two slips with the tear-off message between them.
        RecordingReportOutput printed;
        // Printer type '5' selects the 57 mm slips. The configuration query is refreshed so the
        // window reads the new value.
        tdb.sql().execute("update configuracao set IMPRESSORA_TICKET='5'");
        dm.qryConfiguracao->refresh();
        button(w, "ckTicketAuto")->click();
        button(w, "btnSalvar")->click();
        QCOMPARE(printed.hows(), QStringList({"print", "print"}));
        QVERIFY(dialogs.messages.contains("Recorte o Ticket"));
        const QString slipA = printed.sent[0].doc.text();
        const QString pilotA = tdb.scalar("select PILOTO from veiculo where PLACA=:p", {{"p", plateA}}).toString();
        for (const QString& expected : QStringList{pilotA, "Pista Esquerda   Bateria: ", "0.512", "6.498", "7,010",
                                        "Total (R+P)", "Reação"})
            QVERIFY2(slipA.contains(expected), qPrintable(expected + " not in\n" + slipA));
        QVERIFY(printed.sent[1].doc.text().contains("Pista Direita   Bateria: "));
        QTemporaryDir pdfDir;
        // Renders the first slip to PDF and reads its text back, so the check covers the output
        // actually produced and not only the document text.
        platform::report::SystemReportOutput().savePdf(printed.sent[0].doc, pdfDir.path() + "/ticketA.pdf");
        const QString pdf = pdfText(pdfDir.path() + "/ticketA.pdf");
        QVERIFY2(pdf.contains(pilotA) && pdf.contains("Reação") && pdf.contains("7,010"), qPrintable(pdf));

        // Save: both runs stored once, with the times the controller reported.
        QVERIFY2(!QFile::exists(env.home + "logErro.txt"), qPrintable(dialogs.messages.join(u'|')));
        // Both lanes' runs were stored exactly once.
        QCOMPARE(tdb.scalar("select count(*) from resultados where SHARKTANK='N'").toInt(), runsBefore + 2);
        // The newest left-lane row holds the controller's 7.010 and a valid status.
        QCOMPARE(tdb.scalar("select TFINAL from resultados where LADO_PISTA='Esquerda' order by CODIGO desc limit 1").toDouble(),
                 7.010);
        QCOMPARE(tdb.scalar("select STATUS from resultados where LADO_PISTA='Esquerda' order by CODIGO desc limit 1").toString(),
                 QString("Valido"));
        QTRY_VERIFY(heard.contains("salvou:"));
        QVERIFY(!button(w, "btnSalvar")->isEnabled());
        QVERIFY(button(w, "btnNova")->isEnabled());
    }
};

// Builds the application object before running the test, instead of the QTEST_MAIN the other race
// tests use.
int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    TestRaceEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_race_e2e.moc"

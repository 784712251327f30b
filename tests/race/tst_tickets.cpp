/*
 * Checks the two race tickets by laying each out at a fixed print time, splitting the text into
 * non-empty lines and asserting which lines hold which strings and in what order. ticket80 puts
 * both lanes side by side around a column of captions, and ticket57 prints one lane. pair()
 * supplies one heat that every test starts from and varies. lines() and lineWith() are the only
 * way the tests read a ticket. Two further tests check that TicketSettings::load reads a key=value
 * file from a station folder, and that a slip saved as PDF keeps its accented text.
 */
#include "RecordingReportOutput.h"
#include "platform/report/ReportLayout.h"
#include "race/TicketLayouts.h"

#include <QTemporaryDir>
#include <QtTest>

namespace report = platform::report;

namespace {

// Fixed print time so the printed header is identical on every run; the wide slip shows hour and
// minute unpadded, the narrow one a zero-padded time with seconds.
const QDateTime kPrinted(QDate(2026, 12, 10), QTime(9, 5, 7));

// One heat with two lanes: lane a is valid and lane b has a different status, and pilot, car,
// number and times all differ between the lanes, so each side's values can be told apart; category
// and heat are the same for both.
TicketValues pair() {
    TicketValues t;
    t.organizer = "Clube de Arrancada do Vale";
    t.championship = "Campeonato Estadual";
    t.sponsor = "Auto Peças São João";
    t.event = "2ª Etapa";
    t.place = "Autódromo Municipal";
    t.trackLength = "201";
    t.split1Caption = "50 m";
    t.split2Caption = "100 m";
    // Values are given positionally in the lane type's field order; the tests only look them up as
    // text, matching each one to the caption row that the expected rows pair it with, for example
    // 0.512 with Reação and 7,010 with T. Final.
    t.a = {"João Conceição", "12", "Opala 4.1", "12", "FL", "Força Livre", "2",
           "0.512", "1.803", "3.101", "4.550", "6.498", "178,4", "7,010", "Valido", "", "", ""};
    t.b = {"Márcia Lima", "31", "Fusca 1600", "31", "FL", "Força Livre", "2",
           "0.488", "1.755", "3.020", "4.401", "6.390", "181,0", "6,878", "Queimou", "", "", ""};
    return t;
}

// Lays the ticket out at kPrinted and drops empty lines, so the indices count printed lines only.
QStringList lines(const TicketReport& t) {
    const report::LaidOutDocument doc = report::layOut(t.definition, t.data, kPrinted);
    return doc.text().split(u'\n', Qt::SkipEmptyParts);
}

/// The first line holding every one of `parts`, or -1.
int lineWith(const QStringList& text, const QStringList& parts) {
    // A line matches only if it holds every part; for example {"João Conceição", "Nome", "Márcia
    // Lima"} matches the wide slip's name row but not a line holding one name alone. With an empty
    // parts list the first line matches.
    for (int i = 0; i < text.size(); ++i) {
        bool all = true;
        for (const QString& p : parts) all = all && text[i].contains(p);
        if (all) return i;
    }
    return -1;
}

}  // namespace

class TestTickets : public QObject {
    Q_OBJECT
private slots:
    /// Both lanes beside their captions, row by row in the slip's order.
    void twoLaneTicketRows() {
        const QStringList text = lines(ticket80(pair(), TicketSettings{}));
        const QList<QStringList> rows{
            {"Clube de Arrancada do Vale"}, {"Campeonato Estadual"}, {"2ª Etapa"}, {"Autódromo Municipal"},
            {"10/12/2026 as 9:5"},          {"ESQUERDA", "DIREITA"}, {"João Conceição", "Nome", "Márcia Lima"},
            {"Opala 4.1", "Veic.", "Fusca 1600"}, {"12", "Num.", "31"}, {"FL", "Categ.", "FL"},
            {"0.512", "Reação", "0.488"}, {"1.803", "60 Pés", "1.755"}, {"4.550", "100m", "4.401"},
            {"6.498", "Pista", "6.390"},   {"178,4", "Km/h", "181,0"}, {"7,010", "T. Final", "6,878"},
            {"Valido", "Status", "Queimou"}, {"Cronometragem eletrônica"},
            {"Patrocinadores:", "Auto Peças São João"}};
        // Starting from -1, each row must be found on a strictly later line than the previous row;
        // a row that is not found returns -1, which is never above previous, so it fails as well.
        int previous = -1;
        for (const QStringList& row : rows) {
            const int at = lineWith(text, row);
            QVERIFY2(at > previous, qPrintable(row.join(u' ') + " out of place in\n" + text.join(u'\n')));
            previous = at;
        }
        // The left lane's values stand left of the captions, the right lane's right of them.
        const QString nameLine = text[lineWith(text, {"Nome"})];
        QVERIFY(nameLine.indexOf("João") < nameLine.indexOf("Nome"));
        QVERIFY(nameLine.indexOf("Nome") < nameLine.indexOf("Márcia"));
    }

    // With a rolling start the reaction row and the 60 Pés caption disappear, and the 60-foot
    // values of both lanes move to a row captioned Vel Ini.
    void rollingStartHidesTheReaction() {
        TicketValues t = pair();
        t.rollingStart = true;
        const QStringList text = lines(ticket80(t, TicketSettings{}));
        QCOMPARE(lineWith(text, {"Reação"}), -1);
        QCOMPARE(lineWith(text, {"0.512"}), -1);
        QVERIFY(lineWith(text, {"1.803", "Vel Ini.", "1.755"}) >= 0);
        QCOMPARE(lineWith(text, {"60 Pés"}), -1);
    }

    // The left row walks the whole narrow slip in order; the right row checks only the strings
    // that change with the lane.
    void oneLaneTicket_data() {
        QTest::addColumn<int>("lane");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("left") << 0
                              << QStringList{"Impresso: 10/12/2026 09:05:07", "João Conceição", "#12 - Opala 4.1", "Cat.: Força Livre",
                                             "Pista Esquerda   Bateria: 2", "Reação", "0.512", "60 pés",
                                             "50 m", "3.101", "100 m", "4.550", "201 m", "6.498",
                                             "Vel.Final (km/h)", "178,4", "Total (R+P)", "7,010",
                                             "Status", "Valido"};
        QTest::newRow("right") << 1
                               << QStringList{"Márcia Lima", "#31 - Fusca 1600", "Pista Direita   Bateria: 2",
                                              "6,878", "Queimou"};
    }

    void oneLaneTicket() {
        QFETCH(int, lane);
        QFETCH(QStringList, expected);
        TicketSettings settings;
        settings.site = "tempos.exemplo";
        // Lane 0 maps to Lane::A and any other value to Lane::B; the site set here must appear on
        // the slip's last line.
        const QStringList text = lines(ticket57(pair(), lane == 0 ? Lane::A : Lane::B, settings));
        int previous = -1;
        for (const QString& e : expected) {
            const int at = lineWith(text, {e});
            // The check is >= rather than >, so consecutive expected strings may share one line.
            QVERIFY2(at >= previous, qPrintable(e + " out of place in\n" + text.join(u'\n')));
            previous = at;
        }
        // A one-lane slip must carry no trace of the other lane's pilot.
        const QString other = lane == 0 ? "Márcia" : "João";
        QCOMPARE(lineWith(text, {other}), -1);
        QVERIFY(text.last().contains("tempos.exemplo"));
    }

    /// A dial-in pair's slips end with dial-in, package, breakout and margin;
    /// other slips never show them.
    void dialInRows() {
        TicketValues t = pair();
        // Without dialInRace neither slip shows the Pacote row.
        QCOMPARE(lineWith(lines(ticket80(t, TicketSettings{})), {"Pacote"}), -1);
        QCOMPARE(lineWith(lines(ticket57(t, Lane::A, TicketSettings{})), {"Pacote"}), -1);

        t.dialInRace = true;
        t.a.dialIn = "9,850";
        t.a.package = "0,350";
        t.b.dialIn = "6,440";
        t.b.package = "-0,062";
        t.b.breakout = "QUEBROU 0,050";
        t.margin = "0,412";
        const QStringList wide = lines(ticket80(t, TicketSettings{}));
        // The dial-in rows are searched for after the Status line and must follow one another in
        // this order; the breakout row is matched by lane b's text alone because lane a has no
        // breakout set.
        int previous = lineWith(wide, {"Status"});
        for (const QStringList& row : QList<QStringList>{{"9,850", "Dial", "6,440"},
                                                         {"0,350", "Pacote", "-0,062"},
                                                         {"Quebra", "QUEBROU 0,050"},
                                                         {"Vantagem 0,412"}}) {
            const int at = lineWith(wide, row);
            QVERIFY2(at > previous, qPrintable(row.join(u' ') + " out of place in\n" + wide.join(u'\n')));
            previous = at;
        }
        const QStringList narrow = lines(ticket57(t, Lane::B, TicketSettings{}));
        previous = lineWith(narrow, {"Status"});
        // On the narrow lane-B slip a caption and its value may share a line, hence >= instead of
        // >.
        for (const char* e : {"Dial", "6,440", "Pacote", "-0,062", "Quebra", "QUEBROU 0,050", "Vantagem", "0,412"}) {
            const int at = lineWith(narrow, {QString(e)});
            QVERIFY2(at >= previous, qPrintable(QString(e) + " out of place in\n" + narrow.join(u'\n')));
            previous = at;
        }
    }

    /// Values are data, not layout: a brace in a name is printed as typed.
    void bracesInValuesPrintAsTyped() {
        TicketValues t = pair();
        t.a.pilot = "Zé {PLACA_A} Braga";
        QVERIFY(lineWith(lines(ticket57(t, Lane::A, TicketSettings{})), {"Zé {PLACA_A} Braga"}) >= 0);
    }

    // The file has a key with no spaces, a key with spaces around '=' and a line with no '='. Both
    // keys are read with their values trimmed, the stray line does not prevent loading, keys that
    // are absent keep their defaults, and a folder with no ticket.ini yields the defaults. The
    // folder path is passed with a trailing slash.
    void settingsFromTheStationFolder() {
        QTemporaryDir dir;
        QFile ini(dir.path() + "/ticket.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("credito=Cronometragem Exemplo\nsite = tempos.exemplo\nlinha sem igual\n");
        ini.close();
        const TicketSettings s = TicketSettings::load(dir.path() + "/");
        QCOMPARE(s.creditLine, QString("Cronometragem Exemplo"));
        QCOMPARE(s.site, QString("tempos.exemplo"));
        QCOMPARE(s.phoneLine, TicketSettings{}.phoneLine);
        QCOMPARE(TicketSettings::load(dir.path() + "/nada/").creditLine, TicketSettings{}.creditLine);
    }

    /// The slip as paper: a narrow page whose text reads back with its accents.
    void ticketAsPdf() {
        QTemporaryDir dir;
        const TicketReport t = ticket80(pair(), TicketSettings{});
        const QString path = dir.path() + "/ticket.pdf";
        // Saves the laid-out slip through SystemReportOutput and reads its text back with pdfText;
        // fromUtf8 makes the accented expected strings compare correctly.
        report::SystemReportOutput().savePdf(report::layOut(t.definition, t.data, kPrinted), path);
        const QString text = pdfText(path);
        for (const char* expected : {"João Conceição", "Reação", "60 Pés", "Autódromo Municipal", "7,010"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + text));
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test; the .moc include is
// needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTickets)
#include "tst_tickets.moc"

/*
 * Checks the results data that EventLiveData builds from the demo database. It covers the
 * classification, runs and standings CSV files and the JSON results, each compared with direct
 * queries on the same tables. The database and DM are loaded once in initTestCase, and each slot
 * builds its own EventLiveData from them. CSV bytes are parsed by read(), so every export must
 * start with a UTF-8 byte order mark, end its lines with CRLF and separate its fields with
 * semicolons.
 */
#include "DemoStation.h"
#include "TestDatabase.h"
#include "app/uDM.h"
#include "live/EventLiveData.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QtTest>

/// The results of the demo's first event as the page and the CSV files give them.
class TestEventLiveData : public QObject {
    Q_OBJECT

    TestDatabase m_tdb;
    // Shared by every slot. dialInRunsShowTheirPackage changes the database and restores it before
    // the next slot runs.
    std::unique_ptr<DM> m_dm;

    static QList<QStringList> read(const QByteArray& file) {
        // A file without the UTF-8 byte order mark gives no rows, so the size checks in the slots
        // fail.
        if (!file.startsWith("\xEF\xBB\xBF")) return {};
        QList<QStringList> rows;
        // Empty parts are skipped, so the final CRLF adds no row. For example, BOM +
        // "A;B\r\n1;2\r\n" gives {{"A","B"},{"1","2"}}.
        for (const QString& line : QString::fromUtf8(file.mid(3)).split("\r\n", Qt::SkipEmptyParts))
            rows << line.split(u';');
        return rows;
    }

private slots:
    void initTestCase() {
        m_tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        m_dm = std::make_unique<DM>(m_tdb.settings());
        openEvent(*m_dm, 1, 1);
    }

    void classificationReadsBackWithCommas() {
        live::EventLiveData data(*m_dm);
        const QList<QStringList> rows = read(data.classificationCsv(2));
        QVERIFY(rows.size() > 2);
        QCOMPARE(rows.first(), QStringList({"Posição", "Número", "Piloto", "Veículo", "Melhor tempo"}));
        // The best time counts only valid runs that are not SHARKTANK, the same filter the
        // export's first row must match.
        const double best = m_tdb.scalar("select min(TFINAL) from resultados where COD_EVENTO=1 and COD_CATEGORIA=2 "
                                         "and STATUS='Valido' and SHARKTANK='N'").toDouble();
        QCOMPARE(rows.at(1).at(0), QString("1"));
        // Formatted to three decimals with a comma, so a best time of 7.01 must appear as "7,010".
        QCOMPARE(rows.at(1).at(4), QString::number(best, 'f', 3).replace('.', ','));
        // Positions count up with the times.
        const auto time = [&](int i) { return QString(rows.at(i).at(4)).replace(',', '.').toDouble(); };
        // Stops at the first row without a time, so rows without a time at the end are not
        // compared.
        for (int i = 2; i < rows.size() && !rows.at(i).at(4).isEmpty(); ++i)
            QVERIFY(time(i) >= time(i - 1));
        // An unknown category exports nothing, not even a header.
        QVERIFY(data.classificationCsv(999).isEmpty());
    }

    /// A run of a dial-in category carries its dial-in and package to the
    /// page's run lists and to the CSV file; other runs leave them empty.
    void dialInRunsShowTheirPackage() {
        m_tdb.sql().execute("update resultados set DIAL=9.85, PACOTE=0.35 where CODIGO=1");
        // The guard sets DIAL and PACOTE to NULL on every row, not only on run 1, when the slot
        // ends, including after a failed check.
        const auto restore = qScopeGuard([this] { m_tdb.sql().execute("update resultados set DIAL=NULL, PACOTE=NULL"); });
        live::EventLiveData data(*m_dm);
        const QList<QStringList> rows = read(data.runsCsv());
        // A run row has 17 fields; the last two, from index 15, are the dial-in and the package.
        QCOMPARE(rows.first().mid(15), QStringList({"Dial-in", "Pacote"}));
        // The CSV uses decimal commas: 9.85 becomes "9,850" and 0.35 becomes "0,350".
        QCOMPARE(rows.at(1).mid(15), QStringList({"9,850", "0,350"}));  // the event's first run
        QCOMPARE(rows.at(2).mid(15), QStringList({"", ""}));

        // The JSON gives the same numbers with decimal points, "9.850" and "0.350".
        const QJsonObject results = data.results();
        int withPackage = 0;
        for (const QJsonValue& c : results.value("categorias").toArray())
            for (const QJsonValue& v : c.toObject().value("veiculos").toArray())
                for (const QJsonValue& p : v.toObject().value("passagens").toArray())
                    if (!p.toObject().value("pacote").toString().isEmpty()) {
                        ++withPackage;
                        QCOMPARE(p.toObject().value("pacote").toString(), QString("0.350"));
                        QCOMPARE(p.toObject().value("dial").toString(), QString("9.850"));
                    }
        // Exactly one run in all categories carries a package, the one updated above.
        QCOMPARE(withPackage, 1);
    }

    void everyRunOfTheEventIsExported() {
        live::EventLiveData data(*m_dm);
        const QList<QStringList> rows = read(data.runsCsv());
        const int runs = m_tdb.scalar("select count(*) from resultados where COD_EVENTO=1 and SHARKTANK='N'").toInt();
        // One header row plus one row per run of the event that is not SHARKTANK.
        QCOMPARE(rows.size(), runs + 1);
        const QString pilots = m_tdb.scalar("select group_concat(PILOTO) from veiculo").toString();
        for (const QStringList& r : rows.mid(1)) {
            QCOMPARE(r.size(), 17);
            // A substring test against every pilot name joined together, so a name mangled on
            // export fails.
            QVERIFY2(pilots.contains(r.at(4)), qPrintable(r.at(4)));  // accents read back as stored
            QVERIFY(r.at(13).contains(u','));                         // total with a decimal comma
        }
    }

    /// The season table up to the open event, points as plain numbers.
    void standingsReadBackWithTheirEvents() {
        live::EventLiveData data(*m_dm);
        const QList<QStringList> rows = read(data.standingsCsv(2));
        QVERIFY(rows.size() > 2);
        QCOMPARE(rows.first(), QStringList({"Posição", "Número", "Piloto", "Veículo", "1ª Etapa",
                                            "Total", "Descartes"}));
        // The fastest valid run of category 2 outside battery 'T' must be the leader of the
        // standings.
        const QString fastest =
            m_tdb
                .scalar(
                    "select v.PLACA from resultados r join veiculo v on v.CODIGO = r.COD_VEICULO "
                    "where r.COD_EVENTO=1 and r.COD_CATEGORIA=2 and r.STATUS='Valido' "
                    "and r.BATERIA <> 'T' order by r.TFINAL limit 1")
                .toString();
        QCOMPARE(rows.at(1),
                 QStringList({"1", fastest, rows.at(1).at(2), rows.at(1).at(3), "20", "20", ""}));
        QCOMPARE(rows.at(2).at(4), QString("17"));
        QVERIFY(data.standingsCsv(999).isEmpty());
        // The knockout folds into its parent: no table of its own.
        QVERIFY(data.standingsCsv(6).isEmpty());
    }
};

QTEST_MAIN(TestEventLiveData)
#include "tst_eventlivedata.moc"

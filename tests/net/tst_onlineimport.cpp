/*
 * Tests the import of a site's sales into the race database, first through the pure helpers
 * net::upperAZ and net::vehicleOf, then through OnlineImporter::run on a Station holding both
 * databases. Each case adds web sales to the Station's web event, runs the importer and checks the
 * outcome, the ImportSummary counts, the vehicles and entries stored, and the state of the DM's
 * site connection. Failing cases cover a missing web event, a refused connection and a failure in
 * the middle of the import, which must roll back only the sale in hand. The last case presses the
 * vehicle window's import button and reads the progress bar and the closing message.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "WebDatabase.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "net/OnlineImport.h"
#include "registration/uCadVeiculo.h"
#include "station/VehicleWindowHooks.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

using net::OnlineImporter;
using Sale = WebDatabase::Sale;

namespace {

// Station writes this account into every organizer row and creates the web event under it; this
// shared value is what links the two sides, so changing either one makes the web event disappear.
const QString kAccount = "PANTANAL-01";

/// The demo championship 1 with event 2 open, its organizer linked to a web
/// account whose event points at race event 2. Web categories: FL (race 1),
/// ST10 (race 3) and one the site never linked to a race category.
struct Station {
    // Race-side database, loaded from the demo script; every race count and row check reads it.
    TestDatabase tdb;
    // Site-side database where each case adds events, categories and sales through WebDatabase
    // helpers or raw SQL.
    WebDatabase web;
    // Held by pointer so it can be built in the constructor body, after tdb and web exist and can
    // hand over their connection settings.
    std::unique_ptr<DM> dm;
    // Collects the messages shown during a case; the window test reads them from messages instead
    // of showing real dialogs.
    ScriptedDialogs dialogs;
    // Id of the web event linked to race event 2 under kAccount; each sale in the tests is added
    // to it.
    int webEvent = 0;
    // Web category ids: fl links to race category 1 and st10 to race category 3, so an imported
    // entry shows up in entriesOf as "1:S" or "3:S"; unlinked has no race category and must end up
    // in withoutCategory.
    int fl = 0, st10 = 0, unlinked = 0;

    // When webSettings is given, the DM connects to those settings instead of the fake site; web
    // is still filled, but the importer cannot reach it.
    explicit Station(std::optional<db::ConnectionSettings> webSettings = {}) {
        // VUD_SOURCE_DIR must point to the source tree, or the demo data is not found.
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + "/data/demo.sql");
        // The update has no where clause, so every organizer row gets the account.
        tdb.sql().execute("update organizador set CONTROLEWEB = :c", {{"c", kAccount}});
        dm = std::make_unique<DM>(tdb.settings(), webSettings.value_or(web.settings()));
        dm->openSharedQueries();
        // Each shared query is closed, given its code and reopened, so the DM works on
        // championship 1 and event 2, as the struct comment describes.
        for (auto [q, code] : {std::pair{dm->qryCampeonato, 1}, std::pair{dm->qryEvento, 2}}) {
            q->close();
            q->setParam("codigo", code);
            q->open();
        }
        webEvent = web.addEvent(kAccount, 2);
        fl = web.addCategory(webEvent, 1);
        st10 = web.addCategory(webEvent, 3);
        // A null QVariant stores no race category, so this category is the one that the import
        // cannot link to a race category.
        unlinked = web.addCategory(webEvent, QVariant());
    }
    // Runs a one-value query and reads it as an int; vehicles and entries count whole tables to
    // compare before and after an import.
    int count(const QString& sql, const QVariantMap& params = {}) { return tdb.scalar(sql, params).toInt(); }
    int vehicles() { return count("select count(*) from veiculo"); }
    int entries() { return count("select count(*) from inscricao"); }
    /// Codes of the championship's vehicles of this pilot, oldest first.
    QList<int> vehiclesOf(const QString& pilot) {
        // binary makes the name comparison exact in case and accents, so callers must pass the
        // name as upperAZ stores it, such as "JOSé DA SILVA" and not "JOSÉ DA SILVA".
        const auto r = tdb.sql().execute("select CODIGO from veiculo where PILOTO = binary :p and "
                                         "COD_CAMPEONATO = 1 order by CODIGO",
                                         {{"p", pilot}});
        QList<int> codes;
        for (int i = 0; i < r.rowCount(); ++i) codes << r.row(i).at(0).toInt();
        return codes;
    }
    // Same as vehiclesOf but for any query whose first column is an integer, used where the match
    // is not by pilot.
    QList<int> codes(const QString& sql) {
        const auto r = tdb.sql().execute(sql);
        QList<int> out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.row(i).at(0).toInt();
        return out;
    }
    // Entries of race event 2 for one vehicle as "category:VALIDO" strings ordered by category;
    // for example, a vehicle in FL and ST10 gives {"1:S", "3:S"}.
    QStringList entriesOf(int vehicle) {
        const auto r = tdb.sql().execute("select concat(COD_CATEGORIA, ':', VALIDO) from inscricao "
                                         "where COD_EVENTO = 2 and COD_VEICULO = :v order by COD_CATEGORIA",
                                         {{"v", vehicle}});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.row(i).at(0).toString();
        return out;
    }
    QVariant vehicle(const QString& column, int code) {
        // Only the code is bound as a parameter; the column name is pasted into the SQL text, so
        // callers pass fixed column names.
        return tdb.scalar(QString("select %1 from veiculo where CODIGO = :c").arg(column), {{"c", code}});
    }
    // Builds a new importer on every call, so repeated imports share nothing but the databases;
    // the summary and the error are copied out only when the caller passes a pointer for them.
    OnlineImporter::Outcome runImport(net::ImportSummary* summary = nullptr, QString* error = nullptr) {
        OnlineImporter importer(*dm);
        const auto outcome = importer.run();
        if (summary) *summary = importer.summary();
        if (error) *error = importer.error();
        return outcome;
    }
};

/// A port on loopback where nobody listens.
quint16 closedPort() {
    QTcpServer probe;
    // Port 0 makes the system choose a free port; closing right after leaves the port unbound, so
    // a connection to it is refused and does not time out.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace

class TestOnlineImport : public QObject {
    Q_OBJECT
private slots:
    // Only a to z change case: lower-case accented letters stay lower case, capital accented
    // letters stay as they are, and digits and signs pass through unchanged.
    void upperCasesTheLettersAToZOnly_data() {
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("stored");
        QTest::newRow("accents keep their case") << "José Antônio ç" << "JOSé ANTôNIO ç";
        QTest::newRow("capital accents stay") << "ÁLVARO" << "ÁLVARO";
        QTest::newRow("digits and signs") << "gol 1.6 ap-turbo" << "GOL 1.6 AP-TURBO";
    }
    void upperCasesTheLettersAToZOnly() {
        QFETCH(QString, web);
        QFETCH(QString, stored);
        QCOMPARE(net::upperAZ(web), stored);
    }

    // The sale's event number becomes PLACA only when it reads as an integer, either as text or as
    // an int; an empty, null or non-numeric value stores "0".
    void mapsASaleToTheVehicleColumns_data() {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("placa");
        QTest::newRow("number") << QVariant("27") << "27";
        QTest::newRow("empty") << QVariant("") << "0";
        QTest::newRow("null") << QVariant() << "0";
        QTest::newRow("not a number") << QVariant("A1") << "0";
        QTest::newRow("integer column") << QVariant(7) << "7";
    }
    void mapsASaleToTheVehicleColumns() {
        QFETCH(QVariant, number);
        QFETCH(QString, placa);
        net::WebSale s;
        s.nome = "ana paula";
        // 70 characters go in and 60 upper-cased characters come out, so the model is cut to 60
        // after upper-casing.
        s.modelo = QString(70, u'x');  // longer than the race database keeps
        s.cpf = "123.456.789-0a";
        // Only the leading phone number "(67) 99999-0000" must remain; the trailing " ramal 12" is
        // dropped.
        s.celular = "(67) 99999-0000 ramal 12";
        s.numEvento = number;
        const net::VehicleData v = net::vehicleOf(s);
        QCOMPARE(v.placa, placa);
        QCOMPARE(v.piloto, QString("ANA PAULA"));
        QCOMPARE(v.veiculo, QString(60, u'X'));
        QCOMPARE(v.cpf, QString("123.456.789-0A"));
        QCOMPARE(v.celular, QString("(67) 99999-0000"));
    }

    /// One import of the sales a site holds on the day: what each kind of
    /// sale turns into, and the web connection opened by it.
    void importsTheEventsSales() {
        // Six sales on the event and one on a foreign event cover every kind of sale: a new pilot,
        // a returning pilot matched by CPF, a pending sale, a cancelled sale, a vehicle found
        // again, and an ambiguous match.
        Station st;
        // The pilot of vehicles 1 and 25 comes back with another car; 25 is
        // his most recent registration and holds photos, with his CPF punctuated.
        st.tdb.sql().execute("update veiculo set FOTO_PILOTO = :p, NOME_ARQ_FOTO = 'cadu.png', "
                             "FOTO_CARRO = :c, NOME_ARQ_FOTO_carro = 'cadu_car.png' where CODIGO = 25",
                             {{"p", QByteArray("pilot-photo")}, {"c", QByteArray("car-photo")}});
        // Two equal vehicles: the sale updates the first and gets no entries.
        st.tdb.sql().execute("insert into veiculo (PLACA, COD_CAMPEONATO, VEICULO, PILOTO) values "
                             "('60', 1, 'KOMBI', 'GÊMEOS DA SILVA'), ('61', 1, 'KOMBI', 'GÊMEOS DA SILVA')");
        st.web.addSale(st.webEvent, {.nome = "José da Silva", .modelo = "opala 4.1", .cpf = "",
                                     .numAdesivo = "71", .webCategories = {st.fl, st.st10}});
        st.web.addSale(st.webEvent, {.nome = "Carlos Eduardo Ferreira", .modelo = "Maverick V8",
                                     .cpf = "72576005688", .numAdesivo = "72", .webCategories = {st.fl}});
        st.web.addSale(st.webEvent, {.nome = "Pendente Souza", .modelo = "Uno", .numAdesivo = "",
                                     .status = "pendente", .webCategories = {st.st10, st.unlinked}});
        st.web.addSale(st.webEvent, {.nome = "Cancelado Lima", .modelo = "Gol", .status = "cancelado",
                                     .webCategories = {st.fl}});
        st.web.addSale(st.webEvent, {.nome = "Rodrigo Almeida Santos", .modelo = "Chevette 2.0 Turbo",
                                     .numAdesivo = "11", .webCategories = {st.fl, st.st10}});
        st.web.addSale(st.webEvent, {.nome = "Gêmeos da Silva", .modelo = "kombi", .numAdesivo = "62",
                                     .webCategories = {st.fl}});
        // Another organizer's sales for the same race event stay out.
        const int foreign = st.web.addEvent("OUTRA-CONTA", 2);
        st.web.addSale(foreign, {.nome = "Alheio Costa", .modelo = "Fusca", .webCategories = {}});
        // Taken after the fixtures, so the later check counts only the vehicles the import
        // creates.
        const int vehiclesBefore = st.vehicles();

        // The site connection is not open before run; the check after the import shows that run
        // opens it and leaves it open.
        QVERIFY(!st.dm->conPTL().isOpen());
        net::ImportSummary s;
        QString error;
        QCOMPARE(st.runImport(&s, &error), OnlineImporter::Outcome::Imported);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(st.dm->conPTL().isOpen());
        // Counts traced: the cancelled and foreign sales are left out, so 5 sales; José, Carlos
        // and Pendente are new (3 created); Rodrigo and the first twin are updated (2); entries
        // are José 2, Carlos 1, Pendente 1 (the unlinked category is the one without category) and
        // Rodrigo 1 (ST10 only, since he already has FL), giving 5; the two equal KOMBIs make 1
        // ambiguous sale.
        QCOMPARE(s.sales, 5);
        QCOMPARE(s.created, 3);
        QCOMPARE(s.updated, 2);
        QCOMPARE(s.entered, 5);
        QCOMPARE(s.ambiguous, 1);
        QCOMPARE(s.withoutCategory, 1);
        QCOMPARE(st.vehicles(), vehiclesBefore + 3);
        // Neither the cancelled sale nor the other account's sale leaves a vehicle.
        QCOMPARE(st.count("select count(*) from veiculo where PILOTO in ('CANCELADO LIMA', 'ALHEIO COSTA')"), 0);

        // upperAZ leaves é lower case, so the stored name is "JOSé DA SILVA".
        const QList<int> jose = st.vehiclesOf("JOSé DA SILVA");
        QCOMPARE(jose.size(), 1);
        QCOMPARE(st.vehicle("VEICULO", jose[0]).toString(), QString("OPALA 4.1"));
        // The sale's sticker number becomes the plate.
        QCOMPARE(st.vehicle("PLACA", jose[0]).toString(), QString("71"));
        QCOMPARE(st.vehicle("COD_CAMPEONATO", jose[0]).toInt(), 1);
        QCOMPARE(st.entriesOf(jose[0]), QStringList({"1:S", "3:S"}));
        QVERIFY(st.vehicle("FOTO_PILOTO", jose[0]).isNull());  // no CPF: no earlier record

        // The new vehicle takes both photos and their file names from vehicle 25, found through
        // the CPF although vehicle 25 stores it with punctuation; the CPF written is the sale's
        // digits.
        const QList<int> cadu = st.vehiclesOf("CARLOS EDUARDO FERREIRA");
        QCOMPARE(cadu.size(), 1);  // vehicle 1 keeps its mixed-case name: another model
        QCOMPARE(st.vehicle("FOTO_PILOTO", cadu[0]).toByteArray(), QByteArray("pilot-photo"));
        QCOMPARE(st.vehicle("NOME_ARQ_FOTO", cadu[0]).toString(), QString("cadu.png"));
        QCOMPARE(st.vehicle("FOTO_CARRO", cadu[0]).toByteArray(), QByteArray("car-photo"));
        QCOMPARE(st.vehicle("NOME_ARQ_FOTO_carro", cadu[0]).toString(), QString("cadu_car.png"));
        QCOMPARE(st.vehicle("CPF", cadu[0]).toString(), QString("72576005688"));

        const QList<int> pending = st.vehiclesOf("PENDENTE SOUZA");
        QCOMPARE(pending.size(), 1);
        // The pending sale is still imported, and its empty sticker number stores plate "0".
        QCOMPARE(st.vehicle("PLACA", pending[0]).toString(), QString("0"));
        QCOMPARE(st.entriesOf(pending[0]), QStringList({"3:S"}));

        // Vehicle 2 found again: its web data written, FL not entered twice.
        QCOMPARE(st.vehicle("PILOTO", 2).toString(), QString("RODRIGO ALMEIDA SANTOS"));
        // Columns the sale does not carry keep their stored values, whether or not they were upper
        // case.
        QCOMPARE(st.vehicle("CIDADE", 2).toString(), QString("CAMPO GRANDE"));
        QCOMPARE(st.vehicle("APELIDO", 2).toString(), QString("Digão"));  // not imported
        QCOMPARE(st.entriesOf(2), QStringList({"1:S", "3:S", "7:S"}));

        const QList<int> twins = st.codes("select CODIGO from veiculo where VEICULO = 'KOMBI' order by CODIGO");
        QCOMPARE(twins.size(), 2);
        // Of the two equal KOMBIs, only the lower code takes the sale's number 62; the other keeps
        // 61, and the ambiguous sale enters no category.
        QCOMPARE(st.vehicle("PLACA", twins[0]).toString(), QString("62"));
        QCOMPARE(st.vehicle("PLACA", twins[1]).toString(), QString("61"));
        QCOMPARE(st.entriesOf(twins[0]), QStringList());
    }

    /// A second import finds every vehicle again, accented names included,
    /// and stores nothing new; a pilot who changed the model gets a new
    /// vehicle and the old one keeps its entries.
    void repeatedImportCreatesNothingNew() {
        // The accented name must be found again on the second import, which works only if the
        // lookup compares names the way upperAZ stores them.
        Station st;
        st.web.addSale(st.webEvent, {.nome = "Zoé Müller", .modelo = "fusca", .webCategories = {st.fl}});
        const int changing = st.web.addSale(st.webEvent, {.nome = "Ana Lima", .modelo = "gol",
                                                          .webCategories = {st.st10}});
        QCOMPARE(st.runImport(), OnlineImporter::Outcome::Imported);
        // Counts after the first import are the baseline: the second import must update both
        // vehicles and add neither vehicles nor entries.
        const int vehicles = st.vehicles(), entries = st.entries();

        net::ImportSummary again;
        QCOMPARE(st.runImport(&again), OnlineImporter::Outcome::Imported);
        QCOMPARE(again.created, 0);
        QCOMPARE(again.updated, 2);
        QCOMPARE(again.entered, 0);
        QCOMPARE(st.vehicles(), vehicles);
        QCOMPARE(st.entries(), entries);

        // value(0) gives 0 if no vehicle was found, so a missing vehicle fails the checks below
        // instead of crashing.
        const int oldGol = st.vehiclesOf("ANA LIMA").value(0);
        // Changes the model on the site through the sale's web vehicle; the race side now sees a
        // different model for the same pilot.
        st.web.sql().execute("update veiculos set modelo = 'Golf' where id = "
                             "(select id_veiculo from vendas_inscricoes where id = :s)",
                             {{"s", changing}});
        net::ImportSummary changed;
        QCOMPARE(st.runImport(&changed), OnlineImporter::Outcome::Imported);
        // A new model means a new vehicle, so only one vehicle is created; the old GOL keeps its
        // ST10 entry and the new one gets its own.
        QCOMPARE(changed.created, 1);
        const QList<int> ana = st.vehiclesOf("ANA LIMA");
        QCOMPARE(ana.size(), 2);
        QCOMPARE(ana[0], oldGol);
        QCOMPARE(st.vehicle("VEICULO", oldGol).toString(), QString("GOL"));
        QCOMPARE(st.entriesOf(oldGol), QStringList({"3:S"}));
        QCOMPARE(st.entriesOf(ana[1]), QStringList({"3:S"}));
    }

    // Either the organizer account no longer matches the site user, or the web event points at
    // race event 1 while event 2 is open; both rows lead to NoWebEvent.
    void withoutTheWebEventNothingIsImported_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("raceEvent");
        QTest::newRow("another organizer account") << "OUTRA-CONTA" << 2;
        QTest::newRow("event not on the site") << kAccount << 1;
    }
    void withoutTheWebEventNothingIsImported() {
        QFETCH(QString, account);
        QFETCH(int, raceEvent);
        Station st;
        // Both updates have no where clause, so they change every web event and every site user.
        st.web.sql().execute("update eventos set crono_cod_evento = :e", {{"e", raceEvent}});
        st.web.sql().execute("update usuarios set controleweb = :c", {{"c", account}});
        st.web.addSale(st.webEvent, {.nome = "Novo Piloto", .modelo = "Gol", .webCategories = {st.fl}});
        const int vehicles = st.vehicles(), entries = st.entries();
        QCOMPARE(st.runImport(), OnlineImporter::Outcome::NoWebEvent);
        QCOMPARE(st.vehicles(), vehicles);
        QCOMPARE(st.entries(), entries);
    }

    void aRefusedWebConnectionIsReportedAndImportsNothing() {
        // Settings for a server that refuses connections, so Station(nowhere) builds a DM that
        // cannot reach the site.
        db::ConnectionSettings nowhere;
        nowhere.host = "127.0.0.1";
        nowhere.port = closedPort();
        nowhere.database = "portalevt";
        nowhere.user = "portalevt";
        Station st(nowhere);
        const int vehicles = st.vehicles();
        QString error;
        QCOMPARE(st.runImport(nullptr, &error), OnlineImporter::Outcome::Failed);
        // The message starts with a fixed prefix; the rest comes from the connection error and is
        // not checked.
        QVERIFY2(error.startsWith("Não foi possível conectar ao banco de dados do site (PTL):"),
                 qPrintable(error));
        QCOMPARE(st.vehicles(), vehicles);
        // After the refusal the connection stays closed.
        QVERIFY(!st.dm->conPTL().isOpen());
    }

    /// A failure half-way keeps the sales stored before it and nothing of
    /// the sale in hand, whichever side fails.
    void aFailureLeavesNothingOfTheSaleInHand_data() {
        // SQL that breaks the site tables before the import runs; empty means the site is left as
        // it is.
        QTest::addColumn<QString>("breakWeb");
        // SQL that breaks the race tables before the import runs; empty means the race database is
        // left as it is.
        QTest::addColumn<QString>("breakRace");
        QTest::addColumn<QString>("second");  // pilot of the second sale
        QTest::addColumn<QString>("model");
        // Whether the first sale, which enters only FL, survives the failure.
        QTest::addColumn<bool>("firstKept");
        // A MySQL/MariaDB trigger that raises an error on any insert into inscricao for category
        // 3, so only the second sale, which enters ST10, fails.
        const QString refuseSt10 =
            "create trigger no_st10 before insert on inscricao for each row "
            "if new.COD_CATEGORIA = 3 then signal sqlstate '45000' set message_text = 'categoria fechada'; end if";
        // Renaming the column that links web entries to sales makes reading them fail before any
        // sale is stored, so even the first sale is lost.
        QTest::newRow("web entries unreadable") << "alter table inscricoes rename column id_venda to venda" << ""
                                                << "Segundo Piloto" << "Uno" << false;
        QTest::newRow("race refuses an entry of a new vehicle")
            << "" << refuseSt10 << "Segundo Piloto" << "Uno" << true;
        // Vehicle 2 is found again, but its ST10 entry is refused; its plate must not become 77
        // and its pilot name must not be rewritten.
        QTest::newRow("race refuses an entry of a vehicle found again")
            << "" << refuseSt10 << "Rodrigo Almeida Santos" << "Chevette 2.0 Turbo" << true;
    }
    void aFailureLeavesNothingOfTheSaleInHand() {
        QFETCH(QString, breakWeb);
        QFETCH(QString, breakRace);
        QFETCH(QString, second);
        QFETCH(QString, model);
        QFETCH(bool, firstKept);
        Station st;
        st.web.addSale(st.webEvent, {.nome = "Primeiro Piloto", .modelo = "Gol", .webCategories = {st.fl}});
        st.web.addSale(st.webEvent, {.nome = second, .modelo = model, .numAdesivo = "77",
                                     .webCategories = {st.fl, st.st10}});
        if (!breakWeb.isEmpty()) st.web.sql().execute(breakWeb);
        if (!breakRace.isEmpty()) st.tdb.sql().execute(breakRace);
        // Counts taken after the breaking SQL, so only the first sale can change them.
        const int vehicles = st.vehicles(), entries = st.entries();
        net::ImportSummary s;
        QString error;
        QCOMPARE(st.runImport(&s, &error), OnlineImporter::Outcome::Failed);
        QVERIFY2(error.startsWith("Importação interrompida: "), qPrintable(error));
        // The summary counts only the sales committed before the failure.
        QCOMPARE(s.sales, firstKept ? 1 : 0);
        QCOMPARE(st.vehiclesOf("PRIMEIRO PILOTO").size(), firstKept ? 1 : 0);
        QCOMPARE(st.vehicles(), vehicles + (firstKept ? 1 : 0));
        QCOMPARE(st.entries(), entries + (firstKept ? 1 : 0));
        // Nothing of the second sale: no vehicle under its name, none renumbered.
        QCOMPARE(st.vehiclesOf(net::upperAZ(second)), QList<int>());
        QCOMPARE(st.count("select count(*) from veiculo where PLACA = '77'"), 0);
    }

    /// The operator's side: the button, the progress bar, the list ordered
    /// by pilot and the closing counts or the site's refusal.
    void vehicleWindowImportsAndTells() {
        Station st;
        st.web.addSale(st.webEvent, {.nome = "Aaron Abreu", .modelo = "Gol", .numAdesivo = "90",
                                     .webCategories = {st.fl}});
        // The temporary directory serves as the window's home path, with a trailing slash added.
        QTemporaryDir home;
        TfrmCadVeiculo w(st.dm.get(), home.path() + '/', nullptr,
                         mainmenu::vehicleWindowHooks(*st.dm, home.path() + '/'));
        QVERIFY(uitest::showAndWait(w));
        auto* button = uitest::required<QPushButton>(&w, "btnImportarPTL");
        QVERIFY(button->isEnabled());
        // Counts every value change of the progress bar, to show that the import reported progress
        // at least once.
        int steps = 0;
        connect(uitest::required<QProgressBar>(&w, "pbImportacao"), &QProgressBar::valueChanged, this,
                [&](int) { ++steps; });
        button->click();
        QVERIFY(steps > 0);
        // The bar is hidden again once the import ends.
        QVERIFY(uitest::required<QProgressBar>(&w, "pbImportacao")->isHidden());
        QCOMPARE(st.dialogs.messages.size(), 1);
        // The closing message lists sales, created, updated and entries, one count per line.
        QCOMPARE(st.dialogs.messages.first(),
                 QString("Inscrições importadas do PTL: 1\nVeículos criados: 1\nVeículos atualizados: 0\n"
                         "Inscrições em categorias criadas: 1"));
        // After the import the grid is reopened ordered by pilot, so the new "AARON ABREU" comes
        // first.
        QCOMPARE(w.query()->rowCount(), 25);
        QCOMPARE(w.query()->text("PILOTO"), QString("AARON ABREU"));  // first by pilot
        QVERIFY(w.query()->sql().contains("order by piloto"));

        // Without a matching account the second click shows the no-web-event message instead of
        // counts.
        st.tdb.sql().execute("update organizador set CONTROLEWEB = 'OUTRA'");
        button->click();
        QCOMPARE(st.dialogs.messages.last(), OnlineImporter::noWebEventMessage());
        // The exact text of that message is pinned here as it stands.
        QCOMPARE(OnlineImporter::noWebEventMessage(),
                 QString("Evento nao encontrado no PTL, verifique as confirgurações"));
    }
};

// Creates the application object before the tests run, which the vehicle window needs.
QTEST_MAIN(TestOnlineImport)
#include "tst_onlineimport.moc"

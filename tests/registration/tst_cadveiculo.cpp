/*
 * Drives the vehicle registration window (TfrmCadVeiculo) and the vehicle picker (TfrmBuscaPiloto)
 * through Qt Test, acting as an operator against the demo database. Every test slot that runs
 * builds its own Station first: a loaded database, a DM whose shared queries sit on a championship
 * and an event, scripted dialogs, and a temporary home folder. The slot then types, clicks and
 * double-clicks, and checks the widgets, the messages ScriptedDialogs recorded and the rows left
 * in the database. Dialog answers and file choices are queued on the Station's dialogs before the
 * action that asks for them. Modal windows are handled by callbacks registered with
 * uitest::whenModal before the call that opens them.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "app/uDM.h"
#include "db/Query.h"
#include "platform/registration/PictureBox.h"
#include "app/uBuscaPiloto.h"
#include "registration/uCadVeiculo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using platform::Dialogs;
using platform::PictureBox;

namespace {

/// The demo station with championship 1 and its event 2 open (vehicles 1-24
/// in championship 1, 25-27 in championship 2; 25 is the pilot of 1 again,
/// with the same phone and CPF). Vehicle 28 of championship 2 was stored
/// without phone and CPF, which no look-up may take for a match. The station
/// folder is a temporary one.
struct Station {
    TestDatabase tdb;
    // Declared after tdb, so it is built from the settings of the database that is already
    // constructed. Member order fixes construction order.
    DM dm{tdb.settings()};
    ScriptedDialogs dialogs;
    // QTemporaryDir removes the folder and its contents when the Station is destroyed, so photo
    // working copies never leak between tests.
    QTemporaryDir home;

    // The order matters. Demo data, vehicle 28 and the approval flag are all written before the
    // shared queries open, and those queries are then reopened on the chosen codes. Passing event
    // 2 with "N" makes new entries wait for approval.
    explicit Station(int championship = 1, int event = 2, const QString& approve = "S") {
        // VUD_SOURCE_DIR must name the source tree. If it is unset, the path collapses to
        // "/data/demo.sql".
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        tdb.sql().execute(
            QStringLiteral("insert into veiculo (CODIGO, PLACA, COD_CAMPEONATO, VEICULO, PILOTO, "
                           "CELULAR, CPF) values (28, '43', 2, 'SEM DADOS', 'SEM DOCUMENTOS', '', '')"));
        // The approve text is bound as a parameter into event 2's APROVA_AUTO column.
        // entriesFollowTheEventsApproval expects VALIDO of new entries to copy it.
        tdb.sql().execute(QStringLiteral("update evento set APROVA_AUTO = :a where CODIGO = 2"),
                          {{QStringLiteral("a"), approve}});
        dm.openSharedQueries();
        open(dm.qryCampeonato, championship);
        open(dm.qryEvento, event);
    }
    // Closes before setting the parameter so the next open runs with the new code. Code 0 leaves
    // the query with no row, which is how a missing open event is staged.
    static void open(db::Query* q, int code) {
        q->close();
        q->setParam(QStringLiteral("codigo"), code);
        q->open();
    }
    // The window receives the folder with a trailing slash. Working copies of photos are then
    // looked for under its fotopilotos subfolder through file().
    QString homePath() const { return home.path() + u'/'; }
    QString file(const QString& relative) const { return home.filePath(relative); }
    // The column name and code are spliced into the SQL text, not bound, so column must be a plain
    // column name. A NULL column comes back as a null QVariant.
    QVariant vehicle(const QString& column, int code) {
        return tdb.scalar(
            QStringLiteral("select %1 from veiculo where CODIGO = %2").arg(column).arg(code));
    }
    // Any scalar that is not a number reads as 0 through toInt().
    int count(const QString& sql) { return tdb.scalar(sql).toInt(); }
    /// A picture file of the test's own, outside the station folder.
    QString pictureFile(const QString& name, const QColor& colour) {
        // A solid 40x30 image per colour. Red, blue and green give different bytes, so comparisons
        // can tell the pilot photo from the car photo.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        // Kept under fontes, away from fotopilotos where the window writes its copies. This lets
        // cancelledPhotoDialogChangesNothing expect fotopilotos to be empty.
        const QString path = QDir(home.path()).filePath(QStringLiteral("fontes/") + name);
        // mkpath creates the fontes folder on the first call and is harmless on later ones.
        QDir().mkpath(QFileInfo(path).path());
        image.save(path, "PNG");
        return path;
    }
};

// With the default QWidget type, checks that only need isEnabled or setFocus can skip the template
// argument.
template <typename T = QWidget>
T* child(QWidget* w, const QString& name) {
    return uitest::required<T>(w, name);
}

QLineEdit* edit(QWidget* w, const char* name) {
    return child<QLineEdit>(w, QString::fromLatin1(name));
}

using uitest::click;
using uitest::showAndWait;
using uitest::bytesOf;

/// Types into an editor as the operator would, replacing what it shows.
void type(QWidget* w, const char* name, const QString& text) {
    QLineEdit* e = edit(w, name);
    e->setFocus();
    // Selecting first makes the typed keys replace the old text. With an empty text no key is
    // sent, so the editor keeps what it showed; tests pass empty text only into editors of a fresh
    // new record.
    e->selectAll();
    QTest::keyClicks(e, text);
}

/// "Novo" with number, pilot and vehicle typed.
void typeNewVehicle(TfrmCadVeiculo& w, const QString& number, const QString& pilot,
                    const QString& vehicle = QStringLiteral("FUSCA")) {
    // btnNovo comes first so the three editors fill a new record rather than the current one.
    click(&w, "btnNovo");
    type(&w, "edtPlaca", number);
    type(&w, "edtPiloto", pilot);
    type(&w, "edtVeiculo", vehicle);
}

/// The category pickers, as they come up one after the other: each gets its
/// sigla typed and Enter.
void pickCategories(QStringList siglas) {
    // Ends the chain. With {"FL", "ST10"}, the first picker gets FL and arms a watcher for
    // {"ST10"}; the second gets ST10 and arms one for {}, which returns here without watching.
    if (siglas.isEmpty())
        return;
    // mutable lets takeFirst shrink the lambda's own copy of the list, so each picker consumes the
    // next sigla.
    uitest::whenModal([siglas](QWidget* picker) mutable {
        QLineEdit* search = edit(picker, "edtSigla");
        QTest::keyClicks(search, siglas.takeFirst());
        QTest::keyClick(search, Qt::Key_Return);
        pickCategories(siglas);  // watched for once this one has closed
    });
}

void pickCategory(const QString& sigla) {
    pickCategories({sigla});
}

/// Pilot and car photos for vehicle 25, the one the phone and CPF lookups
/// find; returns their bytes.
std::pair<QByteArray, QByteArray> givePhotosToTheMatch(Station& s) {
    // Red for the pilot and blue for the car, so the two blobs differ and a swapped import would
    // fail the comparisons.
    const QByteArray face = bytesOf(s.pictureFile(QStringLiteral("face.png"), Qt::red));
    const QByteArray car = bytesOf(s.pictureFile(QStringLiteral("car.png"), Qt::blue));
    // Only vehicle 25 gets photos and stored file names. The lookups must carry these blobs into
    // the new record and write working copies under fotopilotos with those names.
    s.tdb.sql().execute(
        QStringLiteral("update veiculo set FOTO_PILOTO = :f, NOME_ARQ_FOTO = '3CADU.png', "
                       "FOTO_CARRO = :c, NOME_ARQ_FOTO_carro = '3CADU_car.png' where CODIGO = 25"),
        {{QStringLiteral("f"), face}, {QStringLiteral("c"), car}});
    return {face, car};
}

}  // namespace

// Each private slot is one test. A slot ending in _data supplies the rows that QFETCH reads in the
// slot of the same name, which runs once per row.
class TestCadVeiculo : public QObject {
    Q_OBJECT
private slots:
    // ---- the list and the modes -------------------------------------------------

    void opensOnTheChampionshipNewestFirst() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Veiculos"));
        // 24 rows, because championship 1 holds vehicles 1 to 24; vehicles 25 to 28 belong to
        // championship 2.
        QCOMPARE(w.query()->rowCount(), 24);
        // The cursor starts on code 24, the highest in the championship, which is what "newest
        // first" means here.
        QCOMPARE(w.query()->integer(QStringLiteral("CODIGO")), 24);
        QCOMPARE(w.grid()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("PLACA/Nº"));
        // Printing and the online import are on the toolbar.
        QVERIFY(child<QPushButton>(&w, QStringLiteral("btnImprimir"))->isEnabled());
        QVERIFY(child<QPushButton>(&w, QStringLiteral("btnImportarPTL"))->isEnabled());
        QCOMPARE(child<QPushButton>(&w, QStringLiteral("btnNovo"))->toolTip(),
                 QStringLiteral("CTRL + N"));
    }

    /// Not a check: VUD_SNAPSHOT names a file the window is drawn into, to look at.
    void snapshot() {
        const QString path = qEnvironmentVariable("VUD_SNAPSHOT");
        // Skipped unless the variable is set, so ordinary runs check nothing here.
        if (path.isEmpty())
            QSKIP("VUD_SNAPSHOT not set");
        Station s;
        // Vehicle 4 gets a pilot photo so the drawn window shows a picture box filled.
        s.tdb.sql().execute(QStringLiteral("update veiculo set FOTO_PILOTO = :f where CODIGO = 4"),
                            {{QStringLiteral("f"), bytesOf(s.pictureFile(QStringLiteral("f.png"), Qt::darkCyan))}});
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 4));
        // The short wait lets the window repaint for the located row before it is grabbed.
        QTest::qWait(50);
        QVERIFY(w.grab().save(path));
    }

    void readOnlyModeLocksTheIdentity() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        // In browse mode these identity editors are disabled. The save button is disabled as well.
        const QStringList locked{"edtPlaca", "edtVeiculo", "edtPiloto",
                                 "edtApelido", "edtCelular", "edtCPF"};
        for (const QString& name : locked) QVERIFY2(!child(&w, name)->isEnabled(), qPrintable(name));
        QVERIFY(!child(&w, QStringLiteral("btnSalvar"))->isEnabled());
        // Other editors start editing by themselves, which unlocks the rest.
        QLineEdit* city = edit(&w, "edtCidade");
        // Moves the cursor to the end without selecting, so the typed "x" is appended rather than
        // replacing the city.
        city->end(false);
        QTest::keyClicks(city, QStringLiteral("x"));
        QVERIFY(w.isEditing());
        for (const QString& name : locked) QVERIFY(child(&w, name)->isEnabled());
        QVERIFY(child(&w, QStringLiteral("btnSalvar"))->isEnabled());
        // Cancelling leaves edit mode, so the identity editors lock again.
        click(&w, "btnCancelar");
        for (const QString& name : locked) QVERIFY(!child(&w, name)->isEnabled());
    }

    void sequentialNumber_data() {
        QTest::addColumn<int>("vehicles");  // already in the championship
        QTest::addColumn<bool>("sequential");
        QTest::addColumn<QString>("proposed");
        // The proposal is the count plus one, padded to two digits: 0 gives "01", 8 gives "09", 9
        // gives "10". Unchecked leaves the editor empty.
        QTest::newRow("none") << 0 << true << "01";
        QTest::newRow("eight") << 8 << true << "09";
        QTest::newRow("nine") << 9 << true << "10";
        QTest::newRow("unchecked") << 9 << false << "";
    }
    void sequentialNumber() {
        QFETCH(int, vehicles);
        QFETCH(bool, sequential);
        QFETCH(QString, proposed);
        Station s;
        // Championship 5 starts with no vehicles, so it holds exactly the number the row asks for.
        s.tdb.sql().execute(
            QStringLiteral("insert into campeonato (CODIGO, CAMPEONATO) values (5, 'COPA')"));
        for (int i = 0; i < vehicles; ++i)
            s.tdb.sql().execute(QStringLiteral("insert into veiculo (PLACA, COD_CAMPEONATO, "
                                               "VEICULO, PILOTO) values ('9%1', 5, 'V', 'P')")
                                    .arg(i));
        // Repositioned before the window is built, so the window lists championship 5.
        Station::open(s.dm.qryCampeonato, 5);
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        child<QCheckBox>(&w, QStringLiteral("chkSequencial"))->setChecked(sequential);
        click(&w, "btnNovo");
        QCOMPARE(edit(&w, "edtPlaca")->text(), proposed);
        QTRY_COMPARE(w.focusWidget(), edit(&w, "edtPlaca"));
        QCOMPARE(w.query()->text(QStringLiteral("NOSHARK")), QStringLiteral("N"));
        // A category cannot be added while the new record is unsaved.
        QVERIFY(!child(&w, QStringLiteral("btnNovaCategoria"))->isEnabled());
    }

    void digitsOnlyEditors_data() {
        QTest::addColumn<QString>("editor");
        QTest::newRow("number") << "edtPlaca";
        QTest::newRow("cpf") << "edtCPF";
        QTest::newRow("cnh") << "edtCNH";
    }
    void digitsOnlyEditors() {
        QFETCH(QString, editor);
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        QLineEdit* e = child<QLineEdit>(&w, editor);
        e->setFocus();
        // Letters, a dash and a dot are dropped, so "1a2B-3." leaves "123". Backspace must still
        // work on the filtered text.
        QTest::keyClicks(e, QStringLiteral("1a2B-3."));
        QCOMPARE(e->text(), QStringLiteral("123"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("12"));
    }

    void enterWalksTheEditorsAndSaves() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        // The order Enter is expected to walk, from the number through to edtAlvo.
        const QStringList chain{"edtPlaca", "edtPiloto", "edtApelido", "edtVeiculo",
                                "edtCPF",   "edtCNH",    "edtCidade",  "edtEquipe",
                                "edtCelular", "edtEmail", "edtDial",   "edtAlvo"};
        QTRY_COMPARE(uitest::focusName(), chain.first());
        for (int i = 1; i < chain.size(); ++i) {
            uitest::pressEnter(nullptr);
            QTRY_COMPARE(uitest::focusName(), chain.at(i));
        }
        // With empty CPF and phone, passing through those editors asks nothing.
        QVERIFY(s.dialogs.messages.isEmpty());  // empty CPF and phone look nothing up
        // Enter on edtAlvo saves at once, and the empty number makes the save fail with the number
        // message while the record stays in edit mode.
        uitest::pressEnter(nullptr);  // the last one saves at once: here refused
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Preencha Placa ou Numeração!! ")});
        QVERIFY(w.isEditing());

        // edtDialAuto is outside the chain, yet Enter there still moves focus on to edtAlvo.
        child(&w, QStringLiteral("edtDialAuto"))->setFocus();
        uitest::pressEnter(nullptr);
        QTRY_COMPARE(uitest::focusName(), QStringLiteral("edtAlvo"));
    }

    // ---- saving --------------------------------------------------------------------

    void requiredFields_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("pilot");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row leaves exactly one required field empty and expects its message and focus on
        // that editor.
        QTest::newRow("number") << "" << "ANA" << "GOL" << "Preencha Placa ou Numeração!! "
                                << "edtPlaca";
        QTest::newRow("vehicle") << "77" << "ANA" << "" << "Preencha Veiculo!! "
                                 << "edtVeiculo";
        QTest::newRow("pilot") << "77" << "" << "GOL" << "Preencha o nome do Piloto!! "
                               << "edtPiloto";
    }
    void requiredFields() {
        QFETCH(QString, number);
        QFETCH(QString, pilot);
        QFETCH(QString, vehicle);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        typeNewVehicle(w, number, pilot, vehicle);
        click(&w, "btnSalvar");
        QCOMPARE(s.dialogs.messages, QStringList{message});
        QTRY_COMPARE(uitest::focusName(), focus);
        QVERIFY(w.isEditing());
        // 28 rows means the 27 demo vehicles plus vehicle 28; the refused save stored nothing.
        QCOMPARE(s.count(QStringLiteral("select count(*) from veiculo")), 28);
    }

    void newVehicleIsSavedFirstInTheList() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        // Starts away from the top to show that the saved vehicle ends up at row 0 regardless.
        w.query()->moveTo(5);
        typeNewVehicle(w, QStringLiteral("77"), QStringLiteral("ana souza"));
        type(&w, "edtEmail", QStringLiteral("Ana@Mail.com"));
        // Answers the question that follows a successful save, so no category picker opens.
        s.dialogs.answer(Dialogs::No);  // no category now
        // Ctrl+S saves just as btnSalvar does.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Deseja Adicionar Categoria ??")});
        QCOMPARE(s.dialogs.asked.first().icon, Dialogs::Icon::Question);
        QVERIFY(!w.isEditing());
        const int code = w.query()->integer(QStringLiteral("CODIGO"));
        // 28 is the highest code already stored, so a new row must be above it.
        QVERIFY(code > 28);
        QCOMPARE(w.query()->recNo(), 0);
        // The pilot name is stored in upper case, while the e-mail keeps the case it was typed in.
        QCOMPARE(s.vehicle(QStringLiteral("PILOTO"), code).toString(), QStringLiteral("ANA SOUZA"));
        QCOMPARE(s.vehicle(QStringLiteral("EMAIL"), code).toString(), QStringLiteral("Ana@Mail.com"));
        // The championship comes from the open qryCampeonato, here 1.
        QCOMPARE(s.vehicle(QStringLiteral("COD_CAMPEONATO"), code).toInt(), 1);
        QCOMPARE(s.vehicle(QStringLiteral("NOSHARK"), code).toString(), QStringLiteral("N"));
        // Once saved, the record may take categories.
        QVERIFY(child(&w, QStringLiteral("btnNovaCategoria"))->isEnabled());
    }

    void duplicateNumberWarnsAndSaves_data() {
        QTest::addColumn<QString>("pilot");
        QTest::addColumn<QStringList>("messages");
        // A number already used in the championship by another pilot names that pilot in a
        // warning. The same pilot gets no warning. In both cases the vehicle is saved.
        QTest::newRow("other pilot")
            << "MARIA"
            << QStringList{"Essa Placa ou Numeração está sendo utilizado pelo Piloto: JOAO",
                           "Deseja Adicionar Categoria ??"};
        QTest::newRow("same pilot") << "JOAO" << QStringList{"Deseja Adicionar Categoria ??"};
    }
    void duplicateNumberWarnsAndSaves() {
        QFETCH(QString, pilot);
        QFETCH(QStringList, messages);
        Station s;
        s.tdb.sql().execute(QStringLiteral("insert into veiculo (PLACA, COD_CAMPEONATO, VEICULO, "
                                           "PILOTO) values ('07', 1, 'OPALA', 'JOAO')"));
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        typeNewVehicle(w, QStringLiteral("07"), pilot);
        s.dialogs.answer(Dialogs::No);
        click(&w, "btnSalvar");
        QCOMPARE(s.dialogs.messages, messages);
        QCOMPARE(s.count(QStringLiteral("select count(*) from veiculo where PLACA = '07' and "
                                        "COD_CAMPEONATO = 1")),
                 2);
    }

    // Vehicle 5 keeps its own number, so renaming its pilot must not be reported as a clash with
    // itself.
    void renamingItsOwnPilotWarnsAboutNobody() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 5));
        click(&w, "btnEditar");
        type(&w, "edtPiloto", QStringLiteral("JOAO PEDRO"));
        s.dialogs.answer(Dialogs::No);
        click(&w, "btnSalvar");
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Deseja Adicionar Categoria ??")});
        QCOMPARE(s.vehicle(QStringLiteral("PILOTO"), 5).toString(), QStringLiteral("JOAO PEDRO"));
        // After the save the cursor stays on the edited vehicle.
        QCOMPARE(w.query()->integer(QStringLiteral("CODIGO")), 5);  // still on it
    }

    // ---- the pilot's earlier data ---------------------------------------------------

    void phoneLookup_data() {
        QTest::addColumn<QString>("pilot");  // typed before the phone
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("pilotAfter");
        // The phone is looked up only when the pilot editor is empty and the phone matches a
        // stored one. A refused import returns focus to the phone editor. Otherwise Enter moves on
        // to edtEmail. Five digits look nothing up.
        QTest::newRow("match imported")
            << "" << "67993816581" << int(Dialogs::Yes) << true << "edtEmail"
            << "Carlos Eduardo Ferreira";
        QTest::newRow("match refused")
            << "" << "67993816581" << int(Dialogs::No) << true << "edtCelular" << "";
        QTest::newRow("pilot already typed")
            << "ZE" << "67993816581" << int(Dialogs::Yes) << false << "edtEmail" << "ZE";
        QTest::newRow("five digits") << "" << "67993" << int(Dialogs::Yes) << false << "edtEmail"
                                     << "";
        QTest::newRow("unknown phone") << "" << "11912345678" << int(Dialogs::Yes) << false
                                       << "edtEmail" << "";
    }
    void phoneLookup() {
        QFETCH(QString, pilot);
        QFETCH(QString, phone);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, focus);
        QFETCH(QString, pilotAfter);
        Station s;
        // Structured binding of the pilot and car photo bytes that an import must bring along.
        const auto [face, car] = givePhotosToTheMatch(s);
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        type(&w, "edtPiloto", pilot);
        type(&w, "edtCelular", phone);
        // Answer is queued before Enter, since the question is asked while Enter is handled.
        s.dialogs.answer(Dialogs::Button(answer));
        uitest::pressEnter(nullptr);
        if (asked) {
            QCOMPARE(s.dialogs.messages,
                     QStringList{QStringLiteral("Deseja IMPORTAR OS DADOS desse registro ??")});
            // For the phone lookup the default button is Yes; the CPF lookup defaults to No.
            QCOMPARE(s.dialogs.asked.first().defaultButton, Dialogs::Yes);
            QCOMPARE(s.dialogs.asked.first().caption, QStringLiteral("Confirmação"));
        } else {
            QVERIFY(s.dialogs.messages.isEmpty());
        }
        QTRY_COMPARE(uitest::focusName(), focus);
        QCOMPARE(edit(&w, "edtPiloto")->text(), pilotAfter);
        // Data is imported only when the question was asked and answered Yes; in every other row
        // the editors and boxes stay empty.
        const bool imported = asked && answer == Dialogs::Yes;
        // The match is the most recent vehicle with that phone, of another championship.
        QCOMPARE(edit(&w, "edtCPF")->text(), imported ? QStringLiteral("725.760.056-88") : QString());
        QCOMPARE(child<PictureBox>(&w, QStringLiteral("imgFotoPiloto"))->bytes(),
                 imported ? face : QByteArray());
        QCOMPARE(child<PictureBox>(&w, QStringLiteral("imgFotoCarro"))->bytes(),
                 imported ? car : QByteArray());
        // On import, the car photo's working copy is written under fotopilotos with the stored
        // name.
        QCOMPARE(bytesOf(s.file(QStringLiteral("fotopilotos/3CADU_car.png"))),
                 imported ? car : QByteArray());
    }

    void cpfLookup_data() {
        QTest::addColumn<QString>("pilot");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("pilotAfter");
        // Same rules as the phone lookup, but Enter from the CPF editor always lands on edtCNH,
        // whatever the answer.
        QTest::newRow("match imported") << "" << "72576005688" << int(Dialogs::Yes) << true
                                        << "Carlos Eduardo Ferreira";
        QTest::newRow("match refused") << "" << "72576005688" << int(Dialogs::No) << true << "";
        QTest::newRow("pilot already typed") << "ZE" << "72576005688" << int(Dialogs::Yes) << false
                                             << "ZE";
        QTest::newRow("unknown cpf") << "" << "11122233344" << int(Dialogs::Yes) << false << "";
    }
    void cpfLookup() {
        QFETCH(QString, pilot);
        QFETCH(QString, cpf);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, pilotAfter);
        Station s;
        const auto [face, car] = givePhotosToTheMatch(s);
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        type(&w, "edtPiloto", pilot);
        type(&w, "edtCPF", cpf);
        s.dialogs.answer(Dialogs::Button(answer));
        uitest::pressEnter(nullptr);
        if (asked) {
            QCOMPARE(s.dialogs.messages,
                     QStringList{QStringLiteral("Deseja IMPORTAR OS DADOS desse registro ??")});
            QCOMPARE(s.dialogs.asked.first().defaultButton, Dialogs::No);
        } else {
            QVERIFY(s.dialogs.messages.isEmpty());
        }
        QTRY_COMPARE(uitest::focusName(), QStringLiteral("edtCNH"));
        QCOMPARE(edit(&w, "edtPiloto")->text(), pilotAfter);
        const bool imported = asked && answer == Dialogs::Yes;
        // The imported phone is checked on the record itself.
        QCOMPARE(w.query()->text(QStringLiteral("CELULAR")),
                 imported ? QStringLiteral("67993816581") : QString());
        QCOMPARE(edit(&w, "edtEquipe")->text(), imported ? QStringLiteral("Ferreira Racing") : QString());
        QCOMPARE(child<PictureBox>(&w, QStringLiteral("imgFotoPiloto"))->bytes(),
                 imported ? face : QByteArray());
        QCOMPARE(bytesOf(s.file(QStringLiteral("fotopilotos/3CADU.png"))),
                 imported ? face : QByteArray());
        // The car may be another one: its photo is not taken.
        QVERIFY(child<PictureBox>(&w, QStringLiteral("imgFotoCarro"))->isEmpty());
        // Only the pilot photo follows the CPF. The car blob stays null and its box empty.
        QVERIFY(w.query()->isNull(QStringLiteral("FOTO_CARRO")));
    }

    // ---- entries -------------------------------------------------------------------

    void entriesFollowTheEventsApproval_data() {
        QTest::addColumn<QString>("approve");
        QTest::addColumn<QString>("valid");
        // Each entry's VALIDO copies the event's APROVA_AUTO: "S" gives approved entries, "N"
        // pending ones.
        QTest::newRow("automatic approval") << "S" << "S";
        QTest::newRow("waits for approval") << "N" << "N";
    }
    void entriesFollowTheEventsApproval() {
        QFETCH(QString, approve);
        QFETCH(QString, valid);
        Station s(1, 2, approve);
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        typeNewVehicle(w, QStringLiteral("88"), QStringLiteral("BIA"));
        // Three answers are consumed in order: Yes to adding a category after the save, Yes to a
        // second one after FL is entered, and No after ST10.
        s.dialogs.answer(Dialogs::Yes);  // add a category
        s.dialogs.answer(Dialogs::Yes);  // and another
        // Armed before the save, since both pickers open from inside it.
        pickCategories({QStringLiteral("FL"), QStringLiteral("ST10")});
        s.dialogs.answer(Dialogs::No);  // enough
        click(&w, "btnSalvar");
        const int code = w.query()->integer(QStringLiteral("CODIGO"));
        QCOMPARE(s.dialogs.messages,
                 (QStringList{"Deseja Adicionar Categoria ??", "Deseja CADASTRAR um nova Categoria??",
                              "Deseja CADASTRAR um nova Categoria??"}));
        QCOMPARE(s.dialogs.asked.at(1).caption, QStringLiteral("Cadastrar "));
        QCOMPARE(s.dialogs.asked.at(1).icon, Dialogs::Icon::Warning);
        QCOMPARE(s.dialogs.asked.at(1).defaultButton, Dialogs::No);
        // Both entries are stored for event 2 with the expected validity.
        QCOMPARE(s.count(QStringLiteral("select count(*) from inscricao where COD_VEICULO = %1 "
                                        "and COD_EVENTO = 2 and VALIDO = '%2'")
                             .arg(code)
                             .arg(valid)),
                 2);
        // The entries grid shows sigla, category name and validity per row, in the order entered.
        auto* grid = child<QTableView>(&w, QStringLiteral("dbgInscricoes"));
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("FL"));
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Força Livre"));
        QCOMPARE(grid->model()->index(0, 2).data().toString(), valid);
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("ST10"));
    }

    void duplicateEntryIsRefused() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        // Vehicle 4 is already entered in FL for event 2, so picking FL again must be refused.
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 4));  // in category 1 of event 2
        const QString entries =
            QStringLiteral("select count(*) from inscricao where COD_VEICULO = 4 and COD_EVENTO = 2");
        const int before = s.count(entries);
        pickCategory(QStringLiteral("FL"));
        click(&w, "btnNovaCategoria");
        QCOMPARE(s.dialogs.messages,
                 QStringList{QStringLiteral("Veiculo ja inscrito nessa Categoria !")});
        QCOMPARE(s.count(entries), before);
        // After the refusal the entries query is back in browse mode, not left inserting.
        QCOMPARE(s.dm.qryInscricao->state(), db::Query::State::Browse);
    }

    void cancelledPickerEntersNothing() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        const int before = s.count(QStringLiteral("select count(*) from inscricao"));
        // The picker is cancelled instead of given a sigla.
        uitest::whenModal([](QWidget* picker) { click(picker, "btnCancelar"); });
        click(&w, "btnNovaCategoria");
        QCOMPARE(s.dialogs.messages,
                 QStringList{QStringLiteral("Deseja CADASTRAR um nova Categoria??")});
        QCOMPARE(s.count(QStringLiteral("select count(*) from inscricao")), before);
    }

    void entryWithoutAnOpenEventIsNotStored() {
        Station s;
        // Code 0 leaves the event query without a row, so an entry has no event to belong to.
        Station::open(s.dm.qryEvento, 0);
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        const int before = s.count(QStringLiteral("select count(*) from inscricao"));
        pickCategory(QStringLiteral("FL"));
        click(&w, "btnNovaCategoria");
        // The refusal is reported with a message and nothing is inserted.
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Erro: Codigo evento nulo !")});
        QCOMPARE(s.count(QStringLiteral("select count(*) from inscricao")), before);
    }

    void removeEntryAsksFirst() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 4));
        const QString entries =
            QStringLiteral("select count(*) from inscricao where COD_VEICULO = 4 and COD_EVENTO = 2");
        const int before = s.count(entries);
        QVERIFY(before > 0);
        QCOMPARE(child<QTableView>(&w, QStringLiteral("dbgInscricoes"))->model()->rowCount(), before);
        // The first click is refused and nothing is removed. The second, answered Yes, removes
        // exactly one entry, and the grid shrinks with it.
        s.dialogs.answer(Dialogs::No);
        click(&w, "btnRemover");
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Deseja EXCLUIR esse registro ??")});
        QCOMPARE(s.count(entries), before);
        s.dialogs.answer(Dialogs::Yes);
        click(&w, "btnRemover");
        QCOMPARE(s.count(entries), before - 1);
        QCOMPARE(child<QTableView>(&w, QStringLiteral("dbgInscricoes"))->model()->rowCount(),
                 before - 1);
    }

    // Whether or not the vehicle is deleted, its entries and results rows stay untouched.
    void deletingAVehicleKeepsItsEntriesAndRuns_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("vehiclesLeft");
        QTest::newRow("no") << int(Dialogs::No) << 1;
        QTest::newRow("yes") << int(Dialogs::Yes) << 0;
    }
    void deletingAVehicleKeepsItsEntriesAndRuns() {
        QFETCH(int, answer);
        QFETCH(int, vehiclesLeft);
        Station s;
        const QString entries = QStringLiteral("select count(*) from inscricao where COD_VEICULO = 5");
        const QString runs = QStringLiteral("select count(*) from resultados where COD_VEICULO = 5");
        const int entriesBefore = s.count(entries);
        const int runsBefore = s.count(runs);
        QVERIFY(entriesBefore > 0);
        QVERIFY(runsBefore > 0);
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        QVERIFY(w.query()->locate(QStringLiteral("CODIGO"), 5));
        s.dialogs.answer(Dialogs::Button(answer));
        click(&w, "btnDelete");
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Deseja EXCLUIR esse registro ??")});
        QCOMPARE(s.dialogs.asked.first().caption, QStringLiteral("Confirmação"));
        // Deletion defaults to No, so a stray Enter keeps the vehicle.
        QCOMPARE(s.dialogs.asked.first().defaultButton, Dialogs::No);
        QCOMPARE(s.count(QStringLiteral("select count(*) from veiculo where CODIGO = 5")),
                 vehiclesLeft);
        QCOMPARE(s.count(entries), entriesBefore);
        QCOMPARE(s.count(runs), runsBefore);
    }

    // ---- photos --------------------------------------------------------------------

    void photosAreStoredWithWorkingCopies_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("blob");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("name");
        // The pilot box fills FOTO_PILOTO and NOME_ARQ_FOTO, and the car box fills the _carro
        // pair, with "_car" added to the file name.
        QTest::newRow("pilot") << "imgFotoPiloto" << "FOTO_PILOTO" << "NOME_ARQ_FOTO"
                               << "2Wellington Rodrigues Melo.png";
        QTest::newRow("car") << "imgFotoCarro" << "FOTO_CARRO" << "NOME_ARQ_FOTO_carro"
                             << "2Wellington Rodrigues Melo_car.png";
    }
    void photosAreStoredWithWorkingCopies() {
        QFETCH(QString, box);
        QFETCH(QString, blob);
        QFETCH(QString, nameColumn);
        QFETCH(QString, name);
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        QCOMPARE(w.query()->integer(QStringLiteral("CODIGO")), 24);
        const QString chosen = s.pictureFile(QStringLiteral("escolhida.png"), Qt::darkGreen);
        // Double-clicking a box opens the file dialog, which the queued path answers.
        s.dialogs.answerFile(chosen);
        QTest::mouseDClick(child<PictureBox>(&w, box), Qt::LeftButton);
        // The chosen bytes are stored straight into the current vehicle, 24, and a working copy is
        // written under fotopilotos. The window is back in browse mode afterwards.
        QCOMPARE(s.vehicle(blob, 24).toByteArray(), bytesOf(chosen));
        QCOMPARE(s.vehicle(nameColumn, 24).toString(), name);
        const QString copy = s.file(QStringLiteral("fotopilotos/") + name);
        QCOMPARE(bytesOf(copy), bytesOf(chosen));
        QVERIFY(!w.isEditing());

        // Moving away and back rewrites the working copy from the blob.
        QFile::remove(copy);
        w.query()->moveTo(1);
        // Row 1 has no photo, so the box empties when moving there.
        QVERIFY(child<PictureBox>(&w, box)->isEmpty());
        w.query()->moveTo(0);
        QCOMPARE(bytesOf(copy), bytesOf(chosen));
        QVERIFY(!child<PictureBox>(&w, box)->isEmpty());
    }

    void cancelledPhotoDialogChangesNothing_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("pilot") << "imgFotoPiloto";
        QTest::newRow("car") << "imgFotoCarro";
    }
    void cancelledPhotoDialogChangesNothing() {
        QFETCH(QString, box);
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        // An empty path stands for a cancelled dialog. Nothing is stored, nothing is written and
        // edit mode is not entered.
        s.dialogs.answerFile(QString());
        QTest::mouseDClick(child<PictureBox>(&w, box), Qt::LeftButton);
        QVERIFY(child<PictureBox>(&w, box)->isEmpty());
        QVERIFY(!w.isEditing());
        QVERIFY(s.vehicle(QStringLiteral("FOTO_PILOTO"), 24).isNull());
        QVERIFY(s.vehicle(QStringLiteral("FOTO_CARRO"), 24).isNull());
        QVERIFY(QDir(s.file(QStringLiteral("fotopilotos"))).isEmpty());
    }

    void photoOfAnIncompleteNewVehicleIsRefused() {
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        click(&w, "btnNovo");
        // Only the number is typed, so storing the photo needs a save that the missing vehicle
        // name refuses.
        type(&w, "edtPlaca", QStringLiteral("90"));
        s.dialogs.answerFile(s.pictureFile(QStringLiteral("x.png"), Qt::red));
        QTest::mouseDClick(child<PictureBox>(&w, QStringLiteral("imgFotoPiloto")), Qt::LeftButton);
        QCOMPARE(s.dialogs.messages, QStringList{QStringLiteral("Preencha Veiculo!! ")});
        QVERIFY(w.isEditing());
        // Still 28 rows: the refused photo did not insert the new vehicle.
        QCOMPARE(s.count(QStringLiteral("select count(*) from veiculo")), 28);
    }

    // ---- search and closing --------------------------------------------------------------

    void searchMatchesNumberOrPilot_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");  // pilot of the first row
        // Matches the number exactly or the pilot name in any case. Pilots of championship 2 are
        // not found. A quote and a percent sign give neither an error message nor rows.
        QTest::newRow("number") << "33" << 1 << "Wellington Rodrigues Melo";
        QTest::newRow("pilot, any case") << "souza" << 2 << "Fábio Ricardo Souza";
        QTest::newRow("other championship only") << "MARCOS" << 0 << "";
        QTest::newRow("quote and wildcard") << "'%" << 0 << "";
    }
    void searchMatchesNumberOrPilot() {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(QString, first);
        Station s;
        TfrmCadVeiculo w(&s.dm, s.homePath());
        QVERIFY(showAndWait(w));
        QLineEdit* search = edit(&w, "edtLocalizar");
        search->setFocus();
        QTest::keyClicks(search, text);
        QVERIFY(s.dialogs.messages.isEmpty());
        QCOMPARE(w.query()->rowCount(), rows);
        // The grid's model follows the filtered query row for row.
        QCOMPARE(w.grid()->model()->rowCount(), rows);
        if (rows > 0)
            QCOMPARE(w.query()->text(QStringLiteral("PILOTO")), first);
    }

    void closingRereadsTheDesksVehicles() {
        Station s;
        // The desk's own vehicle query is opened on championship 1 before the window, so its
        // reread can be seen afterwards.
        s.dm.qryVeiculo->setParam(QStringLiteral("cod_camp"), 1);
        s.dm.qryVeiculo->open();
        QCOMPARE(s.dm.qryVeiculo->rowCount(), 24);
        QString flagWhileOpen;
        // Runs inside the modal window: it records the flag while open, saves a new vehicle and
        // closes with btnSair.
        uitest::whenModal([&](QWidget* modal) {
            auto* w = static_cast<TfrmCadVeiculo*>(modal);
            flagWhileOpen = s.dm.vehicleWindowOpen;
            typeNewVehicle(*w, QStringLiteral("99"), QStringLiteral("NOVO PILOTO"));
            s.dialogs.answer(Dialogs::No);
            click(w, "btnSalvar");
            click(w, "btnSair");
        });
        // Blocks until btnSair closes the window.
        TfrmCadVeiculo::showModal(&s.dm, s.homePath(), nullptr);
        QCOMPARE(flagWhileOpen, QStringLiteral("s"));
        // The flag reads "s" while the window is open and "n" after. On close the desk query is
        // reread and lists the new vehicle.
        QCOMPARE(s.dm.vehicleWindowOpen, QStringLiteral("n"));
        QCOMPARE(s.dm.qryVeiculo->rowCount(), 25);
        QVERIFY(s.dm.qryVeiculo->locate(QStringLiteral("PILOTO"), QStringLiteral("NOVO PILOTO")));
    }

    // ---- the vehicle picker ------------------------------------------------------------------

    void pickerChoosesAVehicle_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");  // "enter", "confirm", "cancel"
        QTest::addColumn<int>("code");
        // Enter or Confirmar chooses the listed vehicle. A search that lists nothing, an empty
        // search, a cancel or a number only used in championship 2 all leave the chosen code at 0.
        QTest::newRow("number, Enter") << "33" << "enter" << 24;
        QTest::newRow("pilot, Confirmar") << "wellington" << "confirm" << 24;
        QTest::newRow("nothing listed") << "XYZ" << "enter" << 0;
        QTest::newRow("nothing typed") << "" << "confirm" << 0;
        QTest::newRow("cancelled") << "33" << "cancel" << 0;
        QTest::newRow("other championship") << "40" << "enter" << 0;
    }
    void pickerChoosesAVehicle() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(int, code);
        Station s;
        TfrmBuscaPiloto picker(&s.dm);
        QCOMPARE(picker.windowTitle(), QStringLiteral("SELECIONE O VEICULO/PILOTO"));
        uitest::whenModal([&](QWidget* modal) {
            auto* grid = child<QTableWidget>(modal, QStringLiteral("dbgPilotos"));
            // The list stays empty until something is typed, and focus starts in the search
            // editor.
            QCOMPARE(grid->rowCount(), 0);  // empty until something is typed
            QLineEdit* search = edit(modal, "edtPesquisa");
            QTRY_COMPARE(QApplication::focusWidget(), search);
            QTest::keyClicks(search, typed);
            if (how == QStringLiteral("enter"))
                QTest::keyClick(search, Qt::Key_Return);
            else if (how == QStringLiteral("confirm"))
                click(modal, "btnConfirmar");
            else
                click(modal, "btnCancelar");
        });
        // chosenCode is read after exec returns, once the callback has closed the picker.
        picker.exec();
        QCOMPARE(picker.chosenCode(), code);
    }

    void pickerStartsOverEachTime() {
        Station s;
        TfrmBuscaPiloto picker(&s.dm);
        uitest::whenModal([](QWidget* modal) {
            QLineEdit* search = edit(modal, "edtPesquisa");
            QTest::keyClicks(search, QStringLiteral("3"));
            // Typing "3" lists some vehicles. Erasing it lists all 24 of championship 1, since the
            // operator did search.
            QVERIFY(child<QTableWidget>(modal, QStringLiteral("dbgPilotos"))->rowCount() > 0);
            // Erasing the text again lists them all: the operator did search.
            QTest::keyClick(search, Qt::Key_Backspace);
            QCOMPARE(child<QTableWidget>(modal, QStringLiteral("dbgPilotos"))->rowCount(), 24);
            QTest::keyClick(search, Qt::Key_Return);
        });
        picker.exec();
        QVERIFY(picker.chosenCode() > 0);
        // The second exec starts with an empty search and an empty list. Confirming then chooses
        // nothing, so the earlier choice is not kept.
        uitest::whenModal([](QWidget* modal) {
            QCOMPARE(edit(modal, "edtPesquisa")->text(), QString());
            QCOMPARE(child<QTableWidget>(modal, QStringLiteral("dbgPilotos"))->rowCount(), 0);
            click(modal, "btnConfirmar");
        });
        picker.exec();
        QCOMPARE(picker.chosenCode(), 0);
    }
};

// Creates the QApplication and runs every private slot in declaration order.
QTEST_MAIN(TestCadVeiculo)
#include "tst_cadveiculo.moc"

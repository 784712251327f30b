/*
 * Runs the whole station start-up against a throwaway database loaded from the demo SQL, using a
 * temporary station folder and scripted answers in place of the operator. Each test points
 * VUD_DB_NAME at its own TestDatabase, builds a StationHome, and queues dialog answers and
 * modal-window handlers before it constructs Startup and calls run(). The handlers must be in
 * place before the first window opens. The success path checks the main window, the rewritten
 * bd.ini, the database and the folders created. The other tests check that a cancel or a failure
 * stops run() with the expected exit code and message.
 */
#include "DemoStation.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "UiTest.h"
#include "station/Startup.h"
#include "app/VudApplication.h"
#include "app/uDM.h"
#include "station/uPrincipal.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an empty string when the file cannot be opened, so a missing file compares unequal to
// any expected content instead of failing here.
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

/// A station folder with a two-line bd.ini and discovery kept on loopback.
struct StationHome {
    QTemporaryDir dir;
    platform::StationEnvironment env;

    explicit StationHome(bool withBdIni = true) {
        // The trailing slash matters because paths are built by plain concatenation, as in
        // env.home + "bd.ini".
        env.home = dir.path() + u'/';
        env.discoveryTargets = {QHostAddress(QHostAddress::LocalHost)};
        env.discoveryPort = freeUdpPort();
        // The 150 ms timeout keeps each start-up from waiting long for discovery replies on
        // loopback.
        env.discoveryTimeoutMs = 150;
        env.hubPort = 0;
        env.localAddresses = {QStringLiteral("127.0.0.1")};
        if (withBdIni) {
            QFile f(env.home + QStringLiteral("bd.ini"));
            // The third line lets the test show that start-up rewrites only the first two lines
            // and keeps the rest of the file verbatim.
            if (f.open(QIODevice::WriteOnly)) f.write("servidorON10.0.0.1\n1.0\nextra\n");
        }
    }
};

/// Confirms the next selection window with Enter, as an operator would.
void confirmNextSelectionWith(std::function<void()> then = {}) {
    uitest::whenModal([then](QWidget* w) {
        // Enter goes to whichever widget holds focus and falls back to the window itself. The
        // continuation runs afterwards, which is how a handler for the following window gets
        // registered in turn.
        uitest::pressEnter(QApplication::focusWidget() ? QApplication::focusWidget() : w);
        if (then) then();
    });
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void threeEntersReachTheMainWindow() {
        TestDatabase tdb;
        // VUD_SOURCE_DIR must name the source tree, because the demo data supplies the event whose
        // title is checked below.
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        qputenv("VUD_DB_NAME", tdb.name().toUtf8());
        StationHome home;
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Dialogs::Yes);  // "Computador Principal ??"
        // The two chained handlers answer the two selection windows, so together with the Yes
        // above the operator presses Enter three times in all.
        confirmNextSelectionWith([] { confirmNextSelectionWith(); });

        Startup startup(home.env);
        QVERIFY(startup.run());
        TfrmPrincipal* main = startup.mainWindow();
        QVERIFY(main && main->isVisible());
        // QTRY_COMPARE keeps processing events until the title matches or its timeout passes.
        QTRY_COMPARE(main->windowTitle(),
                     QStringLiteral("VELTRANOX & VUD | Campeonato Regional de Arrancada 2026 - 2ª Etapa"));
        // Nothing the desktop would append to the caption.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked.first().caption, QStringLiteral("Ativar Servidor"));
        QCOMPARE(dialogs.asked.first().text, QStringLiteral("Computador Principal ??"));
        QCOMPARE(startup.dataModule()->isMainStation, QStringLiteral("S"));
        QCOMPARE(startup.dataModule()->connection().host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(readFile(home.env.home + QStringLiteral("bd.ini")),
                 QStringLiteral("servidorOFF127.0.0.1\n3.8\nextra\n"));
        QCOMPARE(tdb.scalar(QStringLiteral("select COD_EVENTO_ABERTO from organizador")).toInt(), 2);
        QVERIFY(startup.dataModule()->qryVeiculo->rowCount() >= 24);
        QVERIFY(!QFile::exists(home.env.home + QStringLiteral("logErro.txt")));
        QVERIFY(QDir(home.env.home + QStringLiteral("log")).exists());
        main->close();
        // The main station backed the event up once it was open.
        QVERIFY(!QDir(home.env.home + QStringLiteral("backup")).entryList({QStringLiteral("vud-*.sql.gz")}).isEmpty());
    }

    void cancelInASelectionEndsTheProgram() {
        TestDatabase tdb;
        tdb.loadFile(qEnvironmentVariable("VUD_SOURCE_DIR") + QStringLiteral("/data/demo.sql"));
        qputenv("VUD_DB_NAME", tdb.name().toUtf8());
        StationHome home;
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Dialogs::Yes);
        // QVERIFY inside the lambda returns only from the lambda, so a missing cancel button is
        // recorded as a failure and the click is skipped.
        uitest::whenModal([](QWidget* w) {
            auto* cancel = w->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
            QVERIFY(cancel);
            cancel->click();
        });
        Startup startup(home.env);
        // Cancelling is an orderly stop: run() returns false, yet the exit code is 0, unlike the
        // failures below, which exit with 1.
        QVERIFY(!startup.run());
        QCOMPARE(startup.exitCode(), 0);
    }

    void failuresStopStartUpWithTheirMessage_data() {
        QTest::addColumn<bool>("withBdIni");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing bd.ini") << false << "bd.ini";
        // Both rows also run with a wrong password, so the first row shows that a missing bd.ini
        // is what gets reported in that case.
        QTest::newRow("database refuses") << true << "Senha do banco de dados recusada";
    }
    void failuresStopStartUpWithTheirMessage() {
        QFETCH(bool, withBdIni);
        QFETCH(QString, message);
        TestDatabase tdb;
        qputenv("VUD_DB_NAME", tdb.name().toUtf8());
        const QByteArray password = qgetenv("VUD_DB_PASSWORD");
        qputenv("VUD_DB_PASSWORD", password + "wrong");
        StationHome home(withBdIni);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::Dialogs::Yes);
        Startup startup(home.env);
        const bool ok = startup.run();
        // The password is restored before any check, because a failed QVERIFY returns at once and
        // would leave the wrong password set for later tests.
        qputenv("VUD_DB_PASSWORD", password);
        QVERIFY(!ok);
        QCOMPARE(startup.exitCode(), 1);
        // Only the last message shown is checked. On failure, every message is printed joined with
        // '|'.
        QVERIFY2(dialogs.messages.last().contains(message), qPrintable(dialogs.messages.join(u'|')));
    }
};

int main(int argc, char** argv) {
    VudApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"

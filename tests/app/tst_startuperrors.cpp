/*
 * Table-driven checks of the pure startuperrors functions, which turn start-up conditions and
 * database error codes into operator messages. missingConfiguration is tried over combinations of
 * installation, config file and environment password. connectionMessage is tried over the client
 * error codes it distinguishes, always with one fixed host and password.
 */
#include "app/StartupErrors.h"

#include <QtTest>

class TestStartupErrors : public QObject {
    Q_OBJECT
private slots:
    // Only an installed station with no way to know its password is stopped.
    void missingConfiguration_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("configExists");
        QTest::addColumn<bool>("passwordFromEnvironment");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("installed, no file") << true << false << false << true;
        QTest::newRow("installed, file") << true << true << false << false;
        QTest::newRow("installed, environment") << true << false << true << false;
        QTest::newRow("build tree, no file") << false << false << false << false;
    }
    void missingConfiguration() {
        QFETCH(bool, installed);
        QFETCH(bool, configExists);
        QFETCH(bool, passwordFromEnvironment);
        QFETCH(bool, stopped);
        const QString message =
            startuperrors::missingConfiguration(installed, configExists, passwordFromEnvironment);
        // An empty message means start-up continues. Any non-empty message stops it, and that
        // message must begin with the setup advice.
        QCOMPARE(!message.isEmpty(), stopped);
        if (stopped)
            QVERIFY(message.startsWith(
                QStringLiteral("Banco de dados não configurado: execute sudo vud-dbsetup --main")));
    }

    void connectionMessage_data() {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("advice");
        QTest::newRow("no server on the socket")
            << 2002u << "Servidor de banco de dados não encontrado em 10.1.1.5:3306";
        QTest::newRow("no server on the port")
            << 2003u << "Servidor de banco de dados não encontrado em 10.1.1.5:3306";
        QTest::newRow("unknown host") << 2005u << "Servidor de banco de dados não encontrado";
        QTest::newRow("wrong password")
            << 1045u << "Senha do banco de dados recusada pelo servidor 10.1.1.5:3306";
        QTest::newRow("host not allowed") << 1130u << "Senha do banco de dados recusada";
        QTest::newRow("no database") << 1049u << "Banco de dados \"vud\" não preparado";
        QTest::newRow("no tables") << 1146u << "execute sudo vud-dbsetup --main";
        // Codes without advice of their own must pass through the server's text, which is the
        // fixed string given to the call below.
        QTest::newRow("anything else keeps the server's words") << 1064u << "You have an error";
    }
    void connectionMessage() {
        QFETCH(uint, code);
        QFETCH(QString, advice);
        db::ConnectionSettings s;
        s.host = QStringLiteral("10.1.1.5");
        s.password = QStringLiteral("aB3dE#f9hIj");
        const QString message =
            startuperrors::connectionMessage(code, QStringLiteral("You have an error"), s);
        QVERIFY2(message.contains(advice), qPrintable(message));
        // However the message is built, it must never echo the password from the settings.
        QVERIFY(!message.contains(s.password));
    }
};

QTEST_GUILESS_MAIN(TestStartupErrors)
#include "tst_startuperrors.moc"

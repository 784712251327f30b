/*
 * Turns the local MariaDB server into the track's race database through MainSetup::run, which
 * opens a root connection and then, in order: fixes the server configuration (restarting the
 * service when it must), creates the database, creates or verifies the user for localhost and '%',
 * applies the schema with optional demo data, and writes vud.conf and a first bd.ini. Each step
 * checks what exists first and calls report, which prints a line and records whether anything
 * changed, so a run that alters nothing can say so. Failures map to distinct SetupExit codes.
 * runSecondarySetup reuses only the file-writing helpers, and files created under sudo are chowned
 * to the invoking user.
 */
#include "MainSetup.h"

#include "DemoData.h"
#include "core/BdIni.h"
#include "core/StationInfo.h"
#include "core/StationConfig.h"
#include "core/StationFolder.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlScript.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QThread>
#include <stdexcept>

namespace {

// Server error codes the set-up answers with advice (errmsg.h, mysqld_error.h).
constexpr unsigned int kAccessDenied = 1045;
constexpr unsigned int kAccessDeniedNoPassword = 1698;
constexpr unsigned int kSocketError = 2002;
constexpr unsigned int kHostError = 2003;

// Drop-in file that prepareServer truncates and rewrites whole, so it holds only the lines the
// latest run found necessary.
const QString kServerConfigFile = QStringLiteral("/etc/mysql/mariadb.conf.d/60-vud.cnf");

/// Files made by a set-up run under sudo belong to the user who ran it, so
/// the station started from that user's desktop can read and extend them.
void handOver(const QString& path) {
    // Only root can chown. Without root, or without numeric SUDO_UID and SUDO_GID, the path
    // silently keeps its owner.
    if (::geteuid() != 0)
        return;
    const auto env = QProcessEnvironment::systemEnvironment();
    bool uidOk = false;
    bool gidOk = false;
    const uint uid = env.value(QStringLiteral("SUDO_UID")).toUInt(&uidOk);
    const uint gid = env.value(QStringLiteral("SUDO_GID")).toUInt(&gidOk);
    if (!uidOk || !gidOk)
        return;
    if (::chown(QFile::encodeName(path).constData(), uid_t(uid), gid_t(gid)) != 0)
        throw std::runtime_error(
            QStringLiteral("Não foi possível passar %1 ao usuário").arg(path).toStdString());
}

/// Makes the station folder (and hands over what it made).
void makeFolder(const QString& home) {
    // An existing folder is left alone and keeps its owner. mkpath may create missing parents too,
    // but only home itself is handed over.
    QDir dir(home);
    if (dir.exists())
        return;
    if (!QDir().mkpath(home))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1").arg(home).toStdString());
    handOver(home);
}

/// The station stops at a missing bd.ini, which sibling programs read too:
/// a new station folder gets one saying no main station was found yet; the
/// station rewrites it at each start. True when written.
bool seedBdIni(const QString& home) {
    // home must end with a separator, because the file name is appended directly; "%1bd.ini" in
    // the report relies on the same.
    const QString path = home + QStringLiteral("bd.ini");
    // An existing bd.ini is never touched, so the contents the station rewrites at each start
    // survive later set-up runs.
    if (QFileInfo::exists(path))
        return false;
    makeFolder(home);
    QFile file(path);
    const QByteArray text = (bdini::serverLine(false, QStringLiteral("127.0.0.1")) + u'\n' +
                             station::shortVersion() + u'\n')
                                .toUtf8();
    // A short write counts as a failure. The exception reaches run or runSecondarySetup, which
    // exit with kSetupFile (7).
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1").arg(path).toStdString());
    file.close();
    handOver(path);
    return true;
}

/// Writes vud.conf when `wanted` differs from what it holds. True when written.
bool writeWhenDifferent(const QString& home, const QMap<QString, QString>& wanted) {
    const QString path = StationConfig::pathIn(home);
    StationConfig config = StationConfig::load(path);
    // same starts false when the file does not exist, so a missing vud.conf is always written,
    // even if every wanted value matches what load returned. Keys that are not in wanted are saved
    // back as loaded.
    bool same = config.exists();
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (config.value(it.key()) != *it)
            same = false;
        config.setValue(it.key(), *it);
    }
    if (same)
        return false;
    makeFolder(home);
    config.save(path);
    handOver(path);
    return true;
}

}  // namespace

QString serverConfigNeeded(int lowerCaseTableNames, const QString& bindAddress,
                           bool skipNetworking) {
    QStringList lines;
    // The station names its tables in either case; only a server that folds
    // them finds "RESULTADOS" and "resultados" alike.
    if (lowerCaseTableNames != 1)
        lines << QStringLiteral("lower_case_table_names = 1");
    // The other stations of the track reach this database over the network.
    const QString bind = bindAddress.trimmed();
    if (skipNetworking)
        lines << QStringLiteral("skip-networking = 0");
    if (bind == QStringLiteral("127.0.0.1") || bind == QStringLiteral("localhost") ||
        bind == QStringLiteral("::1"))
        lines << QStringLiteral("bind-address = 0.0.0.0");
    if (lines.isEmpty())
        return {};
    return QStringLiteral(
               "# Written by vud-dbsetup --main: the race-control station needs these.\n"
               "[mariadbd]\n") +
           lines.join(u'\n') + u'\n';
}

// out and err are held by reference and must outlive the object.
MainSetup::MainSetup(SetupOptions options, QString home, QTextStream& out, QTextStream& err)
    : m_options(std::move(options)), m_home(std::move(home)), m_out(out), m_err(err) {}

bool MainSetup::usesDebianService() const {
    // Neither --socket nor --port means the distribution's service on its default socket; only
    // that server's configuration is rewritten.
    return m_options.socket.isEmpty() && m_options.port == 0;
}

// With --port, the connection is TCP to 127.0.0.1. Otherwise host carries a socket path, either
// the one given or kDebianSocket, and connectionFailure tells the two apart by the leading slash.
// An unset VUD_DB_ADMIN_PASSWORD gives an empty password.
db::ConnectionSettings MainSetup::adminSettings(const QString& database) const {
    db::ConnectionSettings s;
    s.user = QStringLiteral("root");
    s.password = qEnvironmentVariable("VUD_DB_ADMIN_PASSWORD");
    s.database = database;
    if (m_options.port != 0) {
        s.host = QStringLiteral("127.0.0.1");
        s.port = m_options.port;
    } else {
        s.host = m_options.socket.isEmpty() ? QString::fromLatin1(kDebianSocket) : m_options.socket;
    }
    return s;
}

void MainSetup::report(const QString& line, bool changed) {
    m_out << line << '\n';
    m_out.flush();
    // m_changed only moves from false to true, so a single changing step makes run print the
    // "ready" message.
    m_changed = m_changed || changed;
}

int MainSetup::connectionFailure(const db::DbError& e) const {
    const db::ConnectionSettings s = adminSettings();
    const QString where =
        s.host.startsWith(u'/') ? s.host : QStringLiteral("%1:%2").arg(s.host).arg(s.port);
    // Codes 2002 and 2003 map to 3, and 1045 and 1698 map to 4. Any other code prints the server
    // message and maps to 1.
    switch (e.code()) {
        case kSocketError:
        case kHostError:
            m_err << QStringLiteral(
                         "Servidor MariaDB não encontrado em %1: instale e inicie o servidor "
                         "(sudo apt install mariadb-server; sudo systemctl start mariadb)\n")
                         .arg(where);
            return kSetupNoServer;
        case kAccessDenied:
        case kAccessDeniedNoPassword:
            m_err << QStringLiteral(
                         "O servidor MariaDB em %1 recusou o administrador (root): execute com "
                         "direitos de administrador: sudo vud-dbsetup --main\n")
                         .arg(where);
            return kSetupAdminRefused;
        default:
            m_err << QStringLiteral("Erro do servidor MariaDB em %1: %2\n").arg(where, e.message());
            return kSetupDatabaseError;
    }
}

int MainSetup::run() {
    try {
        // Only this first open gets connection advice. A later DbError from any step reaches the
        // outer catch as kSetupDatabaseError (1); other exceptions, such as a failed file write or
        // chown, become kSetupFile (7).
        db::Connection admin(adminSettings());
        try {
            admin.open();
        } catch (const db::DbError& e) {
            return connectionFailure(e);
        }
        if (const int failed = prepareServer(admin); failed != kSetupOk)
            return failed;
        // The port is read from the server itself, so vud.conf records the port it really uses,
        // even when admin came in over a socket that carries no port.
        const int serverPort = admin.execute(QStringLiteral("SELECT @@port")).row(0).at(0).toInt();
        ensureDatabase(admin);
        QString password;
        // ensureUsers fills password, which is then written to vud.conf and printed.
        if (const int failed = ensureUsers(admin, password); failed != kSetupOk)
            return failed;
        applySchema();
        if (const int failed = writeConfiguration(serverPort, password); failed != kSetupOk)
            return failed;
        // The password is printed even when nothing changed, so running the command again recovers
        // it for the other stations.
        m_out
            << (m_changed ? QStringLiteral("Estação principal pronta.")
                          : QStringLiteral("Tudo já estava instalado: nada foi alterado."))
            << '\n'
            << QStringLiteral("Senha do banco de dados para as outras estações: %1\n").arg(password)
            << QStringLiteral("Em cada outra estação: vud-dbsetup --secondary --password %1\n")
                   .arg(password);
        return kSetupOk;
    } catch (const db::DbError& e) {
        m_err << QStringLiteral("Erro do servidor MariaDB: %1\n").arg(e.message());
        return kSetupDatabaseError;
    } catch (const std::exception& e) {
        m_err << QString::fromUtf8(e.what()) << '\n';
        return kSetupFile;
    }
}

int MainSetup::prepareServer(db::Connection& admin) {
    // A server of the operator's own choosing (--socket, --port) listens where
    // it was told to; only the Debian service is opened to the track's network.
    const bool network = usesDebianService();
    // state re-reads the live server on each call, before and after the restart. For a server of
    // the operator's choosing, bind address and skip_networking are passed as empty and false, so
    // only lower_case_table_names can demand a change. The rowCount guard turns a missing
    // bind_address row into an empty value.
    auto state = [&admin, network] {
        const auto r =
            admin.execute(QStringLiteral("SELECT @@lower_case_table_names, @@skip_networking"));
        const auto bind = admin.execute(QStringLiteral("SHOW VARIABLES LIKE 'bind_address'"));
        return serverConfigNeeded(
            r.row(0).at(0).toInt(),
            network && bind.rowCount() ? bind.row(0).at(1).toString() : QString(),
            network && r.row(0).at(1).toInt() != 0);
    };
    const QString needed = state();
    if (needed.isEmpty())
        return kSetupOk;
    // A server of the operator's choosing is never reconfigured: the needed lines are printed for
    // the operator and the run stops with 5.
    if (!usesDebianService()) {
        m_err << QStringLiteral(
                     "Este servidor MariaDB precisa de outra configuração para a estação:\n%1")
                     .arg(needed);
        return kSetupServerConfig;
    }
    QFile file(kServerConfigFile);
    // Writing under /etc needs root; any failure to open or write ends with 5 and the advice to
    // use sudo.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(needed.toUtf8()) < 0) {
        m_err << QStringLiteral("Não foi possível gravar %1: execute com sudo\n")
                     .arg(kServerConfigFile);
        return kSetupServerConfig;
    }
    file.close();
    report(QStringLiteral("Configuração do servidor gravada em %1; reiniciando o MariaDB")
               .arg(kServerConfigFile),
           true);
    // The connection is closed before the restart and reopened by the loop below.
    admin.close();
    // If systemctl returns nonzero, which includes QProcess::execute's negative results when it
    // cannot start or crashes, the older service command is tried. The second result is not
    // checked; the reconnect below decides.
    if (QProcess::execute(QStringLiteral("systemctl"),
                          {QStringLiteral("restart"), QStringLiteral("mariadb")}) != 0)
        QProcess::execute(QStringLiteral("service"),
                          {QStringLiteral("mariadb"), QStringLiteral("restart")});
    // Up to 60 attempts 500 ms apart give the server about 30 s to come back.
    for (int attempt = 0; attempt < 60; ++attempt) {
        try {
            admin.open();
            break;
        } catch (const db::DbError&) {
            QThread::msleep(500);
        }
    }
    // The run also fails if the server is back but still reports values that need changing, since
    // state() is queried again.
    if (!admin.isOpen() || !state().isEmpty()) {
        m_err << QStringLiteral(
            "O MariaDB não voltou com a configuração nova: reinicie-o (sudo systemctl "
            "restart mariadb) e execute sudo vud-dbsetup --main de novo\n");
        return kSetupServerConfig;
    }
    return kSetupOk;
}

bool MainSetup::ensureDatabase(db::Connection& admin) {
    // A bound parameter suffices for the lookup, but CREATE DATABASE below splices the name into
    // the SQL text; parse allows only letters, digits and underscore in it.
    const auto found = admin.execute(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = :n"),
        {{QStringLiteral("n"), m_options.database}});
    if (found.row(0).at(0).toInt() > 0) {
        report(QStringLiteral("Banco de dados %1: já existe").arg(m_options.database), false);
        return false;
    }
    admin.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4 "
                                 "COLLATE utf8mb4_general_ci")
                      .arg(m_options.database));
    report(QStringLiteral("Banco de dados %1: criado").arg(m_options.database), true);
    return true;
}

bool MainSetup::passwordWorks(const QString& password) const {
    // Opens as the station user on the same socket or port as admin. Any DbError, whether a wrong
    // password or anything else, counts as not working.
    db::ConnectionSettings s = adminSettings(m_options.database);
    s.user = m_options.user;
    s.password = password;
    db::Connection probe(s);
    try {
        probe.open();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

int MainSetup::ensureUsers(db::Connection& admin, QString& password) {
    // Collects the hosts of the accounts already named after the user, for example {"localhost"}
    // when only the local account exists.
    const auto rows = admin.execute(QStringLiteral("SELECT Host FROM mysql.user WHERE User = :u"),
                                    {{QStringLiteral("u"), m_options.user}});
    QSet<QString> existing;
    for (int i = 0; i < rows.rowCount(); ++i) existing.insert(rows.row(i).at(0).toString());
    // --password wins; otherwise the value stored in vud.conf is used, which may be empty.
    const QString known = m_options.password.isEmpty()
                              ? StationConfig::load(StationConfig::pathIn(m_home))
                                    .value(QStringLiteral("database/password"))
                              : m_options.password;
    const QStringList hosts{QStringLiteral("localhost"), QStringLiteral("%")};
    bool anyExists = false;
    for (const QString& h : hosts) anyExists = anyExists || existing.contains(h);
    // If either account exists, the known password must open a connection. Only the connection
    // passwordWorks makes is tested, so a second existing account with another password is not
    // detected.
    if (anyExists) {
        // The password exists only as a hash on the server: without the one the
        // other stations already use, a new one would lock them out.
        if (known.isEmpty()) {
            m_err << QStringLiteral(
                         "O usuário %1 já existe no servidor, mas a senha dele não está em %2: "
                         "execute sudo vud-dbsetup --main --password SENHA com a senha da "
                         "instalação\n")
                         .arg(m_options.user, StationConfig::pathIn(m_home));
            return kSetupPassword;
        }
        if (!passwordWorks(known)) {
            m_err << QStringLiteral("A senha informada não é a do usuário %1 no servidor\n")
                         .arg(m_options.user);
            return kSetupPassword;
        }
        password = known;
    } else {
        // With no account yet, the known password is reused, or a fresh one is generated when none
        // is known.
        password = known.isEmpty() ? generatePassword() : known;
    }
    for (const QString& h : hosts) {
        const QString who = QStringLiteral("'%1'@'%2'").arg(m_options.user, h);
        // An existing account keeps its password. A missing one, for example '%' when only
        // localhost exists, is created with the same password so both accounts agree. For user
        // vud, who is 'vud'@'%'.
        if (existing.contains(h)) {
            report(QStringLiteral("Usuário %1: já existe").arg(who), false);
        } else {
            admin.execute(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY :p").arg(who),
                          {{QStringLiteral("p"), password}});
            report(QStringLiteral("Usuário %1: criado").arg(who), true);
        }
        // Granting again what is granted changes nothing.
        admin.execute(
            QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO %2").arg(m_options.database, who));
    }
    return kSetupOk;
}

void MainSetup::applySchema() {
    db::Connection connection(adminSettings(m_options.database));
    const int before = db::Schema::installedVersion(connection);
    db::Schema::apply(connection);
    const int after = db::Schema::installedVersion(connection);
    // before == after means apply changed nothing; before == 0 means the tables were just created.
    if (before == after) {
        report(QStringLiteral("Tabelas: já na versão %1").arg(after), false);
    } else if (before == 0) {
        report(QStringLiteral("Tabelas: criadas (versão %1)").arg(after), true);
    } else {
        report(QStringLiteral("Tabelas: atualizadas da versão %1 para %2").arg(before).arg(after),
               true);
    }
    // Only a database made just now receives the demonstration, so a track
    // that cleared its championships never gets them back.
    if (before == 0 && !m_options.noDemo)
        loadDemo(connection);
}

void MainSetup::loadDemo(db::Connection& connection) {
    // A campeonato table that already holds any row also blocks the demo, so the same rows are
    // never loaded twice.
    const auto count = connection.execute(QStringLiteral("SELECT COUNT(*) FROM campeonato"));
    if (count.row(0).at(0).toInt() != 0)
        return;
    const QString demo = m_options.demo.isEmpty()
                             ? stationfolder::dataFolder() + QStringLiteral("demo.sql")
                             : m_options.demo;
    // A missing demo file is reported, but it neither fails the set-up nor counts as a change.
    if (!QFileInfo::exists(demo)) {
        report(QStringLiteral("Campeonato de demonstração não encontrado em %1").arg(demo), false);
        return;
    }
    loadDemoFiles(connection, demo);
    report(QStringLiteral("Campeonato de demonstração carregado"), true);
}

int MainSetup::writeConfiguration(int serverPort, const QString& password) {
    // Only these four keys are compared and set; any other key in vud.conf keeps its value.
    const QMap<QString, QString> wanted{
        {QStringLiteral("database/port"), QString::number(serverPort)},
        {QStringLiteral("database/name"), m_options.database},
        {QStringLiteral("database/user"), m_options.user},
        {QStringLiteral("database/password"), password},
    };
    const QString path = StationConfig::pathIn(m_home);
    if (writeWhenDifferent(m_home, wanted))
        report(QStringLiteral("Configuração gravada em %1").arg(path), true);
    else
        report(QStringLiteral("Configuração: %1 já em dia").arg(path), false);
    if (seedBdIni(m_home))
        report(QStringLiteral("Arquivo %1bd.ini criado").arg(m_home), true);
    return kSetupOk;
}

// Contacts no server: writes name, user and password, and port only when --port was given, so a
// stored port survives otherwise. Its only failure is a file write, which returns 7.
int runSecondarySetup(const SetupOptions& options, const QString& home, QTextStream& out,
                      QTextStream& err) {
    QMap<QString, QString> wanted{
        {QStringLiteral("database/name"), options.database},
        {QStringLiteral("database/user"), options.user},
        {QStringLiteral("database/password"), options.password},
    };
    if (options.port != 0)
        wanted.insert(QStringLiteral("database/port"), QString::number(options.port));
    const QString path = StationConfig::pathIn(home);
    try {
        if (writeWhenDifferent(home, wanted))
            out << QStringLiteral("Configuração gravada em %1\n").arg(path);
        else
            out << QStringLiteral("Configuração: %1 já em dia: nada foi alterado.\n").arg(path);
        if (seedBdIni(home))
            out << QStringLiteral("Arquivo %1bd.ini criado\n").arg(home);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return kSetupFile;
    }
    out << QStringLiteral(
        "O endereço do computador principal é encontrado na rede a cada início.\n");
    return kSetupOk;
}

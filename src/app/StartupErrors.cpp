/*
 * Turns start-up database failures into Portuguese instructions. missingConfiguration handles an
 * installed station with no way to learn its password. connectionMessage groups client and server
 * error codes into three cases: server unreachable, credentials refused and database not prepared.
 * Each message names the host and port, and codes outside these groups keep the server's text.
 */
#include "StartupErrors.h"

namespace startuperrors {

namespace {

// Error codes of the MariaDB client and server (errmsg.h, mysqld_error.h),
// kept here so the rule needs no client headers.
constexpr unsigned int kAccessDenied = 1045;
constexpr unsigned int kDatabaseAccessDenied = 1044;
constexpr unsigned int kUnknownDatabase = 1049;
constexpr unsigned int kHostNotAllowed = 1130;
constexpr unsigned int kNoSuchTable = 1146;
constexpr unsigned int kSocketError = 2002;
constexpr unsigned int kHostError = 2003;
constexpr unsigned int kUnknownHost = 2005;
constexpr unsigned int kServerGone = 2006;
constexpr unsigned int kServerLost = 2013;

QString where(const db::ConnectionSettings& s) {
    // Host and port, for example "db1:3306".
    return QStringLiteral("%1:%2").arg(s.host).arg(s.port);
}

}  // namespace

QString missingConfiguration(bool installed, bool configExists, bool passwordFromEnvironment) {
    // A message results only for an installed station that has neither a configuration file nor a
    // password from the environment.
    if (!installed || configExists || passwordFromEnvironment)
        return {};
    return QStringLiteral(
        "Banco de dados não configurado: execute sudo vud-dbsetup --main\n"
        "(numa estação que usa o banco de outro computador: "
        "vud-dbsetup --secondary --password SENHA)");
}

QString connectionMessage(unsigned int code, const QString& serverText,
                          const db::ConnectionSettings& settings) {
    switch (code) {
        // The server was never reached or the connection dropped: the text points at the main
        // computer and the MariaDB service.
        case kSocketError:
        case kHostError:
        case kUnknownHost:
        case kServerGone:
        case kServerLost:
            return QStringLiteral(
                       "Servidor de banco de dados não encontrado em %1: verifique se o "
                       "computador principal está ligado e na rede e se o MariaDB está em "
                       "execução (sudo systemctl start mariadb)")
                .arg(where(settings));
        case kAccessDenied:
        // A host that is not allowed is grouped with a refused password, since both are met by
        // rerunning the secondary setup with the main computer's password.
        case kHostNotAllowed:
            return QStringLiteral(
                       "Senha do banco de dados recusada pelo servidor %1: execute "
                       "vud-dbsetup --secondary --password SENHA com a senha mostrada por "
                       "sudo vud-dbsetup --main no computador principal")
                .arg(where(settings));
        case kDatabaseAccessDenied:
        case kUnknownDatabase:
        case kNoSuchTable:
            return QStringLiteral(
                       "Banco de dados \"%1\" não preparado no servidor %2: execute sudo "
                       "vud-dbsetup --main no computador principal")
                .arg(settings.database, where(settings));
        default:
            // Unknown codes return the server's text unchanged.
            return serverText;
    }
}

}  // namespace startuperrors

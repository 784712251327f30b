/*
 * Runs SQL text over the MariaDB C client and turns the replies into ResultSet rows. open
 * configures a handle and connects through TCP or a local socket. execute binds named parameters
 * into literals escaped by quote, then runs the statement through run. On a dropped session
 * outside a transaction, execute closes, reopens and retries once. run stores the whole result and
 * converts each cell with toValue by its column type. m_mysql is the shared state: null means
 * closed, and ensureOpen opens it on demand before quoting or executing.
 */
#include "Connection.h"

#include "DbError.h"
#include "SqlText.h"

#include <mysql.h>
#include <errmsg.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace db {

namespace {

// The character-set number the client reports on a binary column; text and binary BLOB-family
// columns share field types and differ only by this.
constexpr unsigned int kBinaryCharset = 63;

// Only these two codes count as a lost session worth reopening; every other error reaches the
// caller.
bool isDroppedSession(unsigned int code) {
    return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST;
}

QVariant toValue(const char* data, unsigned long length, const MYSQL_FIELD& field) {
    // SQL NULL arrives as a null pointer and becomes an invalid QVariant, which stays distinct
    // from an empty string.
    if (data == nullptr) return QVariant();
    const QByteArray raw(data, qsizetype(length));
    switch (field.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_YEAR: {
            // The server sends numbers as text; toInt yields 0 for text it cannot read.
            return QVariant(raw.toInt());
        }
        case MYSQL_TYPE_LONGLONG:
            return QVariant(raw.toLongLong());
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return QVariant(raw.toDouble());
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE: {
            const QDate d = QDate::fromString(QString::fromLatin1(raw), Qt::ISODate);
            return d.isValid() ? QVariant(d) : QVariant();  // zero dates read as empty
        }
        case MYSQL_TYPE_TIME:
            // Only the first eight characters are parsed, so '12:34:56.789' is read as 12:34:56
            // and the fraction is dropped.
            return QVariant(QTime::fromString(QString::fromLatin1(raw.left(8)), Qt::ISODate));
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP: {
            const QDateTime dt =
                QDateTime::fromString(QString::fromLatin1(raw.left(19)), Qt::ISODate);
            // Fraction digits beyond 19 characters are dropped; a zero or unreadable datetime
            // becomes null, as dates do.
            return dt.isValid() ? QVariant(dt) : QVariant();
        }
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
            if (field.charsetnr == kBinaryCharset) return QVariant(raw);
            return QVariant(QString::fromUtf8(raw));
        default:
            return QVariant(QString::fromUtf8(raw));
    }
}

}  // namespace

Connection::Connection(ConnectionSettings settings) : m_settings(std::move(settings)) {}

Connection::~Connection() { close(); }

void Connection::open() {
    // Opening a session that is already open does nothing.
    if (m_mysql) return;
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql) throw DbError(QStringLiteral("Sem memória para a conexão com o banco de dados"));
    // Seconds; this bounds how long connecting waits for an unreachable server before open throws.
    const unsigned int connectTimeout = 10;
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    const QByteArray host = m_settings.host.toUtf8();
    const QByteArray user = m_settings.user.toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    const QByteArray database = m_settings.database.toUtf8();
    // A host that is a path names the server's local socket: the set-up tool
    // reaches the server's administrator that way, as the Debian service
    // lets root in through its socket only.
    const bool viaSocket = m_settings.host.startsWith(u'/');
    // For a socket, the host argument must be "localhost" and the path goes in the socket
    // argument; an empty database name connects without a default database.
    if (!mysql_real_connect(mysql, viaSocket ? "localhost" : host.constData(), user.constData(),
                            password.constData(),
                            database.isEmpty() ? nullptr : database.constData(),
                            unsigned(m_settings.port), viaSocket ? host.constData() : nullptr,
                            CLIENT_FOUND_ROWS)) {
        // The message and code are read from the handle before mysql_close frees it.
        const DbError error(QString::fromUtf8(mysql_error(mysql)), mysql_errno(mysql));
        mysql_close(mysql);
        throw error;
    }
    mysql_autocommit(mysql, 1);
    // m_mysql is set before the isolation statement because run works on m_mysql, not on the local
    // handle.
    m_mysql = mysql;
    run(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
}

void Connection::close() {
    if (!m_mysql) return;
    mysql_close(m_mysql);
    m_mysql = nullptr;
}

bool Connection::ping() {
    if (!m_mysql) return false;
    if (mysql_ping(m_mysql) == 0) return true;
    // Closing after a failed ping lets the next execute reopen through ensureOpen.
    close();
    return false;
}

void Connection::ensureOpen() {
    if (!m_mysql) open();
}

quint64 Connection::threadId() const { return m_mysql ? mysql_thread_id(m_mysql) : 0; }

QString Connection::quote(const QString& text) {
    ensureOpen();
    const QByteArray in = text.toUtf8();
    // Each input byte can escape to two, plus a terminator; e.g. O'Brien (7 bytes) gets a 15-byte
    // buffer, is truncated to the escaped length and is returned wrapped in single quotes.
    QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long n =
        mysql_real_escape_string(m_mysql, out.data(), in.constData(), (unsigned long)in.size());
    out.truncate(qsizetype(n));
    return u'\'' + QString::fromUtf8(out) + u'\'';
}

QString Connection::bind(const QString& sql, const QVariantMap& params) {
    QHash<QString, QVariant> upper;
    // Keys are upper-cased once, so the lookup below matches parameter names written in any case.
    for (auto it = params.cbegin(); it != params.cend(); ++it) upper.insert(it.key().toUpper(), *it);
    return bindParameters(sql, [&](const QString& name) -> QString {
        const auto it = upper.constFind(name);
        if (it == upper.cend())
            throw DbError(QStringLiteral("Parâmetro sem valor: ") + name);
        // sqlLiteral gets quote as its escaping function, so text is escaped by this session's own
        // rules.
        return sqlLiteral(*it, [this](const QString& t) { return quote(t); });
    });
}

ResultSet Connection::execute(const QString& sql, const QVariantMap& params) {
    ensureOpen();
    // Binding is skipped only when params is empty and the text names no parameter; a statement
    // naming parameters without params still goes through bind and fails there.
    const QString statement = params.isEmpty() && parameterNames(sql).isEmpty()
                                  ? sql
                                  : bind(sql, params);
    try {
        return run(statement);
    } catch (const DbError& e) {
        // A reopened session would not hold the open transaction's earlier statements, so the
        // error is passed on; any error other than a dropped session is rethrown too.
        if (!isDroppedSession(e.code()) || m_inTransaction) throw;
    }
    // The server dropped the session (idle timeout, restart). Reopen once and
    // try again, so a run is not lost to a connection that sat idle.
    close();
    open();
    ++m_reconnects;
    // The retry sits outside the try, so a second failure propagates as it is.
    return run(statement);
}

ResultSet Connection::run(const QString& statement) {
    const QByteArray text = statement.toUtf8();
    if (mysql_real_query(m_mysql, text.constData(), (unsigned long)text.size()) != 0)
        throw DbError(QString::fromUtf8(mysql_error(m_mysql)), mysql_errno(m_mysql));
    MYSQL_RES* res = mysql_store_result(m_mysql);
    if (!res) {
        // No result with a non-zero field count means the rows could not be read; a zero count
        // means the statement returns no rows, such as INSERT or UPDATE.
        if (mysql_field_count(m_mysql) != 0)
            throw DbError(QString::fromUtf8(mysql_error(m_mysql)), mysql_errno(m_mysql));
        ResultSet empty;
        empty.affectedRows = mysql_affected_rows(m_mysql);
        empty.insertId = mysql_insert_id(m_mysql);
        return empty;
    }
    const unsigned int fieldCount = mysql_num_fields(res);
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    QStringList names;
    for (unsigned int i = 0; i < fieldCount; ++i) names << QString::fromUtf8(fields[i].name);
    ResultSet result(names);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long* lengths = mysql_fetch_lengths(res);
        QVariantList values;
        values.reserve(fieldCount);
        for (unsigned int i = 0; i < fieldCount; ++i)
            values << toValue(row[i], lengths[i], fields[i]);
        result.appendRow(std::move(values));
    }
    mysql_free_result(res);
    // For a SELECT, affectedRows carries the row count, so the field is filled for both kinds of
    // statement.
    result.affectedRows = quint64(result.rowCount());
    return result;
}

}  // namespace db

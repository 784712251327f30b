/*
 * Issues START TRANSACTION, COMMIT and ROLLBACK on a connection, and tells the connection whether
 * a transaction is open. The destructor rolls back unless commit or rollback ran first.
 */
#include "Transaction.h"

#include "Connection.h"
#include "DbError.h"

namespace db {

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.execute(QStringLiteral("START TRANSACTION"));
    m_connection.setInTransaction(true);
    m_open = true;
}

Transaction::~Transaction() {
    if (!m_open) return;
    try {
        rollback();
    } catch (const DbError&) {
        // The session is gone; the server has already undone the work.
    }
}

void Transaction::commit() {
    // Cleared before the statement runs, so that if COMMIT throws, the destructor does not try a
    // second ending.
    m_open = false;
    m_connection.setInTransaction(false);
    m_connection.execute(QStringLiteral("COMMIT"));
}

void Transaction::rollback() {
    m_open = false;
    m_connection.setInTransaction(false);
    m_connection.execute(QStringLiteral("ROLLBACK"));
}

}  // namespace db

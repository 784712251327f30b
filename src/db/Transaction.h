#pragma once

namespace db {

class Connection;

/// One explicit transaction on a connection: begun when made, undone when it
/// goes out of scope without commit(). While it is open the connection does
/// not reopen a dropped session behind the caller's back, since the
/// statements already run would be lost with it.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Connection& m_connection;
    bool m_open = false;
};

}  // namespace db

#pragma once

class TDatabase;

// One write transaction on the stack of an operation:
//
//     TTransaction transaction(*this);
//     if (!transaction.IsOpen()) return false;
//     QSqlQuery query;
//     if (!OpenQuery(query, sql, params)) return false;   // rolled back by the destructor
//     ...
//     return transaction.Commit();
//
// The outermost one begins an immediate (write) transaction, so it waits for another writer
// through the connection's busy timeout instead of failing half-way; one created while another
// is open joins it, and the outermost decides. Whatever leaves the scope without Commit(), an
// early return or an exception, rolls the whole transaction back. A statement that fails inside
// is not reported at once: the error report is shown after the rollback, so the database is
// never held while the dialog waits for a click. Change notices noted inside are emitted after
// the commit, and dropped with a rollback.
class TTransaction {
public:
    explicit TTransaction(TDatabase& database);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    // False when the transaction could not begin (already reported); nothing may be written.
    bool IsOpen() const { return m_open; }
    // True when everything inside succeeded and, for the outermost, the commit went through;
    // otherwise all is rolled back (and the error report shown) and it is false.
    bool Commit();

private:
    TDatabase& m_database;
    bool m_open = false;
    int m_uncaught = 0;
};

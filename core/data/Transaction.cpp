#include "data/Transaction.h"

#include <exception>

#include "data/Database.h"

TTransaction::TTransaction(TDatabase& database)
    : m_database(database), m_uncaught(std::uncaught_exceptions()) {
    m_open = m_database.BeginTransaction();
}

TTransaction::~TTransaction() {
    if (m_open) {
        // While an exception unwinds, whoever catches it reports; no dialog from a destructor.
        m_database.EndTransaction(false, std::uncaught_exceptions() > m_uncaught);
    }
}

bool TTransaction::Commit() {
    if (!m_open) {
        return false;
    }
    m_open = false;
    return m_database.EndTransaction(true, false);
}

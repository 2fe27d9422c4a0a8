#include "data/Transaction.h"

#include <exception>

#include "data/FrameManager.h"

TTransaction::TTransaction(TFrameManager& manager)
    : m_manager(manager), m_uncaught(std::uncaught_exceptions()) {
    m_open = m_manager.BeginTransaction();
}

TTransaction::~TTransaction() {
    if (m_open) {
        // While an exception unwinds, whoever catches it reports; no dialog from a destructor.
        m_manager.EndTransaction(false, std::uncaught_exceptions() > m_uncaught);
    }
}

bool TTransaction::Commit() {
    if (!m_open) {
        return false;
    }
    m_open = false;
    return m_manager.EndTransaction(true, false);
}

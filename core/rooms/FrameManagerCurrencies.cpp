/*
 * Loads the currencies that are not deleted into m_currencies, in DisplayOrder.
 */
#include "data/FrameManager.h"

bool TFrameManager::LoadCurrencies() {
    return LoadList(m_currencies, QStringLiteral("Select * From SysCurrency Where IsDelete = 0 "
                                                 "Order By DisplayOrder"));
}

#pragma once

#include <QString>

class TDatabase;
class TSecurityStore;
class TSettingsStore;
class TCompanyList;
class TGuestList;
struct TCompany;
struct TGuest;

// Guests and the companies they book for. Saves give a new record its ID; the record changes
// only when the save succeeded. Deleting only marks the row deleted.
class TGuestStore {
public:
    TGuestStore(TDatabase& db, const TSettingsStore& settings, const TSecurityStore& security)
        : m_db(db), m_settings(settings), m_security(security) {}
    TGuestStore(const TGuestStore&) = delete;
    TGuestStore& operator=(const TGuestStore&) = delete;

    bool SaveGuest(TGuest& guest);
    // Every argument is a trimmed contains-filter; empty ones do not filter.
    bool SearchGuests(TGuestList& list, const QString& name, const QString& phone,
                      const QString& email);
    // Guests for a name being typed: at most limit live guests whose name contains text (case
    // and accents ignored), those whose name starts with it first, then by name. Quick on a big
    // guest file: the scan stops once enough are found.
    bool CompleteGuests(TGuestList& list, const QString& text, int limit);
    // Live guests whose name is that name (case ignored) and, when e-mail or phone is given,
    // whose e-mail or one of whose phones is that too: the guests a new one would duplicate.
    bool FindSameGuests(TGuestList& list, const QString& name, const QString& email,
                        const QString& phone);
    bool DeleteGuest(const QString& id);
    QString GetGuestDescription(const QString& id);
    bool SaveGuestDescription(const QString& id, const QString& text);
    // Fills guest only when exactly one live guest has that ID.
    bool LoadGuestByID(TGuest& guest, const QString& id);

    // At most CompanySearchLimit companies whose name or notes contain filter, by name.
    bool SearchCompanies(TCompanyList& list, const QString& filter);
    bool SaveCompany(TCompany& company);
    // The company of that ID, also a deleted one (old reservations still name it); false when
    // there is none.
    bool LoadCompany(TCompany& company, const QString& id);
    bool DeleteCompany(const QString& id);

private:
    TDatabase& m_db;
    const TSettingsStore& m_settings;
    const TSecurityStore& m_security;
};

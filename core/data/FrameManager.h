#pragma once

#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>
#include <vector>

#include "common/HashTable.h"
#include "data/Lookup.h"
#include "data/Settings.h"
#include "rooms/Currency.h"
#include "security/Role.h"
#include "security/Staff.h"

class TMainDataModule;

using SqlParams = QVariantList;

// The one object through which every statement of the program runs. It holds the caches the
// rest of the program reads: the logged-in user and their rights, departments, staff, roles,
// settings, currencies and captions. Operations are grouped by subsystem in separate sources;
// each statement stays beside the operation that owns it.
class TFrameManager {
public:
    explicit TFrameManager(TMainDataModule& dataModule);
    ~TFrameManager();
    TFrameManager(const TFrameManager&) = delete;
    TFrameManager& operator=(const TFrameManager&) = delete;

    // ---- Statement runners. Values are bound in order to the "?" of the statement. A failure
    // shows the error report once and returns false, leaving the query closed.
    bool OpenQuery(const QString& sql, const SqlParams& params = {});
    bool ExecSQL(const QString& sql, const SqlParams& params = {});
    bool OpenControlQuery(const QString& sql, const SqlParams& params = {});
    bool ExecControlSQL(const QString& sql, const SqlParams& params = {});
    QSqlQuery& MainQuery() { return m_mainQuery; }
    QSqlQuery& ControlQuery() { return m_controlQuery; }

    // Runs body in one transaction: everything or nothing. A failing statement inside rolls it
    // all back; nested calls join the outer transaction.
    bool Transaction(const std::function<bool()>& body);

    // Shows the error report; true when the user chose to close the application, in which case
    // the close request has been made.
    bool ShowErrorReport();
    // The user interface installs the dialog and the close path; without them a failure is only
    // written to the log.
    void SetErrorReporter(std::function<bool()> reporter) { m_errorReporter = std::move(reporter); }
    void SetCloseRequest(std::function<void()> request) { m_closeRequest = std::move(request); }
    QString LastError() const { return m_lastError; }

    // Fills every cache, in the order the later ones depend on.
    void LoadCaches();

    const TStaff& CurrentStaff() const { return m_currentStaff; }
    const TDepartmentList& Departments() const { return m_departments; }
    const TStaffList& Staff() const { return m_staff; }
    const TRoleList& Roles() const { return m_roles; }
    const TSysCurrencyList& Currencies() const { return m_currencies; }
    const QString& RightsText() const { return m_rightsText; }

    // ---- Captions and languages.
    void LoadCaptions();
    void ReloadCaptions() { LoadCaptions(); }
    QString GetCaption(const QString& section, const QString& captionName,
                       const QString& defaultText) const;
    // Keys asked for that the current language has no row for; a translation audit.
    const QSet<QString>& MissingCaptionKeys() const { return m_missingCaptions; }
    void ClearMissingCaptionKeys() const { m_missingCaptions.clear(); }
    int LangIndex() const;

    // ---- Settings and running numbers.
    void LoadSettings();
    int GetSettingInt(const QString& section, const QString& ident, int defaultValue) const;
    QString GetSettingStr(const QString& section, const QString& ident,
                          const QString& defaultValue) const;
    void SetSettingInt(const QString& section, const QString& ident, int value);
    void SetSettingStr(const QString& section, const QString& ident, const QString& value);
    bool SaveSettingSection(const QString& section);
    void LoadDisplaySettings();
    QString GetHotelName() const;
    int NextBillNo(const QString& billName);
    const QString& CurrencySymbol() const { return m_currencySymbol; }
    QString MoneyFormat() const { return m_currencySymbol + QStringLiteral(",0.00"); }
    QString FormatMoney(double value) const;
    int RoomStatusEnabled() const { return m_roomStatusEnabled; }

    // ---- Code tables.
    void LoadLookupTypeNames();
    const TLookupTypeName& LookupTypeNames(int typeId) const;
    bool LoadLookups(TLookupList& list, int typeId);
    bool LookupNameExists(const QString& id, int typeId, const QString& name);
    bool SaveLookup(TLookup& lookup);
    bool DeleteLookup(const QString& id);

    // ---- Login, passwords and rights.
    QString Login(const QString& userName, const QString& password);
    QString ChangePassword(const QString& oldPassword, const QString& newPassword);
    bool ResetPassword(const QString& staffId);
    bool HasRight(const QString& formName, const QString& actionName) const;

    // ---- Cached staff, departments and roles.
    bool LoadDepartments();
    const TDepartmentList& ReloadDepartments();
    bool LoadStaff();
    bool LoadRoles();

    // ---- Currencies.
    bool LoadCurrencies();

private:
    bool Run(QSqlQuery& query, const QString& sql, const SqlParams& params);

    // Fills list with one record per row of the statement; empty when it fails.
    template <typename List>
    bool LoadList(List& list, const QString& sql, const SqlParams& params = {}) {
        if (!OpenQuery(sql, params)) {
            list.Clear();
            return false;
        }
        std::vector<typename List::value_type> rows;
        while (m_mainQuery.next()) {
            typename List::value_type record;
            record.LoadFromRow(m_mainQuery.record());
            rows.push_back(std::move(record));
        }
        m_mainQuery.finish();
        list.Assign(std::move(rows));
        return true;
    }

    TMainDataModule& m_dataModule;
    TStaff m_currentStaff;
    TDepartmentList m_departments;
    TStaffList m_staff;
    TSysConfigList m_settings;
    TRoleList m_roles;
    QSqlQuery& m_mainQuery;
    QSqlQuery& m_controlQuery;
    QString m_rightsText;
    THashTable<QString> m_captions;
    mutable QSet<QString> m_missingCaptions;
    TSysCurrencyList m_currencies;
    std::array<TLookupTypeName, LookupTypeCount + 1> m_lookupTypeNames;

    QString m_currencySymbol = QStringLiteral("$");
    int m_roomStatusEnabled = 0;

    std::function<bool()> m_errorReporter;
    std::function<void()> m_closeRequest;
    QString m_lastError;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
};

// The program's one data manager; set while it exists.
extern TFrameManager* FrameManager;

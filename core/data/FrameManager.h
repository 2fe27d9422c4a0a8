#pragma once

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "common/HashTable.h"
#include "data/ChangeNotifier.h"
#include "data/Lookup.h"
#include "data/Settings.h"
#include "data/SqlDialect.h"
#include "rooms/Currency.h"
#include "security/Role.h"
#include "security/Staff.h"

class TMainDataModule;
class TTransaction;
class TCompanyList;
class TGuestList;
struct TCompany;
struct TGuest;
class QDate;
class TRatePlanRecordList;
class TRoomRateList;
struct TRatePrices;
struct TRoomRate;
class TRoomList;
class TRoomTypeList;
class TServiceList;
struct TRoom;
struct TRoomType;
struct TService;
class TTaxRatioList;
struct TTaxRatio;
struct TReservation;
class TReservationList;
class TRoomOccupationList;
class TReservationServiceList;
class TReservationPaymentList;
class TRoomSelectList;
struct TStayRequest;
struct TRoomQuote;
class TMoney;
class TRoomSearchList;
struct TNightClash;
struct TReservationSaveResult;
struct TRecordProblem;
class TReportList;
struct TKeyFigures;

// What the reservation list shows: the reservations of its period, or one of the desk's views
// of today, whatever the period: the booked guests who arrive today (New, Modify, Confirmed),
// the checked-in guests who leave today, and every checked-in guest.
enum class TReservationView { Period, ArrivalsToday, DeparturesToday, InHouse };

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

    // ---- Statement runners. Every operation runs its statements on query objects of its own:
    //     QSqlQuery query;
    //     if (!OpenQuery(query, sql, params)) return false;
    //     while (query.next()) ...
    // Values are bound in order to the "?" of the statement. A failing statement leaves its
    // query inactive and returns false; outside a transaction the error report is shown at once,
    // inside one it is shown after the rollback (see TTransaction in data/Transaction.h, the
    // object every operation that writes more than one row runs in).
    bool OpenQuery(QSqlQuery& query, const QString& sql, const SqlParams& params = {});
    // A statement without rows on a query of its own; query.numRowsAffected() tells how many
    // rows it changed.
    bool ExecSQL(QSqlQuery& query, const QString& sql, const SqlParams& params = {});
    bool ExecSQL(const QString& sql, const SqlParams& params = {});

    // Runs body in one TTransaction: everything or nothing. A failing statement inside rolls it
    // all back, and so does a body that returns false or throws; nested calls join the outer
    // transaction. When the transaction failed because another desk wrote the same rows at the
    // same time, the body runs again on the fresh data a bounded number of times before the
    // failure is reported; a body must therefore only change the database and its own locals
    // (or state it sets afresh on each run).
    bool Transaction(const std::function<bool()>& body);
    bool InTransaction() const { return m_transactionDepth > 0; }

    // Added, changed and removed records, announced after their commit.
    TChangeNotifier& Notifier() { return m_notifier; }

    // Shows the error report; true when the user chose to close the application, in which case
    // the close request has been made.
    bool ShowErrorReport();
    // The user interface installs the dialog and the close path; without them a failure is only
    // written to the log. The dialog reads LastFailure() to tell the user the cause.
    void SetErrorReporter(std::function<bool()> reporter) { m_errorReporter = std::move(reporter); }
    void SetCloseRequest(std::function<void()> request) { m_closeRequest = std::move(request); }
    QString LastError() const { return m_lastError; }
    // What a person reads for a record refused by its check (common/RecordCheck.h): the field's
    // name and the reason, in the current language.
    QString RecordProblemMessage(const TRecordProblem& problem) const;
    // A value a save will not store (a price that is no finite amount, a rate of 0) is refused
    // before anything is written, and the refusal told through this; without it, only logged.
    void SetNoticeReporter(std::function<void(const QString&)> reporter) {
        m_noticeReporter = std::move(reporter);
    }
    SqlDialect::TFailure LastFailure() const { return m_lastFailure; }

    // Fills every cache, in the order the later ones depend on.
    void LoadCaches();
    // Re-reads what other desks may have changed in the settings, the currencies and the
    // captions of the current language. True when the language changed with them.
    bool RefreshOptions();
    // Re-reads the cached departments, staff and roles.
    void RefreshStaff();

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
    // Writes the settings of the section that were changed since they were read.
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
    // True while the built-in Admin can still log in with an empty password.
    bool AdminPasswordIsEmpty();
    bool HasRight(const QString& formName, const QString& actionName) const;

    // ---- Cached staff, departments and roles.
    bool LoadDepartments();
    const TDepartmentList& ReloadDepartments();
    bool LoadStaff();
    bool LoadRoles();

    // ---- Roles and the permission section.
    // Roles whose name contains the text (all when it is empty).
    bool SearchRoles(TRoleList& list, const QString& name);
    // True also when the check fails, so a failure never lets a duplicate through.
    bool RoleNameExists(const QString& id, const QString& name);
    // Insert or update by ID; a role without one gets a new ID first.
    bool SaveRole(TRole& role);
    // False when the role is still used by staff, is the built-in administrator role, or the
    // statement failed.
    bool DeleteRole(const QString& id);
    // Rights in display order (section, then order inside it) and the permission sections, with
    // their names in the current language.
    bool LoadRights(TRightList& list);
    bool LoadSections(TSectionList& list);

    // ---- Staff and departments.
    bool DepartmentNameExists(const QString& id, const QString& name);
    bool SaveDepartment(TDepartment& department);
    // False when the department still has staff, is the built-in one, or the statement failed.
    bool DeleteDepartment(const QString& id);
    int CountStaffInDepartment(const QString& id) const;
    // Copies of the cached staff of one department; all of them for an empty ID.
    void FilterStaffByDepartment(TStaffList& list, const QString& departmentID) const;
    bool StaffNameExists(const QString& id, const QString& name);
    // A new member is stored with the password of the record; an existing member keeps the
    // password stored in the database, which only the login, the password change and the reset
    // write.
    bool SaveStaff(TStaff& staff);
    // False for the built-in administrator and the logged-in user.
    bool DeleteStaff(const QString& id);
    QString GetStaffDescription(const QString& id);
    bool SaveStaffDescription(const QString& id, const QString& text);

    // ---- Currencies and tax ratios. The cached currencies are replaced by the edited list
    // only when it was saved whole.
    bool LoadCurrencies();
    bool SaveCurrencies(const TSysCurrencyList& edited);
    bool LoadTaxRatios(TTaxRatioList& list);
    // Gives a new ratio its ID; the record changes only when the save succeeded.
    bool SaveTaxRatio(TTaxRatio& taxRatio);
    bool DeleteTaxRatio(const QString& id);

    // ---- Backup: a consistent copy of the open database into a file that does not exist yet.
    // Not reported through the error dialog: the caller tells the user the backup failed.
    bool BackupDatabase(const QString& targetFile, QString* error = nullptr);
    // The database is kept on a database server: its copies are made there with the server's
    // own tools, never by the program into a file.
    bool IsServerDatabase() const;
    // Where the server database is, as "name on host:port", for messages.
    QString ServerDatabaseName() const;

    // ---- Room types and rooms.
    bool SearchRoomTypes(TRoomTypeList& list, const QString& filter);
    bool RoomTypeNameExists(const QString& id, const QString& name);
    // Inserts or updates the type; a new type also gets its "Rack Rate" room rate, whose ID
    // comes back in rackRateID (empty on update). The copies of the type in its rooms, deleted
    // ones included, are rewritten in the same transaction.
    bool SaveRoomType(TRoomType& roomType, QString& rackRateID);
    bool DeleteRoomType(const QString& id);
    QString GetRoomTypeDescription(const QString& id);
    bool SaveRoomTypeDescription(const QString& id, const QString& text);
    bool SearchRooms(TRoomList& list, const QString& filter);
    bool SearchDirtyRooms(TRoomList& list, const QString& filter);
    bool RoomNameExists(const QString& id, const QString& name);
    // Copies capacity, bed and smoking from the stored type; false without saving when that
    // type is missing or deleted. Never changes the housekeeping status.
    bool SaveRoom(TRoom& room);
    // Refused, writing nothing, while a booking holds the room (RoomDeleteRefusal).
    bool DeleteRoom(const QString& id);
    // Why the room cannot be deleted now, naming the booking that holds it: a live reservation
    // of the room that is not over (neither checked out, cancelled nor a no-show). Empty when it
    // can be deleted.
    QString RoomDeleteRefusal(const QString& id);
    QString GetRoomDescription(const QString& id);
    bool SaveRoomDescription(const QString& id, const QString& text);
    bool SetRoomStatus(const QString& id, int status);

    // ---- Services. An empty currency ID lists the local prices of every service; a foreign
    // one lists the services priced above zero in it.
    bool SearchServices(TServiceList& list, const QString& filter,
                        const QString& currencyID = QString());
    bool ServiceNameExists(const QString& id, const QString& name);
    // A new service also gets a price row of 0 for every cached foreign currency.
    bool SaveService(TService& service);
    bool DeleteService(const QString& id);
    QString GetServiceDescription(const QString& id);
    bool SaveServiceDescription(const QString& id, const QString& text);

    // ---- Room rates and rate plans.
    bool LoadRoomRates(TRoomRateList& list);
    // Insert or update by ID (a new rate gets its ID only when saved); a new name is copied
    // into the rate's plan rows.
    bool SaveRoomRate(TRoomRate& rate);
    // Marks the rate deleted and removes its plan rows.
    bool DeleteRoomRate(const QString& id);
    // The weeks (Sunday to Saturday) of the 1001 days from today on, with the stored prices of
    // the rate shown with symbol; days of the first week before today have no date.
    bool LoadRatePlan(TRatePlanRecordList& weeks, const QString& roomRateId, const QString& symbol,
                      const QDate& today);
    // Writes the prices onto every day from begin to end whose weekday flag (Sunday first) is 1,
    // all in one transaction. An existing day keeps its room type and rate name.
    bool WriteRatePlan(const QString& roomRateId, const QString& currencyId, const QDate& begin,
                       const QDate& end, const std::array<int, 7>& weekdays,
                       const TRatePrices& prices);

    // ---- Guests and companies. Saves give a new record its ID; the record changes only when
    // the save succeeded. Deleting only marks the row deleted.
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

    // ---- Reservations. The list holds the reservations with a room whose period date (the
    // column chosen by the period type in "Config.ini") lies in from..to, to day included; guest
    // text matches name, e-mail or phone, room text the room name, both as contains-filters.
    // A view of today other than Period ignores from..to.
    bool LoadReservations(TReservationList& list, const QString& guestText, const QString& roomText,
                          const QDate& from, const QDate& to,
                          TReservationView view = TReservationView::Period);
    // Every night, cancelled ones included, in date order.
    bool LoadRoomOccupations(TRoomOccupationList& list, const QString& reservationID);
    bool LoadReservationServices(TReservationServiceList& list, const QString& reservationID);
    bool LoadReservationPayments(TReservationPaymentList& list, const QString& reservationID);
    QString GetReservationDescription(const QString& reservationID);
    bool SaveReservationDescription(const QString& reservationID, const QString& text);
    // Writes the reservation and replaces all its nights, services and payments, in one
    // transaction. Refused before anything is written when a checked-in reservation's room is
    // dirty (housekeeping on), a night is held by another live reservation, the record fails
    // CheckReservation, or its room, guest, currency or company is unknown or deleted. On success
    // the records carry their stored IDs and copies; on any failure they are as they were.
    TReservationSaveResult SaveReservation(TReservation& reservation,
                                           TRoomOccupationList& occupations,
                                           TReservationPaymentList& payments,
                                           TReservationServiceList& services);
    // The message a person reads for a refused save; empty for a saved one.
    QString ReservationSaveMessage(const TReservationSaveResult& result) const;
    // Marks the reservation and all its rows deleted, in one transaction.
    bool DeleteReservation(const QString& id);
    // False, writing nothing, when housekeeping is on and the room is not clean.
    bool CheckInReservation(const QString& reservationID, const QString& roomID);
    // With housekeeping on the room becomes dirty.
    bool CheckOutReservation(const QString& reservationID, const QString& roomID);
    // A reservation number of the code type in the settings, for a number drawn from the
    // "Reservation" counter.
    QString MakeReservationCode(int number) const;
    // Every free room whose type holds the party, once per room rate of its type priced on
    // every night in the currency; the nights of reservationID (the one being edited) do not
    // count as taken. A fixed handful of statements whatever the rooms and nights.
    bool SearchFreeRooms(TRoomSelectList& list, int adults, const QDate& checkIn,
                         const QDate& checkOut, int children, int infants,
                         const QString& reservationID, const QString& currencyID);
    // The local-currency offer of one room for a stay and party (see KeptOffer for which of its
    // rates), or why it has none: gone, too small for the party, taken on a night of the stay,
    // or no rate priced on every night.
    TRoomQuote QuoteRoom(const QString& roomID, const TStayRequest& stay, const QString& roomRateID,
                         const std::map<QDate, TMoney>& priced);

    // ---- Reports. Each fills list with one row per result (numbered from 1), replacing what
    // it held; on a failed statement the list is empty and the error report has been shown. A
    // period runs from the first moment of from to the last of to; a period whose to lies
    // before its from gives no rows. Text filters are trimmed contains-filters ignoring case and
    // accents; an empty one does not filter. Amounts are summed as stored, whatever currency.
    //
    // Two rows, "Occupancy" and "Vacancy", each with its room-night count and its share of all
    // room-nights of the live rooms whose type name contains roomTypeFilter ("0" when there is
    // no room). A room held by two live nights on one day counts once.
    bool LoadOccupancyRatioReport(TReportList& list, const QString& roomTypeFilter,
                                  const QDate& from, const QDate& to);
    // Reservations that hold a room on day (neither cancelled nor no-show), by room: room, room
    // type, guest, total, paid, balance and the movement ("Check In" on the arrival day, "Check
    // Out" on the departure day, empty for a stay-over). An invalid day leaves the list as it was.
    bool LoadDailyOccupancyReport(TReportList& list, const QDate& day);
    // Reservations other than cancelled ones whose date of dateKind (ReportDateKind) lies in the
    // period, in that date's order; onlyCheckOut keeps the checked-out ones. Values: code, check
    // in and out ("dd/MM/yyyy"), nights, room, room type, guest, room total, service total,
    // total, tax and the status code.
    bool LoadReservationReport(TReportList& list, int dateKind, bool onlyCheckOut,
                               const QDate& from, const QDate& to);
    // Per room with live nights in the period and a name containing roomFilter, by revenue:
    // name, room type, nights, revenue.
    bool LoadRoomReport(TReportList& list, const QString& roomFilter, const QDate& from,
                        const QDate& to);
    // Per service with live lines in the period whose service name contains serviceFilter, by
    // revenue: name, service type, quantity, revenue.
    bool LoadServiceReport(TReportList& list, const QString& serviceFilter, const QDate& from,
                           const QDate& to);
    // Per service type with live lines in the period, by revenue (No is the rank): the type's
    // name (empty when it is no live service type), quantity, revenue.
    bool LoadServiceTypeReport(TReportList& list, const QDate& from, const QDate& to);
    // Per guest with reservations booked in the period (every status), by total: name, guest
    // type, e-mail, phone 1 and 2, reservations, total, paid, balance.
    bool LoadGuestReport(TReportList& list, const QDate& from, const QDate& to);
    // The guest report summed per guest country, by total: country, reservations, total, paid,
    // balance.
    bool LoadCountryReport(TReportList& list, const QDate& from, const QDate& to);
    // Reservations booked in the period (every status) per booking day ("yyyy-MM-dd") or month
    // ("yyyy-MM"), in date order: the day or month, reservations, total.
    bool LoadDailySaleReport(TReportList& list, const QDate& from, const QDate& to);
    bool LoadMonthlySaleReport(TReportList& list, const QDate& from, const QDate& to);
    // The key figures of the live rooms whose type name contains roomTypeFilter over the
    // period; all zero for a reversed period.
    bool LoadKeyFigures(TKeyFigures& figures, const QString& roomTypeFilter, const QDate& from,
                        const QDate& to);

    // ---- Room search center. The rooms (by name, numbers by value) with one cell per night
    // from..to, each the live stay of that night with its reservation's departure and balance,
    // read in three statements whatever the length of the period. A guest filter keeps the
    // rooms where a matching guest stays on some night of the period, with all their nights. To
    // before from gives no rooms. A night an old file holds twice shows the first stay; each such
    // clash is added to clashes.
    bool LoadRoomSearchList(TRoomSearchList& list, const QString& guestName, const QDate& from,
                            const QDate& to, std::vector<TNightClash>* clashes = nullptr);
    // Fills room only when exactly one room has that ID.
    bool LoadRoomByID(TRoom& room, const QString& id);
    // The reservation of the live stay of the room on that night (the one the grid shows), with
    // its currency symbol and the room's state, as the reservation list loads them; untouched
    // when the night is free.
    bool LoadReservationByRoomNight(TReservation& reservation, const QString& roomID,
                                    const QDate& night);

private:
    friend class TTransaction;

    bool Run(QSqlQuery& query, const QString& sql, const SqlParams& params);
    bool RunTransaction(const std::function<bool()>& body);
    // Each tells why a value is refused (captions of section "ValueCheck") and returns false.
    bool RefuseValue(const QString& captionName, const QString& defaultText,
                     const QString& subject = QString());
    bool RefusePrice();
    bool RefuseTaxRatio();
    bool RefuseExchangeRate(const QString& currencyName);
    // Tells a refusal through the notice reporter and returns false.
    bool TellRefusal(const QString& text);
    bool RefuseRecord(const TRecordProblem& problem);
    // Reports a failure now, or after the rollback when a transaction is open.
    void ReportFailure(const QString& message, SqlDialect::TFailure cause);
    bool BeginTransaction();
    // Closes one level; the outermost commits (when asked and nothing failed) or rolls back,
    // then emits the queued change notices or shows the pending error report.
    bool EndTransaction(bool commit, bool unwinding);
    // Announces a change, after the commit when a transaction is open.
    void NoteChange(TChangeType type, TRecordKind kind, const QString& id);
    // The one note of a record in a description table; empty when there is none or the read
    // failed. Writing it announces a change of the record.
    QString ReadDescription(const QString& table, const QString& keyColumn, const QString& id);
    bool WriteDescription(TRecordKind kind, const QString& table, const QString& keyColumn,
                          const QString& id, const QString& text);
    struct TNotice {
        TChangeType Type;
        TRecordKind Kind;
        QString ID;
    };
    // A save inside a transaction that was rolled back later may have refreshed a cache
    // already; those caches are read again.
    void ReloadCachesOf(const std::vector<TNotice>& rolledBack);
    // Added while no row of the table has the ID, else Changed; asked before the row is written.
    TChangeType StoredChange(const QString& table, const QString& id);
    // Whether the statement finds a row; true when it fails, so a check that could not run
    // refuses what it guards.
    bool ControlRowFound(const QString& sql, const SqlParams& params);

    // Fills list with one record per row of the statement; empty when it fails.
    template <typename List>
    bool LoadList(List& list, const QString& sql, const SqlParams& params = {}) {
        QSqlQuery query;
        if (!OpenQuery(query, sql, params)) {
            list.Clear();
            return false;
        }
        std::vector<typename List::value_type> rows;
        while (query.next()) {
            typename List::value_type record;
            record.LoadFromRow(query.record());
            rows.push_back(std::move(record));
        }
        list.Assign(std::move(rows));
        return true;
    }

    TMainDataModule& m_dataModule;
    TStaff m_currentStaff;
    TDepartmentList m_departments;
    TStaffList m_staff;
    TSysConfigList m_settings;
    // The values as last read or written, so a save writes only what this desk changed and
    // leaves what another desk changed meanwhile in place.
    QHash<QString, QString> m_storedSettings;
    TRoleList m_roles;
    QString m_rightsText;
    THashTable<QString> m_captions;
    mutable QSet<QString> m_missingCaptions;
    TSysCurrencyList m_currencies;
    std::array<TLookupTypeName, LookupTypeCount + 1> m_lookupTypeNames;

    QString m_currencySymbol = QStringLiteral("$");
    int m_roomStatusEnabled = 0;

    std::function<bool()> m_errorReporter;
    std::function<void()> m_closeRequest;
    std::function<void(const QString&)> m_noticeReporter;
    QString m_lastError;
    SqlDialect::TFailure m_lastFailure = SqlDialect::TFailure::Unexpected;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    bool m_reportPending = false;
    // Set while the outermost transaction may still run again after a clash, and when it asks to.
    bool m_retryAllowed = false;
    bool m_retryWanted = false;
    std::vector<TNotice> m_notices;
    TChangeNotifier m_notifier;
};

// The program's one data manager; set while it exists.
extern TFrameManager* FrameManager;

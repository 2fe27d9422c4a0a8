/*
 * Writes a demo hotel into a database: room types, rooms, rates with a price row per day,
 * services, a tax, guests, reservations with their nights, service lines, payments and notes, and
 * a few settings. TBulkInsert prepares one insert per table and binds straight to SQLite when the
 * connection exposes an engine handle, otherwise through QSqlQuery. TDemoWriter::Write runs its
 * steps in a fixed order. Later steps read the vectors filled by earlier ones, so types must come
 * before rooms and rates, and rooms, guests and services before reservations. It stops at the
 * first failure and keeps its text for Error. CreateDemoHotel makes a new database file, writes
 * the hotel in one transaction, then writes Config.ini, and removes the database on any failure.
 */
#include "demo/DemoHotel.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <vector>

#include "common/Values.h"
#include "data/DataModule.h"
#include "data/DatabaseFile.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "reservations/Reservation.h"
#include "rooms/RatePlan.h"
#include "security/Rights.h"
#include "settings/Lookup.h"
#include "stores/Seed.h"

namespace {

// One prepared insert, run once per row with the values bound by position. On a file it runs
// straight on the engine's statement: the driver's own binding costs more than the insert.
class TBulkInsert {
public:
    // When EngineHandle gives no handle, the insert is prepared on QSqlQuery and every row goes
    // through the driver instead.
    TBulkInsert(QSqlDatabase& db, const QString& table, const QStringList& columns)
        : m_query(db), m_engine(DatabaseFile::EngineHandle(db)) {
        const QString sql = SqlDialect::Insert(table, columns);
        if (!m_engine) {
            m_ok = m_query.prepare(sql);
            return;
        }
        // The SQL is passed with its byte length; if preparing fails, m_ok stays false and every
        // Row returns false at once.
        const QByteArray utf8 = sql.toUtf8();
        m_ok = sqlite3_prepare_v2(m_engine, utf8.constData(), static_cast<int>(utf8.size()),
                                  &m_statement, nullptr) == SQLITE_OK;
    }
    // sqlite3_finalize accepts a null statement, which is what the QSqlQuery path leaves here.
    ~TBulkInsert() { sqlite3_finalize(m_statement); }
    TBulkInsert(const TBulkInsert&) = delete;
    TBulkInsert& operator=(const TBulkInsert&) = delete;

    // Binds values by position to the prepared columns; once a row fails, m_ok stays false and
    // every later Row fails too, so Error keeps the first message.
    bool Row(const QVariantList& values) {
        if (!m_ok) {
            return false;
        }
        if (!m_engine) {
            for (qsizetype i = 0; i < values.size(); ++i) {
                m_query.bindValue(static_cast<int>(i), SqlValue(values[i]));
            }
            m_ok = m_query.exec();
            return m_ok;
        }
        // SQLite parameters count from 1 while QSqlQuery counts from 0; binding stops at the first
        // value that fails.
        for (qsizetype i = 0; i < values.size() && m_ok; ++i) {
            m_ok = Bind(static_cast<int>(i) + 1, SqlValue(values[i])) == SQLITE_OK;
        }
        // A row counts only when the step finishes with SQLITE_DONE. The reset runs either way so
        // the statement can run again, and each row binds every position again.
        m_ok = m_ok && sqlite3_step(m_statement) == SQLITE_DONE;
        sqlite3_reset(m_statement);
        return m_ok;
    }
    // The message comes from whichever path the rows take.
    QString Error() const {
        return m_engine ? QString::fromUtf8(sqlite3_errmsg(m_engine)) : m_query.lastError().text();
    }

private:
    // Each value is stored as the driver would store it, so the demo reads like any other file.
    int Bind(int at, const QVariant& value) {
        if (IsNullValue(value)) {
            return sqlite3_bind_null(m_statement, at);
        }
        switch (value.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::Bool:
                return sqlite3_bind_int(m_statement, at, value.toInt());
            case QMetaType::UInt:
            case QMetaType::LongLong:
                return sqlite3_bind_int64(m_statement, at, value.toLongLong());
            case QMetaType::Double:
                return sqlite3_bind_double(m_statement, at, value.toDouble());
            case QMetaType::QDateTime:
                return BindText(at, value.toDateTime().toString(Qt::ISODateWithMs));
            case QMetaType::QTime:
                return BindText(at, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
            default:
                return BindText(at, value.toString());
        }
    }
    // In Qt 6, QVariant::isNull does not look inside a held date, time or byte array, so each of
    // these is tested by its own isNull.
    static bool IsNullValue(const QVariant& value) {
        switch (value.metaType().id()) {
            case QMetaType::QDate:
                return value.toDate().isNull();
            case QMetaType::QDateTime:
                return value.toDateTime().isNull();
            case QMetaType::QTime:
                return value.toTime().isNull();
            case QMetaType::QByteArray:
                return value.toByteArray().isNull();
            default:
                return value.isNull();
        }
    }
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the UTF-8 buffer is
    // gone when this returns.
    int BindText(int at, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(m_statement, at, utf8.constData(), static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT);
    }

    QSqlQuery m_query;
    sqlite3* m_engine = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    // False until prepare succeeds, and false again from the first failed bind, step or exec.
    bool m_ok = false;
};

struct TLookupRef {
    QString ID;
    QString Name;
};

// One room type as the demo plans it: the guest counts it takes, its share of the rooms and its
// base nightly price.
struct TTypePlan {
    QString ID;
    QString Name;
    QString Code;
    int Adults;
    int Children;
    int Infants;
    int Share;  // per cent of the rooms
    double Base;
};

struct TRatePlanRef {
    QString ID;
    QString Name;
    // Multiplies the type's base price in DayPrices.
    double Factor;
};

struct TRoomRef {
    QString ID;
    QString Name;
    // Index into m_types and into m_rates, which share that order.
    int Type;
};

struct TGuestRef {
    QString ID;
    QString Name;
    QString Email;
    QString Phone;
    QString CountryID;
    QString Country;
    QString City;
};

struct TServiceRef {
    QString ID;
    QString Name;
    QString Code;
    QString TypeID;
    QString Type;
    TMoney Rate;
};

// The live rows of a lookup type, ordered by name. A failed query or an empty type still gives one
// empty entry, so Pick and the modulo indexing never meet an empty vector; such rows are then
// written with an empty ID and name.
std::vector<TLookupRef> Lookups(QSqlDatabase& db, int type) {
    std::vector<TLookupRef> refs;
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("Select ID, LookupName From Lookup Where LookupTypeID = ? And "
                       "IsDelete = 0 Order By LookupName"));
    query.addBindValue(type);
    if (query.exec()) {
        while (query.next()) {
            refs.push_back({query.value(0).toString(), query.value(1).toString()});
        }
    }
    if (refs.empty()) {
        refs.push_back({});
    }
    return refs;
}

// The day's price of a rate: the type's base, the rate's factor, high and low seasons and
// dearer Friday and Saturday nights.
TRatePlanCell DayPrices(const TTypePlan& type, const TRatePlanRef& rate, const QDate& day) {
    // One factor per month, indexed by month minus one.
    static constexpr std::array<double, 12> season = {0.85, 0.85, 0.95, 1.0, 1.05, 1.15,
                                                      1.3,  1.3,  1.1,  1.0, 0.9,  1.2};
    double price = type.Base * rate.Factor * season[static_cast<std::size_t>(day.month() - 1)];
    // Qt numbers days from Monday as 1, so 5 and 6 are Friday and Saturday.
    if (day.dayOfWeek() >= 5 && day.dayOfWeek() <= 6) {
        price *= 1.1;
    }
    // Example: a base of 95, a factor of 1.0 and a July night give 95 × 1.3 = 123.5, and on a
    // Friday 135.85. That becomes the single first rate, with ×0.95 for extensions and ×0.6 and
    // ×0.55 for multi rates. Child rates follow the base alone (19 and 17.1), and infant rates
    // keep their defaults.
    TRatePlanCell cell;
    cell.RateDate = day;
    cell.SingleFirstRate = TMoney::FromDouble(price);
    cell.SingleExtensionRate = TMoney::FromDouble(price * 0.95);
    cell.MultiFirstRate = TMoney::FromDouble(price * 0.6);
    cell.MultiExtensionRate = TMoney::FromDouble(price * 0.55);
    cell.ChildFirstRate = TMoney::FromDouble(type.Base * 0.2);
    cell.ChildExtensionRate = TMoney::FromDouble(type.Base * 0.18);
    return cell;
}

class TDemoWriter {
public:
    TDemoWriter(QSqlDatabase& db, const TDemoHotelSize& size, const QDate& today)
        : m_db(db), m_size(size), m_today(today), m_random(20261212), m_ids(1212) {
        // For a today in year Y and Years 2, stays run from January 1 of Y − 1 up to, but not
        // including, January 1 of Y + 1; rate plans run a further year past that.
        m_first = QDate(today.year() - size.Years + 1, 1, 1);
        m_end = QDate(today.year() + 1, 1, 1);
        m_planEnd = m_end.addYears(1);
    }

    bool Write(TDemoHotelCounts* counts) {
        // The steps short-circuit at the first failure, so RestoreIndexes only runs after every
        // write has succeeded.
        const bool ok = DeferIndexes() && Types() && Rooms() && Rates() && Services() && Guests() &&
                        Reservations() && Settings() && RestoreIndexes();
        // Counts are filled in even on failure, with whatever was counted so far and the planned
        // date range.
        if (counts) {
            *counts = m_counts;
            counts->First = m_first;
            counts->End = m_end;
        }
        return ok;
    }
    QString Error() const { return m_error; }

private:
    // On a file, a secondary index is built far faster once, sorted, than row by row at random
    // places; its unique ones still refuse a night sold twice when they are made again.
    bool DeferIndexes() {
        // Other engines keep their indexes while writing.
        if (SqlDialect::EngineOf(m_db) != SqlDialect::TEngine::File) {
            return true;
        }
        QSqlQuery query(m_db);
        // Up to 512 MiB of pages stay in memory while the hotel is written: the default hotel
        // whole, so that nothing is read back.
        if (!query.exec(QStringLiteral("Pragma cache_size = -524288")) ||
            !query.exec(QStringLiteral(
                "Select name, sql From sqlite_master Where type = 'index' And sql Is Not Null"))) {
            return Fail(query);
        }
        // Names are gathered first and dropped only after the Select is read out, because the same
        // query object runs the drops.
        QStringList names;
        while (query.next()) {
            names << query.value(0).toString();
            m_deferredIndexes << query.value(1).toString();
        }
        for (const QString& name : std::as_const(names)) {
            if (!query.exec(QStringLiteral("Drop Index \"%1\"").arg(name))) {
                return Fail(query);
            }
        }
        return true;
    }
    // Recreates each dropped index from its saved SQL; after a non-file engine the list is empty
    // and nothing runs.
    bool RestoreIndexes() {
        QSqlQuery query(m_db);
        for (const QString& sql : std::as_const(m_deferredIndexes)) {
            if (!query.exec(sql)) {
                return Fail(query);
            }
        }
        return true;
    }
    // A random (version 4) identifier written as the program writes them:
    // {XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX} in upper-case hex.
    QString NewID() {
        // Four 32-bit words give the 16 random bytes from the identifier generator.
        std::array<quint32, 4> words{};
        m_ids.fillRange(words.data(), words.size());
        std::array<quint8, 16> bytes{};
        std::memcpy(bytes.data(), words.data(), bytes.size());
        // The high nibble of byte 6 becomes 4 and the top two bits of byte 8 become binary 10,
        // which mark the version and variant.
        bytes[6] = static_cast<quint8>((bytes[6] & 0x0f) | 0x40);
        bytes[8] = static_cast<quint8>((bytes[8] & 0x3f) | 0x80);
        static constexpr char Hex[] = "0123456789ABCDEF";
        // 38 characters: two braces, 32 hex digits and four dashes.
        QString id(38, Qt::Uninitialized);
        QChar* out = id.data();
        *out++ = u'{';
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 groups.
            if (i == 4 || i == 6 || i == 8 || i == 10) {
                *out++ = u'-';
            }
            *out++ = QLatin1Char(Hex[bytes[i] >> 4]);
            *out++ = QLatin1Char(Hex[bytes[i] & 0x0f]);
        }
        *out = u'}';
        return id;
    }
    bool Fail(const QSqlQuery& query) {
        m_error = query.lastError().text();
        return false;
    }
    bool Fail(const TBulkInsert& insert) {
        m_error = insert.Error();
        return false;
    }
    // Inclusive on both ends: Between(1, 12) gives 1 to 12. It needs high ≥ low.
    int Between(int low, int high) {
        return low + static_cast<int>(m_random.bounded(high - low + 1));
    }
    // Chance(10) is true for 10 of the 100 equally likely draws.
    bool Chance(int perCent) { return static_cast<int>(m_random.bounded(100)) < perCent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[m_random.bounded(static_cast<quint32>(items.size()))];
    }

    bool Types() {
        const std::vector<TLookupRef> beds = Lookups(m_db, ltBedType);
        // The shares add up to 100 per cent, and Rooms hands out rooms in this order.
        m_types = {
            {NewID(), QStringLiteral("Single"), QStringLiteral("SGL"), 1, 0, 0, 20, 70},
            {NewID(), QStringLiteral("Double"), QStringLiteral("DBL"), 2, 1, 1, 30, 95},
            {NewID(), QStringLiteral("Twin"), QStringLiteral("TWN"), 2, 1, 1, 20, 90},
            {NewID(), QStringLiteral("Triple"), QStringLiteral("TRP"), 3, 1, 1, 10, 120},
            {NewID(), QStringLiteral("Family"), QStringLiteral("FAM"), 4, 2, 1, 13, 150},
            {NewID(), QStringLiteral("Suite"), QStringLiteral("STE"), 2, 2, 1, 7, 240},
        };
        TBulkInsert insert(m_db, QStringLiteral("RoomType"),
                           {"ID", "Name", "Code", "AdultNum", "ChildNum", "InfantNum", "BedTypeID",
                            "BedType", "CanSmoking", "IsDelete"});
        for (std::size_t i = 0; i < m_types.size(); ++i) {
            const TTypePlan& type = m_types[i];
            // Bed types are handed out in turn by type index, wrapping when there are fewer bed
            // types than room types.
            const TLookupRef& bed = beds[i % beds.size()];
            if (!insert.Row({type.ID, type.Name, type.Code, type.Adults, type.Children,
                             type.Infants, bed.ID, bed.Name, 0, 0})) {
                return Fail(insert);
            }
        }
        return true;
    }

    bool Rooms() {
        TBulkInsert insert(m_db, QStringLiteral("Room"),
                           {"ID", "Name", "Code", "RoomNo", "RoomTypeID", "RoomType", "AdultNum",
                            "ChildNum", "InfantNum", "CanSmoking", "Status", "IsDelete"});
        constexpr int perFloor = 30;
        std::size_t type = 0;
        int typeRooms = 0;
        for (int i = 0; i < m_size.Rooms; ++i) {
            // A type gets Share × Rooms / 100 rooms, rounded down, and the last type takes
            // whatever is left. With 50 rooms: 10, 15, 10, 5 and 6, then the suites get 4 instead
            // of 3.
            while (type + 1 < m_types.size() &&
                   typeRooms >= m_types[type].Share * m_size.Rooms / 100) {
                ++type;
                typeRooms = 0;
            }
            ++typeRooms;
            const TTypePlan& plan = m_types[type];
            // Thirty rooms per floor: room index 0 is 101, index 31 is 202.
            const QString name = QStringLiteral("%1%2")
                                     .arg(i / perFloor + 1)
                                     .arg(i % perFloor + 1, 2, 10, QLatin1Char('0'));
            m_rooms.push_back({NewID(), name, static_cast<int>(type)});
            // Name, code and room number are the same text. About 10 per cent of rooms allow
            // smoking, and about 8 per cent get status 1.
            if (!insert.Row({m_rooms.back().ID, name, name, name, plan.ID, plan.Name, plan.Adults,
                             plan.Children, plan.Infants, Chance(10) ? 1 : 0, Chance(8) ? 1 : 0,
                             0})) {
                return Fail(insert);
            }
        }
        return true;
    }

    bool Rates() {
        const std::vector<TLookupRef> rateTypes = Lookups(m_db, ltRoomRateType);
        TBulkInsert rates(m_db, QStringLiteral("RoomRate"),
                          {"ID", "RoomTypeID", "RoomType", "Name", "CurrencyID", "RateTypeID",
                           "RateType", "Status", "IsDelete"});
        TBulkInsert plan(
            m_db, QStringLiteral("RatePlan"),
            {"RoomRateID", "RateDate", "CurrencyID", "SingleFirstRate", "SingleExtensionRate",
             "MultiFirstRate", "MultiExtensionRate", "ChildFirstRate", "ChildExtensionRate",
             "InfantFirstRate", "InfantExtensionRate", "RoomTypeID", "RoomRate"});
        const std::array<TRatePlanRef, 3> names = {
            TRatePlanRef{{}, QStringLiteral("Rack Rate"), 1.0},
            TRatePlanRef{{}, QStringLiteral("Advance Purchase"), 0.85},
            TRatePlanRef{{}, QStringLiteral("Bed & Breakfast"), 1.15}};
        m_rates.resize(m_types.size());
        for (std::size_t t = 0; t < m_types.size(); ++t) {
            // Even-indexed types get all three rates, odd ones only the first two.
            const std::size_t count = t % 2 == 0 ? 3 : 2;
            for (std::size_t r = 0; r < count; ++r) {
                TRatePlanRef rate = names[r];
                rate.ID = NewID();
                m_rates[t].push_back(rate);
                const TLookupRef& rateType = rateTypes[r % rateTypes.size()];
                if (!rates.Row({rate.ID, m_types[t].ID, m_types[t].Name, rate.Name, QString(),
                                rateType.ID, rateType.Name, 1, 0})) {
                    return Fail(rates);
                }
                // One price row per day for each rate, from the first stay year through the extra
                // plan year.
                for (QDate day = m_first; day < m_planEnd; day = day.addDays(1)) {
                    const TRatePlanCell cell = DayPrices(m_types[t], rate, day);
                    // Values follow the column order: rate, date, an empty currency, the eight
                    // prices, then the type and the rate's name.
                    QVariantList values{rate.ID, DateToSQL(day), QString()};
                    for (TMoney price :
                         {cell.SingleFirstRate, cell.SingleExtensionRate, cell.MultiFirstRate,
                          cell.MultiExtensionRate, cell.ChildFirstRate, cell.ChildExtensionRate,
                          cell.InfantFirstRate, cell.InfantExtensionRate}) {
                        values << price.ToDouble();
                    }
                    if (!plan.Row(values << m_types[t].ID << rate.Name)) {
                        return Fail(plan);
                    }
                }
            }
        }
        return true;
    }

    bool Services() {
        const std::vector<TLookupRef> types = Lookups(m_db, ltServiceType);
        const struct {
            const char* name;
            const char* code;
            std::int64_t cents;
        } services[] = {{"Breakfast", "BRK", 1250}, {"Minibar", "MIN", 800},
                        {"Laundry", "LAU", 1500},   {"Spa", "SPA", 4500},
                        {"Parking", "PRK", 1800},   {"Airport Transfer", "TRF", 3500},
                        {"Dinner", "DIN", 2900}};
        TBulkInsert insert(
            m_db, QStringLiteral("Service"),
            {"ID", "Name", "Code", "ServiceTypeID", "ServiceType", "Rate", "Status", "IsDelete"});
        // Each service gets a random service type; rates are given in cents, so 1250 is 12.50.
        for (const auto& service : services) {
            const TLookupRef& type = Pick(types);
            m_services.push_back({NewID(), QString::fromLatin1(service.name),
                                  QString::fromLatin1(service.code), type.ID, type.Name,
                                  TMoney::FromCents(service.cents)});
            const TServiceRef& ref = m_services.back();
            if (!insert.Row({ref.ID, ref.Name, ref.Code, ref.TypeID, ref.Type, ref.Rate.ToDouble(),
                             1, 0})) {
                return Fail(insert);
            }
        }
        TBulkInsert tax(m_db, QStringLiteral("TaxRatio"),
                        {"ID", "TaxName", "TaxRatio", "IsDelete"});
        // Fail records the tax insert's error and returns false, so the step fails only when the
        // row does.
        return tax.Row({NewID(), QStringLiteral("VAT"), 10.0, 0}) || Fail(tax);
    }

    bool Guests() {
        static const std::array<const char*, 24> given = {
            "Ana",  "Bruno", "Carla", "Dmitri", "Elena", "Farah", "Goran", "Hana",
            "Ivan", "Julia", "Kofi",  "Lena",   "Marco", "Nadia", "Oscar", "Priya",
            "José", "Zoë",   "Søren", "Łucja",  "Renée", "Çelik", "Ines",  "Yuki"};
        static const std::array<const char*, 24> family = {
            "Abbott",   "Brennan", "Castillo", "Delacroix", "Eriksen",  "Fontaine",
            "Gallardo", "Harlow",  "Ibarra",   "Jansen",    "Kowalski", "Lindqvist",
            "Moreau",   "Novak",   "Okafor",   "Petrov",    "Müller",   "Ñúñez",
            "García",   "Øster",   "Šimić",    "Tanaka",    "Weiß",     "Yılmaz"};
        static const std::array<const char*, 8> cities = {"Madrid", "Lisbon", "Paris",  "Berlin",
                                                          "London", "Rome",   "Vienna", "Oslo"};
        const std::vector<TLookupRef> countries = Lookups(m_db, ltCountry);
        TBulkInsert insert(m_db, QStringLiteral("Guest"),
                           {"ID", "Name", "Code", "Email", "Dear", "Phone1", "CountryID", "Country",
                            "City", "Address", "PostCode", "ExpirationDate", "IsDelete",
                            "InsertTime", "InsertorID", "Insertor"});
        const QString inserted = DateTimeToSQL(QDateTime(m_first.addDays(-30), QTime(9, 0)));
        for (int i = 0; i < m_size.Guests; ++i) {
            // UTF-8 literals keep the accented and non-Latin letters in guest names.
            const QString first = QString::fromUtf8(given[m_random.bounded(24)]);
            const QString last = QString::fromUtf8(family[m_random.bounded(24)]);
            const TLookupRef& country = Pick(countries);
            // The email and the G-code carry the guest's index, so both are unique; the phone
            // number is padded to eight digits after its prefix.
            TGuestRef guest{
                NewID(),
                first + u' ' + last,
                QStringLiteral("guest%1@mail.example").arg(i),
                QStringLiteral("+34 6%1").arg(m_random.bounded(100000000), 8, 10, QLatin1Char('0')),
                country.ID,
                country.Name,
                QString::fromLatin1(cities[m_random.bounded(8)])};
            // The given name also fills Dear; every guest is dated 30 days before the first stay
            // at 09:00 and written as inserted by the admin.
            if (!insert.Row({guest.ID, guest.Name, QStringLiteral("G%1").arg(i), guest.Email, first,
                             guest.Phone, guest.CountryID, guest.Country, guest.City,
                             QStringLiteral("%1 High Street").arg(Between(1, 200)),
                             QStringLiteral("%1").arg(Between(10000, 99999)), DateToSQL(NoDate()),
                             0, inserted, BuiltIn::AdminStaffID, QStringLiteral("Admin")})) {
                return Fail(insert);
            }
            m_guests.push_back(std::move(guest));
        }
        // Written past the guest store: the search index is made from them in one go.
        for (const QString& statement : Schema::RebuildDerived(SqlDialect::EngineOf(m_db))) {
            if (!DatabaseFile::Exec(m_db, statement, &m_error)) {
                return false;
            }
        }
        return true;
    }

    int StatusFor(const QDate& checkIn, const QDate& checkOut) {
        using namespace ReservationStatus;
        // Stays already over: 5 per cent cancelled, 2 per cent of the rest no-shows, the others
        // checked out.
        if (checkOut <= m_today) {
            return Chance(5) ? Cancel : Chance(2) ? NoShow : CheckOut;
        }
        // A stay that has begun but not ended is checked in.
        if (checkIn <= m_today) {
            return CheckIn;
        }
        if (Chance(6)) {
            return Cancel;
        }
        // Future stays not cancelled: 0 to 7 new (40 per cent), 8 to 16 confirmed (45 per cent),
        // 17 to 19 modified (15 per cent).
        const int kind = Between(0, 19);
        return kind < 8 ? New : kind < 17 ? Confirmed : Modify;
    }

    bool Reservations() {
        const std::vector<TLookupRef> sources = Lookups(m_db, ltSource);
        const std::vector<TLookupRef> guarantees = Lookups(m_db, ltGuarantee);
        const std::vector<TLookupRef> payTypes = Lookups(m_db, ltPayType);
        const std::vector<TLookupRef> cards = Lookups(m_db, ltCreditCardType);
        TBulkInsert reservations(m_db, QStringLiteral("Reservation"),
                                 TReservation::WrittenColumns() +
                                     QStringList{"IsDelete", "InsertTime", "InsertorID", "Insertor",
                                                 "UpdateTime", "UpdatorID", "Updator"});
        TBulkInsert nights(m_db, QStringLiteral("RoomOccupation"), TRoomOccupation::Columns());
        TBulkInsert lines(m_db, QStringLiteral("ReservationService"),
                          TReservationService::Columns());
        TBulkInsert payments(m_db, QStringLiteral("ReservationPayment"),
                             TReservationPayment::Columns() + QStringList{"ListOrder"});
        TBulkInsert notes(m_db, QStringLiteral("ReservationDescription"),
                          {"ReservationID", "Description"});
        // Stays average six and a half nights; the gaps between them make the occupancy.
        constexpr double meanStay = 6.5;
        const double live = 0.93;
        // Example: an occupancy of 80 gives 6.5 × 0.93 × 100 / 80 − 6.5 ≈ 1.06 nights, so maxGap
        // is 2 and gaps of 0 to 2 nights average 1. At an occupancy of 100 or more, the gap is 0.
        const double meanGap = std::max(0.0, meanStay * live * 100.0 / m_size.Occupancy - meanStay);
        const int maxGap = static_cast<int>(meanGap * 2.0 + 0.5);

        int number = 0;
        TRoomOccupationList stay;
        TReservationServiceList services;
        TReservationPaymentList paid;
        // Each room gets a chain of stays that never overlap: every stay starts a gap after the
        // previous check-out.
        for (const TRoomRef& room : m_rooms) {
            const TTypePlan& type = m_types[static_cast<std::size_t>(room.Type)];
            const auto& rates = m_rates[static_cast<std::size_t>(room.Type)];
            QDate day = m_first.addDays(Between(0, maxGap));
            while (true) {
                // A stay lasts 1 to 12 nights, cut at m_end. Once day reaches m_end, check-out
                // equals day and the room's chain ends.
                const QDate checkOut = std::min(day.addDays(Between(1, 12)), m_end);
                if (day >= checkOut) {
                    break;
                }
                TReservation reservation;
                reservation.ID = NewID();
                reservation.Status = StatusFor(day, checkOut);
                reservation.CheckInDate = day;
                reservation.CheckOutDate = checkOut;
                // Booked 0 to 120 days before check-in, between 08:00 and 21:59.
                reservation.BuildTime =
                    QDateTime(day.addDays(-Between(0, 120)), QTime(Between(8, 21), Between(0, 59)));
                // Codes come from one running number across all rooms, which is also saved to
                // BillNo at the end.
                reservation.Code = ReservationCode(0, ++number, reservation.BuildTime.date());
                reservation.BuilderID = BuiltIn::AdminStaffID;
                reservation.Builder = QStringLiteral("Admin");
                const TLookupRef& source = Pick(sources);
                const TLookupRef& guarantee = Pick(guarantees);
                reservation.SourceID = source.ID;
                reservation.Source = source.Name;
                reservation.GuaranteeID = guarantee.ID;
                reservation.Guarantee = guarantee.Name;
                // At least one adult, and up to the type's limit; a child on about one stay in
                // five where the type allows children.
                reservation.AdultNum = type.Adults == 1 ? 1 : Between(1, type.Adults);
                reservation.ChildNum = type.Children > 0 && Chance(20) ? 1 : 0;
                reservation.RoomID = room.ID;
                reservation.Room = room.Name;
                reservation.RoomTypeID = type.ID;
                reservation.RoomType = type.Name;
                const TGuestRef& guest = Pick(m_guests);
                reservation.GuestID = guest.ID;
                reservation.GuestName = guest.Name;
                reservation.GuestEmail = guest.Email;
                reservation.GuestPhone = guest.Phone;
                reservation.City = guest.City;
                reservation.CountryID = guest.CountryID;
                reservation.Country = guest.Country;
                if (Chance(10)) {
                    reservation.SpecialRequest = QStringLiteral("Quiet room, late arrival");
                }
                const bool holds = ReservationStatus::HoldsRoom(reservation.Status);

                const TRatePlanRef& rate = Pick(rates);
                std::vector<TRoomOccupation> nightRows;
                // One occupation row per night, priced from that night's rate plan row with the
                // stay's adult and child counts.
                for (QDate night = day; night < checkOut; night = night.addDays(1)) {
                    TRoomOccupation occupation;
                    occupation.ID = NewID();
                    occupation.RoomID = room.ID;
                    occupation.RoomTypeID = type.ID;
                    occupation.TakeReservation(reservation);
                    occupation.OccupationDate = night;
                    occupation.Rate =
                        DayPrices(type, rate, night)
                            .NightlyRate(reservation.AdultNum, reservation.ChildNum, 0, day);
                    nightRows.push_back(std::move(occupation));
                }
                stay.Assign(std::move(nightRows));

                std::vector<TReservationService> serviceRows;
                // Only stays that still hold their room get service lines, on 80 per cent of them:
                // one to four lines, each on a day inside the stay.
                if (holds && Chance(80)) {
                    for (int i = Between(1, 4); i > 0; --i) {
                        const TServiceRef& service = Pick(m_services);
                        TReservationService line;
                        line.ID = NewID();
                        line.ReservationID = reservation.ID;
                        line.ServiceTime = QDateTime(
                            day.addDays(Between(0, static_cast<int>(day.daysTo(checkOut)) - 1)),
                            QTime(Between(7, 22), 0));
                        line.ServiceID = service.ID;
                        line.ServiceName = service.Name;
                        line.ServiceCode = service.Code;
                        line.ServiceTypeID = service.TypeID;
                        line.ServiceType = service.Type;
                        line.Rate = service.Rate;
                        line.Quantity = Between(1, 3);
                        line.Subtotal = service.Rate.Multiply(line.Quantity);
                        serviceRows.push_back(std::move(line));
                    }
                }
                services.Assign(std::move(serviceRows));

                // About one stay in ten gets a discount of 5 to 30 whole units.
                const TMoney discount =
                    Chance(10) ? TMoney::FromCents(Between(5, 30) * 100) : TMoney();
                // Totals are first taken with no payments, to learn what the stay costs.
                paid.Clear();
                TReservationTotals totals = ReservationTotals(stay, services, paid, discount, 10.0);
                std::vector<TReservationPayment> paymentRows;
                const bool settled = reservation.Status == ReservationStatus::CheckOut;
                // Checked-out stays pay the full total. Other stays that hold their room pay a 30
                // per cent deposit half of the time.
                if (settled || (holds && Chance(50))) {
                    const TMoney due = settled ? totals.Total : totals.Total.Percent(30);
                    const int parts = settled && Chance(30) ? 2 : 1;
                    TMoney left = due;
                    for (int part = 0; part < parts; ++part) {
                        const TLookupRef& payType = Pick(payTypes);
                        TReservationPayment payment;
                        payment.ID = NewID();
                        payment.ReservationID = reservation.ID;
                        payment.PayTypeID = payType.ID;
                        payment.PayType = payType.Name;
                        // With two parts the first pays half and the last pays what is left, so
                        // the parts add up to the amount due exactly.
                        payment.Total = part + 1 == parts ? left : due.Percent(50);
                        left -= payment.Total;
                        // The first payment is dated on the booking day, a second one on the last
                        // night.
                        payment.PayTime = QDateTime(
                            part == 0 ? reservation.BuildTime.date() : checkOut.addDays(-1),
                            QTime(Between(8, 21), 30));
                        payment.ExpireYear = 2010;
                        if (Chance(60)) {
                            const TLookupRef& card = Pick(cards);
                            payment.CreditCardTypeID = card.ID;
                            payment.CreditCardType = card.Name;
                            payment.CreditCardNo =
                                QStringLiteral("**** %1").arg(Between(1000, 9999));
                            payment.NameOnCard = guest.Name.toUpper();
                            payment.ExpireMonth = Between(1, 12);
                            payment.ExpireYear = m_today.year() + Between(0, 4);
                        }
                        paymentRows.push_back(std::move(payment));
                    }
                }
                // Totals are taken again with the payments and written into the reservation.
                paid.Assign(std::move(paymentRows));
                totals = ReservationTotals(stay, services, paid, discount, 10.0);
                ApplyTotals(reservation, totals, discount);

                const QString built = DateTimeToSQL(reservation.BuildTime);
                const bool updated = reservation.Status != ReservationStatus::New;
                // Reservation columns are followed by the audit columns; only stays that are not
                // New carry an update time and updater, the others get null and empty values.
                if (!reservations.Row(reservation.Values()
                                      << 0 << built << BuiltIn::AdminStaffID
                                      << QStringLiteral("Admin")
                                      << (updated ? QVariant(built) : QVariant())
                                      << (updated ? BuiltIn::AdminStaffID : QString())
                                      << (updated ? QStringLiteral("Admin") : QString()))) {
                    return Fail(reservations);
                }
                for (const auto& night : stay) {
                    if (!nights.Row(night->Values())) {
                        return Fail(nights);
                    }
                }
                for (const auto& line : services) {
                    if (!lines.Row(line->Values())) {
                        return Fail(lines);
                    }
                }
                for (int i = 0; i < paid.Count(); ++i) {
                    // The payment's position in the list is written as its ListOrder.
                    if (!payments.Row(paid.Items(i).Values() << i)) {
                        return Fail(payments);
                    }
                }
                if (Chance(3) && !notes.Row({reservation.ID,
                                             QStringLiteral("Returning guest, offer upgrade")})) {
                    return Fail(notes);
                }
                ++m_counts.Reservations;
                m_counts.Nights += stay.Count();
                m_counts.Services += services.Count();
                m_counts.Payments += paid.Count();
                // The next stay in this room starts 0 to maxGap days after this check-out.
                day = checkOut.addDays(Between(0, maxGap));
            }
        }
        // The counter is set to the last code number used; if no Reservation row exists to update,
        // one is inserted.
        QSqlQuery counter(m_db);
        counter.prepare(QStringLiteral("Update BillNo Set BillSN = ? Where BillName = ?"));
        counter.addBindValue(number);
        counter.addBindValue(QStringLiteral("Reservation"));
        if (!counter.exec()) {
            m_error = counter.lastError().text();
            return false;
        }
        if (counter.numRowsAffected() > 0) {
            return true;
        }
        TBulkInsert bill(m_db, QStringLiteral("BillNo"), {"ID", "BillSN", "BillName"});
        return bill.Row({NewID(), number, QStringLiteral("Reservation")}) || Fail(bill);
    }

    // Housekeeping on, so the clean and dirty rooms show; the tax name and number the hotel's
    // invoices carry.
    bool Settings() {
        QSqlQuery query(m_db);
        // Removing these keys first means the inserts below never sit beside values already there.
        query.prepare(
            QStringLiteral("Delete From SysConfig Where (\"Section\" = 'Config' And "
                           "Ident = 'RoomStatus') Or (\"Section\" = 'Company' And "
                           "Ident In ('TaxName', 'TaxNum'))"));
        if (!query.exec()) {
            m_error = query.lastError().text();
            return false;
        }
        TBulkInsert insert(m_db, QStringLiteral("SysConfig"),
                           {"ID", "\"Section\"", "Ident", "\"Value\""});
        const std::pair<QString, QString> settings[] = {
            {QStringLiteral("Config"), QStringLiteral("RoomStatus")},
            {QStringLiteral("Company"), QStringLiteral("TaxName")},
            {QStringLiteral("Company"), QStringLiteral("TaxNum")}};
        const QString values[] = {QStringLiteral("1"), QStringLiteral("VAT"),
                                  QStringLiteral("GB 123 4567 89")};
        for (std::size_t i = 0; i < std::size(settings); ++i) {
            if (!insert.Row({NewID(), settings[i].first, settings[i].second, values[i]})) {
                return Fail(insert);
            }
        }
        return true;
    }

    QSqlDatabase& m_db;
    TDemoHotelSize m_size;
    QDate m_today;
    QDate m_first;
    QDate m_end;
    QDate m_planEnd;
    QRandomGenerator m_random;
    // Identifiers of their own sequence, so the same hotel comes out every time.
    QRandomGenerator m_ids;
    std::vector<TTypePlan> m_types;
    std::vector<std::vector<TRatePlanRef>> m_rates;
    std::vector<TRoomRef> m_rooms;
    std::vector<TServiceRef> m_services;
    std::vector<TGuestRef> m_guests;
    TDemoHotelCounts m_counts;
    QStringList m_deferredIndexes;
    QString m_error;
};

}  // namespace

TDemoHotelSize TDemoHotelSize::Of(int rooms, int years) {
    TDemoHotelSize size;
    // Guests grow with rooms from the default ratio: doubling the rooms doubles the guests. The
    // product is taken in 64 bits, and the default room count is read before it is overwritten.
    size.Guests = static_cast<int>(static_cast<qint64>(size.Guests) * rooms / size.Rooms);
    size.Rooms = rooms;
    size.Years = years;
    return size;
}

// The error is written only on failure, and only when a pointer is given.
bool WriteDemoHotel(QSqlDatabase& db, const TDemoHotelSize& size, const QDate& today,
                    TDemoHotelCounts* counts, QString* error) {
    TDemoWriter writer(db, size, today);
    if (writer.Write(counts)) {
        return true;
    }
    if (error) {
        *error = writer.Error();
    }
    return false;
}

bool CreateDemoHotel(const QString& folder, const TDemoHotelSize& size, TDemoHotelCounts* counts,
                     QString* error, const QDate& today) {
    const QString databaseName = QStringLiteral("KDB.db");
    const QString fileName = QDir(folder).filePath(databaseName);
    // An existing database is never overwritten; the call fails before anything is made.
    if (QFileInfo::exists(fileName)) {
        if (error) {
            *error = QStringLiteral("The folder already holds a database: ") + fileName;
        }
        return false;
    }
    QString failure;
    {
        // The module lives only in this block, so the database is closed before Config.ini is
        // written or the file removed.
        TMainDataModule module(Seed::SeedNewDatabase);
        if (module.CreateDatabase(fileName) != TMainDataModule::OpenResult::Opened) {
            failure = module.LastError();
        } else {
            QSqlDatabase db = module.Database();
            // A half-written demo is removed, never opened: the journal would only slow it down.
            DatabaseFile::Exec(db, QStringLiteral("Pragma journal_mode = Off"));
            DatabaseFile::Exec(db, QStringLiteral("Pragma synchronous = Off"));
            // Every row names rows written just before it: looking each up again is wasted.
            DatabaseFile::Exec(db, QStringLiteral("Pragma foreign_keys = Off"));
            // The whole hotel is one transaction. On failure the writer's message is kept if there
            // is one, otherwise the database's, and the transaction is rolled back.
            if (!db.transaction() ||
                !WriteDemoHotel(db, size, today.isValid() ? today : QDate::currentDate(), counts,
                                &failure) ||
                !db.commit()) {
                if (failure.isEmpty()) {
                    failure = db.lastError().text();
                }
                db.rollback();
            }
            // Its close gathers the statistics, as the program's own close does.
        }
    }
    const QString configName = QDir(folder).filePath(QStringLiteral("Config.ini"));
    // An existing Config.ini is kept and only updated; a new one is created through
    // CreatePrivateFile.
    if (failure.isEmpty() && !QFileInfo::exists(configName) &&
        !DatabaseFile::CreatePrivateFile(configName)) {
        failure = QStringLiteral("Cannot create ") + configName;
    }
    if (failure.isEmpty()) {
        QSettings config(configName, QSettings::IniFormat);
        // The database is named relative to the folder, and the next login starts as the admin.
        config.setValue(QStringLiteral("Config/DBName"), databaseName);
        config.setValue(QStringLiteral("Config/LastUserName"), QStringLiteral("Admin"));
        // The reservation list opens on check-in dates.
        config.setValue(QStringLiteral("Config/Period"), 1);
        // sync writes the file now, so a failed write shows up in status.
        config.sync();
        if (config.status() != QSettings::NoError) {
            failure = QStringLiteral("Cannot write ") + configName;
        }
    }
    if (failure.isEmpty()) {
        return true;
    }
    // A half-made demo would block the next attempt.
    DatabaseFile::RemoveWithJournals(fileName);
    if (error) {
        *error = failure;
    }
    return false;
}

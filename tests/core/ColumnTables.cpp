/*
 * Checks the column tables that map record fields to database columns. One test confirms that
 * every record's written columns exist in its table with the SQL type they declare. The others use
 * a sample record over an in-memory table to show that each column type is written in its stored
 * form and read back the same by position and by name. They also show that null or absent columns
 * read as empty text, zero or NoDate, overwriting whatever a record held before.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "TestDatabase.h"
#include "common/ColumnTable.h"
#include "guests/Company.h"
#include "guests/Guest.h"
#include "reservations/Reservation.h"
#include "rooms/Currency.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"
#include "rooms/Service.h"
#include "rooms/Tax.h"
#include "security/Role.h"
#include "security/Staff.h"
#include "settings/Lookup.h"
#include "settings/Settings.h"

namespace {

// Float, Ratio and Money are stored as Real; every other type, dates included, is stored as Text.
QString DeclaredType(TColumnType type) {
    switch (type) {
        case TColumnType::Int:
            return QStringLiteral("Integer");
        case TColumnType::Float:
        case TColumnType::Ratio:
        case TColumnType::Money:
            return QStringLiteral("Real");
        default:
            return QStringLiteral("Text");
    }
}

// The columns of the record that its table lacks or declares with another type, as
// "Name: Text, table has Integer"; a read-only column may come from a join instead.
template <typename Record>
QStringList Disagreements(TTestDatabase& db, const QString& table) {
    QHash<QString, QString> declared;
    // Each table_info row arrives as one space-separated line, so part 1 is the column name and
    // part 2 its declared type. Names are lowercased because SQLite matches column names without
    // regard to case.
    for (const QString& row : db.Rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
        const QStringList parts = row.split(u' ');
        declared.insert(parts.value(1).toLower(), parts.value(2));
    }
    QStringList found;
    for (const TColumn<Record>& column : Record::ColumnTable()) {
        const QString name = QString::fromLatin1(column.Name);
        const auto stored = declared.constFind(name.toLower());
        if (stored == declared.constEnd()) {
            if (IsWritten(column.Use)) {
                found << name + QStringLiteral(": not in the table");
            }
        } else if (stored->compare(DeclaredType(column.Type), Qt::CaseInsensitive) != 0) {
            found << name + QStringLiteral(": ") + DeclaredType(column.Type) +
                         QStringLiteral(", table has ") + *stored;
        }
    }
    return found;
}

}  // namespace

// A misspelt name would read as empty on every load and write into nothing.
TEST(ColumnTables, EveryWrittenColumnIsOneOfItsTableWithTheTypeItDeclares) {
    TTestDatabase db;
    using TCheck = QStringList (*)(TTestDatabase&, const QString&);
    // Each table name is paired with the check for the record stored in it.
    const std::pair<const char*, TCheck> records[] = {
        {"Reservation", &Disagreements<TReservation>},
        {"RoomOccupation", &Disagreements<TRoomOccupation>},
        {"ReservationService", &Disagreements<TReservationService>},
        {"ReservationPayment", &Disagreements<TReservationPayment>},
        {"Guest", &Disagreements<TGuest>},
        {"Company", &Disagreements<TCompany>},
        {"RoomType", &Disagreements<TRoomType>},
        {"Room", &Disagreements<TRoom>},
        {"RoomRate", &Disagreements<TRoomRate>},
        {"RatePlan", &Disagreements<TRatePlanCell>},
        {"Service", &Disagreements<TService>},
        {"ServiceRate", &Disagreements<TServiceRate>},
        {"TaxRatio", &Disagreements<TTaxRatio>},
        {"SysCurrency", &Disagreements<TSysCurrency>},
        {"Staff", &Disagreements<TStaff>},
        {"Department", &Disagreements<TDepartment>},
        {"Role", &Disagreements<TRole>},
        {"Right", &Disagreements<TRight>},
        {"Section", &Disagreements<TSection>},
        {"Lookup", &Disagreements<TLookup>},
        {"SysConfig", &Disagreements<TSysConfig>},
    };
    for (const auto& [table, check] : records) {
        // Joining the disagreements into one string makes a failure list all of them for that
        // table.
        EXPECT_EQ(check(db, QString::fromLatin1(table)).join(QStringLiteral("; ")).toStdString(),
                  "")
            << table;
    }
}

namespace {

// One field of every stored type, a column the save leaves to the statement and one written
// otherwise than its type.
struct TSample {
    QString Text;
    int Number = 0;
    double Rate = 0.0;
    double Ratio = 0.0;
    TMoney Amount;
    QDate Day;
    QDateTime Moment;
    // Read-only: the insert omits it, so the table's default of 7 lands instead.
    int Stamp = 0;
    // Written upper-cased through its own converter, not as held.
    QString Upper;

    COLUMN_RECORD(TSample)
};

// Ratio is declared with its type explicitly, since a plain double field would map as Float. Stamp
// is read-only and Upper has a custom writer.
const TColumnTable<TSample>& TSample::ColumnTable() {
    using C = TColumnsOf<TSample>;
    // A function-local static is built once, on the first call.
    static const TColumnTable<TSample> table = {
        C::Field<&TSample::Text>("Text"),
        C::Field<&TSample::Number>("Number"),
        C::Field<&TSample::Rate>("Rate"),
        C::Field<&TSample::Ratio, TColumnType::Ratio>("Ratio"),
        C::Field<&TSample::Amount>("Amount"),
        C::Field<&TSample::Day>("Day"),
        C::Field<&TSample::Moment>("Moment"),
        C::Field<&TSample::Stamp>("Stamp", TColumnUse::ReadOnly),
        C::Field<&TSample::Upper>(
            "Upper", [](const TSample& sample) -> QVariant { return sample.Upper.toUpper(); }),
    };
    return table;
}

class ColumnRecord : public ::testing::Test {
protected:
    void SetUp() override {
        // A named in-memory connection gives each test an empty Sample table.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("columns"));
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(m_db.open());
        // Stamp defaults to 7 so the omitted read-only column shows a value distinct from the
        // record's.
        ASSERT_TRUE(Exec(QStringLiteral(
            "Create Table Sample (Text Text, Number Integer, Rate Real, Ratio Real, Amount Real, "
            "Day Text, Moment Text, Stamp Integer Default 7, Upper Text)")));
    }
    void TearDown() override {
        // The handle is released before removeDatabase so no live connection remains under that
        // name.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("columns"));
    }

    bool Exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(m_db);
        query.prepare(sql);
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        return query.exec();
    }

    // Writes the sample as a save would, then reads every row back both ways.
    std::vector<std::pair<TSample, TSample>> RoundTrip(const TSample& sample) {
        // WrittenColumns omits read-only ones, giving one ? per written column.
        const QStringList& columns = TSample::WrittenColumns();
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            marks << QStringLiteral("?");
        }
        EXPECT_TRUE(Exec(QStringLiteral("Insert Into Sample(%1) Values(%2)")
                             .arg(columns.join(u','), marks.join(u',')),
                         sample.Values()));
        return ReadBack(QStringLiteral("Select * From Sample"));
    }

    // By position through a reader resolved once, and by name from each record.
    std::vector<std::pair<TSample, TSample>> ReadBack(const QString& sql) {
        QSqlQuery query(m_db);
        EXPECT_TRUE(query.exec(sql));
        // The reader resolves column positions from the result's record once and is bound to the
        // query. Each next() then reads the current row through it.
        TRowReader reader(query.record(), TSample::Columns());
        reader.SetRow(query);
        std::vector<std::pair<TSample, TSample>> rows;
        while (query.next()) {
            auto& [byPosition, byName] = rows.emplace_back();
            byPosition.Read(reader);
            // LoadFromRow looks each column up by name in that row's record.
            byName.LoadFromRow(query.record());
        }
        return rows;
    }

    QSqlDatabase m_db;
};

void ExpectSame(const TSample& read, const TSample& expected) {
    EXPECT_EQ(read.Text, expected.Text);
    EXPECT_EQ(read.Number, expected.Number);
    EXPECT_DOUBLE_EQ(read.Rate, expected.Rate);
    EXPECT_DOUBLE_EQ(read.Ratio, expected.Ratio);
    EXPECT_EQ(read.Amount, expected.Amount);
    EXPECT_EQ(read.Day, expected.Day);
    EXPECT_EQ(read.Moment, expected.Moment);
    EXPECT_EQ(read.Stamp, expected.Stamp);
    EXPECT_EQ(read.Upper, expected.Upper);
}

}  // namespace

TEST_F(ColumnRecord, WritesEveryTypeInItsStoredFormAndReadsItBackByPositionAndByName) {
    TSample sample;
    sample.Text = QStringLiteral("Zoë");
    sample.Number = -42;
    sample.Rate = 0.006712;
    sample.Ratio = 16.005;
    sample.Amount = TMoney::FromCents(-123456);
    sample.Day = QDate(2026, 2, 28);
    sample.Moment = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58));
    sample.Stamp = 99;
    sample.Upper = QStringLiteral("abc");

    // Nine columns exist, but Values holds only the eight written ones.
    EXPECT_EQ(TSample::Columns().size(), 9);
    EXPECT_FALSE(TSample::WrittenColumns().contains(QStringLiteral("Stamp")));
    // Stored forms: the ratio rounded to two places (16.005 to 16.01), -123456 cents as -1234.56,
    // dates as ISO text and Upper upper-cased. The rate keeps every digit.
    EXPECT_EQ(sample.Values(),
              QVariantList({QStringLiteral("Zoë"), -42, 0.006712, 16.01, -1234.56,
                            QStringLiteral("2026-02-28"), QStringLiteral("2026-12-31 23:59:58"),
                            QStringLiteral("ABC")}));

    TSample expected = sample;
    // Read back as stored, so rounded.
    expected.Ratio = 16.01;
    // The statement's own default, never the record's.
    expected.Stamp = 7;
    expected.Upper = QStringLiteral("ABC");
    const auto rows = RoundTrip(sample);
    ASSERT_EQ(rows.size(), 1u);
    ExpectSame(rows[0].first, expected);
    ExpectSame(rows[0].second, expected);
}

TEST_F(ColumnRecord, NullAndMissingColumnsReadAsEmptyZeroOrNoDate) {
    // Only Stamp is named, and as Null, so every column of the row is null.
    ASSERT_TRUE(Exec(QStringLiteral("Insert Into Sample(Stamp) Values(Null)")));
    TSample empty;
    // An empty date reads as NoDate and an empty moment as midnight of NoDate.
    empty.Day = NoDate();
    empty.Moment = QDateTime(NoDate(), QTime(0, 0));
    // Filled fields, so that a column left unread would show.
    TSample stale;
    stale.Text = QStringLiteral("old");
    stale.Number = 5;
    stale.Amount = TMoney::FromCents(100);
    // The second select returns Stamp alone, so the other columns are missing from the result, not
    // null.
    for (const QString& sql :
         {QStringLiteral("Select * From Sample"), QStringLiteral("Select Stamp From Sample")}) {
        const auto rows = ReadBack(sql);
        ASSERT_EQ(rows.size(), 1u) << sql.toStdString();
        for (TSample read : {rows[0].first, rows[0].second}) {
            ExpectSame(read, empty);
        }
        // Starting from filled fields shows that LoadFromRow resets every field, even for columns
        // absent from the row.
        TSample reread = stale;
        QSqlQuery query(m_db);
        ASSERT_TRUE(query.exec(sql) && query.next());
        reread.LoadFromRow(query.record());
        ExpectSame(reread, empty);
    }
}

#include "data/ServerCopy.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "TestDatabase.h"
#include "data/DatabaseFile.h"
#include "reservations/DemoHotel.h"

namespace {

using ServerCopy::TResult;

// An empty target database: a new file, or on the test server a new database there.
class TTarget {
public:
    TTarget() {
        m_connection = QStringLiteral("CopyTarget-") + QUuid::createUuid().toString();
        if (TTestServer::Enabled()) {
            m_name = QStringLiteral("copy_") +
                     QUuid::createUuid().toString(QUuid::Id128).left(16).toLower();
            Admin(QStringLiteral("Create Database %1"));
            m_db = TTestServer::Get().Connection(m_connection, m_name);
        } else {
            m_name = m_dir.filePath(QStringLiteral("target.db"));
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            m_db.setDatabaseName(m_name);
        }
        EXPECT_TRUE(m_db.open()) << qPrintable(m_db.lastError().text());
    }
    ~TTarget() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        if (TTestServer::Enabled()) {
            Admin(QStringLiteral("Drop Database %1"));
        }
    }

    QSqlDatabase& Db() { return m_db; }
    bool OnServer() const { return TTestServer::Enabled(); }

private:
    void Admin(const QString& statement) {
        const QString connection = QStringLiteral("CopyAdmin-") + QUuid::createUuid().toString();
        {
            QSqlDatabase admin =
                TTestServer::Get().Connection(connection, QStringLiteral("postgres"));
            ASSERT_TRUE(admin.open()) << qPrintable(admin.lastError().text());
            QSqlQuery query(admin);
            ASSERT_TRUE(query.exec(statement.arg(m_name))) << qPrintable(query.lastError().text());
        }
        QSqlDatabase::removeDatabase(connection);
    }

    QTemporaryDir m_dir;
    QString m_connection;
    QString m_name;
    QSqlDatabase m_db;
};

// Every row of a table as text, ordered by its first column.
QStringList Rows(QSqlDatabase db, const QString& table, const QStringList& columns) {
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(QStringLiteral("Select %1 From %2 Order By ID")
                               .arg(columns.join(QStringLiteral(", ")), table)))
        << qPrintable(query.lastError().text());
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < columns.size(); ++column) {
            const QVariant value = query.value(column);
            values << (value.isNull() ? QStringLiteral("<null>")
                       : value.typeId() == QMetaType::Double
                           ? QString::number(value.toDouble(), 'f', 6)
                           : value.toString());
        }
        rows << values.join(u'|');
    }
    return rows;
}

int Tables(QSqlDatabase db) {
    return static_cast<int>(db.tables().size());
}

class ServerCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSqlDatabase db = m_source.DataModule().Database();
        ASSERT_TRUE(db.transaction());
        QString error;
        TDemoHotelSize size;
        size.Rooms = 12;
        size.Guests = 150;
        size.Years = 1;
        ASSERT_TRUE(WriteDemoHotel(db, size, QDate(2026, 6, 1), &m_counts, &error))
            << qPrintable(error);
        ASSERT_TRUE(db.commit());
    }

    TTestDatabase m_source;
    TDemoHotelCounts m_counts;
};

TEST_F(ServerCopyTest, CopiesEveryRowAndVerifiesCountsAndMoney) {
    TTarget target;
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(m_source.FileName(), target.Db());
    ASSERT_EQ(outcome.Result, TResult::Copied) << qPrintable(outcome.Detail);

    QStringList checked;
    for (const ServerCopy::TCheck& check : outcome.Checks) {
        EXPECT_TRUE(check.Matches()) << qPrintable(check.What);
        checked << check.What;
    }
    for (const char* what :
         {"Reservation", "RoomOccupation", "ReservationPayment", "SysCaption", "Reservation.Total",
          "RoomOccupation.Rate", "ReservationPayment.Total"}) {
        EXPECT_TRUE(checked.contains(QString::fromLatin1(what))) << what;
    }
    const auto count = [&](const ServerCopy::TOutcome& o, const char* table) {
        for (const ServerCopy::TCheck& check : o.Checks) {
            if (check.What == QString::fromLatin1(table)) {
                return static_cast<int>(check.Target);
            }
        }
        return -1;
    };
    EXPECT_EQ(count(outcome, "Reservation"), m_counts.Reservations);
    EXPECT_EQ(count(outcome, "RoomOccupation"), m_counts.Nights);
    EXPECT_EQ(count(outcome, "ReservationPayment"), m_counts.Payments);

    // Counts and sums alone would miss values landing in the wrong column.
    const QStringList columns = {QStringLiteral("ID"),        QStringLiteral("Code"),
                                 QStringLiteral("Status"),    QStringLiteral("CheckInDate"),
                                 QStringLiteral("GuestName"), QStringLiteral("RoomTotal"),
                                 QStringLiteral("Total"),     QStringLiteral("Paid"),
                                 QStringLiteral("Balance"),   QStringLiteral("InsertTime")};
    EXPECT_EQ(Rows(target.Db(), QStringLiteral("Reservation"), columns),
              Rows(m_source.DataModule().Database(), QStringLiteral("Reservation"), columns));
    const QStringList settings = {QStringLiteral("ID"), QStringLiteral("Ident"),
                                  QStringLiteral("\"Value\"")};
    EXPECT_EQ(Rows(target.Db(), QStringLiteral("SysConfig"), settings),
              Rows(m_source.DataModule().Database(), QStringLiteral("SysConfig"), settings));

    const QString message =
        ServerCopy::OutcomeMessage(outcome, m_source.FileName(), QStringLiteral("hotel"));
    EXPECT_TRUE(message.contains(QStringLiteral("copied to hotel"))) << qPrintable(message);
}

TEST_F(ServerCopyTest, RefusesATargetThatIsNotEmptyAndLeavesItUntouched) {
    TTarget target;
    {
        QSqlQuery query(target.Db());
        ASSERT_TRUE(query.exec(QStringLiteral("Create Table Notes (Body Text)")));
        ASSERT_TRUE(query.exec(QStringLiteral("Insert Into Notes Values ('keep me')")));
    }
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(m_source.FileName(), target.Db());
    EXPECT_EQ(outcome.Result, TResult::TargetNotEmpty);
    EXPECT_EQ(Tables(target.Db()), 1);
    QSqlQuery query(target.Db());
    ASSERT_TRUE(query.exec(QStringLiteral("Select Body From Notes")) && query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("keep me"));

    // A copy done once is not done again over itself.
    TTarget copied;
    ASSERT_EQ(ServerCopy::CopyDatabase(m_source.FileName(), copied.Db()).Result, TResult::Copied);
    EXPECT_EQ(ServerCopy::CopyDatabase(m_source.FileName(), copied.Db()).Result,
              TResult::TargetNotEmpty);
    EXPECT_TRUE(ServerCopy::OutcomeMessage(outcome, m_source.FileName(), QStringLiteral("hotel"))
                    .contains(QStringLiteral("not empty")));
}

TEST_F(ServerCopyTest, ASourceThatIsNoOrvaneDatabaseCopiesNothing) {
    TTarget target;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.db"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    for (const QString& source : {notes, dir.filePath(QStringLiteral("missing.db"))}) {
        EXPECT_EQ(ServerCopy::CopyDatabase(source, target.Db()).Result, TResult::SourceNotDatabase)
            << qPrintable(source);
    }
    EXPECT_EQ(Tables(target.Db()), 0);
}

// The server stores no text with a NUL character, which the file does: a row it refuses
// undoes the whole copy.
TEST_F(ServerCopyTest, ARowTheServerRefusesUndoesTheWholeCopy) {
    TTarget target;
    if (!target.OnServer()) {
        GTEST_SKIP() << "the file stores any text";
    }
    m_source.Scalar(QStringLiteral("Update Guest Set Name = ? Where ID = (Select Min(ID) From "
                                   "Guest)"),
                    {QString(QStringLiteral("Ana")) + QChar(0) + QStringLiteral("Lopez")});
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(m_source.FileName(), target.Db());
    EXPECT_EQ(outcome.Result, TResult::Failed);
    EXPECT_FALSE(outcome.Detail.isEmpty());
    EXPECT_EQ(Tables(target.Db()), 0) << "the schema went with the rows";
    EXPECT_TRUE(ServerCopy::OutcomeMessage(outcome, m_source.FileName(), QStringLiteral("hotel"))
                    .contains(QStringLiteral("as it was")));
}

}  // namespace

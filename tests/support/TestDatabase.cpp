/*
 * Gives each test its own database, copied from one template per test program. This is a SQLite
 * file in a temporary folder, or a PostgreSQL database on a test cluster when ORVANE_TEST_ENGINE
 * is QPSQL. The template is made once by opening a fresh installation through TMainDataModule with
 * the new-database seed. Each fixture copies it, with a file copy or Create Database ... Template,
 * into its own temporary folder. Config's program folder is process-wide, so Open points it at the
 * fixture's folder again before every connect.
 */
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Config.h"
#include "stores/Seed.h"

namespace {

// Writes Install.ini with DBFolder set to folder/data/, then makes folder the program folder.
// PointConfigAtServer relies on this before asking Config for the database folder.
void PointInstallAt(const QString& folder) {
    QSettings install(folder + QStringLiteral("/Install.ini"), QSettings::IniFormat);
    install.setValue(QStringLiteral("Install/DBFolder"), folder + QStringLiteral("/data/"));
    install.sync();
    Config::SetProgramFolder(folder);
}

// Names "Config.ini" of the installation at folder the server database name.
void PointConfigAtServer(const QString& folder, const QString& name) {
    PointInstallAt(folder);
    QDir().mkpath(Config::GetDBFolder());
    TTestServer::Get().Settings(name).Write();
}

// Opens the installation the program folder points at through the program's
// start path, as the first start of a new hotel; the caller copies what it
// made.
QString MakeTemplate() {
    TMainDataModule module(Seed::SeedNewDatabase);
    const auto result = module.ConnectDatabase();
    EXPECT_EQ(result, TMainDataModule::OpenResult::Opened) << qPrintable(module.LastError());
    const QString name = module.FileName();
    // SQLite only: a TRUNCATE checkpoint moves every page out of the write-ahead log into the main
    // file. Without it, a copy of the file alone could miss recent writes.
    if (!TTestServer::Enabled()) {
        QSqlQuery checkpoint(module.Database());
        checkpoint.exec(QStringLiteral("Pragma wal_checkpoint(TRUNCATE)"));
    }
    module.DisconnectDatabase();
    return name;
}

// One freshly created database file per test program, copied by each fixture.
const QString& TemplateFile() {
    // The static folder lives until the program exits, so the file stays for every fixture. The
    // lambda runs only on first use.
    static QTemporaryDir dir;
    static const QString file = [] {
        PointInstallAt(dir.path());
        return MakeTemplate();
    }();
    return file;
}

// The cluster's maintenance database, where databases are made and dropped.
const QString AdminConnection = QStringLiteral("orvane_test_admin");

// Runs a statement on the maintenance database, failing the test when it fails.
bool AdminExec(const QString& sql) {
    // Looks up the named connection without opening it. The first call creates it against the
    // "postgres" database, and later calls reuse it.
    QSqlDatabase admin = QSqlDatabase::database(AdminConnection, false);
    if (!admin.isValid()) {
        admin = TTestServer::Get().Connection(AdminConnection, QStringLiteral("postgres"));
    }
    if (!admin.isOpen() && !admin.open()) {
        ADD_FAILURE() << "cannot reach the test cluster: " << qPrintable(admin.lastError().text());
        return false;
    }
    QSqlQuery query(admin);
    if (!query.exec(sql)) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(query.lastError().text());
        return false;
    }
    return true;
}

// Database names on the cluster are private to this test program, which shares
// the cluster with the programs running beside it.
QString ServerDatabaseName(const QString& suffix) {
    // For example, process 4321 with suffix "3" gives "orvane_4321_3".
    return QStringLiteral("orvane_%1_%2").arg(QCoreApplication::applicationPid()).arg(suffix);
}

// One server database per test program, created empty and opened once through
// the program's start path, the template of each fixture's database; dropped
// when the program ends.
const QString& TemplateServerDatabase() {
    static const QString name = [] {
        const QString database = ServerDatabaseName(QStringLiteral("template"));
        AdminExec(QStringLiteral("Create Database %1").arg(database));
        QTemporaryDir dir;
        PointConfigAtServer(dir.path(), database);
        MakeTemplate();
        // The temporary folder is deleted when the lambda ends, so the program folder is cleared
        // rather than left pointing there.
        Config::SetProgramFolder(QString());
        // Drops the template when the application shuts down. With (Force) ends any sessions still
        // attached, and the admin connection is removed last.
        qAddPostRoutine([] {
            AdminExec(QStringLiteral("Drop Database If Exists %1 With (Force)")
                          .arg(ServerDatabaseName(QStringLiteral("template"))));
            QSqlDatabase::removeDatabase(AdminConnection);
        });
        return database;
    }();
    return name;
}

}  // namespace

bool TTestServer::Enabled() {
    return qEnvironmentVariable("ORVANE_TEST_ENGINE") == "QPSQL";
}

const TTestServer& TTestServer::Get() {
    static const TTestServer server{qEnvironmentVariable("ORVANE_TEST_PG_HOST"),
                                    qEnvironmentVariableIntValue("ORVANE_TEST_PG_PORT"),
                                    qEnvironmentVariable("ORVANE_TEST_PG_USER")};
    return server;
}

QSqlDatabase TTestServer::Connection(const QString& connectionName, const QString& database) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(Host);
    db.setPort(Port);
    db.setUserName(User);
    db.setDatabaseName(database);
    return db;
}

TDatabaseSettings TTestServer::Settings(const QString& database) const {
    TDatabaseSettings settings;
    settings.Driver = TDatabaseSettings::ServerDriver;
    settings.Host = Host;
    settings.Port = Port;
    settings.Name = database;
    settings.User = User;
    return settings;
}

TTestDatabase::TTestDatabase() {
    if (TTestServer::Enabled()) {
        // The counter gives each fixture in this program a new database name.
        static int made = 0;
        const QString& source = TemplateServerDatabase();
        m_serverName = ServerDatabaseName(QString::number(++made));
        AdminExec(QStringLiteral("Create Database %1 Template %2").arg(m_serverName, source));
        PointConfigAtServer(m_dir.path(), m_serverName);
    } else {
        const QString& source = TemplateFile();
        PointInstallAt(m_dir.path());
        QDir().mkpath(Folder());
        QFile::copy(source, FileName());
        // Leaves the copy readable and writable by its owner only.
        QFile::setPermissions(FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    Open();
}

// The manager holds a reference to the module, so it goes first. Both go before the drop, so this
// fixture's own connection is closed; With (Force) ends any others, such as ones from
// OtherConnection.
TTestDatabase::~TTestDatabase() {
    m_manager.reset();
    m_dataModule.reset();
    if (!m_serverName.isEmpty()) {
        AdminExec(QStringLiteral("Drop Database If Exists %1 With (Force)").arg(m_serverName));
    }
}

QString TTestDatabase::Folder() const {
    return m_dir.path() + QStringLiteral("/data/");
}

QString TTestDatabase::FileName() const {
    // On the server there is no file, and the name is empty.
    return m_serverName.isEmpty() ? Folder() + QStringLiteral("KDB.db") : QString();
}

void TTestDatabase::Open() {
    Config::SetProgramFolder(m_dir.path());
    m_dataModule = std::make_unique<TMainDataModule>(Seed::SeedNewDatabase);
    const auto result = m_dataModule->ConnectDatabase();
    EXPECT_EQ(result, TMainDataModule::OpenResult::Opened) << qPrintable(m_dataModule->LastError());
    m_manager = std::make_unique<TFrameManager>(*m_dataModule);
    // Each database error report increases m_errorReports, so tests can count them.
    m_manager->Database().SetErrorReporter([this] {
        ++m_errorReports;
        return false;
    });
    m_manager->LoadCaches();
}

void TTestDatabase::LoginAdmin() {
    ASSERT_EQ(m_manager->Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
}

// Tears down in the same order as the destructor, then reopens the same data through the start
// path.
void TTestDatabase::Restart() {
    m_manager.reset();
    m_dataModule.reset();
    Open();
}

// Every statement goes through Scalar, whose failure is ignored, so a table or column already
// missing does not stop the rest.
void TTestDatabase::DropRecordVersions() {
    // What later versions added goes too: the guest search's tables and the nights by date.
    for (const char* table :
         {"GuestSearchName", "GuestSearchEmail", "GuestSearchPhone", "GuestSearchRow"}) {
        Scalar(QStringLiteral("Drop Table %1").arg(QLatin1String(table)));
    }
    Scalar(QStringLiteral("Drop Index RoomOccupationLiveByDate"));
    for (const char* table : {"Department", "Staff", "Role", "Lookup", "Company", "RoomType",
                              "Room", "RoomRate", "Service", "TaxRatio", "SysCurrency"}) {
        for (const char* column : {"UpdateTime", "UpdatorID", "Updator"}) {
            Scalar(QStringLiteral("Alter Table %1 Drop Column %2")
                       .arg(QLatin1String(table), QLatin1String(column)));
        }
    }
    for (const char* table :
         {"Department", "Staff", "Role", "Lookup", "Company", "RoomType", "Room", "RoomRate",
          "Service", "TaxRatio", "SysCurrency", "Guest", "Reservation"}) {
        Scalar(QStringLiteral("Alter Table %1 Drop Column RowVersion").arg(QLatin1String(table)));
    }
    Scalar(QStringLiteral("Alter Table SysConfig Drop Column UpdateTime"));
    Scalar(QStringLiteral("Alter Table SysConfig Drop Column Updator"));
}

// Returns the first column of the first row. The result is an invalid QVariant when the statement
// fails or returns no row, so a successful Update also gives an invalid value.
QVariant TTestDatabase::Scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery query(m_dataModule->Database());
    // The server prepares no schema change: a statement without values runs as it is.
    bool done = false;
    if (params.isEmpty()) {
        done = query.exec(sql);
    } else {
        query.prepare(sql);
        for (const QVariant& value : params) {
            query.addBindValue(value);
        }
        done = query.exec();
    }
    if (!done || !query.next()) {
        return {};
    }
    return query.value(0);
}

// Each row becomes its values joined by one space, with doubles written to 15 significant digits.
// A failed statement yields a single "failed: " row carrying the error, instead of an empty list.
QStringList TTestDatabase::Rows(const QString& sql, const QVariantList& params) {
    QSqlQuery query(m_dataModule->Database());
    query.prepare(sql);
    for (const QVariant& value : params) {
        query.addBindValue(value);
    }
    QStringList rows;
    if (!query.exec()) {
        rows.append(QStringLiteral("failed: ") + query.lastError().text());
        return rows;
    }
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i) {
            const QVariant value = query.value(i);
            values.append(value.typeId() == QMetaType::Double
                              ? QString::number(value.toDouble(), 'g', 15)
                              : value.toString());
        }
        rows.append(values.join(u' '));
    }
    return rows;
}

// Adds a second, unopened connection to this fixture's database under connectionName. The caller
// opens it and removes it.
QSqlDatabase TTestDatabase::OtherConnection(const QString& connectionName) const {
    if (!m_serverName.isEmpty()) {
        return TTestServer::Get().Connection(connectionName, m_serverName);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(FileName());
    return db;
}

#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>

#include "common/Config.h"

namespace {

void PointInstallAt(const QString& folder) {
    QSettings install(folder + QStringLiteral("/Install.ini"), QSettings::IniFormat);
    install.setValue(QStringLiteral("Install/DBFolder"), folder + QStringLiteral("/data/"));
    install.sync();
    Config::SetProgramFolder(folder);
}

// One freshly created database per test program, copied by each fixture.
const QString& TemplateFile() {
    static QTemporaryDir dir;
    static const QString file = [] {
        PointInstallAt(dir.path());
        TMainDataModule module;
        const auto result = module.ConnectDatabase();
        EXPECT_EQ(result, TMainDataModule::OpenResult::Opened) << qPrintable(module.LastError());
        const QString name = module.FileName();
        {
            QSqlQuery checkpoint(module.Database());
            checkpoint.exec(QStringLiteral("Pragma wal_checkpoint(TRUNCATE)"));
        }
        module.DisconnectDatabase();
        return name;
    }();
    return file;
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

TTestDatabase::TTestDatabase() {
    const QString source = TemplateFile();
    PointInstallAt(m_dir.path());
    QDir().mkpath(Folder());
    QFile::copy(source, FileName());
    QFile::setPermissions(FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Open();
}

TTestDatabase::~TTestDatabase() {
    m_manager.reset();
    m_dataModule.reset();
}

QString TTestDatabase::Folder() const {
    return m_dir.path() + QStringLiteral("/data/");
}

QString TTestDatabase::FileName() const {
    return Folder() + QStringLiteral("KDB.db");
}

void TTestDatabase::Open() {
    Config::SetProgramFolder(m_dir.path());
    m_dataModule = std::make_unique<TMainDataModule>();
    const auto result = m_dataModule->ConnectDatabase();
    EXPECT_EQ(result, TMainDataModule::OpenResult::Opened) << qPrintable(m_dataModule->LastError());
    m_manager = std::make_unique<TFrameManager>(*m_dataModule);
    m_manager->SetErrorReporter([this] {
        ++m_errorReports;
        return false;
    });
    m_manager->LoadCaches();
}

void TTestDatabase::LoginAdmin() {
    ASSERT_EQ(m_manager->Login(QStringLiteral("Admin"), QString()), QStringLiteral("Admin"));
}

void TTestDatabase::Restart() {
    m_manager.reset();
    m_dataModule.reset();
    Open();
}

QVariant TTestDatabase::Scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery query(m_dataModule->Database());
    query.prepare(sql);
    for (const QVariant& value : params) {
        query.addBindValue(value);
    }
    if (!query.exec() || !query.next()) {
        return {};
    }
    return query.value(0);
}

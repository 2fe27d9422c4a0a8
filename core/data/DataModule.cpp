#include "data/DataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

#include "common/Config.h"
#include "data/Schema.h"
#include "data/Seed.h"

namespace {

bool Exec(QSqlDatabase& db, const QString& sql, QString* error) {
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        if (error) {
            *error = query.lastError().text() + QStringLiteral(" [") + sql.simplified() + u']';
        }
        return false;
    }
    return true;
}

int PragmaInt(QSqlDatabase& db, const char* pragma, bool* ok) {
    QSqlQuery query(db);
    *ok = query.exec(QStringLiteral("Pragma ") + QString::fromLatin1(pragma)) && query.next();
    return *ok ? query.value(0).toInt() : 0;
}

int TableCount(QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table'")) ||
        !query.next()) {
        return -1;
    }
    return query.value(0).toInt();
}

bool HasRequiredTables(QSqlDatabase& db) {
    const QStringList tables = db.tables();
    for (const QString& table : Schema::RequiredTables()) {
        if (!tables.contains(table, Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

// Creates a folder that only its owner may enter.
bool MakePrivateFolder(const QString& folder) {
    if (QDir(folder).exists()) {
        return true;
    }
    if (!QDir().mkpath(folder)) {
        return false;
    }
    return QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

TMainDataModule::TMainDataModule()
    : m_connectionName(QStringLiteral("Orvane-") + QUuid::createUuid().toString()) {}

TMainDataModule::~TMainDataModule() {
    DisconnectDatabase();
}

TMainDataModule::OpenResult TMainDataModule::ConnectDatabase() {
    const QString folder = Config::GetDBFolder();
    if (!MakePrivateFolder(folder)) {
        m_lastError = QStringLiteral("Cannot create the folder ") + folder;
        return OpenResult::CannotOpen;
    }
    if (!QFileInfo::exists(Config::GetConfigFileName())) {
        Config::SetDBName(Config::GetDBName());
        Config::SetLastUserName(Config::GetLastUserName());
    }
    return ConnectDatabase(Config::GetDBFileName());
}

TMainDataModule::OpenResult TMainDataModule::ConnectDatabase(const QString& fileName) {
    DisconnectDatabase();
    m_fileName = fileName;
    const QFileInfo info(fileName);
    if (!MakePrivateFolder(info.absolutePath())) {
        m_lastError = QStringLiteral("Cannot create the folder ") + info.absolutePath();
        return OpenResult::CannotOpen;
    }
    const bool isNew = !info.exists() || info.size() == 0;
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(fileName);
    if (!m_database.open()) {
        m_lastError = m_database.lastError().text();
        DisconnectDatabase();
        return OpenResult::CannotOpen;
    }
    const OpenResult result = Prepare(isNew);
    if (result != OpenResult::Opened) {
        DisconnectDatabase();
        return result;
    }
    m_mainQuery = QSqlQuery(m_database);
    m_controlQuery = QSqlQuery(m_database);
    m_mainQuery.setForwardOnly(true);
    m_controlQuery.setForwardOnly(true);
    return OpenResult::Opened;
}

TMainDataModule::OpenResult TMainDataModule::Prepare(bool isNew) {
    m_prepared = false;
    bool ok = false;
    const int applicationId = PragmaInt(m_database, "application_id", &ok);
    if (!ok) {
        // Not even readable as SQLite: some other kind of file.
        m_lastError = m_database.lastError().text();
        return OpenResult::NotOrvane;
    }
    const int tables = TableCount(m_database);
    int version = PragmaInt(m_database, "user_version", &ok);
    // A database without tables or marks holds nobody's data (a first start that failed
    // half-way leaves one): it is set up like a new file.
    if (!isNew && tables == 0 && applicationId == 0 && version == 0) {
        isNew = true;
    }
    if (isNew && tables != 0) {
        return OpenResult::NotOrvane;
    }
    if (!isNew && applicationId != Schema::ApplicationId) {
        return OpenResult::NotOrvane;
    }
    if (isNew) {
        version = 0;
    }
    if (version > Schema::CurrentVersion()) {
        return OpenResult::TooNew;
    }
    Exec(m_database, QStringLiteral("Pragma journal_mode = WAL"), nullptr);
    Exec(m_database, QStringLiteral("Pragma foreign_keys = On"), nullptr);
    Exec(m_database, QStringLiteral("Pragma busy_timeout = 5000"), nullptr);

    if (version < Schema::CurrentVersion()) {
        if (!m_database.transaction()) {
            m_lastError = m_database.lastError().text();
            return OpenResult::CannotOpen;
        }
        bool done = true;
        for (int target = version + 1; done && target <= Schema::CurrentVersion(); ++target) {
            for (const QString& statement : Schema::Migration(target)) {
                if (!Exec(m_database, statement, &m_lastError)) {
                    done = false;
                    break;
                }
            }
        }
        if (done && isNew && !Seed::SeedNewDatabase(m_database)) {
            m_lastError = QStringLiteral("Cannot write the first rows of the new database");
            done = false;
        }
        done = done && Exec(m_database,
                            QStringLiteral("Pragma application_id = %1").arg(Schema::ApplicationId),
                            &m_lastError);
        done =
            done && Exec(m_database,
                         QStringLiteral("Pragma user_version = %1").arg(Schema::CurrentVersion()),
                         &m_lastError);
        if (done && !m_database.commit()) {
            m_lastError = m_database.lastError().text();
            done = false;
        }
        if (!done) {
            m_database.rollback();
            return OpenResult::CannotOpen;
        }
    } else if (!HasRequiredTables(m_database)) {
        return OpenResult::NotOrvane;
    }
    if (!Seed::SyncCaptions(m_database)) {
        m_lastError = QStringLiteral("Cannot update the captions");
        return OpenResult::CannotOpen;
    }
    m_prepared = true;
    return OpenResult::Opened;
}

void TMainDataModule::DisconnectDatabase() {
    m_mainQuery = QSqlQuery();
    m_controlQuery = QSqlQuery();
    if (m_database.isValid()) {
        if (m_database.isOpen()) {
            // A file that was refused is left exactly as it was found.
            if (m_prepared) {
                Exec(m_database, QStringLiteral("Pragma optimize"), nullptr);
            }
            m_database.close();
        }
        m_prepared = false;
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool TMainDataModule::IsConnected() const {
    return m_database.isValid() && m_database.isOpen();
}

TMainDataModule::OpenResult TMainDataModule::CheckDatabaseFile(const QString& fileName,
                                                               QString* error) {
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() == 0) {
        return OpenResult::NotOrvane;
    }
    const QString name = QStringLiteral("OrvaneCheck-") + QUuid::createUuid().toString();
    OpenResult result = OpenResult::Opened;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            result = OpenResult::CannotOpen;
        } else {
            bool ok = false;
            const int applicationId = PragmaInt(db, "application_id", &ok);
            QSqlQuery check(db);
            if (!ok || applicationId != Schema::ApplicationId) {
                result = OpenResult::NotOrvane;
            } else if (PragmaInt(db, "user_version", &ok) > Schema::CurrentVersion()) {
                result = OpenResult::TooNew;
            } else if (!check.exec(QStringLiteral("Pragma integrity_check")) || !check.next() ||
                       check.value(0).toString() != QStringLiteral("ok") ||
                       !HasRequiredTables(db)) {
                result = OpenResult::NotOrvane;
            }
            if (error && result != OpenResult::Opened) {
                *error = db.lastError().text();
            }
            check = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

QString TMainDataModule::OpenResultMessage(OpenResult result, const QString& fileName) {
    switch (result) {
        case OpenResult::Opened:
            return {};
        case OpenResult::NotOrvane:
            return QStringLiteral("The file \"%1\" is not an Orvane Front Desk database.")
                .arg(QDir::toNativeSeparators(fileName));
        case OpenResult::TooNew:
            return QStringLiteral(
                       "The database \"%1\" was written by a newer version of Orvane Front Desk. "
                       "Please install that version to open it.")
                .arg(QDir::toNativeSeparators(fileName));
        case OpenResult::CannotOpen:
            break;
    }
    return QStringLiteral("The database \"%1\" cannot be opened.")
        .arg(QDir::toNativeSeparators(fileName));
}

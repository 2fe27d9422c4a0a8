/*
 * Opens the program's database, either a SQLite file or a PostgreSQL server as the settings
 * choose, and makes it ready for use. ConnectDatabase() reads the settings and prepares the
 * folder. It then either builds a new file aside under ".new" and renames it, or opens the named
 * file. Prepare or PrepareServer then checks the application id and schema version, migrates an
 * older schema inside a transaction and syncs captions. Every failure leaves its reason in
 * m_lastError, which LastOpenMessage turns into a user message. CheckDatabaseFile examines a file
 * on a separate read-only connection and leaves the module's own connection alone.
 */
#include "data/DataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

#include <utility>

#include "common/Config.h"
#include "data/DatabaseFile.h"
#include "data/Schema.h"
#include "data/Seed.h"
#include "data/TextFolding.h"

namespace {

using OpenResult = TMainDataModule::OpenResult;

// Owner read, write and enter rights only. PrepareFolder masks a shared default folder's
// permissions with this to strip every other right.
constexpr QFileDevice::Permissions OwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// Every right of group and others. Any of these bits set on the database folder means other
// accounts can reach its files.
constexpr QFileDevice::Permissions GroupAndOthers =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

int PragmaInt(QSqlDatabase& db, const char* pragma, bool* ok, QString* error = nullptr) {
    QSqlQuery query(db);
    *ok = query.exec(QStringLiteral("Pragma ") + QString::fromLatin1(pragma)) && query.next();
    if (!*ok && error) {
        *error = query.lastError().text();
    }
    return *ok ? query.value(0).toInt() : 0;
}

// Counts the tables in the file's schema. It returns -1 when the question fails, so a failed read
// is not mistaken for an empty file.
int TableCount(QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table'")) ||
        !query.next()) {
        return -1;
    }
    return query.value(0).toInt();
}

// Creates a folder that only its owner may enter.
bool MakePrivateFolder(const QString& folder) {
    // An existing folder keeps whatever permissions it has. Only a folder made here gets
    // owner-only rights, and mkpath's parent folders are not narrowed, only the last one.
    if (QDir(folder).exists()) {
        return true;
    }
    return QDir().mkpath(folder) && QFile::setPermissions(folder, OwnerFolder);
}

// Tests whether the folder holding fileName can be written. A readable file in a folder that
// cannot be written is refused, because the journal is kept beside the file.
bool IsFolderWritable(const QString& fileName) {
    return QFileInfo(QFileInfo(fileName).absolutePath()).isWritable();
}

// The application id, version and shape of an open file, and with wholeFile every page of it;
// Opened when they are the program's.
OpenResult CheckContents(QSqlDatabase& db, const QString& fileName, bool wholeFile, int* version,
                         QString* error) {
    bool ok = false;
    // Reading the application id is the first statement on the opened file. When it fails, a
    // folder that cannot be written is reported in preference to damage.
    const int applicationId = PragmaInt(db, "application_id", &ok, error);
    if (!ok) {
        // The header said SQLite, yet the engine cannot read it.
        return IsFolderWritable(fileName) ? OpenResult::Damaged : OpenResult::FolderNotWritable;
    }
    *version = PragmaInt(db, "user_version", &ok);
    // No id, version 0 and no tables is a blank SQLite file, reported as Empty so that
    // CreateDatabase may fill it. A failed table count (-1) is not treated as empty and falls
    // through to the id check.
    if (applicationId == 0 && *version == 0 && TableCount(db) == 0) {
        return OpenResult::Empty;
    }
    // The checks run in order: foreign id, newer schema, page integrity (only with wholeFile),
    // missing tables, then unexpected tables. The first problem found decides the result.
    if (applicationId != Schema::ApplicationId) {
        return OpenResult::NotOrvane;
    }
    if (*version > Schema::CurrentVersion()) {
        return OpenResult::TooNew;
    }
    // The start passes wholeFile false so that opening stays quick on a big file.
    // CheckDatabaseFile passes true and reads every page.
    const QString integrity = wholeFile ? DatabaseFile::IntegrityProblem(db, true) : QString();
    if (!integrity.isEmpty()) {
        *error = QStringLiteral("the integrity check found: ") + integrity;
        return OpenResult::Damaged;
    }
    // ShapeProblem compares the file's tables with those the version should have. Missing ones are
    // reported before unexpected ones.
    const DatabaseFile::TShapeProblem shape = DatabaseFile::ShapeProblem(db, *version);
    if (!shape.missing.isEmpty()) {
        *error = QStringLiteral("it lacks the ") + shape.missing;
        return OpenResult::Damaged;
    }
    if (!shape.unexpected.isEmpty()) {
        *error = QStringLiteral("it holds the ") + shape.unexpected +
                 QStringLiteral(", which Orvane Front Desk never makes");
        return OpenResult::Damaged;
    }
    return OpenResult::Opened;
}

}  // namespace

// Each module takes a connection name made from a fresh UUID, so it differs from any other
// module's and from the check and restore connections.
TMainDataModule::TMainDataModule(TSeedStep seedNewDatabase)
    : m_connectionName(QStringLiteral("Orvane-") + QUuid::createUuid().toString()),
      m_seedNewDatabase(std::move(seedNewDatabase)) {}

TMainDataModule::~TMainDataModule() {
    DisconnectDatabase();
}

// With no seed step, nothing is written and the build goes on. Otherwise the step's result decides
// whether the new database is committed.
bool TMainDataModule::WriteSeedRows(QSqlDatabase& db) const {
    return !m_seedNewDatabase || m_seedNewDatabase(db);
}

TMainDataModule::OpenResult TMainDataModule::ConnectDatabase() {
    const TDatabaseSettings settings = TDatabaseSettings::Read();
    if (settings.Driver != TDatabaseSettings::SqliteDriver) {
        // A driver named wrongly is told, never replaced by a local file the desk would then
        // work on alone.
        return ConnectServer(settings);
    }
    const QString folder = Config::GetDBFolder();
    const QString fileName = Config::GetDBFileName();
    // A folder that cannot be prepared still records the file name, so that LastOpenMessage can
    // name the file in its message.
    if (!PrepareFolder(folder)) {
        m_fileName = fileName;
        return OpenResult::CannotOpen;
    }
    const bool hasConfig = QFileInfo::exists(Config::GetConfigFileName());
    // Only an installation that has never held a database gets a new one unasked.
    const bool firstStart = !hasConfig && !QFileInfo::exists(fileName) &&
                            QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty();
    // Only the first-start case builds a new file. In every other case the named file is opened,
    // and its absence comes back as Missing rather than leading to a new database.
    const OpenResult result = firstStart ? CreateDatabase(fileName) : ConnectDatabase(fileName);
    // After the first successful open without Config.ini, the database name and last user name in
    // use are written back, which creates the configuration.
    if (result == OpenResult::Opened && !hasConfig) {
        Config::SetDBName(Config::GetDBName());
        Config::SetLastUserName(Config::GetLastUserName());
    }
    return result;
}

// Sets m_folderOpenToOthers when the folder lets group or others in. A missing folder is created
// owner-only. Returns false only when the folder cannot be created.
bool TMainDataModule::PrepareFolder(const QString& folder) {
    m_folderOpenToOthers = false;
    if (!QDir(folder).exists()) {
        if (!MakePrivateFolder(folder)) {
            m_lastError = QStringLiteral("the folder \"%1\" cannot be created")
                              .arg(QDir::toNativeSeparators(folder));
            return false;
        }
        return true;
    }
    const QFileDevice::Permissions permissions = QFile::permissions(folder);
    // Example: a default folder open to group and others is narrowed to the owner's rights. If the
    // folder is not the default one, or narrowing fails, the flag is set instead and the rights
    // stay.
    if (permissions & GroupAndOthers) {
        // A folder the installation chose may be shared on purpose: told, not changed.
        m_folderOpenToOthers = !Config::IsDefaultDBFolder() ||
                               !QFile::setPermissions(folder, permissions & OwnerFolder);
    }
    return true;
}

TMainDataModule::OpenResult TMainDataModule::ConnectDatabase(const QString& fileName) {
    // The previous connection is closed and every state field reset before the checks, so each
    // early return leaves the module disconnected with fresh values.
    DisconnectDatabase();
    m_engine = SqlDialect::TEngine::File;
    m_fileName = fileName;
    m_lastError.clear();
    m_readOnly = false;
    const QFileInfo info(fileName);
    // The checks that need no engine come first: existence, type and readability, size, SQLite
    // header, then a writable folder. Each returns its own result without opening the file.
    if (!info.exists()) {
        return OpenResult::Missing;
    }
    if (!info.isFile() || !info.isReadable()) {
        m_lastError = QStringLiteral("the file cannot be read");
        return OpenResult::CannotOpen;
    }
    // A zero-byte file is reported as Empty, which CreateDatabase treats like a missing file and
    // replaces.
    if (info.size() == 0) {
        return OpenResult::Empty;
    }
    if (!DatabaseFile::HasSqliteHeader(fileName)) {
        return OpenResult::NotOrvane;
    }
    if (!IsFolderWritable(fileName)) {
        return OpenResult::FolderNotWritable;
    }
    // A readable file that cannot be written is opened read-only. Prepare then skips WAL,
    // migration and caption syncing for it.
    m_readOnly = !info.isWritable();
    // TextFolding registers its functions on this connection, and a failure there is handled like
    // failing to open.
    if (!DatabaseFile::Open(m_database, m_connectionName, fileName) ||
        !TextFolding::Register(m_database)) {
        m_lastError = m_database.lastError().text();
        DisconnectDatabase();
        return OpenResult::CannotOpen;
    }
    // Any refusal by Prepare closes the connection again, so a refused file is not left open.
    const OpenResult result = Prepare();
    if (result != OpenResult::Opened) {
        DisconnectDatabase();
        return result;
    }
    return OpenResult::Opened;
}

TMainDataModule::OpenResult TMainDataModule::CreateDatabase(const QString& fileName) {
    // Only Missing or Empty leads to building. Any other result, including a successful open of an
    // existing file, is returned as it is.
    const OpenResult state = ConnectDatabase(fileName);
    if (state != OpenResult::Missing && state != OpenResult::Empty) {
        return state;
    }
    if (!MakePrivateFolder(QFileInfo(fileName).absolutePath())) {
        m_lastError = QStringLiteral("the folder cannot be created");
        return OpenResult::CannotOpen;
    }
    // Built under a name of its own and renamed when complete, so that a start stopped
    // half-way never leaves a database that looks real.
    const QString building = fileName + QStringLiteral(".new");
    // A leftover ".new" file from an earlier stopped build is removed first, since
    // CreatePrivateFile does not overwrite an existing file.
    DatabaseFile::RemoveWithJournals(building);
    if (!DatabaseFile::CreatePrivateFile(building)) {
        m_lastError = QStringLiteral("the file \"%1\" cannot be created")
                          .arg(QDir::toNativeSeparators(building));
        return OpenResult::CannotOpen;
    }
    // The build runs on its own connection in one transaction: the schema goes from version 0 to
    // the current one, then the seed rows are written. Any failure rolls the whole build back.
    bool built = false;
    {
        QSqlDatabase db;
        if (DatabaseFile::Open(db, m_connectionName + QStringLiteral("-new"), building) &&
            db.transaction()) {
            built = DatabaseFile::Upgrade(db, 0, Schema::CurrentVersion(), &m_lastError) &&
                    WriteSeedRows(db) && db.commit();
            if (!built) {
                db.rollback();
            }
        }
        // The connection is closed, and db leaves scope, before the rename, so nothing holds the
        // building file when it is renamed.
        DatabaseFile::Close(db);
    }
    // The zero-byte Empty file sits where the new one must go. It is removed only after a
    // successful build, because QFile::rename does not replace an existing file.
    if (built && state == OpenResult::Empty) {
        DatabaseFile::RemoveWithJournals(fileName);
    }
    if (!built || !QFile::rename(building, fileName)) {
        // The first recorded reason, such as Upgrade's text, is kept. The general text is used
        // only when nothing was recorded.
        if (m_lastError.isEmpty()) {
            m_lastError = QStringLiteral("the new database cannot be written");
        }
        DatabaseFile::RemoveWithJournals(building);
        return OpenResult::CannotOpen;
    }
    // The finished file is reopened through the normal path, so it passes the same checks and
    // preparation as any existing database.
    return ConnectDatabase(fileName);
}

TMainDataModule::OpenResult TMainDataModule::Prepare() {
    m_prepared = false;
    int version = 0;
    const OpenResult contents =
        CheckContents(m_database, m_fileName, false, &version, &m_lastError);
    if (contents != OpenResult::Opened) {
        return contents;
    }
    if (!m_readOnly) {
        DatabaseFile::Exec(m_database, QStringLiteral("Pragma journal_mode = WAL"));
    }
    // SQLite enforces foreign keys per connection, so they are switched on at each open.
    // busy_timeout lets a statement wait up to 5000 ms for another connection's lock instead of
    // failing at once.
    DatabaseFile::Exec(m_database, QStringLiteral("Pragma foreign_keys = On"));
    DatabaseFile::Exec(m_database, QStringLiteral("Pragma busy_timeout = 5000"));

    if (version < Schema::CurrentVersion()) {
        // An older read-only file cannot be migrated, so it is refused rather than used with an
        // outdated schema.
        if (m_readOnly) {
            m_lastError = QStringLiteral("it is read-only and needs an update to this version");
            return OpenResult::CannotOpen;
        }
        // A failed migration may have met a damaged page, and FailedStep checks for that before
        // reporting.
        if (!Migrate(version)) {
            return FailedStep(m_lastError);
        }
    }
    // A read-only file keeps the captions it has.
    if (!m_readOnly && !Seed::SyncCaptions(m_database)) {
        return FailedStep(QStringLiteral("the captions cannot be updated"));
    }
    m_prepared = true;
    return OpenResult::Opened;
}

// Turns a failed start step into Damaged when the integrity check finds a problem. Otherwise it
// becomes CannotOpen with the step's own text.
TMainDataModule::OpenResult TMainDataModule::FailedStep(const QString& what) {
    // The start does not read every page, so a step that fails there may have met damage: only
    // then is the whole file read, to say so.
    const QString problem = DatabaseFile::IntegrityProblem(m_database, false);
    if (!problem.isEmpty()) {
        m_lastError = QStringLiteral("the integrity check found: ") + problem;
        return OpenResult::Damaged;
    }
    m_lastError = what;
    return OpenResult::CannotOpen;
}

// Upgrades from version to the current one in a single transaction, so a failed step leaves the
// file at its old version. m_lastError gets the reason.
bool TMainDataModule::Migrate(int version) {
    if (!m_database.transaction()) {
        m_lastError = m_database.lastError().text();
        return false;
    }
    if (DatabaseFile::Upgrade(m_database, version, Schema::CurrentVersion(), &m_lastError) &&
        m_database.commit()) {
        return true;
    }
    m_database.rollback();
    return false;
}

void TMainDataModule::DisconnectDatabase() {
    // Does nothing when no connection was ever made. An invalid m_database has nothing to close.
    if (m_database.isValid()) {
        // A file that was refused is left exactly as it was found. The statistics are brought
        // up to date on a sample, so that closing stays instant on a big file.
        if (m_database.isOpen() && m_prepared && !m_readOnly &&
            m_engine == SqlDialect::TEngine::File) {
            // A limit of 400 caps how many rows optimize samples per index, which keeps the close
            // quick.
            DatabaseFile::Exec(m_database, QStringLiteral("Pragma analysis_limit = 400"));
            DatabaseFile::Exec(m_database, QStringLiteral("Pragma optimize"));
        }
        m_prepared = false;
        DatabaseFile::Close(m_database);
    }
}

// Opens a server connection into db under connectionName. The checks run in order: known driver,
// database name, installed driver, then the open itself. error gets the reason, and a failed open
// closes db again.
TMainDataModule::OpenResult TMainDataModule::OpenServer(QSqlDatabase& db,
                                                        const QString& connectionName,
                                                        const TDatabaseSettings& settings,
                                                        QString* error) {
    // Reached for a driver the settings do not take for a server one. The message names the driver
    // as written.
    if (!settings.IsServer()) {
        *error = QStringLiteral(
                     "\"Config.ini\" names the database driver \"%1\", which is "
                     "not known: use QSQLITE (a file) or QPSQL (a PostgreSQL "
                     "server)")
                     .arg(settings.Driver);
        return OpenResult::CannotOpen;
    }
    if (settings.Name.isEmpty()) {
        *error = QStringLiteral("\"Config.ini\" names no database (Name in [Database])");
        return OpenResult::CannotOpen;
    }
    // A missing Qt driver plugin is reported as ServerUnavailable, the same as a server that
    // cannot be reached.
    if (!QSqlDatabase::isDriverAvailable(settings.Driver)) {
        *error = QStringLiteral(
            "the PostgreSQL driver of Qt (libqt6sql6-psql) is not "
            "installed");
        return OpenResult::ServerUnavailable;
    }
    db = QSqlDatabase::addDatabase(settings.Driver, connectionName);
    db.setHostName(settings.Host);
    // A port of 0 or less leaves the driver's default port.
    if (settings.Port > 0) {
        db.setPort(settings.Port);
    }
    db.setDatabaseName(settings.Name);
    db.setUserName(settings.User);
    // connect_timeout limits the wait for an unreachable server to 10 seconds. application_name
    // lets the server show which program holds the session.
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=orvane-front-desk"));
    // The server's own text is preferred over Qt's general one. simplified() folds its line breaks
    // into single spaces for a one-line message.
    if (!db.open()) {
        const QSqlError failure = db.lastError();
        *error = (failure.databaseText().isEmpty() ? failure.text() : failure.databaseText())
                     .simplified();
        DatabaseFile::Close(db);
        return OpenResult::ServerUnavailable;
    }
    return OpenResult::Opened;
}

// The server counterpart of the file open: it resets the module's state, keeps the settings for
// later messages, opens, then runs PrepareServer. A refusal after the open disconnects again.
TMainDataModule::OpenResult TMainDataModule::ConnectServer(const TDatabaseSettings& settings) {
    DisconnectDatabase();
    m_engine = SqlDialect::TEngine::Server;
    m_serverSettings = settings;
    m_fileName.clear();
    m_lastError.clear();
    m_readOnly = false;
    m_folderOpenToOthers = false;
    const OpenResult opened = OpenServer(m_database, m_connectionName, settings, &m_lastError);
    if (opened != OpenResult::Opened) {
        return opened;
    }
    const OpenResult result = PrepareServer();
    if (result != OpenResult::Opened) {
        DisconnectDatabase();
    }
    return result;
}

namespace {

// Tables of the connection's schema; -1 when the question failed.
int ServerTableCount(QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("Select Count(*) From information_schema.tables Where "
                                   "table_schema = current_schema()")) ||
        !query.next()) {
        return -1;
    }
    return query.value(0).toInt();
}

// Desks that open a new or older database at the same moment, or a copy of a hotel onto it, take
// turns: the second finds the work done.
bool LockSchema(QSqlDatabase& db, QString* error) {
    // SqlDialect supplies the lock statement. Both callers run this right after starting a
    // transaction.
    return DatabaseFile::Exec(db, SqlDialect::LockSchema(SqlDialect::TEngine::Server), error);
}

}  // namespace

// Creates the schema on an empty server database under the schema lock. The tables are counted
// again under the lock. If another desk made them meanwhile, the count is not 0, nothing is
// created, and the result is still Opened.
TMainDataModule::OpenResult TMainDataModule::CreateServerSchema() {
    if (!m_database.transaction()) {
        m_lastError = m_database.lastError().text();
        return OpenResult::CannotOpen;
    }
    bool ok = LockSchema(m_database, &m_lastError);
    const int tables = ok ? ServerTableCount(m_database) : -1;
    if (tables == 0) {
        ok = DatabaseFile::Upgrade(m_database, 0, Schema::CurrentVersion(), &m_lastError) &&
             WriteSeedRows(m_database);
    }
    // A failed count (-1) ends in a rollback even when the lock succeeded.
    if (ok && tables >= 0 && m_database.commit()) {
        return OpenResult::Opened;
    }
    if (m_lastError.isEmpty()) {
        m_lastError = QStringLiteral("the schema cannot be created");
    }
    m_database.rollback();
    return OpenResult::CannotOpen;
}

// Reads the id and version marks and creates the schema on an empty database. It refuses another
// program's tables and a newer schema, migrates an older one under the lock, then syncs captions.
TMainDataModule::OpenResult TMainDataModule::PrepareServer() {
    m_prepared = false;
    int applicationId = 0;
    int version = 0;
    if (!SqlDialect::ReadSchemaMarks(m_database, &applicationId, &version, &m_lastError)) {
        return OpenResult::CannotOpen;
    }
    // No marks at all means either an empty database or another program's tables. Only zero tables
    // leads to creation.
    if (applicationId == 0 && version == 0) {
        const int tables = ServerTableCount(m_database);
        if (tables != 0) {
            // Someone else's tables, or a question that failed: nothing is added to them.
            return tables < 0 ? OpenResult::CannotOpen : OpenResult::NotOrvane;
        }
        const OpenResult created = CreateServerSchema();
        if (created != OpenResult::Opened) {
            return created;
        }
        // The marks are read again after creation, since they now come from Upgrade or from
        // another desk that took the lock first.
        if (!SqlDialect::ReadSchemaMarks(m_database, &applicationId, &version, &m_lastError)) {
            return OpenResult::CannotOpen;
        }
    }
    if (applicationId != Schema::ApplicationId) {
        return OpenResult::NotOrvane;
    }
    if (version > Schema::CurrentVersion()) {
        return OpenResult::TooNew;
    }
    if (version < Schema::CurrentVersion()) {
        // If the version read again under the lock is already current, Upgrade is skipped and only
        // the commit runs.
        if (!m_database.transaction()) {
            m_lastError = m_database.lastError().text();
            return OpenResult::CannotOpen;
        }
        // Read again under the lock: another desk may have migrated it meanwhile.
        const bool migrated =
            LockSchema(m_database, &m_lastError) &&
            SqlDialect::ReadSchemaMarks(m_database, &applicationId, &version, &m_lastError) &&
            (version >= Schema::CurrentVersion() ||
             DatabaseFile::Upgrade(m_database, version, Schema::CurrentVersion(), &m_lastError)) &&
            m_database.commit();
        if (!migrated) {
            m_database.rollback();
            return OpenResult::CannotOpen;
        }
    }
    // A server connection is never marked read-only, so its captions are synced on every open.
    if (!Seed::SyncCaptions(m_database)) {
        m_lastError = QStringLiteral("the captions cannot be updated");
        return OpenResult::CannotOpen;
    }
    m_prepared = true;
    return OpenResult::Opened;
}

// True only while a connection exists and is open. A refused file or server leaves it false.
bool TMainDataModule::IsConnected() const {
    return m_database.isValid() && m_database.isOpen();
}

// Checks a file with a full page read on its own read-only connection, apart from the module's.
// Anything that is not a non-empty SQLite file is NotOrvane. version gets what was read, 0 when
// nothing was.
TMainDataModule::OpenResult TMainDataModule::CheckDatabaseFile(const QString& fileName,
                                                               QString* error, int* version) {
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() == 0 || !DatabaseFile::HasSqliteHeader(fileName)) {
        return OpenResult::NotOrvane;
    }
    OpenResult result = OpenResult::CannotOpen;
    QString problem;
    int fileVersion = 0;
    QSqlDatabase db;
    // A fresh UUID in the connection name keeps this connection apart from the module's own and
    // from any other check.
    if (DatabaseFile::Open(db, QStringLiteral("OrvaneCheck-") + QUuid::createUuid().toString(),
                           fileName, QStringLiteral("QSQLITE_OPEN_READONLY"))) {
        result = CheckContents(db, fileName, true, &fileVersion, &problem);
        // A file without tables is nobody's database here.
        if (result == OpenResult::Empty) {
            result = OpenResult::NotOrvane;
        }
    } else {
        problem = db.lastError().text();
    }
    DatabaseFile::Close(db);
    // On success, error is left untouched.
    if (error && result != OpenResult::Opened) {
        *error = problem;
    }
    if (version) {
        *version = fileVersion;
    }
    return result;
}

// Builds the user message for a file result. detail appears only in the Damaged text and in the
// general text shared by CannotOpen and ServerUnavailable.
QString TMainDataModule::OpenResultMessage(OpenResult result, const QString& fileName,
                                           const QString& detail) {
    const QString file = QDir::toNativeSeparators(fileName);
    switch (result) {
        case OpenResult::Opened:
            return {};
        case OpenResult::NotOrvane:
            return QStringLiteral("The file \"%1\" is not an Orvane Front Desk database.")
                .arg(file);
        case OpenResult::TooNew:
            return QStringLiteral(
                       "The database \"%1\" was written by a newer version of Orvane Front Desk. "
                       "Please install that version to open it.")
                .arg(file);
        case OpenResult::Missing:
            return QStringLiteral("The database file \"%1\" named in Config.ini cannot be found.")
                .arg(file);
        case OpenResult::Empty:
            return QStringLiteral("The database file \"%1\" is empty: it holds no hotel data.")
                .arg(file);
        case OpenResult::Damaged:
            return QStringLiteral(
                       "The database \"%1\" is damaged and was not opened (%2). Nothing in it was "
                       "changed. A backup can be restored.")
                .arg(file, detail);
        case OpenResult::FolderNotWritable:
            return QStringLiteral(
                       "The database \"%1\" cannot be opened because its folder \"%2\" cannot be "
                       "written: Orvane Front Desk keeps the database's journal beside it. Please "
                       "allow writing to the folder.")
                .arg(file, QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()));
        case OpenResult::CannotOpen:
        case OpenResult::ServerUnavailable:
            break;
    }
    // Example: CannotOpen with detail "the file cannot be read" gives: The database "x" cannot be
    // opened: the file cannot be read.
    const QString text = QStringLiteral("The database \"%1\" cannot be opened").arg(file);
    return detail.isEmpty() ? text + u'.' : text + QStringLiteral(": ") + detail + u'.';
}

QString TMainDataModule::DamageFoundMessage(const QString& fileName, const QString& problem) {
    return QStringLiteral(
               "The database \"%1\" is damaged (the integrity check found: %2). Please stop "
               "working with it: open another database or restore a backup. Closing ends the "
               "program and writes nothing more to it.")
        .arg(QDir::toNativeSeparators(fileName), problem);
}

// Message for a server result, naming the place from the settings. Example: ServerUnavailable with
// an empty detail ends "The server said: no reason."
QString TMainDataModule::ServerResultMessage(OpenResult result, const TDatabaseSettings& settings,
                                             const QString& detail) {
    const QString where = QStringLiteral("the database \"%1\" on the server %2, port %3")
                              .arg(settings.Name, settings.HostText(), settings.PortText());
    const QString reason = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
    switch (result) {
        case OpenResult::Opened:
            return {};
        case OpenResult::ServerUnavailable:
            return QStringLiteral(
                       "Orvane Front Desk cannot connect to %1. The server said: %2. "
                       "Please check that the server is running and the [Database] "
                       "section of Config.ini.")
                .arg(where, detail.isEmpty() ? QStringLiteral("no reason") : detail);
        case OpenResult::NotOrvane:
            return QStringLiteral(
                       "Orvane Front Desk did not open %1: it holds tables of another "
                       "program. Nothing in it was changed.")
                .arg(where);
        case OpenResult::TooNew:
            return QStringLiteral(
                       "Orvane Front Desk did not open %1: it was written by a newer "
                       "version of Orvane Front Desk. Please install that version.")
                .arg(where);
        default:
            break;
    }
    // For a driver that is not a server one, the message names no place, only the reason.
    if (!settings.IsServer()) {
        return QStringLiteral("Orvane Front Desk cannot open the database%1.").arg(reason);
    }
    return QStringLiteral("Orvane Front Desk cannot open %1%2.").arg(where, reason);
}

// Chooses the message form by the engine in use. For a file, an empty m_fileName falls back to the
// file named by the configuration.
QString TMainDataModule::LastOpenMessage(OpenResult result) const {
    if (IsServer()) {
        return ServerResultMessage(result, m_serverSettings, m_lastError);
    }
    return OpenResultMessage(result, m_fileName.isEmpty() ? Config::GetDBFileName() : m_fileName,
                             m_lastError);
}

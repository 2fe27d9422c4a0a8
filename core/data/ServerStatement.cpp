/*
 * Runs statements on the server's client-library connection underneath the Qt driver and reads the
 * answer back through a QSqlResult subclass, so callers keep using QSqlQuery. Exec chooses the
 * path: with a server connection it wraps the values in a TBoundResult and hands it to a
 * QSqlQuery, whose exec sends everything in one PQexecParams call; on another engine it prepares
 * and binds through that driver. TBoundResult turns each bound value into text or bytes, and each
 * returned field back into the value type TypeOf gives for the column's server type.
 * ConnectionLost and TakeNotifications only read what is already on that same connection.
 */
#include "data/ServerStatement.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <poll.h>

// The client library of the server, whose driver the connection already uses.
#include <postgresql/libpq-fe.h>

namespace ServerStatement {

namespace {

// Type identifiers of the server's built-in types whose values are no text.
enum TTypeID : Oid {
    // Fixed identifiers of the server's built-in types; any type not listed here, text and varchar
    // among them, falls to TypeOf's default and is read as QString.
    BoolOID = 16,
    ByteaOID = 17,
    Int8OID = 20,
    Int2OID = 21,
    Int4OID = 23,
    RegprocOID = 24,
    OidOID = 26,
    XidOID = 28,
    CidOID = 29,
    Float4OID = 700,
    Float8OID = 701,
    NumericOID = 1700,
    DateOID = 1082,
    TimeOID = 1083,
    TimestampOID = 1114,
    TimestampTzOID = 1184,
    TimeTzOID = 1266,
};

// The value type of a column, as the driver gives it, so that a row reads the same either way.
QMetaType TypeOf(Oid type) {
    // Numeric maps to double like the floats, and data() then decides by the precision policy
    // whether it comes back as a string, an integer or a double; record() reports double for it
    // either way.
    switch (type) {
        case BoolOID:
            return QMetaType::fromType<bool>();
        case Int8OID:
            return QMetaType::fromType<qlonglong>();
        case Int2OID:
        case Int4OID:
        case OidOID:
        case RegprocOID:
        case XidOID:
        case CidOID:
            return QMetaType::fromType<int>();
        case NumericOID:
        case Float4OID:
        case Float8OID:
            return QMetaType::fromType<double>();
        case DateOID:
            return QMetaType::fromType<QDate>();
        case TimeOID:
        case TimeTzOID:
            return QMetaType::fromType<QTime>();
        case TimestampOID:
        case TimestampTzOID:
            return QMetaType::fromType<QDateTime>();
        case ByteaOID:
            return QMetaType::fromType<QByteArray>();
        default:
            return QMetaType::fromType<QString>();
    }
}

double DoubleOf(const char* text, bool* ok) {
    // fromRawData wraps text without copying, which holds because bytes lives only inside this
    // call.
    const QByteArray bytes = QByteArray::fromRawData(text, static_cast<qsizetype>(qstrlen(text)));
    double value = bytes.toDouble(ok);
    if (!*ok) {
        *ok = true;
        if (qstricmp(text, "NaN") == 0) {
            value = std::numeric_limits<double>::quiet_NaN();
        } else if (qstricmp(text, "Infinity") == 0) {
            value = std::numeric_limits<double>::infinity();
        } else if (qstricmp(text, "-Infinity") == 0) {
            value = -std::numeric_limits<double>::infinity();
        } else {
            *ok = false;
        }
    }
    return value;
}

// A QSqlResult over one PGresult: reset() sends the statement with the values given at
// construction and keeps the whole answer in memory, fetch() only moves the current row, and
// data() converts fields of that row on demand. The PGconn is borrowed from the driver; only
// m_result is owned, and Clear() frees it.
class TBoundResult : public QSqlResult {
public:
    TBoundResult(const QSqlDriver* driver, PGconn* connection, QVariantList values)
        : QSqlResult(driver), m_connection(connection), m_values(std::move(values)) {}
    ~TBoundResult() override { Clear(); }
    TBoundResult(const TBoundResult&) = delete;
    TBoundResult& operator=(const TBoundResult&) = delete;

protected:
    // The owned PGresult as a void pointer: null before the first reset, and freed when the
    // statement is reset again or the object is destroyed.
    QVariant handle() const override { return QVariant::fromValue(static_cast<void*>(m_result)); }

    // Called by QSqlQuery::exec(sql): frees any earlier result, converts every value, drains
    // results left on the connection, then runs the statement with the '$n' placeholders
    // PQexecParams expects.
    bool reset(const QString& sql) override {
        Clear();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        int count = 0;
        const QByteArray statement = NumberPlaceholders(sql, &count).toUtf8();
        // Text for everything but bytes, and no declared types: the server takes each
        // parameter's type from where it stands, as it would for a quoted literal.
        std::vector<QByteArray> texts(static_cast<std::size_t>(m_values.size()));
        // A null value keeps a null pointer and length 0, which the client library sends as SQL
        // NULL; format 0 means text.
        std::vector<const char*> pointers(texts.size(), nullptr);
        std::vector<int> lengths(texts.size(), 0);
        std::vector<int> formats(texts.size(), 0);
        for (qsizetype i = 0; i < m_values.size(); ++i) {
            const QVariant& value = m_values.at(i);
            const auto at = static_cast<std::size_t>(i);
            if (value.isNull()) {
                continue;
            }
            switch (value.metaType().id()) {
                // Format 1 sends the bytes as they are, so their length, not a NUL, ends them and
                // no escaping is needed.
                case QMetaType::QByteArray:
                    texts[at] = value.toByteArray();
                    formats[at] = 1;
                    break;
                case QMetaType::Bool:
                    texts[at] = value.toBool() ? "true" : "false";
                    break;
                // ISO 8601 text is what the server parses where it expects a date or time; times
                // and stamps keep milliseconds, e.g. 13:05:07.250.
                case QMetaType::QDate:
                    texts[at] = value.toDate().toString(Qt::ISODate).toUtf8();
                    break;
                case QMetaType::QTime:
                    texts[at] = value.toTime().toString(Qt::ISODateWithMs).toUtf8();
                    break;
                case QMetaType::QDateTime:
                    texts[at] = value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
                    break;
                default:
                    // Numbers and strings go as their QString text, e.g. 2.5 as '2.5'.
                    texts[at] = value.toString().toUtf8();
                    // Text ends at a NUL character; sent as bytes, the server refuses it whole
                    // instead of storing the part before it.
                    if (texts[at].contains('\0')) {
                        formats[at] = 1;
                    }
                    break;
            }
            // pointers point into texts, which lives until after PQexecParams below, so texts must
            // not be resized once this loop has filled it.
            pointers[at] = texts[at].constData();
            lengths[at] = static_cast<int>(texts[at].size());
        }
        // A row-by-row read the driver left unfinished would keep the connection busy.
        while (PGresult* pending = PQgetResult(m_connection)) {
            // PQgetResult returns null once the connection is idle, which ends the loop; each
            // result drained before that is freed.
            PQclear(pending);
        }
        // Null types let the server infer each parameter's type; the final 0 asks for every result
        // column as text, which data() parses.
        m_result = PQexecParams(m_connection, statement.constData(), static_cast<int>(texts.size()),
                                nullptr, pointers.data(), lengths.data(), formats.data(), 0);
        // A null result, from a broken connection or no memory, counts as a fatal error, so
        // SetError falls back to the connection's own message.
        const ExecStatusType status = m_result ? PQresultStatus(m_result) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            SetError();
            return false;
        }
        // TUPLES_OK means the statement returns rows, even none, so a Select without a match still
        // counts as a select of size 0.
        setSelect(status == PGRES_TUPLES_OK);
        setActive(true);
        m_rows = PQntuples(m_result);
        return true;
    }

    // Reads a field of the row fetch() made current; TypeOf on the column's server type picks the
    // QVariant type, the same one record() reports, and a null field gives a null QVariant of that
    // type instead of an invalid one.
    QVariant data(int field) override {
        const int row = at();
        const Oid type = PQftype(m_result, field);
        const QMetaType metaType = TypeOf(type);
        if (PQgetisnull(m_result, row, field)) {
            return QVariant(metaType);
        }
        const char* text = PQgetvalue(m_result, row, field);
        switch (metaType.id()) {
            case QMetaType::Bool:
                // Boolean text arrives as 't' or 'f'.
                return QVariant(text[0] == 't');
            case QMetaType::LongLong:
                return QByteArray::fromRawData(text, static_cast<qsizetype>(qstrlen(text)))
                    .toLongLong();
            case QMetaType::Int:
                return QByteArray::fromRawData(text, static_cast<qsizetype>(qstrlen(text))).toInt();
            case QMetaType::Double: {
                // With HighPrecision a Numeric keeps its exact decimal text, e.g.
                // '12345678901234567890.01' as a string, so no digits are lost to a double.
                if (type == NumericOID && numericalPrecisionPolicy() == QSql::HighPrecision) {
                    return QString::fromLatin1(text);
                }
                bool ok = false;
                const double value = DoubleOf(text, &ok);
                if (!ok) {
                    // Text that is neither a number nor one of the special words gives an invalid
                    // QVariant.
                    return {};
                }
                if (type == NumericOID && numericalPrecisionPolicy() == QSql::LowPrecisionInt64) {
                    // The cast truncates toward zero: 12.99 becomes 12.
                    return QVariant(static_cast<qlonglong>(value));
                }
                if (type == NumericOID && numericalPrecisionPolicy() == QSql::LowPrecisionInt32) {
                    return QVariant(static_cast<int>(value));
                }
                return value;
            }
            case QMetaType::QDate:
                return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
            case QMetaType::QTime:
                return QTime::fromString(QString::fromLatin1(text), Qt::ISODate);
            case QMetaType::QDateTime: {
                // The server can end a stamp with an offset of hours only, such as '+02', which
                // Qt's ISO parsing wants as '+02:00'; ':00' is appended when the third character
                // from the end is '+'.
                QString stamp = QString::fromLatin1(text);
                if (!stamp.endsWith(u'Z') && stamp.size() > 2 &&
                    stamp.at(stamp.size() - 3) == u'+') {
                    stamp.append(QStringLiteral(":00"));
                }
                return QDateTime::fromString(stamp, Qt::ISODate);
            }
            case QMetaType::QByteArray: {
                // Text-format bytea arrives escaped; PQunescapeBytea decodes it into memory the
                // library allocates, which is copied into the QByteArray before PQfreemem releases
                // it.
                std::size_t length = 0;
                unsigned char* bytes =
                    PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
                const QByteArray value(reinterpret_cast<const char*>(bytes),
                                       static_cast<qsizetype>(length));
                PQfreemem(bytes);
                return value;
            }
            default:
                return QString::fromUtf8(text);
        }
    }

    bool isNull(int field) override { return PQgetisnull(m_result, at(), field) != 0; }

    // The whole answer is already in memory, so fetching is only a bounds check and moving at();
    // rows outside 0 to m_rows - 1, or any fetch on a statement without rows, fail.
    bool fetch(int row) override {
        if (!isActive() || !isSelect() || row < 0 || row >= m_rows) {
            return false;
        }
        setAt(row);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    // With no rows this asks for row -1, which fetch refuses.
    bool fetchLast() override { return fetch(m_rows - 1); }
    int size() override { return isSelect() ? m_rows : -1; }
    int numRowsAffected() override {
        // PQcmdTuples gives the affected count as text, empty for commands that report none, which
        // toInt turns into 0.
        return m_result ? QByteArray(PQcmdTuples(m_result)).toInt() : -1;
    }

    // Names and value types only, as TypeOf gives them; nothing about nullability or length is
    // filled in.
    QSqlRecord record() const override {
        QSqlRecord record;
        if (!isActive() || !isSelect()) {
            return record;
        }
        const int count = PQnfields(m_result);
        for (int i = 0; i < count; ++i) {
            record.append(
                QSqlField(QString::fromUtf8(PQfname(m_result, i)), TypeOf(PQftype(m_result, i))));
        }
        return record;
    }

private:
    // The error as the driver words it, but of the main message only: the details a server adds
    // (the failing row, the clashing key) carry values.
    void SetError() {
        const char* primary =
            m_result ? PQresultErrorField(m_result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* state = m_result ? PQresultErrorField(m_result, PG_DIAG_SQLSTATE) : nullptr;
        // The connection's status tells a lost connection from a failed statement, so FailureOf
        // can report Disconnected even without a SQLSTATE.
        const bool lost = PQstatus(m_connection) == CONNECTION_BAD;
        // Without a primary message, as when no result came back, the connection's last message is
        // used, trimmed of its trailing newline.
        QString text = primary ? QString::fromUtf8(primary)
                               : QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
        setLastError(QSqlError(QStringLiteral("QPSQL: Unable to create query"), text,
                               lost ? QSqlError::ConnectionError : QSqlError::StatementError,
                               state ? QString::fromLatin1(state) : QString()));
    }

    // Leaves no result and zero rows, so a reset that fails before a new result exists shows no
    // stale rows.
    void Clear() {
        if (m_result) {
            PQclear(m_result);
            m_result = nullptr;
        }
        m_rows = 0;
    }

    // Borrowed from the driver, which owns and closes the connection.
    PGconn* m_connection;
    QVariantList m_values;
    PGresult* m_result = nullptr;
    int m_rows = 0;
};

// The client library's connection under the server driver; null when there is none.
PGconn* ConnectionOf(const QSqlDatabase& db) {
    // Only the QPSQL driver's handle holds a PGconn*; the QVariant stores the pointer itself, so
    // constData points at it and is dereferenced once.
    if (db.driverName() != QStringLiteral("QPSQL") || !db.driver()) {
        return nullptr;
    }
    const QVariant handle = db.driver()->handle();
    return handle.isValid() ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
}

}  // namespace

// One pass that tracks whether it is inside a span opened by a single or double quote, which only
// the same character closes. For example "Select ? Where a = '?' And b = ?" becomes "Select $1
// Where a = '?' And b = $2" with count 2.
QString NumberPlaceholders(const QString& sql, int* count) {
    QString result;
    result.reserve(sql.size() + 16);
    int next = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            // A doubled quote inside ends and reopens the literal: the same outcome.
            if (c == quote) {
                quote = QChar();
            }
            result.append(c);
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            result.append(c);
        } else if (c == u'?') {
            result.append(u'$').append(QString::number(++next));
        } else {
            result.append(c);
        }
    }
    *count = next;
    return result;
}

bool Exec(QSqlQuery& query, const QSqlDatabase& db, const QString& sql,
          const QVariantList& values) {
    // query is replaced on either path, so whatever statement it held before is dropped.
    const QSqlDriver* driver = db.driver();
    PGconn* connection = ConnectionOf(db);
    if (!connection) {
        // Another engine binds through its driver, which keeps values out of the text.
        query = QSqlQuery(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            return false;
        }
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        return query.exec();
    }
    // QSqlQuery takes ownership of the TBoundResult; exec(sql) then calls its reset, which sends
    // the values captured here.
    query = QSqlQuery(new TBoundResult(driver, connection, values));
    query.setForwardOnly(true);
    return query.exec(sql);
}

bool ConnectionLost(const QSqlDatabase& db) {
    // Another engine has no server connection to lose; a server database whose driver gives no
    // connection, or one already marked bad, counts as lost.
    if (db.driverName() != QStringLiteral("QPSQL")) {
        return false;
    }
    PGconn* connection = ConnectionOf(db);
    if (!connection || PQstatus(connection) == CONNECTION_BAD) {
        return true;
    }
    // Nothing to read costs nothing; an end of stream or an error marks the connection broken. A
    // server going down sends a warning before it closes, so reading goes on while there is more.
    for (int read = 0; read < 8; ++read) {
        if (PQconsumeInput(connection) == 0 || PQstatus(connection) == CONNECTION_BAD) {
            return true;
        }
        // A zero timeout only asks whether more bytes are waiting, and none means the connection
        // is live as far as can be known; eight reads at most keep a busy socket from holding the
        // caller.
        pollfd socket{PQsocket(connection), POLLIN, 0};
        if (poll(&socket, 1, 0) <= 0) {
            return false;
        }
    }
    return false;
}

std::vector<QString> TakeNotifications(const QSqlDatabase& db, const QString& channel) {
    std::vector<QString> payloads;
    PGconn* connection = ConnectionOf(db);
    if (!connection) {
        return payloads;
    }
    const QByteArray name = channel.toUtf8();
    // A notification this connection sent itself carries its own server process id, which is how
    // it is told apart and dropped.
    const int self = PQbackendPID(connection);
    while (PGnotify* notification = PQnotifies(connection)) {
        if (notification->be_pid != self && name == notification->relname) {
            payloads.push_back(QString::fromUtf8(notification->extra));
        }
        // Each notification is freed whether kept or dropped, after any payload was copied into a
        // QString.
        PQfreemem(notification);
    }
    return payloads;
}

}  // namespace ServerStatement

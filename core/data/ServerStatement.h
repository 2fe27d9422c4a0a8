#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <vector>

class QSqlDatabase;

namespace ServerStatement {

// Runs sql with values on the server's connection of db as one statement with "$n" parameters in
// one round trip (parse, bind and execute sent together, nothing left prepared), so the values
// travel apart from the statement text and never reach the server's log. The "?" outside quotes
// are the parameters, in order. The rows are read through query as from the driver's own:
// the same columns with the same value types. False with query.lastError() set when it failed.
// On another engine the statement is prepared and bound through its driver.
bool Exec(QSqlQuery& query, const QSqlDatabase& db, const QString& sql, const QVariantList& values);

// The statement with each "?" outside quotes numbered as "$1", "$2", ..., their number in count.
// Placeholders and values that do not pair up are left to the server to refuse.
QString NumberPlaceholders(const QString& sql, int* count);

// Whether the server's connection of db is known to be broken. Reads what the server has sent
// meanwhile without waiting, so a connection the server closed while the desk was idle is found
// before a statement is sent into it.
bool ConnectionLost(const QSqlDatabase& db);

// The payloads of the notifications on channel that other connections sent and reading the
// connection of db has taken in, in their order; they are taken off the connection's queue (the
// driver only looks for them when the socket has more to read). Those of other channels and this
// connection's own are dropped.
std::vector<QString> TakeNotifications(const QSqlDatabase& db, const QString& channel);

}  // namespace ServerStatement

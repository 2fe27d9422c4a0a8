#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// A database that refuses some writes, on either engine: a trigger named name that aborts every
// event ("Insert", "Update" or "Delete") on table whose row meets condition (written with
// "new.Column", empty for every row), with the message "refused".
inline bool AddRefusal(const QSqlDatabase& db, const QString& name, const QString& event,
                       const QString& table, const QString& condition = {}) {
    QSqlQuery query(db);
    const auto run = [&query](const QString& sql) {
        if (query.exec(sql)) {
            return true;
        }
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    };
    if (db.driverName() != QStringLiteral("QPSQL")) {
        return run(QStringLiteral("Create Trigger %1 Before %2 On %3 %4 Begin Select "
                                  "Raise(Abort, 'refused'); End")
                       .arg(name, event, table,
                            condition.isEmpty() ? QString() : QStringLiteral("When ") + condition));
    }
    const QString row =
        event == QStringLiteral("Delete") ? QStringLiteral("Old") : QStringLiteral("New");
    return run(QStringLiteral("Create Function %1() Returns Trigger Language plpgsql As $$ Begin "
                              "If %2 Then Raise Exception 'refused'; End If; Return %3; End $$")
                   .arg(name, condition.isEmpty() ? QStringLiteral("True") : condition, row)) &&
           run(QStringLiteral("Create Trigger %1 Before %2 On %3 For Each Row Execute Function "
                              "%1()")
                   .arg(name, event, table));
}

inline bool DropRefusal(const QSqlDatabase& db, const QString& name, const QString& table) {
    QSqlQuery query(db);
    if (db.driverName() != QStringLiteral("QPSQL")) {
        return query.exec(QStringLiteral("Drop Trigger %1").arg(name));
    }
    return query.exec(QStringLiteral("Drop Trigger %1 On %2").arg(name, table)) &&
           query.exec(QStringLiteral("Drop Function %1()").arg(name));
}

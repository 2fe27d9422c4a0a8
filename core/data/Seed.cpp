/*
 * Keeps the SysCaption table in step with the caption resources this program carries. SyncCaptions
 * hashes the name and contents of each caption file into a revision and compares it with the one
 * stored in DbMeta. Only when they differ does it upsert every row, then the new revision, all in
 * one transaction. Run and ReadTable are the helpers it uses to bind values and to split resources
 * into rows.
 */
#include "data/Seed.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "common/Values.h"

namespace Seed {
namespace {

const QString CaptionFolder = QStringLiteral(":/captions/es");
constexpr int SpanishLangIndex = 2;

QStringList CaptionFiles() {
    // Sorted by name, so the same files always hash to the same revision.
    return QDir(CaptionFolder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
}

}  // namespace

bool Run(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        qWarning("Seed: %s", qPrintable(query.lastError().text()));
        return false;
    }
    for (const QVariant& value : values) {
        query.addBindValue(SqlValue(value));
    }
    if (!query.exec()) {
        qWarning("Seed: %s", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

QList<QStringList> ReadTable(const QString& path) {
    QList<QStringList> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("Seed: cannot read %s", qPrintable(path));
        return rows;
    }
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(u'\n')) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        rows << line.split(u'\t');
    }
    return rows;
}

bool SyncCaptions(QSqlDatabase& db) {
    QCryptographicHash revision(QCryptographicHash::Sha256);
    for (const QString& name : CaptionFiles()) {
        QFile file(CaptionFolder + u'/' + name);
        if (file.open(QIODevice::ReadOnly)) {
            // The name goes into the hash too, so renaming a file changes the revision.
            revision.addData(name.toUtf8());
            revision.addData(file.readAll());
        }
    }
    const QString current = QString::fromLatin1(revision.result().toHex());
    QSqlQuery stored(db);
    if (stored.exec(
            QStringLiteral("Select \"Value\" From DbMeta Where Key = 'CaptionsRevision'")) &&
        stored.next() && stored.value(0).toString() == current) {
        return true;
    }
    // Releases the read statement before the transaction begins, so none of it stays active on the
    // connection.
    stored = QSqlQuery();
    if (!db.transaction()) {
        return false;
    }
    bool ok = true;
    for (const QString& name : CaptionFiles()) {
        // Drops the ".tsv" ending: "Rooms.tsv" becomes the section "Rooms".
        const QString section = name.chopped(4);
        for (const QStringList& row : ReadTable(CaptionFolder + u'/' + name)) {
            // Rows need a name and a value; lines with fewer fields are skipped, and extra fields
            // are ignored.
            if (row.size() < 2) {
                continue;
            }
            ok = Run(db,
                     QStringLiteral(
                         "Insert Into SysCaption(LangIndex, SectionName, CaptionName, \"Value\") "
                         "Values(?, ?, ?, ?) On Conflict(LangIndex, SectionName, CaptionName) "
                         "Do Update Set \"Value\" = excluded.\"Value\""),
                     {SpanishLangIndex, section, row[0], row[1]});
            if (!ok) {
                break;
            }
        }
        if (!ok) {
            break;
        }
    }
    // The revision is written only after every row succeeded and in the same transaction, so a
    // failed sync is tried again at the next open.
    ok =
        ok && Run(db,
                  QStringLiteral("Insert Into DbMeta(Key, \"Value\") Values('CaptionsRevision', ?) "
                                 "On Conflict(Key) Do Update Set \"Value\" = excluded.\"Value\""),
                  {current});
    // A failed commit is also rolled back, leaving the file's captions and revision as they were.
    if (!ok || !db.commit()) {
        db.rollback();
        return false;
    }
    return true;
}

}  // namespace Seed

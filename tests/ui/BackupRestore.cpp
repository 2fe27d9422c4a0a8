/*
 * Drives backup and restore from the main window's actions. The fixture gives the admin role every
 * right, logs in and shows the main form. It routes both file dialogs to a lambda that records the
 * proposed name and filter and returns m_answer; an empty answer stands for a cancelled dialog.
 * The dialog script accepts every message dialog and keeps its text, which the tests compare with
 * the fixed messages below.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/UiSeams.h"
#include "security/Rights.h"
#include "shell/BackupRestore.h"
#include "shell/MainForm.h"

namespace {

// These must match the shown messages word for word, since Messages() is compared as whole
// strings.
const QString BackupDone = QStringLiteral("The backup operation has been completed successfully.");
const QString BackupFailed = QStringLiteral("Failed to backup, Please try again.");
const QString RestoreDone = QStringLiteral(
    "The restore operation has been completed successfully, please restart the application.");
const QString RestoreFailed = QStringLiteral("Failed to restore, Please try again.");

// The main window of a user with every right, its file dialogs answered by the test.
class BackupRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scalar only runs the update here, and its value is discarded. The rights are set before
        // LoginAdmin, as the third test also does, so the login sees them.
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {Rights::AllRights(), BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        m_form = std::make_unique<TMainForm>(m_db.Manager());
        m_form->show();
        const auto answer = [this](QWidget*, const QString&, const QString& proposed,
                                   const QString& filter) {
            m_proposed = proposed;
            m_filter = filter;
            return m_answer;
        };
        UiSeams().getSaveFileName = answer;
        UiSeams().getOpenFileName = answer;
    }

    void Trigger(const char* action) { m_form->Action(QString::fromLatin1(action))->trigger(); }

    TTestDatabase m_db;
    // Declared after m_db and destroyed before it; its destructor resets every seam, including the
    // two file-dialog answers set in SetUp.
    TDialogScript m_script;
    // Declared after the script, so the form is destroyed before the script resets the seams.
    std::unique_ptr<TMainForm> m_form;
    QTemporaryDir m_elsewhere;
    QString m_answer;
    QString m_proposed;
    QString m_filter;
};

TEST_F(BackupRestoreTest, BackupProposesATimedNameAndNeverOverwrites) {
    m_answer = m_elsewhere.filePath(QStringLiteral("Monday"));
    Trigger("BackupDBAction");
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("TuWex\\d{14}\\.bak$")).match(m_proposed).hasMatch())
        << qPrintable(m_proposed);
    EXPECT_EQ(m_filter, QStringLiteral("Velmora Database Backup Files(*.bak)"));
    // The answer has no extension, so the file written is the answer plus .bak, and
    // CheckDatabaseFile must open it as a database.
    const QString written = m_answer + QStringLiteral(".bak");
    EXPECT_EQ(TMainDataModule::CheckDatabaseFile(written), TMainDataModule::OpenResult::Opened)
        << "a name without extension gets .bak";
    EXPECT_EQ(m_script.Messages(), QStringList{BackupDone});

    const qint64 size = QFileInfo(written).size();
    // Choosing the file that now exists must fail without touching it; the unchanged size is the
    // check.
    m_answer = written;
    Trigger("BackupDBAction");
    EXPECT_EQ(m_script.Messages().last(), BackupFailed);
    EXPECT_EQ(QFileInfo(written).size(), size);

    m_answer.clear();
    Trigger("BackupDBAction");
    EXPECT_EQ(m_script.Messages().size(), 2) << "a cancelled file dialog does nothing";

    // The fixed time passed here shows that the 14 digits after TuWex are the year, month, day,
    // hour, minute and second of that time.
    BackupDatabase(m_db.Manager().Backup(), m_form.get(),
                   QDateTime(QDate(2013, 5, 1), QTime(14, 30, 0)));
    EXPECT_EQ(QFileInfo(m_proposed).fileName(), QStringLiteral("TuWex20130501143000.bak"));
}

TEST_F(BackupRestoreTest, RestoreTakesOnlyAnOrvaneDatabase) {
    const QString notes = m_elsewhere.filePath(QStringLiteral("notes.bak"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    m_answer = notes;
    Trigger("RestoreDBAction");
    EXPECT_EQ(m_script.Messages(), QStringList{RestoreFailed});
    // A refused file leaves the configured database name as it was and writes no file matching
    // KDB2* into the data folder.
    EXPECT_EQ(Config::GetDBName(), QStringLiteral("KDB.db"));
    EXPECT_EQ(QDir(m_db.Folder()).entryList({QStringLiteral("KDB2*")}), QStringList());

    m_answer.clear();
    Trigger("RestoreDBAction");
    EXPECT_EQ(m_script.Messages().size(), 1) << "a cancelled file dialog does nothing";

    m_answer = m_elsewhere.filePath(QStringLiteral("good.bak"));
    // The backup is made through the manager, not the action, so the restore's message is the only
    // one this step adds.
    ASSERT_TRUE(m_db.Manager().Backup().BackupDatabase(m_answer));
    Trigger("RestoreDBAction");
    EXPECT_EQ(m_script.Messages().last(), RestoreDone);
    // After a restore, the configured name points to a new timestamped file in the data folder,
    // while the old database file stays in place.
    const QString restored = Config::GetDBName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^KDB\\d{14}\\.db$")).match(restored).hasMatch())
        << qPrintable(restored);
    EXPECT_TRUE(QFile::exists(m_db.Folder() + restored));
    EXPECT_TRUE(QFile::exists(m_db.FileName()));
}

TEST_F(BackupRestoreTest, ActionsNeedTheirRights) {
    // The form is destroyed first and rebuilt after the rights are emptied and the admin logs in
    // again, so it is built under the empty rights.
    m_form.reset();
    m_db.Scalar(QStringLiteral("Update Role Set RightStr = '' Where ID = ?"),
                {BuiltIn::AdminRoleID});
    m_db.LoginAdmin();
    m_form = std::make_unique<TMainForm>(m_db.Manager());
    m_form->show();
    m_answer = m_elsewhere.filePath(QStringLiteral("x.bak"));
    Trigger("BackupDBAction");
    Trigger("RestoreDBAction");
    // Without rights, neither action reaches a file dialog or a message, and no file is written.
    EXPECT_TRUE(m_proposed.isEmpty());
    EXPECT_TRUE(m_script.Messages().isEmpty());
    EXPECT_FALSE(QFile::exists(m_answer));
}

}  // namespace

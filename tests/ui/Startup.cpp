#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include "WidgetDriver.h"
#include "common/Config.h"
#include "data/FrameManager.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"

namespace {

// A private installation: "Install.ini" points at a data folder of its own.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings install(m_dir.path() + QStringLiteral("/Install.ini"), QSettings::IniFormat);
        install.setValue(QStringLiteral("Install/DBFolder"), DataFolder());
        install.sync();
        Config::SetProgramFolder(m_dir.path());
    }

    QString DataFolder() const { return m_dir.path() + QStringLiteral("/data/"); }
    QString DatabaseFile() const { return DataFolder() + QStringLiteral("KDB.db"); }

    static QString InstanceName() {
        return QStringLiteral("QuendalStartup-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    static TMainForm* VisibleMainForm() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TMainForm*>(widget); form && form->isVisible()) {
                return form;
            }
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
};

int LogInAsAdmin(QDialog& dialog) {
    TypeInto(dialog.findChild<QLineEdit*>(QStringLiteral("edtUserName")), QStringLiteral("Admin"));
    return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
}

TEST_F(StartupTest, SecondInstanceEndsWithoutTouchingTheDatabase) {
    const QString name = InstanceName();
    TSingleInstance running(name);
    ASSERT_TRUE(running.Acquire());
    QSignalSpy raised(&running, &TSingleInstance::RaiseRequested);
    TDialogScript script;

    EXPECT_EQ(RunFrontDesk(name), EXIT_SUCCESS);
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_TRUE(script.Opened().isEmpty());
    EXPECT_FALSE(QFile::exists(DatabaseFile()));
    EXPECT_FALSE(QDir(DataFolder()).exists());
}

TEST_F(StartupTest, NoLoginNeverShowsTheMainWindow) {
    bool mainWindowSeen = false;
    TDialogScript script([&mainWindowSeen](QDialog& dialog) {
        mainWindowSeen = mainWindowSeen || VisibleMainForm();
        return TDialogScript::Reject(dialog);
    });

    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
    EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("LoginForm")});
    EXPECT_FALSE(mainWindowSeen);
    EXPECT_EQ(VisibleMainForm(), nullptr);
    EXPECT_EQ(FrameManager, nullptr);
    EXPECT_TRUE(QFile::exists(DatabaseFile()));
}

TEST_F(StartupTest, LoggedInUserGetsTheMaximisedWindowUntilClosing) {
    TDialogScript script([](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("LoginForm")) {
            return LogInAsAdmin(dialog);
        }
        return TDialogScript::Accept(dialog);
    });
    bool shownMaximised = false;
    QTimer::singleShot(0, [&shownMaximised] {
        TMainForm* form = VisibleMainForm();
        ASSERT_NE(form, nullptr);
        shownMaximised = form->windowState().testFlag(Qt::WindowMaximized);
        form->close();
    });

    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
    EXPECT_TRUE(shownMaximised);
    EXPECT_EQ(script.Opened(),
              (QStringList{QStringLiteral("LoginForm"), QStringLiteral("ConfirmDialogForm")}));
    EXPECT_EQ(FrameManager, nullptr);
}

TEST_F(StartupTest, UnreadableDatabaseEndsWithAMessage) {
    QDir().mkpath(DataFolder());
    QFile file(DatabaseFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    TDialogScript script;

    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_FAILURE);
    EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("InfoDialogForm")});
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().contains(QDir::toNativeSeparators(DatabaseFile())))
        << qPrintable(script.Messages().front());
}

}  // namespace

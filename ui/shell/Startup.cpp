#include "shell/Startup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "common/Config.h"
#include "common/MessageDialogs.h"
#include "common/Product.h"
#include "common/UiSeams.h"
#include "data/Backup.h"
#include "data/DataModule.h"
#include "data/IntegrityCheck.h"
#include "security/LoginForm.h"
#include "shell/BackupRestore.h"
#include "shell/DatabaseProblemForm.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"
#include "shell/WindowPlacement.h"
#include "stores/FrameManager.h"
#include "stores/Seed.h"

namespace {

void BringToFront(QWidget* window) {
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->raise();
    window->activateWindow();
}

using OpenResult = TMainDataModule::OpenResult;

// The user names the database: a file in the database folder becomes the configured one; a
// file elsewhere is taken in as a restore would, checked and copied into the folder.
void PickDatabase() {
    const QString folder = Config::GetDBFolder();
    const QString picked = GetOpenFileName(nullptr, QStringLiteral("Open Database"), folder,
                                           QStringLiteral("Orvane Front Desk Database (*.db)"));
    if (picked.isEmpty()) {
        return;
    }
    const QFileInfo info(picked);
    if (info.absoluteDir() == QDir(folder)) {
        Config::SetDBName(info.fileName());
        return;
    }
    QString error;
    const OpenResult checked = TMainDataModule::CheckDatabaseFile(picked, &error);
    if (checked != OpenResult::Opened) {
        ShowInfo(TMainDataModule::OpenResultMessage(checked, picked, error));
    } else if (Backup::RestoreDatabase(picked, QDateTime::currentDateTime()) !=
               Backup::TRestoreResult::Restored) {
        ShowInfo(QStringLiteral("Failed to restore, Please try again."));
    }
}

// A new hotel replaces nothing that holds data, yet whoever starts one logs in as Admin with
// an empty password: only on a confirmation that says so.
bool StartNewHotel(TMainDataModule& dataModule, const QString& fileName) {
    if (!Confirm(QStringLiteral("A new, empty hotel database will be created as \"%1\": it "
                                "holds no guests, rooms or reservations. You will log in as Admin "
                                "with an empty password; please give Admin a password at once. "
                                "Create the new hotel?")
                     .arg(QDir::toNativeSeparators(fileName)))) {
        return false;
    }
    const OpenResult created = dataModule.CreateDatabase(fileName);
    if (created != OpenResult::Opened) {
        ShowInfo(TMainDataModule::OpenResultMessage(created, fileName, dataModule.LastError()));
        return false;
    }
    Config::SetDBName(QFileInfo(fileName).fileName());
    return true;
}

// Opens the configured database. While it cannot be opened the user is told why and chooses:
// open another file, restore a backup, start a new hotel where there is no data, or stop.
bool OpenForWork(TMainDataModule& dataModule) {
    for (;;) {
        const OpenResult opened = dataModule.ConnectDatabase();
        if (opened == OpenResult::Opened) {
            return true;
        }
        // A desk of a shared database never falls back to a file of its own: told, and stopped.
        if (dataModule.IsServer()) {
            ShowInfo(dataModule.LastOpenMessage(opened));
            return false;
        }
        const QString fileName =
            dataModule.FileName().isEmpty() ? Config::GetDBFileName() : dataModule.FileName();
        TDatabaseProblemForm form(
            nullptr, TMainDataModule::OpenResultMessage(opened, fileName, dataModule.LastError()),
            opened == OpenResult::Missing || opened == OpenResult::Empty);
        switch (ExecDialog(form)) {
            case TDatabaseProblemForm::OpenFile:
                PickDatabase();
                break;
            case TDatabaseProblemForm::Restore:
                RestoreBackupAtStart(nullptr);
                break;
            case TDatabaseProblemForm::NewHotel:
                if (StartNewHotel(dataModule, fileName)) {
                    return true;
                }
                break;
            default:
                return false;
        }
    }
}

// What the user should know about the open database before working with it.
void ReportDatabaseState(const TMainDataModule& dataModule, TFrameManager& manager) {
    const QString section = QStringLiteral("Startup");
    if (dataModule.IsReadOnly()) {
        ShowInfo(manager.Settings()
                     .GetCaption(section, QStringLiteral("ReadOnlyDatabase"),
                                 QStringLiteral("The database \"%1\" is read-only: you can look "
                                                "at everything, but no change can be saved."))
                     .arg(QDir::toNativeSeparators(dataModule.FileName())));
    }
    const QString folder = QDir::toNativeSeparators(Config::GetDBFolder());
    const QString reportedKey = QStringLiteral("OpenFolderReported");
    if (dataModule.FolderOpenToOthers() &&
        Config::ReadConfigStr(QStringLiteral("Config"), reportedKey, QString()) != folder) {
        ShowInfo(manager.Settings()
                     .GetCaption(section, QStringLiteral("FolderOpenToOthers"),
                                 QStringLiteral("Other users of this computer can read or change "
                                                "the data folder \"%1\". Please ask whoever "
                                                "installed Orvane Front Desk to make it private."))
                     .arg(folder));
        // Said once: a folder shared on purpose is not reported at every start.
        Config::WriteConfigStr(QStringLiteral("Config"), reportedKey, folder);
    }
}

}  // namespace

void SetApplicationIdentity() {
    QCoreApplication::setOrganizationName(MakerName);
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmora-software.com"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-frontdesk"));
    QCoreApplication::setApplicationVersion(ProductVersion);
    QGuiApplication::setApplicationDisplayName(ApplicationTitle);
    QGuiApplication::setDesktopFileName(DesktopId);
}

void SetApplicationIcon() {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(DesktopId)));
}

namespace {

// How a session at the desk ended: with the program's exit code, or so that the database chosen
// meanwhile is opened in a new one.
struct TSessionEnd {
    int Code = EXIT_SUCCESS;
    bool Reopen = false;
};

// Damage that the check of the whole file found while the desk works: told as at start, with
// the same ways on, once no dialog is being filled in. Any choice ends the session; opening
// another file or a restored backup starts the next one.
void OfferWaysOnFromDamage(QWidget* mainForm, const QString& message, TSessionEnd& end) {
    auto* wait = new QTimer(mainForm);
    wait->setInterval(250);
    auto offer = [mainForm, message, &end, wait] {
        if (QApplication::activeModalWidget()) {
            wait->start();
            return;
        }
        wait->deleteLater();
        TDatabaseProblemForm form(mainForm, message, false);
        switch (ExecDialog(form)) {
            case TDatabaseProblemForm::OpenFile:
                PickDatabase();
                end.Reopen = true;
                break;
            case TDatabaseProblemForm::Restore:
                RestoreBackupAtStart(mainForm);
                end.Reopen = true;
                break;
            default:
                end.Code = EXIT_FAILURE;
                break;
        }
        QApplication::exit(end.Code);
    };
    QObject::connect(wait, &QTimer::timeout, mainForm, offer);
    offer();
}

TSessionEnd RunSession(TSingleInstance& instance) {
    TMainDataModule dataModule(Seed::SeedNewDatabase);
    if (!OpenForWork(dataModule)) {
        return {EXIT_FAILURE};
    }

    TFrameManager manager(dataModule);
    std::unique_ptr<TMainForm> mainForm;
    bool quitRequested = false;
    manager.Database().SetErrorReporter([&manager, &mainForm] {
        return ReportDatabaseFailure(manager.Database().LastFailure(),
                                     mainForm && mainForm->isVisible() ? mainForm.get() : nullptr);
    });
    manager.Database().SetNoticeReporter(
        [](const QString& text) { ShowInfo(text, QApplication::activeModalWidget()); });
    manager.Database().SetCloseRequest([&mainForm, &quitRequested] {
        if (mainForm && mainForm->isVisible()) {
            // The normal path, with its confirmation.
            mainForm->close();
            return;
        }
        // Before the main window is up there is nothing to confirm: end the start-up.
        quitRequested = true;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });

    manager.LoadCaches();
    if (quitRequested) {
        return {EXIT_FAILURE};
    }
    ReportDatabaseState(dataModule, manager);

    RegisterSections();
    mainForm = std::make_unique<TMainForm>(manager);
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, mainForm.get(), [&mainForm] {
        QWidget* modal = QApplication::activeModalWidget();
        BringToFront(modal ? modal : mainForm->isVisible() ? mainForm.get() : nullptr);
    });

    {
        TLoginForm login(manager);
        ExecDialog(login);
    }
    if (quitRequested || manager.Security().CurrentStaff().ID.isEmpty()) {
        return {EXIT_SUCCESS};
    }

    ShowWithSavedPlacement(*mainForm);
    TSessionEnd end;
    // Reading every page of a big file takes a while: the desk does not wait for it.
    TIntegrityCheck check;
    if (!dataModule.IsServer()) {
        QObject::connect(
            &check, &TIntegrityCheck::Finished, mainForm.get(),
            [&dataModule, &mainForm, &end](const QString& problem) {
                if (problem.isEmpty()) {
                    return;
                }
                dataModule.MarkDamaged();
                OfferWaysOnFromDamage(
                    mainForm.get(),
                    TMainDataModule::DamageFoundMessage(dataModule.FileName(), problem), end);
            });
        check.Start(dataModule.FileName());
    }
    end.Code = QApplication::exec();
    mainForm.reset();
    return end;
}

}  // namespace

int RunFrontDesk(const QString& instanceName, const TBeforeOpen& beforeOpen) {
    QApplication::setApplicationDisplayName(ApplicationTitle);

    TSingleInstance instance(instanceName);
    if (!instance.Acquire()) {
        return EXIT_SUCCESS;
    }
    if (beforeOpen) {
        if (const std::optional<int> code = beforeOpen()) {
            return *code;
        }
    }
    for (;;) {
        if (const TSessionEnd end = RunSession(instance); !end.Reopen) {
            return end.Code;
        }
    }
}

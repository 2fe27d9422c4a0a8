#include "shell/Startup.h"

#include <QApplication>
#include <QDialog>

#include <cstdlib>
#include <memory>

#include "common/Config.h"
#include "common/Product.h"
#include "data/DataModule.h"
#include "data/FrameManager.h"
#include "security/LoginForm.h"
#include "shell/MainForm.h"
#include "shell/MessageDialogs.h"
#include "shell/SectionRegistry.h"
#include "shell/UiSeams.h"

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

}  // namespace

int RunFrontDesk(const QString& instanceName) {
    QApplication::setApplicationDisplayName(ApplicationTitle);

    TSingleInstance instance(instanceName);
    if (!instance.Acquire()) {
        return EXIT_SUCCESS;
    }

    TMainDataModule dataModule;
    const TMainDataModule::OpenResult opened = dataModule.ConnectDatabase();
    if (opened != TMainDataModule::OpenResult::Opened) {
        const QString fileName =
            dataModule.FileName().isEmpty() ? Config::GetDBFileName() : dataModule.FileName();
        ShowInfo(TMainDataModule::OpenResultMessage(opened, fileName));
        return EXIT_FAILURE;
    }

    TFrameManager manager(dataModule);
    std::unique_ptr<TMainForm> mainForm;
    bool quitRequested = false;
    manager.SetErrorReporter([&mainForm] {
        return ShowBugReport(mainForm && mainForm->isVisible() ? mainForm.get() : nullptr);
    });
    manager.SetCloseRequest([&mainForm, &quitRequested] {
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
        return EXIT_FAILURE;
    }

    RegisterSections();
    mainForm = std::make_unique<TMainForm>();
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, mainForm.get(), [&mainForm] {
        QWidget* modal = QApplication::activeModalWidget();
        BringToFront(modal ? modal : mainForm->isVisible() ? mainForm.get() : nullptr);
    });

    {
        TLoginForm login;
        ExecDialog(login);
    }
    if (quitRequested || manager.CurrentStaff().ID.isEmpty()) {
        return EXIT_SUCCESS;
    }

    mainForm->showMaximized();
    const int code = QApplication::exec();
    mainForm.reset();
    return code;
}

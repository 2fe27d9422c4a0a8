#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "shell/SingleInstance.h"

// The reverse-domain name that ties the windows to the launcher and icon installed with the
// program.
inline const QString DesktopId = QStringLiteral("com.velmora_software.OrvaneFrontDesk");

// The application's name, organisation and version for the desktop; before the application
// object is made.
void SetApplicationIdentity();
// The program's icon on every window, once the application object exists.
void SetApplicationIcon();

// The program's whole run, from the single-instance check to the end, inside an existing
// QApplication: the database is opened, the caches loaded, the user logs in, and only then is
// the main window shown and the event loop run. Returns the process exit code.
// beforeOpen runs once this is the only instance, before the database is opened (the work of
// command-line options); a value it returns ends the run with that exit code.
using TBeforeOpen = std::function<std::optional<int>()>;
int RunFrontDesk(const QString& instanceName = SingleInstanceName,
                 const TBeforeOpen& beforeOpen = {});

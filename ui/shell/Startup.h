#pragma once

#include <QString>

#include "shell/SingleInstance.h"

// The program's whole run, from the single-instance check to the end, inside an existing
// QApplication: the database is opened, the caches loaded, the user logs in, and only then is
// the main window shown and the event loop run. Returns the process exit code.
int RunFrontDesk(const QString& instanceName = SingleInstanceName);

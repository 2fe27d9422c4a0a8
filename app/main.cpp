#include <QApplication>

#include "shell/CommandLine.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    SetApplicationIdentity();
    // Read before the application object exists: help, the version and bad arguments need no
    // display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const TCommandLine commandLine(arguments);
    if (const std::optional<int> code = commandLine.ExitCode()) {
        return *code;
    }
    if (const std::optional<int> code = commandLine.RunInTerminal()) {
        return *code;
    }
    QApplication app(argc, argv);
    SetApplicationIcon();
    return commandLine.Run();
}

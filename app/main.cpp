#include <QApplication>
#include <QCommandLineParser>

#include "shell/ManualScreenshots.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    AddManualOptions(parser);
    parser.process(app);
    if (const std::optional<int> code = RunManualOptions(parser)) {
        return *code;
    }
    return RunFrontDesk();
}

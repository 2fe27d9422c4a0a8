#pragma once

#include <QCommandLineOption>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "shell/SingleInstance.h"

// The values of the options given, by long name ("" for an option without a value).
using TOptionValues = QHash<QString, QString>;

// One option of the program's command line; adding an option is one more row in the table of
// CommandLine.cpp.
struct TStartOption {
    QCommandLineOption Option;
    // Why the value cannot be used, or empty. Runs before anything is touched, so a bad value
    // ends the run with nothing written.
    std::function<QString(const QString& value)> Check = {};
    // The option's work, inside the application once this is the only instance, before the
    // database is opened, given its own value and those of every option given; a value ends the
    // run with that exit code, none goes on with the start.
    std::function<std::optional<int>(const QString& value, const TOptionValues& given)> Run = {};
    // A tool for a terminal: its work runs before the application object exists, so it needs no
    // display and touches no local database unless it says so, and it always ends the run.
    bool Terminal = false;
    // Options with the same non-empty group cannot be given together.
    QString Group = {};
    // The long name of an option this one only makes sense with, or empty.
    QString Needs = {};
};

// The program's command line. It is read and checked before the application object exists, so
// help, the version and bad arguments need no display and never touch a database.
class TCommandLine {
public:
    // Exit code of a run ended by bad arguments.
    static constexpr int UsageError = 2;

    // arguments as the process got them, the program first.
    explicit TCommandLine(const QStringList& arguments);

    // Set when the run ends here: help or version printed (0), or bad arguments reported on
    // the error output (UsageError).
    std::optional<int> ExitCode() const { return m_exitCode; }
    // Does the work of a terminal tool given, which is the whole run, inside a core application
    // made for it when there is no application yet; nothing when none was given.
    std::optional<int> RunInTerminal() const;
    // Does the work of the options given and starts the program, inside the application.
    int Run(const QString& instanceName = SingleInstanceName) const;

private:
    // Prints the message and how to get help on the error output; the run ends.
    void Refuse(const QString& message);

    QString m_program;
    std::optional<int> m_exitCode;
    // The options given, in the table's order, with their values.
    std::vector<std::pair<const TStartOption*, QString>> m_chosen;
    TOptionValues m_given;
};

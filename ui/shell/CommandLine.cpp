/*
 * Reads and checks the program's command line before any application object exists, then runs the
 * work of the options it accepted. The constructor parses the arguments against the fixed option
 * table in StartOptions. It handles help, version and bad input itself by setting an exit code;
 * otherwise it records each given option and its value in table order. RunInTerminal runs the
 * first terminal tool given inside a temporary core application. When there is none, Run hands the
 * other options' work to RunFrontDesk as a callback. All output goes through two shared static
 * streams, one for standard output and one for the error output.
 */
#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "common/Config.h"
#include "common/Product.h"
#include "data/DatabaseSettings.h"
#include "data/ServerCopy.h"
#include "demo/DemoHotel.h"
#include "shell/Startup.h"

namespace {

// Made on first use and kept for the whole process, so every message written to standard output
// goes through one buffer and keeps its order.
QTextStream& Out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& Err() {
    static QTextStream stream(stderr);
    return stream;
}

// Paths are shown to the user with the platform's own separators, so "C:/data" is printed as
// "C:\data" on Windows.
QString Shown(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

// Relative folders are resolved against the current working directory, so the value handed to
// Config is always absolute: "data", run from /home/desk, becomes /home/desk/data.
QString AbsoluteFolder(const QString& folder) {
    return QDir(folder).absolutePath();
}

// Runs work inside a core application named after the program when there is no application yet:
// no display is needed.
template <typename Work>
auto InCoreApplication(const QString& program, const Work& work) {
    // QCoreApplication keeps references to argc and argv, so both must outlive the application
    // object; here they live until work has returned.
    int argc = 1;
    QByteArray name = program.toLocal8Bit();
    char* argv[] = {name.data(), nullptr};
    // An application made here is destroyed by the optional when the function returns, after work
    // has run; an application that already exists is used as it is and left alone.
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance()) {
        application.emplace(argc, argv);
    }
    // Whatever work returns is passed through unchanged, so a tool's exit code reaches the caller.
    return work();
}

// Long names used to look up values in TOptionValues; they must match the names in the
// StartOptions table.
const QString DatabaseOption = QStringLiteral("database");
const QString DemoOption = QStringLiteral("demo");

// Both options name where the data is for this run.
const QString DataFolderGroup = QStringLiteral("data folder");

// Only an existing directory passes; a missing path or a plain file gives the message and ends the
// run with nothing written.
QString CheckDatabaseFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        return QStringLiteral("The database folder \"%1\" does not exist.").arg(Shown(folder));
    }
    return {};
}

// Sets the database folder for this run only and returns no exit code, so the start goes on.
std::optional<int> UseDatabaseFolder(const QString& folder, const TOptionValues&) {
    Config::SetRunDBFolder(AbsoluteFolder(folder));
    return std::nullopt;
}

// A path that does not exist passes, and so does an existing empty folder; an existing file, or a
// folder holding any entry, is refused.
QString CheckDemoFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        return QStringLiteral("\"%1\" is a file, not a folder.").arg(Shown(folder));
    }
    // Hidden and system entries count too, so a folder that holds only a dot-file is still
    // refused.
    const QDir::Filters everything =
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    if (info.exists() && !QDir(folder).entryList(everything).isEmpty()) {
        return QStringLiteral("The demo folder \"%1\" is not empty: name a new or empty folder.")
            .arg(Shown(folder));
    }
    return {};
}

// A small demo hotel writes in a moment, for tests.
TDemoHotelSize DemoHotelSize(const QString& name) {
    // Any name but "small" keeps the defaults of TDemoHotelSize. CheckDemoSize has already limited
    // the name to "small" or "full", and an absent --demo-size gives no name, which also keeps the
    // defaults.
    TDemoHotelSize size;
    if (name == QStringLiteral("small")) {
        size.Rooms = 12;
        size.Guests = 150;
        size.Years = 1;
    }
    return size;
}

// Comparison is exact and case-sensitive, so "Small" is refused.
QString CheckDemoSize(const QString& size) {
    if (size != QStringLiteral("small") && size != QStringLiteral("full")) {
        return QStringLiteral("The demo size \"%1\" is neither \"small\" nor \"full\".").arg(size);
    }
    return {};
}

// The full demo hotel takes a while to write: the user is told what happens.
std::optional<int> WriteDemoAndUseIt(const QString& folder, const TOptionValues& given) {
    // The absolute path is used both for writing and for the run folder, so a relative --demo
    // folder always names the same place.
    const QString absolute = AbsoluteFolder(folder);
    Out() << "Writing the demo hotel into " << Shown(absolute) << " ..." << Qt::endl;
    TDemoHotelCounts counts;
    QString error;
    // When --demo-size was not given, the lookup gives no value and DemoHotelSize keeps the
    // default size.
    if (!CreateDemoHotel(absolute, DemoHotelSize(given.value(QStringLiteral("demo-size"))), &counts,
                         &error)) {
        Err() << "Cannot write the demo hotel: " << error << Qt::endl;
        return EXIT_FAILURE;
    }
    // End is treated as the day after the last day covered, so one day is taken off before
    // printing the range.
    Out() << "Demo hotel written: " << counts.Reservations << " reservations from "
          << counts.First.toString(Qt::ISODate) << " to "
          << counts.End.addDays(-1).toString(Qt::ISODate)
          << ". Log in as Admin with an empty password." << Qt::endl;
    // The folder becomes this run's database only after the hotel was written; on failure the run
    // ends with EXIT_FAILURE and the folder setting is untouched.
    Config::SetRunDBFolder(absolute);
    return std::nullopt;
}

// Three separate checks so each failure gets its own message: the path must exist, be a regular
// file and be readable.
QString CheckCopySource(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) {
        return QStringLiteral("The database file \"%1\" does not exist.").arg(Shown(file));
    }
    if (!info.isFile()) {
        return QStringLiteral("\"%1\" is not a file: name the hotel's database file (KDB.db).")
            .arg(Shown(file));
    }
    if (!info.isReadable()) {
        return QStringLiteral("The database file \"%1\" cannot be read.").arg(Shown(file));
    }
    return {};
}

// Moves a hotel to the server its data folder's Config.ini names. Neither the local database
// nor the login is touched: the server database is all that is written.
std::optional<int> CopyToServer(const QString& file, const TOptionValues& given) {
    // Refused as a usage error (exit code 2) rather than EXIT_FAILURE, because the mistake lies in
    // the arguments.
    if (given.contains(DemoOption)) {
        Err() << "--copy-to-server copies an existing database file; it cannot be given with "
                 "--demo."
              << Qt::endl;
        return TCommandLine::UsageError;
    }
    // RunInTerminal runs only this tool's Run, never UseDatabaseFolder, so a given --database has
    // to be applied here by hand.
    if (given.contains(DatabaseOption)) {
        UseDatabaseFolder(given.value(DatabaseOption), given);
    }
    const QString config = Shown(Config::GetConfigFileName());
    // A missing Config.ini gets its own message, ahead of the driver check below.
    if (!QFileInfo::exists(Config::GetConfigFileName())) {
        Err() << "--copy-to-server copies into the PostgreSQL server that the [Database] section "
                 "of Config.ini names, but there is no \""
              << config << "\". Name the server there first (Driver=QPSQL, Host, Port, Name, User)."
              << Qt::endl;
        return EXIT_FAILURE;
    }
    const TDatabaseSettings settings = TDatabaseSettings::Read();
    // Only a server driver is accepted as the target; the message names whatever driver the file
    // holds.
    if (!settings.IsServer()) {
        Err()
            << "--copy-to-server copies into a PostgreSQL server, but the [Database] section of \""
            << config << "\" names the driver " << settings.Driver
            << ", not QPSQL. Name the server there first (Driver=QPSQL, Host, Port, Name, User)."
            << Qt::endl;
        return EXIT_FAILURE;
    }
    const QString source = QFileInfo(file).absoluteFilePath();
    const QString target = ServerCopy::ServerTarget(settings);
    Out() << "Copying \"" << Shown(source) << "\" to " << target << " ..." << Qt::endl;
    // Any outcome other than Copied is reported on the error output and ends with EXIT_FAILURE;
    // OutcomeMessage words the message in both cases.
    const ServerCopy::TOutcome outcome = ServerCopy::CopyToServer(source, settings);
    const QString message = ServerCopy::OutcomeMessage(outcome, source, target);
    if (outcome.Result != ServerCopy::TResult::Copied) {
        Err() << message << Qt::endl;
        return EXIT_FAILURE;
    }
    Out() << message << Qt::endl;
    // A terminal tool always returns a code, so the program never goes on to the front desk after
    // a copy.
    return EXIT_SUCCESS;
}

// Kept out of --help but parsed and checked like any other option.
QCommandLineOption HiddenOption(const QString& name, const QString& valueName) {
    QCommandLineOption option(name, QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// The options in the order their work runs.
const std::vector<TStartOption>& StartOptions() {
    // Order matters: the constructor checks options in this order and RunFrontDesk's callback runs
    // them in it, so --demo-size is checked before --demo. Each option's long name is the last of
    // its names.
    static const std::vector<TStartOption> options = {
        {.Option = QCommandLineOption(QStringLiteral("database"),
                                      QStringLiteral("Uses the database folder FOLDER for this "
                                                     "run; Install.ini is left as it is."),
                                      QStringLiteral("FOLDER")),
         .Check = CheckDatabaseFolder,
         .Run = UseDatabaseFolder,
         .Group = DataFolderGroup},
        {.Option = HiddenOption(QStringLiteral("demo-size"), QStringLiteral("small|full")),
         .Check = CheckDemoSize,
         .Needs = QStringLiteral("demo")},
        {.Option = QCommandLineOption(QStringLiteral("demo"),
                                      QStringLiteral("Writes a demo hotel (300 rooms, five years "
                                                     "of reservations) into the new or empty "
                                                     "folder FOLDER and opens it for this run."),
                                      QStringLiteral("FOLDER")),
         .Check = CheckDemoFolder,
         .Run = WriteDemoAndUseIt,
         .Group = DataFolderGroup},
        {.Option = QCommandLineOption(
             QStringLiteral("copy-to-server"),
             QStringLiteral("Copies the hotel's database file FILE into the empty PostgreSQL "
                            "database that the [Database] section of Config.ini names, in one "
                            "transaction, checking the row counts and money before it is kept; "
                            "no display is needed."),
             QStringLiteral("FILE")),
         .Check = CheckCopySource,
         .Run = CopyToServer,
         .Terminal = true},
    };
    return options;
}

}  // namespace

// With an empty argument list a fixed program name is used; otherwise the file name of argument
// zero, without its folder, appears in messages and in the help usage line.
TCommandLine::TCommandLine(const QStringList& arguments)
    : m_program(arguments.isEmpty() ? QStringLiteral("orvane-frontdesk")
                                    : QFileInfo(arguments.constFirst()).fileName()) {
    QCommandLineParser parser;
    parser.setApplicationDescription(ApplicationTitle +
                                     QStringLiteral(": front desk and property management for "
                                                    "small hotels."));
    // Help and version are built here rather than in the table because they end the run before any
    // option is checked.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows these options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    parser.addOption(help);
    parser.addOption(version);
    for (const TStartOption& option : StartOptions()) {
        parser.addOption(option.Option);
    }

    // The parser reports unknown options and missing values; Refuse sets exit code 2 and
    // construction stops.
    if (!parser.parse(arguments)) {
        Refuse(parser.errorText());
        return;
    }
    // Help wins over version and over every other option; both leave the option checks below
    // undone.
    if (parser.isSet(help)) {
        // The usage line names the program as the application object knows it.
        InCoreApplication(m_program, [&parser] { Out() << parser.helpText() << Qt::flush; });
        m_exitCode = EXIT_SUCCESS;
        return;
    }
    if (parser.isSet(version)) {
        Out() << ApplicationTitle << ' ' << ProductVersion << " (build " << ProductBuild << ")"
              << Qt::endl;
        m_exitCode = EXIT_SUCCESS;
        return;
    }
    // Only the first stray argument is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        Refuse(QStringLiteral("Unexpected argument \"%1\".")
                   .arg(parser.positionalArguments().constFirst()));
        return;
    }

    // Maps each group to the long name of the first option that took it, so the refusal can name
    // both options.
    QHash<QString, QString> groupsTaken;
    for (const TStartOption& option : StartOptions()) {
        // The long name is the last one, so "help" is taken from {"h", "help"}; the table's
        // options have a single name each.
        const QString name = option.Option.names().constLast();
        if (!parser.isSet(name)) {
            continue;
        }
        const QStringList values = parser.values(name);
        // A value-taking option given twice, for example --database A --database B, is refused
        // rather than resolved to one value.
        if (values.size() > 1) {
            Refuse(QStringLiteral("--%1 is given more than once.").arg(name));
            return;
        }
        // With --database A --demo B, --database comes first in table order and takes "data
        // folder", so --demo is refused and the message names both options.
        if (!option.Group.isEmpty()) {
            if (groupsTaken.contains(option.Group)) {
                Refuse(QStringLiteral("--%1 and --%2 cannot be given together: both choose the %3.")
                           .arg(groupsTaken.value(option.Group), name, option.Group));
                return;
            }
            groupsTaken.insert(option.Group, name);
        }
        // An option without a value gives an empty string here.
        const QString value = values.value(0);
        if (option.Check) {
            if (const QString problem = option.Check(value); !problem.isEmpty()) {
                Refuse(problem);
                return;
            }
        }
        // The pointer refers to an element of the static table, which lives for the whole process.
        m_chosen.emplace_back(&option, value);
        m_given.insert(name, value);
    }
    // Needs is checked only after every given option has passed its Check. So --demo-size tiny
    // alone reports the bad size, while --demo-size small alone is refused with "--demo-size needs
    // --demo".
    for (const TStartOption& option : StartOptions()) {
        const QString name = option.Option.names().constLast();
        if (!option.Needs.isEmpty() && parser.isSet(name) && !parser.isSet(option.Needs)) {
            Refuse(QStringLiteral("--%1 needs --%2.").arg(name, option.Needs));
            return;
        }
    }
}

// The second line names the program as it was started, for example "Run "desk --help" to see the
// options.".
void TCommandLine::Refuse(const QString& message) {
    Err() << m_program << ": " << message << '\n'
          << "Run \"" << m_program << " --help\" to see the options." << Qt::endl;
    m_exitCode = UsageError;
}

// Only the first terminal option in table order runs; in the table only --copy-to-server is
// terminal.
std::optional<int> TCommandLine::RunInTerminal() const {
    for (const auto& [option, value] : m_chosen) {
        if (option->Terminal) {
            const TStartOption& tool = *option;
            const QString& toolValue = value;
            return InCoreApplication(m_program, [this, &tool, &toolValue] {
                // A tool whose Run returns no code counts as success, so the run still ends here.
                return tool.Run(toolValue, m_given).value_or(EXIT_SUCCESS);
            });
        }
    }
    return std::nullopt;
}

// Terminal tools go first and end the run. Otherwise each non-terminal option's work runs in table
// order inside RunFrontDesk, and the first one that returns a code ends the start with that code.
int TCommandLine::Run(const QString& instanceName) const {
    if (const std::optional<int> code = RunInTerminal()) {
        return *code;
    }
    return RunFrontDesk(instanceName, [this]() -> std::optional<int> {
        for (const auto& [option, value] : m_chosen) {
            if (option->Run && !option->Terminal) {
                // Options without Run, such as --demo-size, only carry a value for others to read
                // through m_given.
                if (const std::optional<int> code = option->Run(value, m_given)) {
                    return code;
                }
            }
        }
        return std::nullopt;
    });
}

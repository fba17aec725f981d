/*
 * Dispatches velorama-cli to registered commands. Each CommandRegistration appends a CommandInfo
 * to one shared list. main parses only --folder and --help up to the command name, finds the
 * command by that name and starts the application object it needs. runCommand then parses the
 * command's own arguments with a second parser, fills a CliContext and runs the command, turning
 * archive and standard exceptions into exit status 2. currentCommand, set by main, lets usageError
 * repeat the usage line of the running command.
 */
#include "cli/Command.h"

#include "archive/TArchivio.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <exception>
#include <memory>

namespace {
// A function-local static, so a CommandRegistration created during static initialisation in
// another file finds the list already constructed, whatever the order in which files are
// initialised.
QList<CommandInfo>& commands()
{
    static QList<CommandInfo> list;
    return list;
}

// Empty until main takes the command name; usageError matches it against the registered names to
// add that command's usage line.
QString currentCommand;

const QString kFolder = QStringLiteral("folder");
const QString kOutput = QStringLiteral("output");
const QString kHelp = QStringLiteral("help");

QCommandLineOption folderOption()
{
    return QCommandLineOption(kFolder, QStringLiteral("the program folder (by default the folder that holds velorama-cli)"),
                              QStringLiteral("DIR"));
}

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), kHelp}, QStringLiteral("show this help"));
}

QCommandLineOption outputOption()
{
    return QCommandLineOption(kOutput, QStringLiteral("the file to write"), QStringLiteral("FILE"));
}

void printUsage(QTextStream& stream)
{
    stream << "usage: velorama-cli [--folder DIR] COMMAND [ARGS]\n\n"
              "DIR is the program folder (by default the folder that holds velorama-cli).\n"
              "ARCHIVE is deliveries, couriers or customers.\n\ncommands:\n";
    // A copy is sorted, so the registration order kept in commands() is unchanged; qstrcmp
    // compares the raw bytes of the C-string names.
    QList<CommandInfo> sorted = commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const CommandInfo& a, const CommandInfo& b) { return qstrcmp(a.name, b.name) < 0; });
    for (const CommandInfo& c : sorted)
        stream << "  " << c.usage << '\n';
    stream << "\nexit status: 0 success, 1 a negative result, 2 usage or I/O error\n";
}

// A one-letter name gets a single dash and longer ones two: "h" becomes "-h", "output" becomes
// "--output".
QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The option as written in the usage: "--output FILE".
QString optionSynopsis(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names.append(dashed(name));
    // For the help option this gives "-h, --help"; an option with a value name gets it appended,
    // as in "--folder DIR".
    QString synopsis = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        synopsis += QLatin1Char(' ') + option.valueName();
    return synopsis;
}

void printCommandHelp(QTextStream& stream, const CommandInfo& command, const QList<QCommandLineOption>& options)
{
    stream << "usage: velorama-cli [--folder DIR] " << command.usage << "\n\noptions:\n";
    for (const QCommandLineOption& option : options) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp))
            continue;
        // Synopses are padded to 16 characters so descriptions line up; a longer synopsis pushes
        // its description to the right rather than being cut.
        stream << "  " << optionSynopsis(option).leftJustified(16) << "  " << option.description() << '\n';
    }
    stream << "\nexit status: 0 success, 1 a negative result, 2 usage or I/O error\n";
}

// What an option's value is, in the message when it is missing.
QString valueWording(const QString& valueName)
{
    if (valueName == QLatin1String("DIR"))
        return QStringLiteral("a folder");
    if (valueName == QLatin1String("FILE"))
        return QStringLiteral("a file name");
    if (valueName == QLatin1String("TEXT"))
        return QStringLiteral("a text");
    if (valueName == QLatin1String("NUMBER"))
        return QStringLiteral("a whole number");
    if (valueName == QLatin1String("FORMAT"))
        return QStringLiteral("xls or xlsx");
    return QStringLiteral("a value");
}

// Why a parser refused the arguments, worded for the user: an option that
// takes a value can only lack it as the last argument; otherwise an option was
// not recognised.
QString parseFailure(const QCommandLineParser& parser, const QStringList& arguments,
                     const QList<QCommandLineOption>& options)
{
    // value() returns an empty string for index -1, so with no arguments nothing matches and the
    // unknown-option check follows. Arguments ending in "--output" give "--output needs a file
    // name".
    const QString last = arguments.value(arguments.size() - 1);
    for (const QCommandLineOption& option : options)
        for (const QString& name : option.names())
            if (!option.valueName().isEmpty() && last == dashed(name))
                return last + QStringLiteral(" needs ") + valueWording(option.valueName());
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("unknown option: ") + dashed(unknown.first());
    // Any other failure keeps the parser's own error text.
    return parser.errorText();
}

// --folder DIR, before the command or among its options.
bool setFolder(const QString& folder, QTextStream& err)
{
    // The folder is checked before ProgramFolder::set, so a bad path leaves the program folder
    // unchanged and the caller exits with status 2.
    if (!QFileInfo(folder).isDir()) {
        err << "velorama-cli: not a folder: " << folder << '\n';
        return false;
    }
    ProgramFolder::set(folder);
    return true;
}

// Parses the command's own arguments with its own parser, then runs it.
int runCommand(const CommandInfo& command, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // --folder is accepted again because it may follow the command name; --help is appended after
    // the command's own options.
    QList<QCommandLineOption> options{folderOption()};
    if (command.writesOutput)
        options.append(outputOption());
    if (command.options)
        options += command.options();
    options.append(helpOption());

    QCommandLineParser parser;
    parser.addOptions(options);
    // The context exists before parsing so that usageError can report a parse failure; args and
    // output are filled in only once parsing succeeds.
    CliContext context{{}, out, err, stdin, parser, {}};
    // A program name is prepended because QCommandLineParser::parse treats the first element as
    // the application name and skips it.
    if (!parser.parse(QStringList{QStringLiteral("velorama-cli")} + arguments))
        return usageError(context, parseFailure(parser, arguments, options));
    if (parser.isSet(kHelp)) {
        printCommandHelp(out, command, options);
        return ExitOk;
    }
    // A --folder given here is applied after one given before the command, so the later one takes
    // effect.
    if (parser.isSet(kFolder) && !setFolder(parser.value(kFolder), err))
        return ExitUsage;
    context.args = parser.positionalArguments();
    if (command.writesOutput)
        context.output = parser.value(kOutput);

    // An ArchiveError is reported with its detail when it has one, any other std::exception with
    // what(); both end in status 2.
    try {
        return command.run(context);
    } catch (const ArchiveError& e) {
        err << "velorama-cli: cannot access the archive"
            << (e.detail().isEmpty() ? QString() : QStringLiteral(": ") + e.detail()) << '\n';
    } catch (const std::exception& e) {
        err << "velorama-cli: " << e.what() << '\n';
    }
    return ExitUsage;
}

// The application object the command needs: one that lays out text with real
// fonts gets the GUI module (without a display), the others a core one.
std::unique_ptr<QCoreApplication> startApplication(const CommandInfo& command, int& argc, char** argv)
{
    if (!command.paints)
        return std::make_unique<QCoreApplication>(argc, argv);
    // Both variables are set only when they are empty, so values the user chose are kept; the
    // offscreen platform lets painting commands run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toLocal8Bit() + "/velorama-cli-runtime");
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    installFontSubstitutions();
    return application;
}
} // namespace

CommandRegistration::CommandRegistration(const CommandInfo& info)
{
    commands().append(info);
}

const QList<CommandInfo>& registeredCommands()
{
    return commands();
}

// Writes the message, then the usage line of the command named by currentCommand if one matches.
// Flushes and returns status 2 so callers can return the result directly.
int usageError(CliContext& context, const QString& message)
{
    context.err << "velorama-cli: " << message << '\n';
    for (const CommandInfo& c : commands())
        if (currentCommand == QLatin1String(c.name))
            context.err << "usage: velorama-cli [--folder DIR] " << c.usage << '\n';
    context.err.flush();
    return ExitUsage;
}

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // velorama-cli [--folder DIR] COMMAND [ARGS]: everything after the command
    // is the command's own, parsed by the command's parser.
    const QList<QCommandLineOption> options{folderOption(), helpOption()};
    QCommandLineParser parser;
    // Option parsing stops at the first positional argument, the command name, and everything
    // after it stays positional. "--folder D whatsapp --folder E 3" gives ["whatsapp", "--folder",
    // "E", "3"].
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        err << "velorama-cli: " << parseFailure(parser, arguments.mid(1), options) << '\n';
        printUsage(err);
        return ExitUsage;
    }
    if (parser.isSet(kFolder) && !setFolder(parser.value(kFolder), err))
        return ExitUsage;
    QStringList positional = parser.positionalArguments();
    // --help prints the usage to stdout with status 0; a missing command prints it to stderr with
    // status 2.
    if (parser.isSet(kHelp) || positional.isEmpty()) {
        printUsage(parser.isSet(kHelp) ? out : err);
        return parser.isSet(kHelp) ? ExitOk : ExitUsage;
    }

    // takeFirst removes the name, leaving only the command's own arguments for runCommand.
    currentCommand = positional.takeFirst();
    for (const CommandInfo& c : commands()) {
        if (currentCommand != QLatin1String(c.name))
            continue;
        // The application object lives until main returns. It is created before Formats::apply and
        // the command run, and is destroyed only after both streams are flushed.
        const std::unique_ptr<QCoreApplication> application = startApplication(c, argc, argv);
        Formats::apply();
        const int code = runCommand(c, positional, out, err);
        out.flush();
        err.flush();
        return code;
    }
    // Reached only when no registered name matches.
    err << "velorama-cli: unknown command: " << currentCommand << '\n';
    printUsage(err);
    return ExitUsage;
}

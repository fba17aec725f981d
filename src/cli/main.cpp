#include "cli/Command.h"

#include "archive/TArchivio.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <exception>
#include <memory>

namespace {
QList<CommandInfo>& commands()
{
    static QList<CommandInfo> list;
    return list;
}

QString currentCommand;

void printUsage(QTextStream& stream)
{
    stream << "usage: velorama-cli [--folder DIR] COMMAND [ARGS]\n\n"
              "DIR is the program folder (by default the folder that holds velorama-cli).\n"
              "ARCHIVE is deliveries, couriers or customers.\n\ncommands:\n";
    QList<CommandInfo> sorted = commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const CommandInfo& a, const CommandInfo& b) { return qstrcmp(a.name, b.name) < 0; });
    for (const CommandInfo& c : sorted)
        stream << "  " << c.usage << '\n';
    stream << "\nexit status: 0 success, 1 a negative result, 2 usage or I/O error\n";
}
} // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFunction run)
{
    commands().append({name, usage, run});
}

const QList<CommandInfo>& registeredCommands()
{
    return commands();
}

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
    // Only the pdf command lays out text with real fonts (and needs the GUI
    // module, without a display); the others start as a plain core program.
    bool needsGui = false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "pdf") == 0)
            needsGui = true;
    std::unique_ptr<QCoreApplication> application;
    if (needsGui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toLocal8Bit() + "/velorama-cli-runtime");
        application = std::make_unique<QGuiApplication>(argc, argv);
        installFontSubstitutions();
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    Formats::apply();

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--folder")) {
        if (args.size() < 2) {
            err << "velorama-cli: --folder needs a folder\n";
            printUsage(err);
            return ExitUsage;
        }
        if (!QFileInfo(args[1]).isDir()) {
            err << "velorama-cli: not a folder: " << args[1] << '\n';
            return ExitUsage;
        }
        ProgramFolder::set(args[1]);
        args = args.mid(2);
    }
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        printUsage(args.isEmpty() ? err : out);
        return args.isEmpty() ? ExitUsage : ExitOk;
    }

    currentCommand = args.takeFirst();
    for (const CommandInfo& c : commands()) {
        if (currentCommand != QLatin1String(c.name))
            continue;
        CliContext context{args, out, err, stdin};
        int code;
        try {
            code = c.run(context);
        } catch (const ArchiveError& e) {
            err << "velorama-cli: cannot access the archive"
                << (e.detail().isEmpty() ? QString() : QStringLiteral(": ") + e.detail()) << '\n';
            code = ExitUsage;
        } catch (const std::exception& e) {
            err << "velorama-cli: " << e.what() << '\n';
            code = ExitUsage;
        }
        out.flush();
        err.flush();
        return code;
    }
    err << "velorama-cli: unknown command: " << currentCommand << '\n';
    printUsage(err);
    return ExitUsage;
}

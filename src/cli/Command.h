#pragma once
// velorama-cli is a set of commands, each in its own file, each registering
// itself with VELORAMA_COMMAND (or VELORAMA_COMMAND_INFO where it takes options).
// They share the program's logic units. Every command parses its own arguments
// with its own QCommandLineParser, set up by the shared part in main.cpp: its
// options, --help, --folder DIR and, where it writes a file, --output FILE.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

struct CliContext {
    QStringList args;  // the positional arguments, after the command's options
    QTextStream& out;  // UTF-8 standard output
    QTextStream& err;  // UTF-8 standard error
    FILE* in;          // standard input
    const QCommandLineParser& options; // the command's options as given
    QString output;    // --output FILE; empty when not given
};

// Exit codes shared by every command.
enum CliExit { ExitOk = 0, ExitNegative = 1, ExitUsage = 2 };

using CommandFunction = int (*)(CliContext&);

struct CommandInfo {
    const char* name;
    const char* usage;    // one line, after "velorama-cli [--folder DIR] "
    CommandFunction run;
    // The command's own options, besides the shared ones. An option that takes
    // a value names it with one of FILE, TEXT or NUMBER (for the message when
    // the value is missing: "--seed needs a whole number").
    QList<QCommandLineOption> (*options)() = nullptr;
    bool writesOutput = false; // takes --output FILE
    // Lays out text with real fonts (and so runs with the GUI module, without
    // a display); the others run as a plain core program.
    bool paints = false;
};

class CommandRegistration {
public:
    explicit CommandRegistration(const CommandInfo& info);
};

const QList<CommandInfo>& registeredCommands();

// Prints "velorama-cli: <message>" and the command's usage on standard error; returns ExitUsage.
int usageError(CliContext& context, const QString& message);

#define VELORAMA_COMMAND_CAT2(a, b) a##b
#define VELORAMA_COMMAND_CAT(a, b) VELORAMA_COMMAND_CAT2(a, b)
#define VELORAMA_COMMAND_INFO(...) \
    static const CommandRegistration VELORAMA_COMMAND_CAT(registration_, __LINE__)(CommandInfo __VA_ARGS__)
#define VELORAMA_COMMAND(name, usage, function) VELORAMA_COMMAND_INFO({name, usage, function})

#pragma once
// velorama-cli is a set of commands, each in its own file, each registering
// itself with VELORAMA_COMMAND. They share the program's logic units.
#include <QStringList>
#include <QTextStream>
#include <cstdio>

struct CliContext {
    QStringList args;  // after the command name
    QTextStream& out;  // UTF-8 standard output
    QTextStream& err;  // UTF-8 standard error
    FILE* in;          // standard input
};

// Exit codes shared by every command.
enum CliExit { ExitOk = 0, ExitNegative = 1, ExitUsage = 2 };

using CommandFunction = int (*)(CliContext&);

struct CommandInfo {
    const char* name;
    const char* usage;    // one line, after "velorama-cli [--folder DIR] "
    CommandFunction run;
};

class CommandRegistration {
public:
    CommandRegistration(const char* name, const char* usage, CommandFunction run);
};

const QList<CommandInfo>& registeredCommands();

// Prints "velorama-cli: <message>" and the command's usage on standard error; returns ExitUsage.
int usageError(CliContext& context, const QString& message);

#define VELORAMA_COMMAND_CAT2(a, b) a##b
#define VELORAMA_COMMAND_CAT(a, b) VELORAMA_COMMAND_CAT2(a, b)
#define VELORAMA_COMMAND(name, usage, function) \
    static const CommandRegistration VELORAMA_COMMAND_CAT(registration_, __LINE__)(name, usage, function)

// velorama-cli call NUMBER: hands an incoming call's number to the program
// running from the same program folder, which brings the delivery card to the
// front with the caller looked up. For telephone exchanges and their scripts.
#include "cli/Command.h"

#include "platform/CallChannel.h"
#include "platform/ProgramFolder.h"
#include "search/PhoneLookup.h"

namespace {

// How long the program may take to answer before the call counts as not taken.
constexpr int kAnswerMs = 5000;

int runCall(CliContext& context)
{
    if (context.args.size() != 1)
        return usageError(context, QStringLiteral("call needs one NUMBER"));
    const QString number = context.args[0].trimmed();
    if (!PhoneLookup::isNumber(number))
        return usageError(context, QStringLiteral("not a telephone number: %1").arg(context.args[0]));

    const QString folder = ProgramFolder::path();
    switch (CallChannel::send(folder, number, kAnswerMs)) {
    case CallChannel::Delivery::Taken:
        return ExitOk;
    case CallChannel::Delivery::NoProgram:
        context.err << "velorama-cli: no Velorama program is running from " << folder << '\n';
        return ExitNegative;
    case CallChannel::Delivery::NoAnswer:
        break;
    }
    context.err << "velorama-cli: the Velorama program running from " << folder << " did not take the call\n";
    return ExitNegative;
}

} // namespace

VELORAMA_COMMAND("call", "call NUMBER", runCall);

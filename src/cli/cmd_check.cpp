// check KIND VALUE: the verdict of a check window on a value, with the very
// message the window shows.
#include "cli/Command.h"

#include "archive/ShortText.h"
#include "validators/CartaCredito.h"
#include "validators/CodiceFiscale.h"
#include "validators/Iban.h"
#include "validators/PartitaIva.h"

namespace {
// The window would stay open: a code of the wrong length, an empty field.
constexpr int ExitKeepOpen = 3;

struct Kind {
    const char* name;
    CheckResult (*check)(const QString&);
};

const Kind kinds[] = {
    {"codicefiscale", CodiceFiscale::check},
    {"partitaiva", PartitaIva::check},
    {"iban", Iban::check},
    {"carta", CartaCredito::check},
};

int runCheck(CliContext& context)
{
    if (context.args.size() != 2)
        return usageError(context, QStringLiteral("check needs a kind and a value"));
    for (const Kind& kind : kinds) {
        if (context.args[0] != QLatin1String(kind.name))
            continue;
        // The window is handed the card's value trimmed. A card never holds
        // more than the window's field takes; a longer value given here is
        // checked whole (a code of the wrong length), never silently cut.
        const CheckResult result = kind.check(ShortText::trimmed(context.args[1]));
        context.out << result.message << '\n';
        switch (result.outcome) {
        case CheckResult::Outcome::Valid:
            return ExitOk;
        case CheckResult::Outcome::Invalid:
            return ExitNegative;
        case CheckResult::Outcome::KeepOpen:
            return ExitKeepOpen;
        }
    }
    return usageError(context, QStringLiteral("unknown kind of code: ") + context.args[0]);
}
} // namespace

VELORAMA_COMMAND("check", "check codicefiscale|partitaiva|iban|carta VALUE", runCheck);

// velorama-cli lookup NUMBER: the regular customers whose mobile, home or
// office telephone is that number, compared as the delivery card compares it
// (digits only, without the Italian prefix). One customer a line, tab-separated:
// position, name, mobile, address, municipality.
#include "cli/Command.h"

#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/DisplayText.h"
#include "search/PhoneLookup.h"

namespace {

int runLookup(CliContext& context)
{
    if (context.args.size() != 1)
        return usageError(context, QStringLiteral("lookup needs one NUMBER"));
    if (!PhoneLookup::isNumber(context.args[0]))
        return usageError(context, QStringLiteral("not a telephone number: %1").arg(context.args[0]));

    ArchiveOpening::setReadOnlyScans(true);
    const QList<qint64> positions = PhoneLookup::customers(context.args[0]);
    if (positions.isEmpty())
        return ExitNegative;

    using C = TSchedaCliente;
    TSchedaCliente customer;
    TArchivio archive(C::Layout());
    archive.OpenReadOnly();
    for (qint64 position : positions) {
        archive.Seek(position - 1);
        archive.ReadRecord(customer);
        context.out << position;
        for (int field : {int(C::Cliente), int(C::TelCel), int(C::IndirizzoRes), int(C::ComuneRes)})
            context.out << '\t' << DisplayText::escaped(customer.text(field));
        context.out << '\n';
    }
    archive.Close();
    return ExitOk;
}

} // namespace

VELORAMA_COMMAND("lookup", "lookup NUMBER", runLookup);

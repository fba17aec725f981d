// velorama-cli whatsapp POSITION: the link the delivery card opens for the
// delivery at that position, or the card's warning when a value is missing.
#include "cli/Command.h"

#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "deliveries/WhatsApp.h"

namespace {
// Reads the delivery at a 1-based position and prints its link. When a value is missing it prints
// the warning for the first missing field and returns the negative-result status instead.
int runWhatsApp(CliContext& context)
{
    if (context.args.size() != 1)
        return usageError(context, QStringLiteral("whatsapp needs one POSITION"));
    bool ok = false;
    const qint64 position = context.args[0].toLongLong(&ok);
    // toLongLong fails on anything that is not a number, and zero and negatives are refused, so
    // "abc", "0" and "-2" are all usage errors.
    if (!ok || position < 1)
        return usageError(context, QStringLiteral("not a position: %1").arg(context.args[0]));

    TSchedaConsegna record;
    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenReadOnly();
    const qint64 count = archive.RecordCount();
    // With 10 records, position 10 is the last one and 11 is refused; the archive is closed before
    // the error is returned.
    if (position > count) {
        archive.Close();
        context.err << "velorama-cli: no delivery at position " << position << " (the archive holds " << count
                    << ")\n";
        return ExitUsage;
    }
    // Seek takes a 0-based index, so position 3 reads the record at index 2.
    archive.Seek(position - 1);
    archive.ReadRecord(record);
    archive.Close();

    const WhatsApp::Order order = WhatsApp::Order::fromRecord(record);
    // A negative result means no field is missing; otherwise the result is a field index of the
    // delivery record, converted back with TSchedaConsegna::Field.
    const int missing = WhatsApp::firstMissing(order);
    if (missing >= 0) {
        context.err << WhatsApp::warning(TSchedaConsegna::Field(missing)) << '\n';
        return ExitNegative;
    }
    context.out << WhatsApp::link(order) << '\n';
    return ExitOk;
}
} // namespace

VELORAMA_COMMAND("whatsapp", "whatsapp POSITION", runWhatsApp);

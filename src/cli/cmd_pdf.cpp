// velorama-cli pdf delivery|courier|customer POSITION --output FILE: the card
// printout of one record, loaded as onto its card, written as a PDF through the
// report engine.
#include "cli/Command.h"

#include "archive/OutputGuard.h"
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "report/ReportPdf.h"

#if __has_include("couriers/ui/CourierPictures.h")
#include "couriers/ui/CourierPictures.h"
#define VELORAMA_HAS_COURIER_PLACEHOLDER 1
#endif

#include <QImage>

namespace {

// The record at a 1-based position; false when the archive has no such record.
bool readRecord(Record& record, qint64 position)
{
    TArchivio archive(record.layout());
    archive.OpenReadOnly();
    if (position > archive.RecordCount()) {
        archive.Close();
        return false;
    }
    archive.Seek(position - 1);
    archive.ReadRecord(record);
    archive.Close();
    return true;
}

// Every text field goes into the card control named "txt" + the field's name.
ControlValues asOnCard(const Record& record, const QList<int>& skip = {})
{
    ControlValues values;
    const RecordLayout& layout = record.layout();
    for (int field = 0; field < layout.fieldCount(); ++field)
        if (!skip.contains(field))
            values.insert(QStringLiteral("txt") + layout.name(field), record.text(field));
    return values;
}

QImage courierPhoto(qint64 position)
{
    const QString file = ProgramFolder::file(QStringLiteral("Anagrafica/Scheda_Dipendente_%1.jpg").arg(position));
    QImage photo(file);
    if (!photo.isNull())
        return photo;
    // A card whose photo cannot be loaded shows the placeholder photo.
#ifdef VELORAMA_HAS_COURIER_PLACEHOLDER
    photo = CourierPictures::placeholderPhoto();
#endif
    return photo.isNull() ? ReportTemplates::courierFallback() : photo;
}

int runPdf(CliContext& context)
{
    QStringList args = context.args;
    QString output;
    const qsizetype flag = args.indexOf(QStringLiteral("--output"));
    if (flag >= 0) {
        if (flag + 1 >= args.size())
            return usageError(context, QStringLiteral("--output needs a file name"));
        output = args[flag + 1];
        args.remove(flag, 2);
    }
    if (args.size() != 2)
        return usageError(context, QStringLiteral("pdf needs a card kind and a position"));
    if (output.isEmpty())
        return usageError(context, QStringLiteral("pdf needs --output FILE"));
    bool isNumber = false;
    const qint64 position = args[1].toLongLong(&isNumber);
    if (!isNumber || position < 1)
        return usageError(context, QStringLiteral("not a record position: %1").arg(args[1]));

    const QString photo = args[0] == QLatin1String("courier")
        ? ProgramFolder::file(QStringLiteral("Anagrafica/Scheda_Dipendente_%1.jpg").arg(position))
        : QString();
    if (const OutputGuard::Verdict verdict = OutputGuard::check(output, {photo}); verdict.refused) {
        context.err << "velorama-cli: " << verdict.cliMessage(output) << '\n';
        return ExitUsage;
    }

    std::unique_ptr<TReport> report;
    PdfExportOptions options;
    const QString& kind = args[0];
    if (kind == QLatin1String("delivery")) {
        TSchedaConsegna record;
        if (!readRecord(record, position))
            return usageError(context, QStringLiteral("no delivery at position %1").arg(position));
        ControlValues card = asOnCard(record, {TSchedaConsegna::Terminato});
        // The card's check box is ticked by "Sì" only.
        card.insert(QStringLiteral("chkTerminato"), YesNo::of(record.text(TSchedaConsegna::Terminato) == YesNo::yes()));
        report = ReportTemplates::delivery();
        CardPrintouts::fillDelivery(*report, card, Clock::now());
    } else if (kind == QLatin1String("courier")) {
        TSchedaDipendente record;
        if (!readRecord(record, position))
            return usageError(context, QStringLiteral("no courier at position %1").arg(position));
        report = ReportTemplates::courier(ReportTemplates::CourierCopy::Print);
        CardPrintouts::fillCourier(*report, asOnCard(record), courierPhoto(position));
    } else if (kind == QLatin1String("customer")) {
        TSchedaCliente record;
        if (!readRecord(record, position))
            return usageError(context, QStringLiteral("no customer at position %1").arg(position));
        report = ReportTemplates::customer();
        CardPrintouts::fillCustomer(*report, asOnCard(record), CardPrintouts::CustomerOutput::Pdf, Clock::now());
        options = CardPrintouts::customerPdfOptions(output);
    } else {
        return usageError(context, QStringLiteral("unknown card kind: %1").arg(kind));
    }
    if (options.fileName.isEmpty()) {
        // The delivery and courier cards as printed on paper.
        options.fileName = output;
        options.title = report->name();
        options.creator = QStringLiteral("Velorama");
    }
    try {
        report->PrepareReport();
        ReportPdf::Export(*report, options);
    } catch (const ReportError& error) {
        context.err << "velorama-cli: " << error.message() << '\n';
        return ExitUsage;
    }
    return ExitOk;
}

} // namespace

VELORAMA_COMMAND("pdf", "pdf delivery|courier|customer POSITION --output FILE   write a card printout as PDF", runPdf);

// velorama-cli pdf delivery|courier|customer POSITION --output FILE: the card
// printout of one record, loaded as onto its card, written as a PDF through the
// report engine. pdf slip POSITION: the slip of the courier at that position
// of the courier archive, with the deliveries under way.
#include "cli/Command.h"

#include "archive/OutputGuard.h"
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "couriers/CourierPhotos.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "printouts/CardPrintouts.h"
#include "printouts/CourierSlip.h"
#include "printouts/ReportTemplates.h"
#include "report/ReportPdf.h"

#include <QImage>

namespace {

// The record at a 1-based position; false when the archive has no such record.
bool readRecord(Record& record, qint64 position)
{
    // Each call opens the archive read-only and closes it on both paths. The position is checked
    // only against the upper end, the caller having refused anything below 1. Seek takes the
    // 0-based index, so position 1 reads record 0.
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

// Tries the courier's photo file for that position first, then the placeholder, and if that too is
// null, the template's fallback image.
QImage courierPhoto(qint64 position)
{
    const QString file = ProgramFolder::file(QStringLiteral("Anagrafica/Scheda_Dipendente_%1.jpg").arg(position));
    QImage photo(file);
    if (!photo.isNull())
        return photo;
    // A card whose photo cannot be loaded shows the placeholder photo.
    photo = CourierPhotos::placeholderPhoto();
    return photo.isNull() ? ReportTemplates::courierFallback() : photo;
}

// Checks run in this order: two arguments, a non-empty --output, a position of 1 or more, then the
// output guard. The card kind itself is checked only after the guard, so an unknown kind with a
// refused path reports the guard's message.
int runPdf(CliContext& context)
{
    const QStringList& args = context.args;
    const QString& output = context.output;
    if (args.size() != 2)
        return usageError(context, QStringLiteral("pdf needs a card kind and a position"));
    if (output.isEmpty())
        return usageError(context, QStringLiteral("pdf needs --output FILE"));
    bool isNumber = false;
    const qint64 position = args[1].toLongLong(&isNumber);
    if (!isNumber || position < 1)
        return usageError(context, QStringLiteral("not a record position: %1").arg(args[1]));

    // These are the files this run reads besides writing the output: the courier photo (the same
    // path courierPhoto tries) and the deliveries archive for a slip. Other kinds pass empty
    // strings, and the guard receives both with the output path.
    const QString photo = args[0] == QLatin1String("courier")
        ? ProgramFolder::file(QStringLiteral("Anagrafica/Scheda_Dipendente_%1.jpg").arg(position))
        : QString();
    const QString deliveries = args[0] == QLatin1String("slip") ? ProgramFolder::file(TSchedaConsegna::Layout().fileName())
                                                                : QString();
    if (const OutputGuard::Verdict verdict = OutputGuard::check(output, {photo, deliveries}); verdict.refused) {
        context.err << "velorama-cli: " << verdict.cliMessage(output) << '\n';
        return ExitUsage;
    }

    std::unique_ptr<TReport> report;
    PdfExportOptions options;
    const QString& kind = args[0];
    // Each branch reads its record, builds the template and fills it. A position past the end of
    // that archive is a usage error.
    if (kind == QLatin1String("delivery")) {
        TSchedaConsegna record;
        if (!readRecord(record, position))
            return usageError(context, QStringLiteral("no delivery at position %1").arg(position));
        report = ReportTemplates::delivery();
        CardPrintouts::fillDelivery(*report, RecordTexts::of(record), Clock::now());
    } else if (kind == QLatin1String("courier")) {
        TSchedaDipendente record;
        if (!readRecord(record, position))
            return usageError(context, QStringLiteral("no courier at position %1").arg(position));
        report = ReportTemplates::courier(ReportTemplates::CourierCopy::Print);
        CardPrintouts::fillCourier(*report, RecordTexts::of(record), courierPhoto(position));
    } else if (kind == QLatin1String("customer")) {
        TSchedaCliente record;
        if (!readRecord(record, position))
            return usageError(context, QStringLiteral("no customer at position %1").arg(position));
        report = ReportTemplates::customer();
        CardPrintouts::fillCustomer(*report, RecordTexts::of(record), CardPrintouts::CustomerOutput::Pdf, Clock::now());
        // Only the customer card sets its own options, so its file name is already filled and the
        // defaults below are skipped.
        options = CardPrintouts::customerPdfOptions(output);
    } else if (kind == QLatin1String("slip")) {
        TSchedaDipendente record;
        if (!readRecord(record, position))
            return usageError(context, QStringLiteral("no courier at position %1").arg(position));
        const QString name = record.text(TSchedaDipendente::Dipendente);
        const QString mobile = record.text(TSchedaDipendente::Cel);
        QList<CourierSlip::Delivery> selected;
        try {
            // An ArchiveError from the scan ends the command with the error's detail, or the
            // general archive message when the detail is empty.
            selected = CourierSlip::select(name, mobile);
        } catch (const ArchiveError& error) {
            context.err << "velorama-cli: " << (error.detail().isEmpty() ? ArchiveError::message() : error.detail())
                        << '\n';
            return ExitUsage;
        }
        report = CourierSlip::makeTemplate();
        CourierSlip::fill(*report, name, mobile, selected, Clock::now());
    } else {
        return usageError(context, QStringLiteral("unknown card kind: %1").arg(kind));
    }
    // The slip also takes this path, since it leaves options untouched. report->name() becomes the
    // PDF title.
    if (options.fileName.isEmpty()) {
        // The delivery and courier cards as printed on paper.
        options.fileName = output;
        options.title = report->name();
        options.creator = QStringLiteral("Velorama");
    }
    // The report is prepared before export, and a ReportError from either step becomes ExitUsage
    // with its message.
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

VELORAMA_COMMAND_INFO({.name = "pdf",
                       .usage = "pdf delivery|courier|customer|slip POSITION --output FILE   write a card printout (slip: a courier's deliveries under way) as PDF",
                       .run = runPdf,
                       .writesOutput = true,
                       .paints = true});

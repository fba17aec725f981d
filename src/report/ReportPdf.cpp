/*
 * Draws a prepared report's kept pages into a PDF held in memory, then reopens those bytes with
 * qpdf to set the document information, the viewer preferences and, if asked, plain page content,
 * before writing the final bytes. `render` returns those bytes and `Export` puts them in a file.
 * The report must have gone through PrepareReport beforehand; PaginateReport alone keeps no pages,
 * so `render` refuses it.
 */
#include "report/ReportPdf.h"

#include "platform/FileErrorText.h"
#include "report/ReportRenderer.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>

// The shared-pointer interface of qpdf, without its transition warnings.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <numeric>

namespace {

// Every kept page is drawn at once, on the paper of the first page. The writer lives in its own
// block, so it is gone before the buffer is closed and the bytes are returned.
QByteArray drawPages(const TReport& report, const PdfExportOptions& options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200); // pages meant for paper
        writer.setTitle(options.title);
        writer.setCreator(options.creator);
        const QList<PreparedPage>& pages = report.preparedPages();
        // `first()` is only reached with at least one page, as `render` checks.
        writer.setPageLayout(pages.first().layout);
        // The indexes 0 to n-1, so every kept page is drawn in order.
        QList<int> all(pages.size());
        std::iota(all.begin(), all.end(), 0);
        ReportRenderer::renderPages(writer, pages, all);
    }
    buffer.close();
    return bytes;
}

// An empty value leaves the key as it is, so a title already written by the drawing step stays.
void setText(QPDFObjectHandle& dictionary, const char* key, const QString& value)
{
    if (!value.isEmpty())
        dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
}

QByteArray finish(const QByteArray& drawn, const PdfExportOptions& options)
{
    QPDF pdf;
    pdf.processMemoryFile("report", drawn.constData(), size_t(drawn.size()));

    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    // When the trailer holds no information dictionary, a new indirect one is made and linked from
    // it.
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    setText(info, "/Title", options.title);
    setText(info, "/Subject", options.subject);
    setText(info, "/Author", options.author);
    setText(info, "/Creator", options.creator);

    // This dictionary replaces any viewer preferences the drawn file already had.
    QPDFObjectHandle preferences = QPDFObjectHandle::newDictionary();
    preferences.replaceKey("/HideToolbar", QPDFObjectHandle::newBool(options.hideToolbar));
    preferences.replaceKey("/HideMenubar", QPDFObjectHandle::newBool(options.hideMenubar));
    preferences.replaceKey("/HideWindowUI", QPDFObjectHandle::newBool(options.hideWindowControls));
    preferences.replaceKey("/FitWindow", QPDFObjectHandle::newBool(options.fitWindow));
    preferences.replaceKey("/CenterWindow", QPDFObjectHandle::newBool(options.centreWindow));
    preferences.replaceKey("/PrintScaling",
                           QPDFObjectHandle::newName(options.noPrintScaling ? "/None" : "/AppDefault"));
    pdf.getRoot().replaceKey("/ViewerPreferences", preferences);

    if (!options.compressPageContent) {
        // Only the page descriptions are opened up; fonts and pictures keep their compression.
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
            for (QPDFObjectHandle& content : page.getPageContents()) {
                // Each content stream is decoded as far as qpdf can and stored again with no
                // filter and no decode parameters.
                std::shared_ptr<Buffer> plain = content.getStreamData(qpdf_dl_generalized);
                content.replaceStreamData(std::string(reinterpret_cast<const char*>(plain->getBuffer()),
                                                      plain->getSize()),
                                          QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
            }
    }

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setMinimumPDFVersion("1.6"); // the viewer's print-scaling preference
    // Without these settings the writer would compress the plain content again; decode level none
    // leaves the other streams' filters as they were.
    if (!options.compressPageContent) {
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
    }
    writer.write();
    std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
}

} // namespace

namespace ReportPdf {

QByteArray render(const TReport& report, const PdfExportOptions& options)
{
    // A template that was only paginated is refused here.
    if (!report.isPrepared() || report.preparedPages().isEmpty())
        throw ReportError(QString::fromUtf8("Il documento \"%1\" non è stato preparato.").arg(report.name()));
    const QByteArray drawn = drawPages(report, options);
    // Only qpdf's failures are turned into a ReportError here; failures while drawing pass through
    // unchanged.
    try {
        return finish(drawn, options);
    } catch (const std::exception& e) {
        throw ReportError(QString::fromUtf8("Non è possibile completare il documento PDF (%1).")
                              .arg(QString::fromLocal8Bit(e.what())));
    }
}

void Export(const TReport& report, const PdfExportOptions& options)
{
    const QByteArray bytes = render(report, options);
    QSaveFile file(options.fileName);
    // The file may be a viewer's: it is written aside and put in place whole.
    file.setDirectWriteFallback(true);
    // A failed open, a short write or a failed commit all throw; the file in place is only
    // replaced on commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QString::fromUtf8("Non è possibile scrivere il file %1 (%2).").arg(options.fileName, FileErrorText::of(file)));
}

} // namespace ReportPdf

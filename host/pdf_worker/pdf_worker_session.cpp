/*
 * Answers one request at a time against a single document that stays loaded between calls. Opening
 * a file loads and measures it, and later render and text requests read from that document, so an
 * open must come before them. Counting reuses the same document and closes it afterwards, so pages
 * cannot be read again until the next open. Failures come back as replies with an error text.
 */
#include "host/pdf_worker/pdf_worker_session.h"

#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>

using host::pdf_worker::Op;
using host::pdf_worker::Reply;
using host::pdf_worker::Request;

namespace {

Reply pdfWorkerFailure(const QString& message) {
    Reply reply;
    reply.error = message;
    return reply;
}

QString pdfWorkerErrorText(QPdfDocument::Error error) {
    switch (error) {
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("file not found");
    case QPdfDocument::Error::InvalidFileFormat: return QStringLiteral("not a PDF file");
    case QPdfDocument::Error::IncorrectPassword: return QStringLiteral("wrong password");
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("unsupported security scheme");
    default: return QStringLiteral("the document cannot be read");
    }
}

}  // namespace

Reply PdfWorkerSession::answer(const Request& request) {
    switch (request.op) {
    case Op::open: return open(request);
    case Op::count: return count(request);
    case Op::render: return render(request);
    case Op::text: return text(request);
    }
    // Reached only when op holds a value outside the cases above.
    return pdfWorkerFailure(QStringLiteral("unknown request"));
}

QPdfDocument::Error PdfWorkerSession::load(const QString& path, const QString& password) {
    // Closing first drops the previous document, so its pages cannot be served after a failed
    // load. The password must be set before load, which uses it.
    document_.close();
    document_.setPassword(password);
    return document_.load(path);
}

bool PdfWorkerSession::hasPage(qint32 page) const {
    // Pages count from zero: with three pages, 0 to 2 pass and 3 is refused.
    return document_.status() == QPdfDocument::Status::Ready && page >= 0 && page < document_.pageCount();
}

Reply PdfWorkerSession::open(const Request& request) {
    const QPdfDocument::Error error = load(request.path, request.password);
    if (error != QPdfDocument::Error::None) return pdfWorkerFailure(pdfWorkerErrorText(error));
    const int pages = document_.pageCount();
    if (pages < 1) return pdfWorkerFailure(QStringLiteral("the document has no pages"));
    // Measuring every page of a huge page tree takes the PDF library minutes: such a document is
    // refused before any page is measured.
    if (pages > request.maxPages)
        return pdfWorkerFailure(QStringLiteral("the document has %1 pages, more than %2").arg(pages).arg(request.maxPages));
    Reply reply;
    reply.ok = true;
    reply.pageCount = pages;
    reply.pageSizes.reserve(pages);
    // Sizes are in points, not pixels, and stand in page order.
    for (int page = 0; page < pages; ++page) reply.pageSizes << document_.pagePointSize(page);
    return reply;
}

Reply PdfWorkerSession::count(const Request& request) {
    // The request's password is not used here. Unlike open, a document with zero pages is still a
    // successful answer.
    const QPdfDocument::Error error = load(request.path, QString());
    if (error != QPdfDocument::Error::None) return pdfWorkerFailure(pdfWorkerErrorText(error));
    Reply reply;
    reply.ok = true;
    reply.pageCount = document_.pageCount();
    document_.close();
    return reply;
}

Reply PdfWorkerSession::render(const Request& request) {
    if (!hasPage(request.page)) return pdfWorkerFailure(QStringLiteral("no page %1").arg(request.page));
    // Multiplied in 64 bits, since 50000 x 50000 is 2,500,000,000 and would overflow a 32-bit int.
    // The isEmpty test refuses a side of zero or less, which two negative sides would hide in the
    // product.
    const qint64 pixels = qint64(request.pixels.width()) * request.pixels.height();
    if (request.pixels.isEmpty() || pixels > host::pdf_worker::kMaxRenderPixels)
        return pdfWorkerFailure(QStringLiteral("a page image of %1 x %2 pixels").arg(request.pixels.width()).arg(request.pixels.height()));
    QPdfDocumentRenderOptions options;
    if (request.annotations) options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    Reply reply;
    reply.image = document_.render(request.page, request.pixels, options);
    // A failed render yields a null image, whose size cannot equal the non-empty size asked, so
    // comparing sizes detects it.
    reply.ok = reply.image.size() == request.pixels;
    if (!reply.ok) reply.error = QStringLiteral("page %1 could not be drawn").arg(request.page);
    return reply;
}

Reply PdfWorkerSession::text(const Request& request) {
    if (!hasPage(request.page)) return pdfWorkerFailure(QStringLiteral("no page %1").arg(request.page));
    Reply reply;
    reply.ok = true;
    // Longer text is cut at the limit, counted in UTF-16 units, and the reply does not say so.
    reply.text = document_.getAllText(request.page).text().left(host::pdf_worker::kMaxPageTextChars);
    return reply;
}

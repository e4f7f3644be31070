#pragma once
#include <QPdfDocument>

#include "host/plugins/pdf_view/pdf_worker_protocol.h"

// The PDF reader process's one document: it opens the file, counts and measures the pages, draws
// a page at the size asked and reads a page's text. Every answer is a reply, so a file that
// cannot be read ends in an error the program shows; a file that makes the PDF library spin or
// eat memory ends this process, which is why it runs apart from the program.
class PdfWorkerSession {
public:
    host::pdf_worker::Reply answer(const host::pdf_worker::Request& request);

private:
    host::pdf_worker::Reply open(const host::pdf_worker::Request& request);
    host::pdf_worker::Reply count(const host::pdf_worker::Request& request);
    host::pdf_worker::Reply render(const host::pdf_worker::Request& request);
    host::pdf_worker::Reply text(const host::pdf_worker::Request& request);
    QPdfDocument::Error load(const QString& path, const QString& password);
    bool hasPage(qint32 page) const;

    QPdfDocument document_;
};

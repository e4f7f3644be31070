#include "app/modules/notes_reader/notes_reader.h"

#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/modules/notes_reader/store/notes_reader_args.h"

namespace notes_reader {

QString serverPdfAddress(const QString& contentUrl) {
    NotesReaderArgs args;
    args.contentUrl = contentUrl;
    const QString path = args.pdfPath();
    return path.isEmpty() ? QString() : notes_pdf_source::serverAddress(path).toString(QUrl::FullyEncoded);
}

}  // namespace notes_reader

/*
 * Works out what a PDF view should load, either the server address of a note or a temporary copy
 * unpacked from an annotation payload. Each step that yields no copy returns the options as they
 * stand, with only the caller's address set.
 */
#include "app/modules/notes_reader/notes_reader.h"

#include <QJsonDocument>

#include "app/helpers/clock.h"
#include "app/modules/notes_reader/store/notes_annotation_payload.h"
#include "app/modules/notes_reader/store/notes_pdf_source.h"
#include "app/modules/notes_reader/store/notes_reader_args.h"

namespace notes_reader {

QString serverPdfAddress(const QString& contentUrl) {
    // Only the address is filled in, so pdfPath() derives the path from it alone.
    NotesReaderArgs args;
    args.contentUrl = contentUrl;
    const QString path = args.pdfPath();
    return path.isEmpty() ? QString() : notes_pdf_source::serverAddress(path).toString(QUrl::FullyEncoded);
}

NotesPdfView::Options pdfOptionsFor(const QString& address, const QVariant& annotationData) {
    NotesPdfView::Options options;
    options.source = address;
    // The payload helpers read text, so a map or list is turned back into compact JSON first.
    const int kind = annotationData.typeId();
    const QString text = kind == QMetaType::QVariantMap || kind == QMetaType::QVariantList
                             ? QString::fromUtf8(QJsonDocument::fromVariant(annotationData).toJson(QJsonDocument::Compact))
                             : annotationData.toString();
    if (notes_annotation_payload::isBlank(text)) return options;
    const std::optional<QByteArray> bytes = notes_annotation_payload::legacyPdfOfText(text);
    if (!bytes) return options;
    const std::optional<QString> path =
        notes_annotation_payload::writeTemporaryPdf(QStringLiteral("temp_pdf_%1.pdf").arg(Clock::nowMs()), *bytes);
    // A copy that cannot be written leaves the plain document, without the older marks.
    if (!path) return options;
    // These three change together and only after the write succeeded: deletion on close belongs to
    // the temporary path, not to the caller's address.
    options.source = *path;
    options.deleteSourceOnClose = true;
    options.embeddedAnnotations = true;
    return options;
}

}  // namespace notes_reader

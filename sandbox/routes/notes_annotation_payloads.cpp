// Seeded notes annotation payloads, in every form the apps wrote (see the header).
#include "sandbox/routes/notes_annotation_payloads.h"

#include <QRectF>

#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/media_generator.h"

namespace sandbox {

namespace {

// The highlight lies over a line of the note's own first page (its first line under the
// heading), the box in PDF points as the generator laid that line out, and names that line.
Json notesPayloadAnnotations(const QString& document) {
    // Stays empty when no catalogue document has this name; the highlight then goes out with empty
    // contents over the default box below.
    QString line;
    QRectF box(72.0, 140.0, 320.0, 16.0);
    for (const MediaGenerator::Document& d : MediaCatalogue::documents())
        if (d.name == document && !d.pages.isEmpty()) {
            // Section 1 counts from zero, so a page "Heading\nFirst line\nSecond line" gives
            // "First line". A page of one line gives an empty string.
            line = d.pages.first().section(QLatin1Char('\n'), 1, 1);
            // The default box survives when the line can't be located, since an empty rectangle
            // would leave a highlight with no area.
            if (const QRectF found = MediaGenerator::lineBox(d, 0, line); !found.isEmpty()) box = found;
        }
    // Each bbox is left, top, width and height, not two corners, and pageIndex counts from zero.
    // Only the highlight depends on the document; the ink and the note have fixed places on the
    // second and third pages.
    return Json::array({
        Json{{"type", "pspdfkit/markup/highlight"}, {"pageIndex", 0}, {"bbox", Json::array({box.left(), box.top(), box.width(), box.height()})},
             {"color", "#FFE066"}, {"contents", line.toStdString()}},
        Json{{"type", "pspdfkit/ink"}, {"pageIndex", 1}, {"bbox", Json::array({90.0, 300.0, 160.0, 80.0})}, {"color", "#2B6CB0"}},
        Json{{"type", "pspdfkit/note"}, {"pageIndex", 2}, {"bbox", Json::array({480.0, 96.0, 24.0, 24.0})},
             {"text", "Ask about this in the ward round."}},
    });
}

Json notesPayloadDocument(const QString& document) {
    return Json{{"format", "https://pspdfkit.com/instant-json/v1"}, {"annotations", notesPayloadAnnotations(document)}};
}

}  // namespace

QByteArray annotatedSamplePdf() {
    // Built before the object list because the stream object states its byte length.
    const QByteArray content =
        "BT /F1 20 Tf 72 770 Td (Acute coronary syndromes: high-yield review) Tj ET\n"
        "BT /F1 12 Tf 72 720 Td (Troponin rises 3-4 h after onset and stays up for 10-14 days.) Tj ET\n"
        "BT /F1 12 Tf 72 700 Td (Door-to-balloon time under 90 minutes.) Tj ET\n";
    // The position in this list fixes the object number: the first entry is object 1, the seventh
    // object 7. References such as "4 0 R" rely on that, so a new object belongs at the end unless
    // the references are renumbered.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R /Annots [6 0 R 7 0 R] >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Annot /Subtype /Highlight /Rect [70 714 470 734] /QuadPoints [70 734 470 734 70 714 470 714] "
        "/C [1 0.85 0.2] /CA 0.5 /F 4 /Contents (Troponin timing) >>",
        "<< /Type /Annot /Subtype /Text /Rect [480 712 500 732] /C [0.25 0.5 1] /F 4 /Name /Comment "
        "/Contents (Check the ECG first) >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at the object's first byte. The first
        // offset is 9, the length of the header line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Must be read before the table is appended, as startxref has to give the byte where "xref"
    // begins.
    const qsizetype xref = pdf.size();
    // Seven objects give "0 8": the count includes entry 0, the head of the free list.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Every entry must be exactly 20 bytes, so the space before the newline counts. Offset 9
    // becomes "0000000009 00000 n ".
    for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

std::optional<Json> seededNotesAnnotation(const QString& contentId) {
    // A bare list is no server form (the server answers objects only); the apps pass it along.
    if (contentId == QLatin1String("lnote-card-acs-review"))
        return Json{{"raw", annotatedSamplePdf().toBase64().toStdString()}};
    // The document is dumped to text here, so the client has to parse a string inside the reply.
    // The next case sends the same document as a plain object.
    if (contentId == QLatin1String("lnote-card-cad-core"))
        return Json{{"instantJson", notesPayloadDocument(QStringLiteral("pdf/cardiology-notes-from-5.pdf")).dump()}};
    if (contentId == QLatin1String("lnote-card-cad-review"))
        return notesPayloadDocument(QStringLiteral("pdf/cardiology-notes-from-5.pdf"));
    // This form carries the annotation list without the "format" field.
    if (contentId == QLatin1String("lnote-card-hf-core"))
        return Json{{"data", Json{{"annotations", notesPayloadAnnotations(QStringLiteral("pdf/cardiology-notes-from-2.pdf"))}}}};
    // An empty optional tells the caller that nothing is seeded for this id, which differs from a
    // payload without annotations.
    return std::nullopt;
}

}  // namespace sandbox

/*
 * Attaches a PdfPageSaver to the view and returns that saver's progress keeper; for a null view
 * nothing is built and null comes back.
 */
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/view/pdf_page_saver.h"

namespace notes_reader {

NotesPageProgress* savePagesOf(NotesPdfView* pdf, const QString& titleId) {
    return pdf ? (new PdfPageSaver(pdf, titleId))->progress() : nullptr;
}

NotesPageProgress* savePagesOf(NotesPdfView* pdf, const NotesPageProgress::Ids& ids) {
    return pdf ? (new PdfPageSaver(pdf, ids))->progress() : nullptr;
}

}  // namespace notes_reader

#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/view/pdf_page_saver.h"

namespace notes_reader {

void savePagesOf(NotesPdfView* pdf, const QString& titleId) {
    if (pdf) new PdfPageSaver(pdf, titleId);
}

void savePagesOf(NotesPdfView* pdf, const NotesPageProgress::Ids& ids) {
    if (pdf) new PdfPageSaver(pdf, ids);
}

}  // namespace notes_reader

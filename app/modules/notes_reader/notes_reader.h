#pragma once
// The notes reader: the one header other modules include. The reader opens by route name
// ("notesreadview") with the argument map the notes screens build. Its PDF view is reusable:
//     #include "app/modules/notes_reader/notes_reader.h"
//     auto* pdf = new NotesPdfView({.source = address, .initialPage = page}, parent);
// (signals documentLoaded / pageChanged / loadFailed; jumpToPage, setDarkPage, pageText,
// visiblePages, localPdfPath; setOverlayItems draws AnnotationOverlayItems). A module that uses it lists notes_reader in its DEPENDS.
#include <QString>
#include <QVariant>

#include "app/modules/notes_reader/store/annotation_overlay_item.h"
#include "app/modules/notes_reader/store/notes_page_progress.h"
#include "app/modules/notes_reader/view/notes_pdf_view.h"

namespace notes_reader {

inline QString readerRoute() { return QStringLiteral("notesreadview"); }
inline QString highlightsRoute() { return QStringLiteral("myhighlights"); }

// The server address of a notes PDF named by an address or file path: the API host's
// "getPDF/" followed by its last segment (empty for an empty value).
QString serverPdfAddress(const QString& contentUrl);

// The view's options for a document opened with an annotation payload (a map, a list or JSON
// text): an older app's annotated copy carried in the payload is written to a temporary file and
// shown instead, its marks drawn by the viewer and the file deleted with the view; any other
// payload, or none, shows `address` itself.
NotesPdfView::Options pdfOptionsFor(const QString& address, const QVariant& annotationData);

// Keeps the page reached in `pdf` under the note id `titleId` as the reader keeps a note's
// (recent notes at once, the server 1.5 s after the last change and when the view closes).
// Answers the keeper (owned by the view; none without a view), for a host that saves the page
// itself before it leaves.
NotesPageProgress* savePagesOf(NotesPdfView* pdf, const QString& titleId);
// The same with the ids spelled out: the recent-notes entry under `titleId`, the server's page
// under `contentId` (or `titleId`), none at all when `skipBackendProgress` (a host that keeps
// its own progress).
NotesPageProgress* savePagesOf(NotesPdfView* pdf, const NotesPageProgress::Ids& ids);

}  // namespace notes_reader

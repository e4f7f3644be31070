#pragma once
#include <QByteArray>
#include <QList>

#include "app/modules/notes_reader/store/annotation_list_items.h"

// The annotations an older device wrote into the PDF file itself (the legacy payload keeps the
// whole file). The PDF engine draws them from the file, so the panel needs only their rows: page,
// family and text, read from the file's plain objects in page order. Objects inside compressed
// object streams are not read; such a file lists nothing, as before.
namespace pdf_embedded_annotations {

// One row per highlight-like, note or drawing annotation of each page, pages in document order
// and annotations in the page's order; links, form fields, pop-ups and the like are left out.
QList<AnnotationListItem> read(const QByteArray& pdf);

}  // namespace pdf_embedded_annotations

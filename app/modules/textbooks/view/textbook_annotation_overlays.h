#pragma once
#include <QList>
#include <QString>

#include "app/modules/notes_reader/notes_reader.h"

// The chapter's stored annotations (the viewer's annotation text, {"annotations": [...]}) as the
// overlays the notes reader draws over its pages, so a chapter shows the student's highlights,
// notes and drawings the same way a note does. Each entry needs a page: "pageIndex" (from 0) or
// "page" (from 1); "bbox" [left, top, width, height] in points; "color" or "strokeColor";
// "type" is read by its family ("…highlight" → highlight, "…note"/"…text" → note,
// "…ink"/"…shape…" → drawing). Text that is not such an object gives no overlays.
namespace textbook_annotation_overlays {
QList<AnnotationOverlayItem> fromAnnotationJson(const QString& json);
}

#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/notes_reader/store/annotation_overlay_item.h"

struct AnnotationV2;

// One row of the reader's annotations panel: an annotation of the payload or a change record.
struct AnnotationListItem {
    int pageIndex = 0;  // 0-based
    QString family;     // "highlight", "note" or "drawing"
    QString text;       // a drawing's label for payload drawings; may be empty
    std::optional<QString> color;
    std::optional<QList<double>> bbox;  // left, top, width, height in PDF points

    // "<family>|<page>|<text in lower case>": two rows with one key are one annotation.
    QString key() const;
    AnnotationOverlayItem overlay() const;
};

// The panel's counters; they only grow.
struct AnnotationCounts {
    int highlights = 0;
    int notes = 0;
    int drawings = 0;
    void add(const QString& family);
    bool any() const { return highlights + notes + drawings > 0; }
};

namespace annotation_list_items {

// The family of a payload element's type (lower case), none when it is none of the three.
std::optional<QString> familyOfType(const QString& lowerType);
// The label a drawing's row shows ("Freehand drawing", "Rectangle", … "Shape").
QString drawingLabel(const QString& lowerType);
// The rows of the payload's elements (counted into `counts`), sorted by page.
QList<AnnotationListItem> fromPayload(const QList<Json>& elements, AnnotationCounts& counts);
// The rows of change records (deleted records left out); records count pages from 1.
QList<AnnotationListItem> fromChanges(const QList<AnnotationV2>& records);
// `items` with the change rows whose key is new appended (and counted), in record order.
QList<AnnotationListItem> merge(const QList<AnnotationListItem>& items, const QList<AnnotationListItem>& changes,
                                AnnotationCounts& counts);
QList<AnnotationOverlayItem> overlays(const QList<AnnotationListItem>& items);

}  // namespace annotation_list_items

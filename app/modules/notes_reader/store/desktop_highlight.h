#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include "app/models/json_kit.h"
#include "app/modules/notes_reader/store/annotation_overlay_item.h"

class AnnotationSyncService;

// A highlight the student made on this desktop: a selection of the PDF's text, kept in the
// annotation sync queue and sent to the server like one made on another device.
struct DesktopHighlight {
    static constexpr const char* kColor = "#FFE066";
    QString annotationId;
    int page = 1;         // 1-based, as change records count pages
    QList<double> bbox;   // left, top, width, height in PDF points
    QString text;

    // A new highlight under a fresh id.
    static DesktopHighlight make(int page, QList<double> bbox, QString text);
    AnnotationOverlayItem overlay() const;
    // The upsert the queue sends.
    Json payload(const QString& contentTitle) const;
};

namespace desktop_highlight {

// Sends the queue now. A flush asked for while another runs is skipped by the queue, so it is
// asked again, a few times, until the queue is empty (its own timer sends the rest later).
QCoro::Task<void> sendQueued(QPointer<AnnotationSyncService> sync);

}  // namespace desktop_highlight

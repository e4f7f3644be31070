/*
 * Creates a highlight from a text selection, shapes it for drawing and for the sync queue, and
 * pushes that queue out.
 */
#include "app/modules/notes_reader/store/desktop_highlight.h"

#include <QUuid>

#include "app/helpers/clock.h"
#include "app/services/annotations/annotation_sync_service.h"

DesktopHighlight DesktopHighlight::make(int page, QList<double> bbox, QString text) {
    DesktopHighlight h;
    h.annotationId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Pages below 1 become 1, so overlay() does not get a negative index from them.
    h.page = std::max(1, page);
    h.bbox = std::move(bbox);
    h.text = std::move(text);
    return h;
}

AnnotationOverlayItem DesktopHighlight::overlay() const {
    AnnotationOverlayItem item;
    item.pageIndex = page - 1;
    item.type = QStringLiteral("highlight");
    item.bbox = bbox;
    item.color = QString::fromLatin1(kColor);
    return item;
}

Json DesktopHighlight::payload(const QString& contentTitle) const {
    Json box = Json::array();
    for (double v : bbox) box.push_back(v);
    // The page goes out 1-based under "page_index", unlike the 0-based pageIndex of overlay().
    return Json{{"annotation_id", annotationId.toStdString()}, {"type", "highlight"}, {"type_simple", "highlight"},
                {"page_index", page}, {"bbox", box}, {"color", kColor}, {"selected_text", text.toStdString()},
                {"content_title", contentTitle.toStdString()}};
}

namespace desktop_highlight {

QCoro::Task<void> sendQueued(QPointer<AnnotationSyncService> sync) {
    for (int attempt = 0; attempt < 5 && sync; ++attempt) {
        auto flush = sync->flush();
        co_await std::move(flush);
        // The service may be destroyed during the await, which clears the QPointer; it is tested
        // again before use here and in the loop condition.
        if (!sync || sync->pendingCount() == 0) co_return;
        co_await Clock::sleep(400);
    }
}

}  // namespace desktop_highlight

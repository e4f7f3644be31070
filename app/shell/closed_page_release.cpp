#include "app/shell/closed_page_release.h"

#include <QPixmapCache>

#include "app/helpers/decoration_painter.h"
#include "app/services/cleanup/memory_manager.h"
#include "app/widgets/attempt/rounded_frame_painter.h"
#include "app/widgets/smart_content/parsed_content_cache.h"
#include "app/widgets/smart_content/smart_question_content.h"

ClosedPageRelease::ClosedPageRelease(MemoryManager& manager, QObject* parent) : QObject(parent), manager_(manager) {
    rest_.setSingleShot(true);
    connect(&rest_, &QTimer::timeout, this, &ClosedPageRelease::release);
}

void ClosedPageRelease::didPush(const PageRoutePtr&, const PageRoutePtr&) { stackChanged(false); }
void ClosedPageRelease::didPop(const PageRoutePtr&, const PageRoutePtr&) { stackChanged(true); }
void ClosedPageRelease::didRemove(const PageRoutePtr&, const PageRoutePtr&) { stackChanged(true); }
void ClosedPageRelease::didReplace(const PageRoutePtr&, const PageRoutePtr&) { stackChanged(true); }

void ClosedPageRelease::stackChanged(bool closed) {
    pageClosed_ = pageClosed_ || closed;
    // Any change restarts the wait: a page that opens right after another closed is built and
    // painted first, with the kit's caches it shares with the one that closed.
    if (pageClosed_) rest_.start(restMs_);
}

void ClosedPageRelease::release() {
    pageClosed_ = false;
    ++releases_;
    // These caches are bounded by size alone: the pictures and texts of a closed page would stay
    // until other pages pushed them out. The app's image cache is not among them: its pictures
    // come from the network and are meant to be there when a page opens again.
    DecorationPainter::clearShadowCache();
    RoundedFramePainter::clearPieces();
    ParsedContentCache::clear();
    SmartQuestionContent::clearPreparedTexts();
    QPixmapCache::clear();
    manager_.releaseFreedHeap();
}

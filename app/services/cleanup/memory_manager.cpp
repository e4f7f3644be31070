#include "app/services/cleanup/memory_manager.h"

#include <QPixmapCache>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/services/cleanup/cleanup_log.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"

MemoryManager& MemoryManager::instance() {
    static MemoryManager* manager = new MemoryManager();
    return *manager;
}

MemoryManager::MemoryManager(QObject* parent) : QObject(parent) {}

const QStringList& MemoryManager::cacheBoxNames() {
    static const QStringList names{QStringLiteral("api_cache"),           QStringLiteral("mcq_cache"),
                                   QStringLiteral("discussion_cache"),    QStringLiteral("duzeri_cache"),
                                   QStringLiteral("bookmark_tree_cache"), QStringLiteral("video_progress_cache")};
    return names;
}

void MemoryManager::attach() {
    if (attached_) return;
    attached_ = true;
    // Desktop platforms give Qt no low-memory notification; a platform source that has one
    // calls didHaveMemoryPressure().
    qCDebug(lcCleanup).noquote() << "[MemoryManager] attached";
    keepFreedHeapOut();
    // Start-up goes on freeing memory for a while after its first screens (the deferred fetches
    // and their failures, the first animations), so the freed heap goes back more than once, at
    // doubling intervals: 4, 8, 16 and 32 s.
    for (int i = 0; i < kSettleReleases; ++i) QTimer::singleShot(startSettleMs_ << i, this, &MemoryManager::releaseFreedHeap);
}

void MemoryManager::keepFreedHeapOut() {
#if defined(__GLIBC__)
    // glibc raises its thresholds by itself after each large block freed (up to 32 MB): the next
    // block of that size then comes from the heap, and a heap top of up to twice that stays with
    // the process when it is freed. A closed page's pictures and buffers would so stay until the
    // next release. With the thresholds fixed, large blocks are mapped apart and given back when
    // freed, and a freed heap top above kTrimThresholdBytes goes back at once.
    mallopt(M_MMAP_THRESHOLD, kMapApartBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
#endif
}

void MemoryManager::didHaveMemoryPressure() {
    ++pressureCount_;
    qCDebug(lcCleanup).noquote() << QStringLiteral("[MemoryManager] pressure #%1 — freeing caches").arg(pressureCount_);
    clearImageCache();
    compactHive();
    releaseFreedHeap();
}

void MemoryManager::releaseFreedHeap() {
    ++heapReleases_;
    // Each SQLite connection keeps the pages it has read or written cached (up to 2 MB) for as
    // long as it is open; the files are read again from the system's cache when needed.
    BoxStore::instance().releaseMemory();
    AppDatabase::instance().releaseMemory();
#if defined(__GLIBC__)
    // glibc keeps freed blocks for reuse, and only the top of the main heap is returned by
    // itself; trimming gives back every whole free page of every arena.
    malloc_trim(0);
#endif
}

void MemoryManager::clearImageCache() {
    try {
        if (imageCacheClearer_) imageCacheClearer_();
        else QPixmapCache::clear();
    } catch (const std::exception& e) {
        qCDebug(lcCleanup).noquote() << "[MemoryManager] imageCache clear failed: " + QString::fromUtf8(e.what());
    }
}

void MemoryManager::compactHive() {
    for (const QString& name : cacheBoxNames()) {
        try {
            if (Box* box = BoxStore::instance().box(name.toLower())) box->compact();
        } catch (...) {
            // A box that cannot be compacted keeps its file as it is.
        }
    }
}

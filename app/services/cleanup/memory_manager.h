#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QStringList>
#include <functional>

// Frees memory when the platform reports memory pressure: drops the decoded-image cache and
// compacts the cache boxes that are open (boxes that are not open are never opened for it).
// Start-up parses, decodes and lays out far more than the first screens keep: once it has settled
// (and again under pressure) the freed heap goes back to the system instead of staying with the
// process as allocator slack.
class APP_EXPORT MemoryManager : public QObject {
    Q_OBJECT
public:
    static MemoryManager& instance();
    explicit MemoryManager(QObject* parent = nullptr);

    // The boxes compacted under pressure, in order.
    static const QStringList& cacheBoxNames();

    // Starts observing the application once; logs "[MemoryManager] attached" and, after
    // the settling time (4 s: the first screens' loads and layouts are done) and at twice, four
    // and eight times it, returns start-up's freed heap. Later calls do nothing.
    void attach();
    static constexpr int kSettleReleases = 4;
    // Blocks from this size on are mapped apart from the heap and given back when freed; a freed
    // heap top larger than kTrimThresholdBytes is given back at once (attach() sets both).
    static constexpr int kMapApartBytes = 256 * 1024;
    static constexpr int kTrimThresholdBytes = 512 * 1024;
    // Fixes the allocator's thresholds (glibc) at the sizes above.
    static void keepFreedHeapOut();
    // Seam: the settling time.
    void setStartSettleMs(int ms) { startSettleMs_ = ms; }
    bool isAttached() const { return attached_; }
    // The low-memory callback.
    void didHaveMemoryPressure();
    int pressureCount() const { return pressureCount_; }
    // Hands the open databases' cached pages and then the allocator's free pages back to the
    // system; how many times it ran.
    void releaseFreedHeap();
    int heapReleases() const { return heapReleases_; }

    // Seam: how the decoded-image memory cache is cleared (QPixmapCache by default).
    void setImageCacheClearer(std::function<void()> clearer) { imageCacheClearer_ = std::move(clearer); }

private:
    void clearImageCache();
    void compactHive();

    bool attached_ = false;
    int pressureCount_ = 0;
    int heapReleases_ = 0;
    int startSettleMs_ = 4000;
    std::function<void()> imageCacheClearer_;
};

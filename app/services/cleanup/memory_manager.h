#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QStringList>
#include <functional>

// Frees memory when the platform reports memory pressure: drops the decoded-image cache and
// compacts the cache boxes that are open (boxes that are not open are never opened for it).
class APP_EXPORT MemoryManager : public QObject {
    Q_OBJECT
public:
    static MemoryManager& instance();
    explicit MemoryManager(QObject* parent = nullptr);

    // The boxes compacted under pressure, in order.
    static const QStringList& cacheBoxNames();

    // Starts observing the application once; logs "[MemoryManager] attached". Later calls do
    // nothing.
    void attach();
    bool isAttached() const { return attached_; }
    // The low-memory callback.
    void didHaveMemoryPressure();
    int pressureCount() const { return pressureCount_; }

    // Seam: how the decoded-image memory cache is cleared (QPixmapCache by default).
    void setImageCacheClearer(std::function<void()> clearer) { imageCacheClearer_ = std::move(clearer); }

private:
    void clearImageCache();
    void compactHive();

    bool attached_ = false;
    int pressureCount_ = 0;
    std::function<void()> imageCacheClearer_;
};

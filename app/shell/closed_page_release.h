#pragma once
#include "app/core/app_export.h"
#include "app/core/route_types.h"
#include <QObject>
#include <QTimer>

class MemoryManager;

// Gives back what closed pages held. Once the page stack has stayed as it is for kRestMs after a
// page left it, what the kit keeps for drawing pages (shadows, looks, prepared texts, Qt's icon
// and style pixmaps) is forgotten, the pages left on the stack making theirs again when they next
// paint, and the memory manager returns the freed heap.
class APP_EXPORT ClosedPageRelease : public QObject, public NavigatorObserver {
    Q_OBJECT
public:
    explicit ClosedPageRelease(MemoryManager& manager, QObject* parent = nullptr);
    static constexpr int kRestMs = 1000;
    // Seam: the time at rest.
    void setRestMs(int ms) { restMs_ = ms; }
    int releases() const { return releases_; }

    void didPush(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didPop(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didRemove(const PageRoutePtr& route, const PageRoutePtr& previous) override;
    void didReplace(const PageRoutePtr& newRoute, const PageRoutePtr& oldRoute) override;

private:
    void stackChanged(bool closed);
    void release();

    MemoryManager& manager_;
    QTimer rest_;
    int restMs_ = kRestMs;
    int releases_ = 0;
    bool pageClosed_ = false;  // since the last release
};

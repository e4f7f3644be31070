#pragma once
#include "app/core/app_export.h"
#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "app/services/device/frame_timing.h"

// Measures how long each window takes to draw a frame: it watches the update requests of the
// application's windows and top-level widgets, delivers each one itself and times the delivery
// (painting and flushing happen inside it). Each frame is handed to the callback as a batch of
// one.
class APP_EXPORT FrameTimingFeed : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const FrameTimingBatch&)>;

    // Installs the feed on the running application (a GUI application; otherwise nothing) and
    // returns it; the application owns it.
    static FrameTimingFeed* install(Callback callback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FrameTimingFeed(Callback callback, QObject* parent);
    Callback callback_;
    QElapsedTimer clock_;
    bool delivering_ = false;
};

#pragma once
#include <QWidget>
#include <functional>

#include "engine/engine_export.h"

namespace engine {

// The engine's surface: fills the host window and holds the app's root widget. A frame counts
// as drawn once the app has given it content and it was painted.
class ENGINE_EXPORT EngineView : public QWidget {
    Q_OBJECT
public:
    explicit EngineView(QWidget* parent = nullptr);

    // The app's root widget; the view owns it and keeps it over its whole area.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    void setNextFrameCallback(std::function<void()> callback);
    // Draws a frame even while the window is hidden, so a pending callback fires.
    void forceRedraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void frameDrawn();
    QWidget* content_ = nullptr;
    std::function<void()> nextFrame_;
};

}  // namespace engine

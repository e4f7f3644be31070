#pragma once
#include <QVideoFrame>
#include <QWidget>

class QVideoSink;

namespace host::plugins {

// The lecture's picture as a plain widget: the player's frames arrive in a video sink and are
// painted here, fitted on black. Unlike a native video surface (its own window on X11 and
// Windows), it stays in the widget tree: the controls the app lays over it draw on top and take
// their clicks, and a click on the picture itself goes to the widget under it.
class VideoFrameView : public QWidget {
    Q_OBJECT
public:
    explicit VideoFrameView(QWidget* parent = nullptr);
    ~VideoFrameView() override;

    // The sink the media player writes its frames into.
    QVideoSink* videoSink() const { return sink_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVideoSink* sink_;
    QVideoFrame frame_;
};

}  // namespace host::plugins

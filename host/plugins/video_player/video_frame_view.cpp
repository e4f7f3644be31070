#include "host/plugins/video_player/video_frame_view.h"

#include <QMediaPlayer>
#include <QPainter>
#include <QVideoSink>

namespace host::plugins {

VideoFrameView::VideoFrameView(QWidget* parent) : QWidget(parent), sink_(new QVideoSink(this)) {
    // The picture never handles a click: the pane it sits in toggles the controls.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A seek on a stopped or paused player flushes the pipeline, and the sink is handed an empty
    // frame until play brings the next one: the last picture stays up meanwhile.
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (!frame.isValid()) return;
        frame_ = frame;
        update();
    });
}

// The player made for this view writes into the sink until it goes: it goes first.
VideoFrameView::~VideoFrameView() {
    for (QMediaPlayer* player : findChildren<QMediaPlayer*>(QString(), Qt::FindDirectChildrenOnly)) {
        player->setVideoSink(nullptr);
        delete player;
    }
}

// ┌──────────────────────┐
// │ black │ frame │ black │  the newest frame scaled to fit, centred
// └──────────────────────┘
// The size fitted is the decoded picture's own, so there is no reported video size to stand in
// for (a player that has not said its size yet): until a frame with pixels arrives the area stays
// black, and a picture of no size is never laid out or scaled.
void VideoFrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!frame_.isValid()) return;
    const QImage image = frame_.toImage();
    if (image.isNull()) return;
    QSize fitted = image.size();
    fitted.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

}  // namespace host::plugins

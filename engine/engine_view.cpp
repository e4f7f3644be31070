#include "engine/engine_view.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

namespace engine {

EngineView::EngineView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void EngineView::setContent(QWidget* content) {
    if (content_ == content) return;
    delete content_;
    content_ = content;
    if (content_) {
        content_->setParent(this);
        content_->setGeometry(rect());
        content_->show();
        setFocusProxy(content_);
    }
    forceRedraw();
}

void EngineView::setNextFrameCallback(std::function<void()> callback) { nextFrame_ = std::move(callback); }

void EngineView::forceRedraw() {
    if (isVisible()) {
        update();
        return;
    }
    // Hidden: draw into an off-screen image on the next turn, after the queued app work.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() || !nextFrame_ || !content_) return;
        QImage frame(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        render(&frame);
    });
}

void EngineView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (content_) frameDrawn();
}

void EngineView::resizeEvent(QResizeEvent*) {
    if (content_) content_->setGeometry(rect());
}

void EngineView::frameDrawn() {
    if (!nextFrame_) return;
    auto callback = std::move(nextFrame_);
    nextFrame_ = nullptr;
    // Run outside the paint event: showing a window while painting is not allowed.
    QTimer::singleShot(0, this, [callback] { callback(); });
}

}  // namespace engine

#include "app/widgets/attempt/palette_drawer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

PaletteDrawer::PaletteDrawer(Look look, std::function<void(int)> onJump, QWidget* parent)
    : QWidget(parent), look_(look), onJump_(std::move(onJump)) {
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void PaletteDrawer::setPanel(QWidget* panel) {
    panel_ = panel;
    if (look_.slideMs <= 0) return;
    slide_ = new QPropertyAnimation(panel_, "pos", this);
    slide_->setDuration(look_.slideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // What the palette paints under the panel follows it, so each step of the slide repaints.
    connect(slide_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void PaletteDrawer::open() {
    if (QWidget* host = parentWidget()) setGeometry(host->rect());
    show();
    raise();
    const int w = panelWidth();
    if (slide_) {
        panel_->setGeometry(-w, 0, w, height());
        slide_->stop();
        slide_->setStartValue(QPoint(-w, 0));
        slide_->setEndValue(QPoint(0, 0));
        slide_->start();
    } else {
        panel_->setGeometry(0, 0, w, height());
    }
    opened();
}

void PaletteDrawer::close() {
    if (!isVisible()) return;
    if (slide_) slide_->stop();
    hide();
    emit closed();
}

// The host's jump runs after the drawer closed: it may redraw the host, drawer included.
void PaletteDrawer::jumpTo(int position) {
    const auto jump = onJump_;
    close();
    if (jump) jump(position);
}

void PaletteDrawer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (panel_ && (!slide_ || slide_->state() != QAbstractAnimation::Running)) panel_->setGeometry(0, 0, panelWidth(), height());
}

// Sketch: the attempt dimmed behind; whatever the palette paints under its panel.
void PaletteDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (look_.scrim) p.fillRect(rect(), look_.scrim(this));
    if (panel_) paintPanel(p, panel_->geometry());
}

// A press on the dimmed part closes the drawer.
void PaletteDrawer::mousePressEvent(QMouseEvent* event) {
    if (panel_ && !panel_->geometry().contains(event->position().toPoint())) {
        close();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PaletteDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

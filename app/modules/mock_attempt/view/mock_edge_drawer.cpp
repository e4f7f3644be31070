/*
 * Slides a panel in from the host's left edge over a dimmed page and back out again. One event
 * filter watches both the host, to keep the geometry in step, and the grip, to turn a drag into
 * `open()`. `shown_` links motion to drawing: `slide()` animates it, `place()` derives the panel's
 * position from it and `paintEvent()` the dimming. Closing is finished only when the animation
 * ends, which hides the drawer, drops the content and emits `dismissed`.
 */
#include "app/modules/mock_attempt/view/mock_edge_drawer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"

namespace {
namespace edge_drawer_detail {

constexpr int kSlideMs = 180;

// The panel: the theme's surface behind the content.
class DrawerPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface(this));
        p.setPen(AppTokens::border(this));
        p.drawLine(rect().topRight(), rect().bottomRight());
    }
};

}  // namespace edge_drawer_detail
}  // namespace

using namespace edge_drawer_detail;

MockEdgeDrawer::MockEdgeDrawer(std::function<QWidget*(MockEdgeDrawer*)> makeContent, QWidget* host)
    : QWidget(host), makeContent_(std::move(makeContent)), host_(host) {
    setObjectName(QStringLiteral("MockEdgeDrawer"));
    setAccessibleName(QStringLiteral("Question palette drawer"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    panel_ = new DrawerPanel(this);
    new QVBoxLayout(panel_);
    panel_->layout()->setContentsMargins(0, 0, 0, 0);

    // The grip is a child of the host, not of the drawer, so it still takes presses while the
    // drawer is hidden.
    grip_ = new QWidget(host);
    grip_->setObjectName(QStringLiteral("MockEdgeDrawerGrip"));
    grip_->setAccessibleName(QStringLiteral("Drag from the edge to open the question palette"));
    grip_->setAttribute(Qt::WA_NoSystemBackground);
    grip_->setCursor(Qt::SizeHorCursor);
    grip_->installEventFilter(this);
    host_->installEventFilter(this);
    place();
}

// A host 400 wide gives 340; one 1000 wide would give 850 and is held to 380.
int MockEdgeDrawer::panelWidth() const { return qMin(kMaxPanelWidth, int(host_->width() * 0.85)); }

// With a panel 340 wide and `shown_` at 0.5, the panel's left edge stands at -170. The grip is
// raised above the page first, then a visible drawer above the grip, which would otherwise take
// clicks on the panel's left edge.
void MockEdgeDrawer::place() {
    setGeometry(host_->rect());
    grip_->setGeometry(0, 0, kEdgeWidth, host_->height());
    grip_->raise();
    const int w = panelWidth();
    panel_->setGeometry(int(-w + w * shown_), 0, w, height());
    if (isVisible()) raise();
}

bool MockEdgeDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
    if (watched != grip_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressX_ = int(static_cast<QMouseEvent*>(event)->position().x());
        return true;
    case QEvent::MouseMove:
        // The drawer follows a drag that goes far enough into the page.
        if (pressX_ && static_cast<QMouseEvent*>(event)->position().x() - *pressX_ >= kOpenDistance) {
            // Cleared so that one drag opens the drawer once; a press at x = 5 opens it at x = 41.
            pressX_.reset();
            open();
        }
        return true;
    case QEvent::MouseButtonRelease:
        pressX_.reset();
        return true;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void MockEdgeDrawer::open() {
    if (isOpen()) return;
    closing_ = false;
    if (content_) content_->deleteLater();
    content_ = makeContent_ ? makeContent_(this) : nullptr;
    if (content_) panel_->layout()->addWidget(content_);
    place();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    // Starts from the current position, so reopening during a close doesn't jump.
    slide(shown_, 1);
    emit opened();
}

void MockEdgeDrawer::dismiss() {
    if (!isVisible() || closing_) return;
    closing_ = true;
    slide(shown_, 0);
}

void MockEdgeDrawer::slide(double from, double to) {
    // Stopping midway doesn't emit `finished`, so a close interrupted by `open()` neither hides
    // the drawer nor deletes the new content.
    if (motion_) motion_->stop();
    motion_ = new QVariantAnimation(this);
    motion_->setDuration(kSlideMs);
    motion_->setStartValue(from);
    motion_->setEndValue(to);
    motion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shown_ = v.toDouble();
        place();
        update();
    });
    connect(motion_, &QVariantAnimation::finished, this, [this, to] {
        // The animation deletes itself once stopped, so the pointer must not outlive it.
        motion_ = nullptr;
        shown_ = to;
        place();
        if (to > 0) return;
        closing_ = false;
        hide();
        if (content_) content_->deleteLater();
        emit dismissed();
    });
    motion_->start(QAbstractAnimation::DeleteWhenStopped);
}

void MockEdgeDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor dim = AppTokens::isDark(this) ? AppTokens::scaffold(this) : AppTokens::ink(this);
    // Half open on the light skin, the alpha is 0.45 * 0.5 = 0.225.
    dim.setAlphaF((AppTokens::isDark(this) ? 0.7 : 0.45) * shown_);
    p.fillRect(rect(), dim);
}

void MockEdgeDrawer::mousePressEvent(QMouseEvent* event) {
    // Presses the content leaves unhandled also arrive here, hence the check against the panel.
    if (!panel_->geometry().contains(event->position().toPoint())) dismiss();
    event->accept();
}

void MockEdgeDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

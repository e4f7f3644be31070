/*
 * Wraps a content widget and turns sideways drags, touchpad swipes, arrow keys and an optional
 * countdown into the host's next and previous callbacks. Pointer input is observed through an
 * application-wide event filter, installed while the wrapper is shown, and ends in dragEnded. The
 * countdown is a chain of one-second single shots, none of which is ever stopped: each carries the
 * generation number it was started with, and raising generation_ makes the pending one do nothing.
 * Restarting, cancelling and finishing all raise it.
 */
#include "app/modules/review_queue/view/swipe_navigation_wrapper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

// The countdown along the bottom edge: a timer icon, "Auto-advance in 5s · tap to cancel" and a
// short bar of the time left, white on the accent. A click (or Enter) cancels.
class AutoAdvanceBar : public Tappable {
public:
    // Hidden explicitly so that showing the wrapper does not bring the bar up with it.
    AutoAdvanceBar(std::function<void()> onCancel, QWidget* parent) : Tappable(parent), onCancel_(std::move(onCancel)) {
        setObjectName(QStringLiteral("autoAdvanceBar"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
        hide();
    }
    // Takes the place of QWidget::show for this type, hence setVisible inside. The bar is raised
    // because it overlaps the content, and update is needed on later ticks, when it is already
    // visible.
    void show(int seconds, int total) {
        seconds_ = seconds;
        total_ = total;
        text_ = QStringLiteral("Auto-advance in %1s · tap to cancel").arg(seconds);
        setAccessibleName(text_);
        setVisible(true);
        raise();
        update();
    }
    QString text() const { return text_; }

protected:
    void tap() override {
        if (onCancel_) onCancel_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), AppTokens::accent(this));
        const QColor white(Qt::white);
        KitIcon::paint(p, QRectF(Space::s12, 0, 20, height()), QStringLiteral("timer"), white, 18);
        p.setFont(AppTokens::caption(this).font);
        p.setPen(white);
        // The time bar is 80 wide and ends 12 from the right edge. At a width of 400 it starts at
        // 308, and the text runs from 40 to 300, leaving a gap of 8.
        const QRectF barBox(width() - 12 - 80, height() / 2.0 - 2, 80, 4);
        p.drawText(QRectF(40, 0, barBox.left() - 48, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
        QColor track = white;
        track.setAlphaF(0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(track);
        p.drawRoundedRect(barBox, 2, 2);
        p.setBrush(white);
        // With 3 of 5 seconds left the share is 0.6, which fills 48 of the 80 pixels. A total of
        // zero gives an empty bar instead of a division by zero.
        const double share = total_ > 0 ? double(seconds_) / total_ : 0.0;
        p.drawRoundedRect(QRectF(barBox.left(), barBox.top(), barBox.width() * share, barBox.height()), 2, 2);
    }

private:
    std::function<void()> onCancel_;
    int seconds_ = 0;
    int total_ = 0;
    QString text_;
};

// The content becomes a child of the wrapper and fills its layout. The bar stays out of the
// layout, so it floats over the content and takes no height from it.
SwipeNavigationWrapper::SwipeNavigationWrapper(QWidget* content, review_queue::SwipeNavigation navigation, ReadingPrefs* prefs, QWidget* parent)
    : QWidget(parent), content_(content), nav_(std::move(navigation)), prefs_(prefs) {
    setObjectName(QStringLiteral("swipeNavigationWrapper"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    content_->setParent(this);
    col->addWidget(content_);
    bar_ = new AutoAdvanceBar([this] { cancelAutoAdvance(); }, this);
}

SwipeNavigationWrapper::~SwipeNavigationWrapper() {
    // When the base destructor runs, this class's hideEvent can no longer be reached, so a wrapper
    // destroyed while shown removes its filter here.
    if (filtering_) qApp->removeEventFilter(this);
}

ReadingPrefs* SwipeNavigationWrapper::prefs() {
    if (!prefs_) prefs_ = AppScope::find<ReadingPrefs>(this);
    if (!prefs_) prefs_ = new ReadingPrefs(nullptr, this);
    return prefs_;
}

void SwipeNavigationWrapper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!filtering_) {
        // Taps and drags land on the content's own controls: the wrapper watches them pass
        // without taking them.
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    // The filter above is put back on each show, but the settings connection is made once;
    // repeated connections would run evaluate several times per change.
    if (evaluated_) return;
    evaluated_ = true;
    connect(prefs(), &ReadingPrefs::changed, this, &SwipeNavigationWrapper::evaluate);
    evaluate();
}

// Off screen no countdown may move the host on.
void SwipeNavigationWrapper::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (filtering_) qApp->removeEventFilter(this);
    filtering_ = false;
    cancelAutoAdvance();
}

void SwipeNavigationWrapper::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBar();
}

// Called on resize and before a countdown appears, since no layout moves the bar. In a wrapper 600
// high, the 40 high bar sits at y = 560.
void SwipeNavigationWrapper::placeBar() { bar_->setGeometry(0, height() - bar_->height(), width(), bar_->height()); }

void SwipeNavigationWrapper::setRevealed(bool revealed) {
    // Setting the same value again must not restart a running countdown. Before the first show the
    // value is just stored, and showEvent evaluates it.
    if (nav_.revealed == revealed) return;
    nav_.revealed = revealed;
    if (evaluated_) evaluate();
}

// Drops any running countdown and starts a full one if the answer is revealed, the setting is on
// and there is a next item. A settings change also lands here, so it restarts the count from the
// new length.
void SwipeNavigationWrapper::evaluate() {
    ++generation_;
    remaining_.reset();
    ReadingPrefs* p = prefs();
    if (nav_.revealed && p->autoAdvance() && nav_.canGoNext) {
        remaining_ = p->autoAdvanceSeconds();
        scheduleTick();
    }
    if (remaining_) {
        placeBar();
        bar_->show(*remaining_, p->autoAdvanceSeconds());
    } else {
        bar_->hide();
    }
}

void SwipeNavigationWrapper::scheduleTick() {
    // Captured by value: tick compares it with the number current at that time.
    const int generation = generation_;
    QPointer<SwipeNavigationWrapper> self(this);
    Clock::singleShot(1000, this, [self, generation] {
        if (self) self->tick(generation);
    });
}

void SwipeNavigationWrapper::tick(int generation) {
    // A stale tick ends here without scheduling another, which breaks its chain.
    if (generation != generation_ || !remaining_ || !isVisible()) return;
    *remaining_ -= 1;
    // From 5 seconds the ticks show 4, 3, 2 and 1; the fifth reaches 0 and falls through to the
    // move.
    if (*remaining_ >= 1) {
        bar_->show(*remaining_, prefs()->autoAdvanceSeconds());
        scheduleTick();
        return;
    }
    // State is cleared before the callback because the host may react by changing this wrapper,
    // even starting a new countdown, which clearing afterwards would wipe out.
    ++generation_;
    remaining_.reset();
    bar_->hide();
    if (nav_.onNext) nav_.onNext();
}

void SwipeNavigationWrapper::cancelAutoAdvance() {
    ++generation_;
    remaining_.reset();
    bar_->hide();
}

// Any finished drag cancels the countdown, even one too slow to move. Velocity is in pixels per
// second and negative to the left, so a fast left swipe goes forward and a fast right one goes
// back.
void SwipeNavigationWrapper::dragEnded(double velocity) {
    cancelAutoAdvance();
    if (velocity < -kFlingSpeed && nav_.canGoNext) {
        if (nav_.onNext) nav_.onNext();
        return;
    }
    if (velocity > kFlingSpeed && nav_.canGoPrevious && nav_.onPrevious) nav_.onPrevious();
}

void SwipeNavigationWrapper::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        cancelAutoAdvance();
        const bool forward = event->key() == Qt::Key_Right;
        if (forward && nav_.canGoNext && nav_.onNext) nav_.onNext();
        if (!forward && nav_.canGoPrevious && nav_.onPrevious) nav_.onPrevious();
        // Accepted even when there is nothing to move to, so the arrow does not travel on to a
        // parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SwipeNavigationWrapper::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the whole application's events; those outside the content are passed over.
    // The countdown bar is a sibling of the content, so clicks on it are handled by its own tap.
    if (!widget || !(widget == content_ || content_->isAncestorOf(widget))) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        pressed_ = true;
        pressAt_ = e->globalPosition().toPoint();
        pressMs_ = Clock::monotonicMs();
        break;
    }
    case QEvent::MouseButtonRelease: {
        // Skips releases whose press was not seen inside the content, and a second delivery of the
        // same release to a parent widget.
        if (!pressed_) break;
        pressed_ = false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint moved = e->globalPosition().toPoint() - pressAt_;
        // A short movement, or one more vertical than horizontal, is no swipe: (60, 80) ends here
        // and just stops the countdown.
        if (std::abs(moved.x()) < kDragDistance || std::abs(moved.x()) < std::abs(moved.y())) {
            cancelAutoAdvance();  // a tap
            break;
        }
        // At least 1 ms, so an instant release cannot divide by zero. Moving -200 pixels in 100 ms
        // gives -2000.
        const qint64 ms = std::max<qint64>(1, Clock::monotonicMs() - pressMs_);
        // Deferred: the move may rebuild the host, and the release is still being delivered.
        const double velocity = moved.x() * 1000.0 / double(ms);
        QPointer<SwipeNavigationWrapper> self(this);
        QMetaObject::invokeMethod(this, [self, velocity] { if (self) self->dragEnded(velocity); }, Qt::QueuedConnection);
        break;
    }
    case QEvent::Wheel: {
        // A two-finger swipe on a touchpad: sideways scrolling within a quarter second.
        auto* e = static_cast<QWheelEvent*>(event);
        // Exact pixels are used when the device reports them; otherwise half the angle delta, so a
        // step of 120 counts as 60.
        const double dx = !e->pixelDelta().isNull() ? e->pixelDelta().x() : e->angleDelta().x() / 2.0;
        if (dx == 0 || std::abs(dx) < std::abs(double(e->angleDelta().y()))) break;
        const qint64 now = Clock::monotonicMs();
        // The window runs from its first event, not from the latest one; a later event starts a
        // new sum.
        if (now - wheelStartMs_ > 250) {
            wheelStartMs_ = now;
            wheelDx_ = 0;
        }
        wheelDx_ += dx;
        if (std::abs(wheelDx_) >= 120) {
            // The elapsed time counts as at least 50 ms, so a burst does not give an extreme
            // speed: 120 pixels within 10 ms become 2400, not 12000.
            const double velocity = wheelDx_ * 1000.0 / double(std::max<qint64>(50, now - wheelStartMs_));
            wheelDx_ = 0;
            wheelStartMs_ = 0;
            QPointer<SwipeNavigationWrapper> self(this);
            QMetaObject::invokeMethod(this, [self, velocity] { if (self) self->dragEnded(velocity); }, Qt::QueuedConnection);
        }
        break;
    }
    default: break;
    }
    // False in every case, so the content still receives the events.
    return false;
}

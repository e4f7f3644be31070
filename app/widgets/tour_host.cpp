#include "app/widgets/tour_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <algorithm>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using namespace sheet_parts;

namespace tour_host_detail {
constexpr int kHolePadding = 6;
constexpr int kCalloutWidth = 320;
constexpr int kGap = 12;

std::function<void(bool)>& endHandler() {
    static std::function<void(bool)> handler;
    return handler;
}
}  // namespace tour_host_detail

namespace thd = tour_host_detail;

void TourHost::setEndHandler(std::function<void(bool finished)> handler) { thd::endHandler() = std::move(handler); }

TourHost* TourHost::of(QWidget* context) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window) return nullptr;
    if (auto* host = window->findChild<TourHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
    return new TourHost(window);
}

bool TourHost::runningIn(const QWidget* context) {
    const QWidget* window = context ? context->window() : nullptr;
    auto* host = window ? window->findChild<TourHost*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return host && host->running();
}

TourHost::TourHost(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("TourHost"));
    setAccessibleName(QStringLiteral("Feature tour"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    window->installEventFilter(this);

    callout_ = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    callout_->setObjectName(QStringLiteral("TourCallout"));
    callout_->setFixedWidth(thd::kCalloutWidth);
    auto* col = new QVBoxLayout(callout_);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(6);
    counter_ = text(QString(), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::accent(c)); }, callout_);
    title_ = text(QString(), [](const QObject* c) { return weighted(AppTokens::titleSm(c)); }, callout_);
    title_->setObjectName(QStringLiteral("TourTitle"));
    description_ = text(QString(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, callout_);
    description_->setObjectName(QStringLiteral("TourDescription"));
    col->addWidget(counter_);
    col->addWidget(title_);
    col->addWidget(description_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    skip_ = new CtaButton(CtaButton::Kind::link, QStringLiteral("Skip"), QString(), [this] { skip(); }, 36, callout_);
    skip_->setObjectName(QStringLiteral("TourSkipButton"));
    next_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Next"), QString(), [this] { next(); }, 36, callout_);
    next_->setObjectName(QStringLiteral("TourNextButton"));
    row->addWidget(skip_);
    row->addWidget(next_);
    col->addSpacing(6);
    col->addLayout(row);
    setTabOrder(skip_, next_);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocus(now); });
}

void TourHost::registerTarget(const QString& key, QWidget* target, QString title, QString description, int holeRadius) {
    steps_.insert(key, Step{target, std::move(title), std::move(description), holeRadius});
}

bool TourHost::isMounted(const QString& key) const {
    const Step step = steps_.value(key);
    return step.target && step.target->isVisible() && step.target->window() == window();
}

void TourHost::start(const QStringList& keys) {
    for (const QString& key : keys)
        if (!steps_.value(key).target) throw std::runtime_error("no control is registered for the tour key " + key.toStdString());
    if (keys.isEmpty()) throw std::runtime_error("a tour needs at least one control");
    if (running()) throw std::runtime_error("another tour is running in this window");
    QWidget* before = QApplication::focusWidget();
    returnFocus_ = before && before->window() == window() ? before : nullptr;
    keys_ = keys;
    index_ = 0;
    shown_ = 0;
    setGeometry(parentWidget()->rect());
    show();
    raise();
    showStep();
}

void TourHost::showStep() {
    const Step step = steps_.value(currentKey());
    // Counted by what the student sees: a step whose control has left the screen is passed
    // over, so it is neither counted nor announced by "Next".
    ++shown_;
    const int ahead = stepsAhead();
    counter_->setText(QStringLiteral("STEP %1 OF %2").arg(shown_).arg(shown_ + ahead));
    title_->setText(step.title);
    // A step without a title of its own shows its description alone, with no blank line above it.
    title_->setVisible(!step.title.isEmpty());
    description_->setText(step.description);
    next_->setLabel(ahead == 0 ? QStringLiteral("Done") : QStringLiteral("Next"));
    callout_->setAccessibleName(step.title);
    watchTarget(step.target);
    scrollIntoView(step.target);
    placeCallout();
    holdKeysOnNext();
    update();
}

// Enter walks the tour: at every step the keys stand on "Next" ("Done" at the last), its ring
// shown, and not on the control the step points at, which the hole lights instead. A "Next"
// pressed by the pointer already has the focus, without the ring: it takes the focus anew.
void TourHost::holdKeysOnNext() {
    if (next_->hasFocus() && !Tappable::focusRingShown(next_)) next_->clearFocus();
    next_->setFocus(Qt::ShortcutFocusReason);
}

// A control below the fold (or above it) is brought on screen before the step points at it:
// every scrolling page it sits in, innermost first, scrolls just enough to show it.
void TourHost::scrollIntoView(QWidget* target) {
    if (!target) return;
    for (QWidget* w = target->parentWidget(); w && w != window(); w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(target)) continue;
        area->ensureWidgetVisible(target, thd::kGap, 2 * thd::kGap);
    }
}

int TourHost::stepsAhead() const {
    int ahead = 0;
    for (int i = index_ + 1; i < keys_.size(); ++i)
        if (isMounted(keys_[i])) ++ahead;
    return ahead;
}

void TourHost::watchTarget(QWidget* target) {
    if (watched_ == target) return;
    if (watched_) {
        watched_->removeEventFilter(this);
        disconnect(watched_, &QObject::destroyed, this, nullptr);
    }
    watched_ = target;
    if (!target) return;
    target->installEventFilter(this);
    // The page went (another tab took its place): nothing is left to point at.
    connect(target, &QObject::destroyed, this, [this] {
        if (running()) end(false);
    });
}

void TourHost::keepFocus(QWidget* now) {
    if (!running() || keepingFocus_ || !now) return;
    if (now == this || isAncestorOf(now)) {
        focusInside_ = now;
        return;
    }
    if (now->window() != window()) return;  // a menu or popup of its own
    // A dialog opened over the tour (stacked above it in the window) keeps its keys.
    QWidget* layer = now;
    while (layer->parentWidget() && layer->parentWidget() != window()) layer = layer->parentWidget();
    const QObjectList& stack = window()->children();
    if (layer != now->window() && stack.indexOf(layer) > stack.indexOf(this)) return;
    keepingFocus_ = true;
    // Back on the callout's button the keys were on, with its ring: Enter then presses it.
    QWidget* back = focusInside_ && focusInside_->isVisible() ? focusInside_.data() : next_;
    back->setFocus(Qt::ShortcutFocusReason);
    keepingFocus_ = false;
}

bool TourHost::focusNextPrevChild(bool next) {
    if (!running()) return QWidget::focusNextPrevChild(next);
    QWidget* to = skip_->hasFocus() ? next_ : skip_;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QRect TourHost::holeRect() const {
    const Step step = steps_.value(currentKey());
    if (!step.target) return {};
    const QRect r(step.target->mapTo(window(), QPoint(0, 0)), step.target->size());
    return QRect(mapFrom(window(), r.topLeft()), r.size()).adjusted(-thd::kHolePadding, -thd::kHolePadding, thd::kHolePadding, thd::kHolePadding);
}

// Below the control when it fits, else above it; kept inside the window.
void TourHost::placeCallout() {
    callout_->adjustSize();
    const QRect hole = holeRect();
    const QSize size(thd::kCalloutWidth, callout_->heightForWidth(thd::kCalloutWidth) > 0 ? callout_->heightForWidth(thd::kCalloutWidth) : callout_->sizeHint().height());
    int y = hole.bottom() + thd::kGap;
    if (y + size.height() > height() - thd::kGap) y = hole.top() - thd::kGap - size.height();
    y = std::clamp(y, thd::kGap, std::max(thd::kGap, height() - size.height() - thd::kGap));
    const int x = std::clamp(hole.left(), thd::kGap, std::max(thd::kGap, width() - size.width() - thd::kGap));
    callout_->setGeometry(QRect(QPoint(x, y), size));
}

void TourHost::next() {
    if (index_ < 0) return;
    // A control that left the screen meanwhile is passed over.
    do {
        ++index_;
    } while (index_ < keys_.size() && !isMounted(keys_[index_]));
    if (index_ >= keys_.size()) return end(true);
    showStep();
}

void TourHost::skip() {
    if (index_ >= 0) end(false);
}

void TourHost::end(bool finished) {
    index_ = -1;
    keys_.clear();
    watchTarget(nullptr);
    focusInside_ = nullptr;
    // The keys go back where they were rather than on to whatever follows the hidden callout.
    QPointer<QWidget> back = returnFocus_;
    returnFocus_ = nullptr;
    hide();
    if (back && back->isVisible()) back->setFocus(Qt::OtherFocusReason);
    if (thd::endHandler()) thd::endHandler()(finished);
    emit ended(finished);
}

void TourHost::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect hole = holeRect();
    QPainterPath dim;
    dim.addRect(rect());
    QPainterPath cut;
    const int radius = holeRadius();
    cut.addRoundedRect(hole, radius, radius);
    // Light themes dim with their ink, dark ones with their own background.
    QColor scrim = AppTokens::isDark(this) ? AppTokens::scaffold(this) : AppTokens::ink(this);
    scrim.setAlphaF(AppTokens::isDark(this) ? 0.8 : 0.55);
    p.fillPath(dim.subtracted(cut), scrim);
    p.setPen(QPen(AppTokens::accent(this), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(hole).adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
}

void TourHost::mousePressEvent(QMouseEvent* event) {
    if (!callout_->geometry().contains(event->position().toPoint())) next();
}

void TourHost::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: skip(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right: next(); return;
    default: QWidget::keyPressEvent(event);
    }
}

bool TourHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        placeCallout();
    }
    // The page of the current step left the screen (a page opened over it, or it closed): the
    // tour ends there rather than stand over a page it does not describe. A minimised window
    // hides on its own and keeps its tour.
    if (watched == watched_ && event->type() == QEvent::Hide && !event->spontaneous() && running()) {
        QPointer<QWidget> target(watched_);
        QMetaObject::invokeMethod(this, [this, target] {
            if (running() && target == watched_ && !(target && target->isVisible())) end(false);
        }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

WalkthroughService::TourStart TourHost::tourStart(QWidget* screen, const QStringList& keys, const QStringList& desktopKeys) {
    QPointer<QWidget> guard(screen);
    auto targets = [guard](const QStringList& list) {
        QList<WalkthroughService::Target> out;
        for (const QString& key : list)
            out.append({key, [guard, key] {
                            TourHost* host = guard ? TourHost::of(guard) : nullptr;
                            return host && host->isMounted(key);
                        }});
        return out;
    };
    WalkthroughService::TourStart start;
    start.targets = targets(keys);
    start.desktopCandidates = targets(desktopKeys);
    start.screenShown = [guard] { return guard && guard->isVisible(); };
    start.startTour = [guard](const QStringList& chosen) {
        TourHost* host = guard ? TourHost::of(guard) : nullptr;
        if (!host) throw std::runtime_error("the screen has no window for its tour");
        host->start(chosen);
    };
    return start;
}

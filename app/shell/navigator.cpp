#include "app/shell/navigator.h"

#include <algorithm>
#include "app/core/signal_wait.h"

#include <utility>

#include <QCoroSignal>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QVariantAnimation>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/navigator_key.h"
#include "app/shell/back_keys.h"
#include "app/shell/overlays.h"
#include "app/shell/page_focus.h"
#include "app/shell/page_scroll_place.h"
#include "app/shell/page_typed_input.h"
#include "app/shell/page_style_sheet.h"
#include "app/widgets/keyboard_focus.h"

namespace {
bool gAnimations = true;
constexpr int kSlideMs = 280;
constexpr int kPlatformMs = 220;
constexpr int kFadeMs = 280;
}  // namespace

namespace navigator_detail {
void RouteCompleter::complete(const QVariant& result) {
    if (done_) return;
    done_ = true;
    result_ = result;
    emit completed(result);
}
}  // namespace navigator_detail

using navigator_detail::RouteCompleter;

Navigator::Navigator(RouteGenerator generator, QWidget* parent) : QWidget(parent), generator_(std::move(generator)) {
    setObjectName(QStringLiteral("Navigator"));
    // A click on a page without a control of its own still gives the keys (Escape) a home.
    setFocusPolicy(Qt::ClickFocus);
    new BackKeys(this);
}

Navigator::~Navigator() {
    // Pending pushes resolve with null instead of waiting forever.
    for (Entry& e : entries_) e.completer->complete(QVariant());
    appNavigatorKey().detach(this);
}

Navigator* Navigator::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return nav;
    }
    return qobject_cast<Navigator*>(appNavigatorKey().currentContext());
}

void Navigator::setAnimationsEnabled(bool enabled) { gAnimations = enabled; }
bool Navigator::animationsEnabled() { return gAnimations; }

void Navigator::addObserver(NavigatorObserver* observer) {
    if (observer && !observers_.contains(observer)) observers_.append(observer);
}

void Navigator::removeObserver(NavigatorObserver* observer) { observers_.removeAll(observer); }

Navigator::RoutePredicate Navigator::withName(const QString& name) {
    return [name](const PageRoutePtr& r) { return r && r->settings() && r->name() == name; };
}

Navigator::RoutePredicate Navigator::removeAll() {
    return [](const PageRoutePtr&) { return false; };
}

PageRoutePtr Navigator::topRoute() const { return entries_.isEmpty() ? nullptr : entries_.last().route; }
QWidget* Navigator::topPage() const { return entries_.isEmpty() ? nullptr : entries_.last().page.data(); }

bool Navigator::holds(const QWidget* page) const {
    return page && std::any_of(entries_.begin(), entries_.end(), [page](const Entry& e) { return e.page == page; });
}

QList<PageRoutePtr> Navigator::routes() const {
    QList<PageRoutePtr> out;
    for (const Entry& e : entries_) out << e.route;
    return out;
}

QStringList Navigator::routeNames() const {
    QStringList out;
    for (const Entry& e : entries_) out << (e.requestedName.isEmpty() ? e.route->name() : e.requestedName);
    return out;
}

QCoro::Task<QVariant> Navigator::awaitResult(std::shared_ptr<RouteCompleter> completer) {
    if (completer->isDone()) co_return completer->result();
    SignalWait completed(completer.get(), &RouteCompleter::completed);
    co_await completed;
    co_return completer->result();
}

std::shared_ptr<RouteCompleter> Navigator::insertTop(const PageRoutePtr& route) {
    QWidget* below = topPage();
    // Taken before the new page is built: building it may move the keys. The ring comes back
    // with them when a key (Enter on a card) rather than the pointer opened the page.
    FocusReturn opener = FocusReturn::capture(below, KeyboardFocus::instance()->lastPressByKeys());
    // A page that opens another after a load may have rebuilt meanwhile and taken the pressed
    // control with it: the one its keys were on last is the opener.
    if (opener.isEmpty()) opener = PageFocus::heldIn(below);
    PageScrollPlace::keep(below);
    QWidget* page = route->build();
    page->setParent(this);
    if (auto* sheet = AppScope::find<PageStyleSheet>(this)) sheet->followPage(page);
    // A page that asks for the keys keeps them by a click, but Tab passes it by.
    if (page->focusPolicy() != Qt::NoFocus) PageFocus::markTakesKeys(page);
    if (page->focusPolicy() & Qt::TabFocus) page->setFocusPolicy(Qt::ClickFocus);
    page->setGeometry(rect());
    PageTypedInput::watch(page);
    auto completer = std::make_shared<RouteCompleter>();
    entries_.append(Entry{route, page, completer, std::exchange(requestedName_, QString()), opener});
    showEntering(page, route->transition(), below);
    return completer;
}

QCoro::Task<QVariant> Navigator::push(PageRoutePtr route) {
    const PageRoutePtr previous = topRoute();
    auto completer = insertTop(route);
    for (NavigatorObserver* o : observers_) o->didPush(route, previous);
    emit topChanged();
    return awaitResult(completer);
}

QCoro::Task<QVariant> Navigator::pushNamed(QString name, QVariant arguments) {
    // Generated before anything changes: a wrong argument shape leaves the stack as it was.
    PageRoutePtr route = generator_(RouteSettings{name, arguments});
    requestedName_ = name;
    return push(route);
}

QCoro::Task<QVariant> Navigator::pushReplacementNamed(QString name, QVariant arguments, QVariant result) {
    PageRoutePtr route = generator_(RouteSettings{name, arguments});
    requestedName_ = name;
    return pushReplacement(std::move(route), std::move(result));
}

QCoro::Task<QVariant> Navigator::pushReplacement(PageRoutePtr route, QVariant result) {
    if (entries_.isEmpty()) return push(route);
    auto completer = insertTop(route);
    Entry old = entries_.takeAt(entries_.size() - 2);
    // The page beneath is the replaced page's: its keys go back where that page's push found them.
    entries_.last().opener = old.opener;
    dropEntry(old, result);
    for (NavigatorObserver* o : observers_) o->didReplace(route, old.route);
    emit topChanged();
    return awaitResult(completer);
}

QCoro::Task<QVariant> Navigator::pushNamedAndRemoveUntil(QString name, RoutePredicate keep, QVariant arguments) {
    PageRoutePtr route = generator_(RouteSettings{name, arguments});
    requestedName_ = name;
    const PageRoutePtr previous = topRoute();
    auto completer = insertTop(route);
    for (NavigatorObserver* o : observers_) o->didPush(route, previous);
    // Remove downwards from the page below the new one until `keep` accepts one.
    while (entries_.size() > 1) {
        Entry& candidate = entries_[entries_.size() - 2];
        if (keep && keep(candidate.route)) break;
        Entry removed = entries_.takeAt(entries_.size() - 2);
        entries_.last().opener = removed.opener;
        dropEntry(removed, QVariant());
        const PageRoutePtr below = entries_.size() > 1 ? entries_[entries_.size() - 2].route : nullptr;
        for (NavigatorObserver* o : observers_) o->didRemove(removed.route, below);
    }
    emit topChanged();
    return awaitResult(completer);
}

namespace {

// Held as a child of the page it guards, so it lives and dies with the page.
class NavigatorBackGuard : public QObject {
public:
    NavigatorBackGuard(std::function<bool()> mayLeave, QObject* page) : QObject(page), mayLeave_(std::move(mayLeave)) {}
    bool mayLeave() const { return !mayLeave_ || mayLeave_(); }

private:
    std::function<bool()> mayLeave_;
};

}  // namespace

void Navigator::setBackGuard(QWidget* page, std::function<bool()> mayLeave) {
    if (!page) return;
    for (QObject* child : page->children())
        if (auto* old = dynamic_cast<NavigatorBackGuard*>(child)) delete old;
    new NavigatorBackGuard(std::move(mayLeave), page);
}

bool Navigator::maybePop(const QVariant& result) {
    // While the question is up, it answers the request (Escape on it keeps the page).
    if (!canPop() || (discardQuestion_ && discardQuestion_->isVisible())) return false;
    // The guarded widget may sit inside the page a route built (a page with a side panel).
    if (QWidget* page = topPage()) {
        for (QObject* o : page->findChildren<QObject*>())
            if (auto* guard = dynamic_cast<NavigatorBackGuard*>(o); guard && !guard->mayLeave()) return false;
        if (PageTypedInput::holdsTypedInput(page)) {
            startTask(QStringLiteral("Navigator.discardQuestion"), askBeforeDiscarding(page, result));
            return false;
        }
    }
    return pop(result);
}

// The page stays unless the student chooses "Discard"; then it goes as the request asked.
QCoro::Task<void> Navigator::askBeforeDiscarding(QPointer<QWidget> page, QVariant result) {
    QPointer<Navigator> self(this);
    QWidget* question = TypedInputWatch::discardQuestion();
    discardQuestion_ = question;
    auto asked = Overlays::showDialog(page, question);
    const bool discard = (co_await std::move(asked)).toBool();
    if (!self) co_return;
    if (discard && page && topPage() == page) pop(result);
}

bool Navigator::pop(const QVariant& result) {
    if (entries_.size() <= 1) return false;
    Entry top = entries_.takeLast();
    const PageRoutePtr below = topRoute();
    showLeaving(top.page, top.route->transition(), topPage());
    returnKeys(topPage(), top.opener);
    PageScrollPlace::putBack(topPage());
    top.completer->complete(result);
    for (NavigatorObserver* o : observers_) o->didPop(top.route, below);
    emit topChanged();
    return true;
}

void Navigator::returnKeys(QWidget* page, const FocusReturn& opener) {
    // Over the page's own hand-on to its first control: the page watches on, and should the
    // control go with a reload it finds it again by its twin. A page caught in a reload (its
    // content not back yet) gets it when it comes.
    if (!page || !page->isVisible() || opener.isEmpty()) return;
    if (!opener.restoreIn(page)) PageFocus::awaitOpener(page, opener);
}

void Navigator::popUntil(const RoutePredicate& keep) {
    while (entries_.size() > 1 && !(keep && keep(topRoute()))) pop();
}

bool Navigator::popUntilNamed(const QString& name) {
    const RoutePredicate match = withName(name);
    bool found = false;
    for (const Entry& e : entries_) found = found || match(e.route);
    if (!found) return false;
    popUntil(match);
    return true;
}

bool Navigator::removePageOf(const QWidget* widget) {
    const auto holder = std::find_if(entries_.begin(), entries_.end(), [widget](const Entry& e) {
        return widget && e.page && (e.page == widget || e.page->isAncestorOf(widget));
    });
    const qsizetype at = holder - entries_.begin();
    // The first page stays: a stack is never left empty.
    if (holder == entries_.end() || at == 0) return false;
    if (at == entries_.size() - 1) return pop();
    Entry removed = entries_.takeAt(at);
    // The page above now returns the keys to where the removed one was opened from.
    entries_[at].opener = removed.opener;
    dropEntry(removed, QVariant());
    const PageRoutePtr below = entries_[at - 1].route;
    for (NavigatorObserver* o : observers_) o->didRemove(removed.route, below);
    emit topChanged();
    return true;
}

void Navigator::dropEntry(Entry& entry, const QVariant& result) {
    entry.completer->complete(result);
    // The page stays under the entering one until its transition is over.
    if (entry.page) retired_.append(entry.page);
    if (!animating()) settleVisibility();
}

void Navigator::showEntering(QWidget* page, RouteTransition transition, QWidget* below) {
    finishAnimations();
    page->show();
    page->raise();
    PageFocus::settle(page, KeyboardFocus::instance()->lastPressByKeys());
    if (!gAnimations || transition == RouteTransition::instant || !isVisible()) {
        settleVisibility();
        return;
    }
    auto* anim = new QVariantAnimation(this);
    QPointer<QWidget> target(page);
    QPointer<QWidget> under(below);
    if (transition == RouteTransition::slide) {
        anim->setDuration(kSlideMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(double(width()));
        anim->setEndValue(0.0);
        connect(anim, &QVariantAnimation::valueChanged, page, [target](const QVariant& v) {
            if (target) target->move(int(v.toDouble()), 0);
        });
    } else {
        auto* effect = new QGraphicsOpacityEffect(page);
        page->setGraphicsEffect(effect);
        const bool rises = transition == RouteTransition::platform;  // a fade stays in place
        anim->setDuration(rises ? kPlatformMs : kFadeMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        connect(anim, &QVariantAnimation::valueChanged, page, [target, effect, rises](const QVariant& v) {
            if (!target) return;
            effect->setOpacity(v.toDouble());
            target->move(0, rises ? int((1.0 - v.toDouble()) * 24) : 0);
        });
    }
    connect(anim, &QVariantAnimation::finished, this, [this, target] {
        if (target) {
            target->move(0, 0);
            target->setGraphicsEffect(nullptr);
        }
        settleVisibility();
    });
    running_.append(anim);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    anim->setCurrentTime(16);
}

void Navigator::showLeaving(QWidget* page, RouteTransition transition, QWidget* below) {
    finishAnimations();
    if (below) {
        below->show();
        PageFocus::settle(below, KeyboardFocus::instance()->lastPressByKeys());
    }
    if (!page) return;
    if (!gAnimations || transition == RouteTransition::instant || !isVisible()) {
        page->deleteLater();
        page->hide();
        return;
    }
    page->raise();
    auto* anim = new QVariantAnimation(this);
    QPointer<QWidget> target(page);
    anim->setDuration(transition == RouteTransition::slide ? kSlideMs : transition == RouteTransition::fade ? kFadeMs : kPlatformMs);
    anim->setEasingCurve(QEasingCurve::InCubic);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    if (transition != RouteTransition::slide) page->setGraphicsEffect(new QGraphicsOpacityEffect(page));
    connect(anim, &QVariantAnimation::valueChanged, page, [this, target, transition](const QVariant& v) {
        if (!target) return;
        const double t = v.toDouble();
        if (transition == RouteTransition::slide) {
            target->move(int(t * width()), 0);
        } else if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect())) {
            effect->setOpacity(1.0 - t);
            if (transition == RouteTransition::platform) target->move(0, int(t * 24));
        }
    });
    connect(anim, &QVariantAnimation::finished, page, [target] {
        if (target) target->deleteLater();
    });
    running_.append(anim);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    // Show the first step at once: the next painted frame already has the page coming in.
    anim->setCurrentTime(16);
}

bool Navigator::animating() const {
    for (const QPointer<QVariantAnimation>& anim : running_) {
        if (anim && anim->state() == QAbstractAnimation::Running) return true;
    }
    return false;
}

void Navigator::finishAnimations() {
    // A new transition ends the running ones at their final frame.
    for (const QPointer<QVariantAnimation>& anim : std::as_const(running_)) {
        if (anim) anim->setCurrentTime(anim->duration());
    }
    running_.clear();
}

void Navigator::settleVisibility() {
    // Only the top page is painted once transitions are over.
    for (const QPointer<QWidget>& page : std::as_const(retired_)) {
        if (page) page->deleteLater();
    }
    retired_.clear();
    for (int i = 0; i < entries_.size(); ++i) {
        QWidget* page = entries_[i].page;
        if (!page) continue;
        page->setGeometry(rect());
        page->setVisible(i == entries_.size() - 1);
    }
}

void Navigator::resizeEvent(QResizeEvent*) {
    for (const Entry& e : entries_) {
        if (e.page) e.page->setGeometry(rect());
    }
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    const bool back = BackKeys::isBackKey(event);
    if (back && canPop()) {
        maybePop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

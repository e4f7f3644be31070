#include "app/shell/page_focus.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QTimer>

#include "app/widgets/focus_in_view.h"
#include "app/widgets/keyboard_focus.h"

namespace {

constexpr const char* kTakesKeys = "pageTakesKeys";
// After the keys fell to nothing: long enough for the rows a rebuild adds to be shown (they show
// once the events already queued are done), short enough that nothing typed meanwhile is lost.
constexpr int kAfterLossMs = 20;
// A page shown again that reloads its content gives the keys back to the control that opened
// the page over it once that control is back, if it is back within this time.
constexpr int kOpenerWaitMs = 5000;

// The app bar's way back: the kit's Back and Close buttons are named so.
bool isWayBack(const QWidget* w) {
    const QString name = w->accessibleName();
    return name.startsWith(QLatin1String("Back")) || name == QLatin1String("Close") || name.startsWith(QLatin1String("Close "));
}

}  // namespace

PageFocus::PageFocus(QWidget* page) : QObject(page), page_(page) {
    page->installEventFilter(this);
    // A part of the page switched away (a tab of its own, a reload) hides the control that had
    // the keys without the page hearing of it: it is looked at twice a second as well.
    auto* look = new QTimer(this);
    look->setInterval(500);
    connect(look, &QTimer::timeout, this, [this] {
        if (tryHandOn()) deleteLater();
    });
    look->start();
    // The moment the keys go to anything but what was handed (the student's Tab or click, a
    // field the page focused, a sheet over it), the page is no longer watched: a reload that then
    // takes that control away must not send the keys back to the top of the page.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (handing_) return;
        // The control that had them went (a list rebuilt deep inside the page, which the page
        // itself does not hear of): looked at again as soon as what replaces it is shown, not at
        // the next look of the clock.
        if (!now) {
            QTimer::singleShot(kAfterLossMs, this, [this] {
                if (tryHandOn()) deleteLater();
            });
            return;
        }
        if (page_ && now != page_ && page_->isAncestorOf(now)) held_ = FocusReturn::capture(page_);
        if (now == page_ || now == wayBack_ || now == handed_) return;
        takenElsewhere_ = true;
    });
}

QWidget* PageFocus::firstControlOf(QWidget* page) {
    if (!page || page->property(kTakesKeys).toBool()) return nullptr;
    if (QWidget* main = KeyboardFocus::mainControlIn(page)) return main;
    QWidget* wayBack = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w)) continue;
        // A plain scroll area is no control: its controls follow it in the chain.
        if (qobject_cast<QScrollArea*>(w)) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(page) || !w->isEnabled() || w->focusProxy()) continue;
        if (!isWayBack(w)) return w;
        if (!wayBack) wayBack = w;
    }
    return wayBack;  // nothing but the way back: Tab starts there
}

void PageFocus::markTakesKeys(QWidget* page) { page->setProperty(kTakesKeys, true); }

void PageFocus::awaitOpener(QWidget* page, const FocusReturn& opener) {
    if (!page || opener.isEmpty()) return;
    for (PageFocus* watcher : page->findChildren<PageFocus*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (watcher->page_ != page) continue;
        watcher->opener_ = opener;
        watcher->openerDeadline_.setRemainingTime(kOpenerWaitMs);
    }
}

FocusReturn PageFocus::heldIn(QWidget* page) {
    if (!page) return {};
    for (PageFocus* watcher : page->findChildren<PageFocus*>(QString(), Qt::FindDirectChildrenOnly))
        if (watcher->page_ == page) return watcher->held_;
    return {};
}

namespace {
// The widget of `page`'s window that has the keys (or will have them when it is active); a
// hidden one (a sheet that has gone) has nothing.
QWidget* keysIn(const QWidget* page) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = page->window()->focusWidget();
    return focus && focus->isVisible() ? focus : nullptr;
}
}  // namespace

void PageFocus::settle(QWidget* page, bool ring) {
    if (!page) return;
    page->setFocus();
    // A page shown again starts its wait afresh.
    for (PageFocus* old : page->findChildren<PageFocus*>(QString(), Qt::FindDirectChildrenOnly)) {
        page->removeEventFilter(old);
        old->page_ = nullptr;
        old->deleteLater();
    }
    // Looked at once the events of the moment are over: the page may be shown in the middle of
    // a rebuild (or a teardown) that must not have the focus moved under it.
    auto* watcher = new PageFocus(page);
    watcher->ring_ = ring;
    QTimer::singleShot(0, watcher, [watcher] {
        if (watcher->tryHandOn()) watcher->deleteLater();
    });
}

bool PageFocus::tryHandOn() {
    if (!page_ || !page_->isVisible() || !page_->window()->isVisible() || QCoreApplication::closingDown() ||
        page_->property(kTakesKeys).toBool())
        return true;
    QWidget* focus = keysIn(page_);
    if (!opener_.isEmpty()) {
        // Only over where the page itself put them: a control the student moved to is left be.
        const bool ours = !focus || focus == page_ || (!takenElsewhere_ && (focus == handed_ || focus == wayBack_));
        if (!ours || openerDeadline_.hasExpired()) {
            opener_ = {};
        } else if (opener_.restoreIn(page_)) {
            opener_ = {};
            return false;
        }
    }
    // The keys went elsewhere (a field the page focused, a sheet over it, the student's click).
    if (focus && focus != page_ && focus != wayBack_ && focus != handed_) takenElsewhere_ = true;
    if (takenElsewhere_) {
        // Where the student (or the page) put them they stay; should that control go with a
        // reload, they wait on the page itself rather than on nothing. A control hidden on its
        // way out still holds them while the page puts them on its successor; one still hidden
        // at the next look has gone for good.
        QWidget* holder = QApplication::focusWidget() ? QApplication::focusWidget() : page_->window()->focusWidget();
        if (!holder || (!holder->isVisible() && holder == lastHidden_)) {
            // On its twin when the new content has it; else on the page until it comes (the
            // content may come after a loading state), unless the student moves them first.
            awaitingTwin_ = !held_.restoreIn(page_);
            if (awaitingTwin_) give(page_);
        } else if (awaitingTwin_) {
            awaitingTwin_ = (holder == page_.data() || holder == handed_.data()) && !held_.restoreIn(page_);
            // Keys that showed their ring wait for the twin (it may never come: the new content
            // has no such control) on the page's first control, ring and all, rather than
            // unseen on the page; the twin still takes them should it come. Plain keys wait on
            // the page, where the next Tab starts from its top.
            if (awaitingTwin_ && holder == page_.data() && held_.ring()) {
                if (QWidget* control = firstControlOf(page_); control && !isWayBack(control)) {
                    handed_ = control;
                    handing_ = true;
                    control->setFocus(Qt::TabFocusReason);
                    handing_ = false;
                }
            }
        }
        lastHidden_ = holder && !holder->isVisible() ? holder : nullptr;
        return false;
    }
    // Still on the control they were handed to: watched on, in case the content replaces it.
    if (focus && focus == handed_) return false;
    // On the page, on nothing (the control that had them went with a reload), or on the way back
    // while the content was still to come: its first control now.
    QWidget* control = firstControlOf(page_);
    if (!control) {
        // No control yet (a skeleton, an empty state): the keys wait on the page itself rather
        // than on nothing, where a deleted control left them.
        if (!focus) give(page_);
        return false;
    }
    if (control == focus) return false;
    (isWayBack(control) ? wayBack_ : handed_) = control;
    give(control);
    return false;
}

void PageFocus::give(QWidget* target) {
    handing_ = true;
    // The page itself and its way back have no ring to show; a control shows one when a key
    // brought the page, so the student sees where the next Enter goes.
    const Qt::FocusReason reason = ring_ && target == handed_ ? Qt::TabFocusReason : Qt::OtherFocusReason;
    // The page opens at its top: the control it hands the keys to does not pull it down.
    if (target == handed_) FocusInView::handWithoutScrolling(target, reason);
    else target->setFocus(reason);
    handing_ = false;
}

bool PageFocus::eventFilter(QObject*, QEvent* event) {
    // Content that comes lays the page out again; one look after the events of the moment.
    if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildPolished) && !pending_) {
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (tryHandOn()) deleteLater();
        });
    }
    return false;
}

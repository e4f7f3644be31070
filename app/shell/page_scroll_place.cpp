#include "app/shell/page_scroll_place.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {
namespace page_scroll_place_detail {

// How long a view whose content is still coming is waited for.
constexpr int kRegrowMs = 2500;

struct Place {
    QPointer<QAbstractScrollArea> view;
    QString path;
    int vertical = 0;
    int horizontal = 0;
};

// The places noted on a covered page, held as its child so they go with it.
class Places : public QObject {
public:
    using QObject::QObject;
    QList<Place> list;
};

// Keeps the views of a page shown again at their places while their content comes back, and
// lets go at the student's first scroll, click or key in the window, when the page goes from
// view, or after a while.
class Keeper : public QObject {
public:
    Keeper(QWidget* page, QList<Place> targets) : QObject(page), page_(page), targets_(std::move(targets)) {
        for (const Place& t : std::as_const(targets_)) {
            for (QScrollBar* bar : {t.view->verticalScrollBar(), t.view->horizontalScrollBar()}) {
                connect(bar, &QScrollBar::rangeChanged, this, [this] { putBack(); });
                connect(bar, &QScrollBar::valueChanged, this, [this] { putBack(); });
            }
        }
        qApp->installEventFilter(this);
        QTimer::singleShot(kRegrowMs, this, [this] { deleteLater(); });
        putBack();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (auto* w = qobject_cast<QWidget*>(watched); w && page_ && w->window() == page_->window()) letGo();
            break;
        case QEvent::Hide:
            if (watched == page_) letGo();
            break;
        default: break;
        }
        return false;
    }

private:
    void letGo() {
        qApp->removeEventFilter(this);
        targets_.clear();
        deleteLater();
    }
    void putBack() {
        if (putting_) return;
        putting_ = true;
        for (const Place& t : std::as_const(targets_)) {
            if (!t.view) continue;
            t.view->verticalScrollBar()->setValue(t.vertical);
            t.view->horizontalScrollBar()->setValue(t.horizontal);
        }
        putting_ = false;
    }

    QPointer<QWidget> page_;
    QList<Place> targets_;
    bool putting_ = false;
};

// A view's kind and place among its kind, from the page down: the same in the page's rebuilt
// content for the view that stands where it stood.
QString pathOf(const QWidget* view, const QWidget* page) {
    QStringList steps;
    for (const QWidget* w = view; w && w != page; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        int ordinal = 0;
        if (parent)
            for (const QObject* sibling : parent->children()) {
                if (sibling == w) break;
                if (sibling->metaObject() == w->metaObject()) ++ordinal;
            }
        steps.prepend(QStringLiteral("%1#%2").arg(QLatin1String(w->metaObject()->className())).arg(ordinal));
    }
    return steps.join(QLatin1Char('/'));
}

}  // namespace page_scroll_place_detail
}  // namespace

using namespace page_scroll_place_detail;

void PageScrollPlace::keep(QWidget* page) {
    if (!page) return;
    const QObjectList children = page->children();
    for (QObject* child : children)
        if (auto* old = dynamic_cast<Places*>(child)) delete old;
    QList<Place> list;
    for (QAbstractScrollArea* view : page->findChildren<QAbstractScrollArea*>()) {
        const QScrollBar* down = view->verticalScrollBar();
        const QScrollBar* across = view->horizontalScrollBar();
        if (!view->isVisibleTo(page) || (down->value() == down->minimum() && across->value() == across->minimum())) continue;
        list.append(Place{view, pathOf(view, page), down->value(), across->value()});
    }
    if (!list.isEmpty()) (new Places(page))->list = std::move(list);
}

void PageScrollPlace::putBack(QWidget* page) {
    if (!page) return;
    Places* places = nullptr;
    for (QObject* child : page->children())
        if (auto* found = dynamic_cast<Places*>(child)) places = found;
    if (!places) return;
    QList<Place> targets;
    for (const Place& place : std::as_const(places->list)) {
        // The view itself while it is still the page's; else the one that took its place.
        const auto shown = [page](const QAbstractScrollArea* v) { return v && page->isAncestorOf(v) && v->isVisibleTo(page); };
        QAbstractScrollArea* view = shown(place.view) ? place.view.data() : nullptr;
        for (QAbstractScrollArea* other : page->findChildren<QAbstractScrollArea*>())
            if (!view && shown(other) && pathOf(other, page) == place.path) view = other;
        if (view) targets.append(Place{view, place.path, place.vertical, place.horizontal});
    }
    delete places;
    // A page shown again twice in a row keeps the places of the last showing only.
    const QObjectList children = page->children();
    for (QObject* child : children)
        if (auto* old = dynamic_cast<Keeper*>(child)) old->deleteLater();
    if (!targets.isEmpty()) new Keeper(page, std::move(targets));
}

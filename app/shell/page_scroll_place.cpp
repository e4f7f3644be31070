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

// A view's kind and place among its kind, from the page down: the same in the page's rebuilt
// content for the view that stands where it stood. A part the page has hidden on its way out
// (old content left to be deleted later) holds no place.
QString pathOf(const QWidget* view, const QWidget* page) {
    QStringList steps;
    for (const QWidget* w = view; w && w != page; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        int ordinal = 0;
        if (parent)
            for (const QObject* sibling : parent->children()) {
                if (sibling == w) break;
                if (sibling->metaObject() == w->metaObject() && !static_cast<const QWidget*>(sibling)->isHidden()) ++ordinal;
            }
        steps.prepend(QStringLiteral("%1#%2").arg(QLatin1String(w->metaObject()->className())).arg(ordinal));
    }
    return steps.join(QLatin1Char('/'));
}

// A view of `page` that shows there: `place`'s own view while it is still the page's, else the
// one that took its place in the page's new content (its twin by kind and place); null when
// there is none (yet).
QAbstractScrollArea* viewFor(QWidget* page, const Place& place) {
    const auto shown = [page](const QAbstractScrollArea* v) { return v && page->isAncestorOf(v) && v->isVisibleTo(page); };
    if (shown(place.view)) return place.view.data();
    for (QAbstractScrollArea* other : page->findChildren<QAbstractScrollArea*>())
        if (shown(other) && pathOf(other, page) == place.path) return other;
    return nullptr;
}

// Keeps the views of a page shown again at their places while their content comes back, and
// lets go at the student's first scroll, click or key in the window, when the page goes from
// view, or after a while. A page that draws its content anew once shown (a reload that
// replaces its column) has the new view put where the old one stood.
class Keeper : public QObject {
public:
    Keeper(QWidget* page, QList<Place> targets) : QObject(page), page_(page), targets_(std::move(targets)) {
        qApp->installEventFilter(this);
        QTimer::singleShot(kRegrowMs, this, [this] { deleteLater(); });
        follow();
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
        case QEvent::Show:
            // A view come with the page's new content: the twin of one that was kept.
            if (auto* view = qobject_cast<QAbstractScrollArea*>(watched); view && page_ && page_->isAncestorOf(view)) follow();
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
    // Finds each place's view again (the page may have replaced it), listens to the bars of a
    // new one, and puts them all back.
    void follow() {
        if (!page_) return;
        for (Place& t : targets_) {
            QAbstractScrollArea* view = viewFor(page_, t);
            if (!view) continue;
            t.view = view;
            if (watched_.contains(view)) continue;
            watched_.append(view);
            for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
                connect(bar, &QScrollBar::rangeChanged, this, [this] { putBack(); });
                connect(bar, &QScrollBar::valueChanged, this, [this] { putBack(); });
            }
        }
        putBack();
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
    QList<QPointer<QAbstractScrollArea>> watched_;
    bool putting_ = false;
};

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
    // Every place is kept, found or not yet: a view the page draws anew once it shows comes
    // with its content.
    QList<Place> targets = std::move(places->list);
    delete places;
    // A page shown again twice in a row keeps the places of the last showing only.
    const QObjectList children = page->children();
    for (QObject* child : children)
        if (auto* old = dynamic_cast<Keeper*>(child)) old->deleteLater();
    if (!targets.isEmpty()) new Keeper(page, std::move(targets));
}

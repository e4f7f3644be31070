#include "app/widgets/floating_clearance.h"

#include <QEvent>
#include <QLayout>
#include <QRect>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {
// On a scroll's content: the margins it had before any control asked for room, and the room.
constexpr const char* kBase = "floatingClearanceBase";
constexpr const char* kReserved = "floatingClearanceReserved";

QRect asRect(const QMargins& m) {
    QRect r;
    r.setCoords(m.left(), m.top(), m.right(), m.bottom());
    return r;
}
QMargins asMargins(const QVariant& v) {
    if (!v.isValid()) return {};
    const QRect r = v.toRect();
    int l = 0, t = 0, rr = 0, b = 0;
    r.getCoords(&l, &t, &rr, &b);
    return {l, t, rr, b};
}

// The page's own scrolls, with no other scroll of the page around them (a list inside the
// page's scroll moves with the page) and not a strip that scrolls sideways only. The home's
// scroll shows no bar at all and still scrolls up and down.
bool isPageScroll(const QScrollArea* area, const QWidget* screen) {
    if (!area->widget() || !area->isVisibleTo(screen)) return false;
    const bool sidewaysOnly = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    if (sidewaysOnly) return false;
    for (const QWidget* up = area->parentWidget(); up && up != screen; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up)) return false;
    return true;
}

// The scroll runs from the screen's left side to its right one: the page itself, not a part of
// a column inside it.
bool spansTheScreen(const QScrollArea* area, const QWidget* screen) {
    const int left = area->mapTo(screen, QPoint()).x();
    return left <= 0 && left + area->width() >= screen->width();
}
constexpr const char* kCentredProperty = "clearanceCentred";

// The scroll lies in a page marked as centring its scrolls between its sides.
bool centredByItsPage(const QScrollArea* area, const QWidget* screen) {
    for (const QWidget* up = area->parentWidget(); up; up = up->parentWidget()) {
        if (up->property(kCentredProperty).toBool()) return true;
        if (up == screen) break;
    }
    return false;
}

// A page keeps the same room on both sides only while its column stays this wide: a narrower
// column (a table, a picture, long words) reads worse than a page off-centre. Rows can report a
// least width smaller than what they show well (a table inside a scroll of its own).
constexpr int kLeastCentredColumn = 480;

// The least width `content`'s own rows need, without the margins it keeps now: its layout's
// minimum counts those margins, room given earlier included, which would take that room back.
int innerMinimumWidth(const QWidget* content) {
    const QMargins now = content->contentsMargins();
    const int least = content->layout() ? content->minimumSizeHint().width() - now.left() - now.right() : content->minimumSizeHint().width();
    return std::max(0, least);
}
}  // namespace

FloatingClearance::FloatingClearance(QWidget* screen) : QObject(screen), screen_(screen) {
    setObjectName(QStringLiteral("FloatingClearance"));
    screen->installEventFilter(this);
}

FloatingClearance* FloatingClearance::of(QWidget* screen) {
    if (auto* found = screen->findChild<FloatingClearance*>(QString(), Qt::FindDirectChildrenOnly)) return found;
    return new FloatingClearance(screen);
}

void FloatingClearance::track(QWidget* floater, Room room, int columnWidth) {
    if (!floater || !floater->parentWidget()) return;
    of(floater->parentWidget())->add(floater, room, columnWidth);
}

void FloatingClearance::add(QWidget* floater, Room room, int columnWidth) {
    for (Tracked& t : tracked_)
        if (t.widget == floater) {
            t.room = room;
            t.columnWidth = columnWidth;
            update();
            return;
        }
    tracked_.append(Tracked{floater, room, columnWidth});
    floater->installEventFilter(this);
    // A control gone gives its room back once the screen is through with it.
    connect(floater, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { update(); }); });
    update();
}

void FloatingClearance::keepCentred(QWidget* page) {
    if (page) page->setProperty(kCentredProperty, true);
}

QList<QWidget*> FloatingClearance::floatersOn(const QWidget* screen, const QWidget* except) {
    QList<QWidget*> out;
    const auto* self = screen ? screen->findChild<FloatingClearance*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!self) return out;
    for (const Tracked& t : self->tracked_)
        if (t.widget && t.widget != except && t.widget->parentWidget() == screen && t.widget->isVisibleTo(screen)) out.append(t.widget);
    return out;
}

QRect FloatingClearance::liftedAbove(QRect box, const QWidget* screen, const QWidget* except, bool alignRight) {
    const QList<QWidget*> others = floatersOn(screen, except);
    // Each lift moves the box strictly up, past one more control, so the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QWidget* other : others) {
            if (!other->geometry().intersects(box)) continue;
            box.moveBottom(other->geometry().top() - 1 - kGap);
            if (alignRight) box.moveRight(other->geometry().right());
            moved = true;
        }
    }
    return box;
}

QMargins FloatingClearance::reservedIn(const QWidget* content) {
    return content ? asMargins(content->property(kReserved)) : QMargins();
}

QMargins FloatingClearance::roomIn(const QWidget* screen, const QRect& view) {
    const auto* self = screen ? screen->findChild<FloatingClearance*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return self ? self->needIn(view) : QMargins();
}

void FloatingClearance::refresh(QWidget* screen) {
    if (!screen) return;
    if (auto* self = screen->findChild<FloatingClearance*>(QString(), Qt::FindDirectChildrenOnly)) self->update();
}

// A narrow control takes a column at the side it stands nearer to, up to half the view (the
// narrower pane of a split page still keeps the other half for its text); anything else (or a
// column that would take more) takes room below the content.
QMargins FloatingClearance::needIn(const QRect& view) const {
    QMargins need;
    for (const Tracked& t : tracked_) {
        QWidget* f = t.widget;
        if (!f || f->parentWidget() != screen_ || !f->isVisibleTo(screen_)) continue;
        const QRect r = f->geometry();
        if (!view.intersects(r)) continue;
        if (t.room == Room::column) {
            const int w = t.columnWidth > 0 ? std::min(t.columnWidth, r.width()) : r.width();
            const bool atRight = r.center().x() >= view.center().x();
            const int column = atRight ? view.right() - (r.right() - w + 1) + 1 + kGap : (r.left() + w - 1) - view.left() + 1 + kGap;
            if (column <= view.width() / 2) {
                if (atRight) need.setRight(std::max(need.right(), column));
                else need.setLeft(std::max(need.left(), column));
                continue;
            }
        }
        need.setBottom(std::max(need.bottom(), view.bottom() - r.top() + 1 + kGap));
    }
    return need;
}

void FloatingClearance::update() {
    if (updating_) return;
    updating_ = true;
    for (QScrollArea* area : screen_->findChildren<QScrollArea*>()) {
        // A scroll the screen puts in later (a side panel built again) is laid out inside it,
        // where no event of the screen shows it: its own showing and sizing size the room again.
        if (!watchedAreas_.contains(area)) {
            watchedAreas_.insert(area);
            area->installEventFilter(this);
            connect(area, &QObject::destroyed, this, [this](QObject* gone) { watchedAreas_.remove(gone); });
        }
        QWidget* content = area->widget();
        if (!content) continue;
        const bool page = isPageScroll(area, screen_);
        if (!page && !content->property(kBase).isValid()) continue;
        QMargins need;
        if (page) need = needIn(QRect(area->viewport()->mapTo(screen_, QPoint()), area->viewport()->size()));

        if (!content->property(kBase).isValid()) content->setProperty(kBase, asRect(content->contentsMargins()));
        const QMargins base = asMargins(content->property(kBase));
        // The page's own padding (its margins and its layout's) counts towards the room: the
        // margins grow only where it falls short.
        const QMargins laid = content->layout() ? content->layout()->contentsMargins() : QMargins();
        const auto side = [](int own, int padding, int needed) { return needed ? std::max(own, needed - padding) : own; };
        QMargins wanted(side(base.left(), laid.left(), need.left()), base.top(), side(base.right(), laid.right(), need.right()),
                        side(base.bottom(), laid.bottom(), need.bottom()));
        // What a column adds at one side it adds at the other too, where the page has the width:
        // a page that centres its content stays centred on the window, clear of the control.
        // A scroll the page lays inside its own column (inset from the screen's sides, under a
        // heading that starts where it starts) is no such page: its content keeps the column's
        // edge, and only the control's side grows.
        const int grown = std::max(wanted.left() - base.left(), wanted.right() - base.right());
        if (page && grown > 0 && (spansTheScreen(area, screen_) || centredByItsPage(area, screen_)) &&
            std::max(innerMinimumWidth(content), kLeastCentredColumn) + base.left() + base.right() + 2 * grown <= area->viewport()->width()) {
            wanted.setLeft(base.left() + grown);
            wanted.setRight(base.right() + grown);
        }
        content->setProperty(kReserved, asRect(need));
        if (content->contentsMargins() != wanted) content->setContentsMargins(wanted);
    }
    updating_ = false;
}

bool FloatingClearance::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        // A page that lays itself out again (its scroll built on first show, a card come in)
        // may have a new scroll under a control.
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

#include "app/widgets/kit_menu.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWidgetAction>
#include <algorithm>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

KitMenu::KitMenu(QWidget* owner, bool ownedByOwner) : QMenu(ownedByOwner ? owner : nullptr), owner_(owner) {
    setObjectName(QStringLiteral("KitMenu"));
    // The menu's own sheet and font: as a window it takes neither from the page it opens over.
    setStyleSheet(AppStyleSheet::build(owner));
    setFont(AppTokens::body(owner).font);
}

QPoint KitMenu::placeInside(const QPoint& wanted, const QSize& size, const QRect& bounds) {
    const int x = std::max(bounds.left(), std::min(wanted.x(), bounds.right() + 1 - size.width()));
    const int y = std::max(bounds.top(), std::min(wanted.y(), bounds.bottom() + 1 - size.height()));
    return {x, y};
}

QAction* KitMenu::addIconAction(const QString& icon, const QString& label, const QVariant& value) {
    // Drawn at twice the size, so the glyph stays sharp on a dense screen.
    QPixmap glyph(40, 40);
    glyph.setDevicePixelRatio(2);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        KitIcon::paint(p, QRectF(0, 0, 20, 20), icon, AppTokens::ink2(owner_ ? static_cast<const QObject*>(owner_.data()) : this), 20);
    }
    QAction* action = addAction(QIcon(glyph), label);
    action->setData(value);
    return action;
}

QAction* KitMenu::addRowAction(const KitMenuRow::Props& props, const QVariant& value) {
    auto* entry = new QWidgetAction(this);
    entry->setText(props.label);
    entry->setData(value);
    QPointer<QMenu> menu(this);
    // The entry is triggered before the menu closes (closing may delete the menu and the entry).
    entry->setDefaultWidget(new KitMenuRow(props, [entry, menu] {
        entry->trigger();
        if (menu) menu->close();
    }, this));
    addAction(entry);
    return entry;
}

QAction* KitMenu::choose(const QPoint& at) {
    chosen_ = nullptr;
    const QMetaObject::Connection taken = connect(this, &QMenu::triggered, this, [this](QAction* a) { chosen_ = a; });
    QAction* answered = exec(at);
    disconnect(taken);
    return answered ? answered : chosen_.data();
}

// The owner's window in global coordinates; without one, the screen the menu opens on.
QRect KitMenu::windowBounds() const {
    if (const QWidget* window = owner_ ? owner_->window() : nullptr; window && window->isVisible())
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (const QScreen* screen = QApplication::screenAt(pos())) return screen->availableGeometry();
    return {};
}

// Qt has placed the menu by then (at the point asked, flipped at the screen's edges only): it is
// moved into the window before it is first drawn.
void KitMenu::showEvent(QShowEvent* event) {
    QMenu::showEvent(event);
    const QRect bounds = windowBounds();
    if (bounds.isEmpty()) return;
    const QPoint inside = placeInside(pos(), size(), bounds);
    if (inside != pos()) move(inside);
}

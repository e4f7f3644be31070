#pragma once
#include "app/core/app_export.h"
#include <QMenu>
#include <QPointer>

#include "app/widgets/kit_menu_row.h"

// The kit's pop-up menu (every ⋮ and context menu): drawn in the app's text font and tokens, as
// the window's other controls are, and always opened inside the window of the widget it belongs
// to. A menu is a window of its own, so it inherits neither the window's font nor its edges:
// opened near the right or lower edge it would spill past the window (or off the screen).
class APP_EXPORT KitMenu : public QMenu {
    Q_OBJECT
public:
    // `owner` is the control the menu belongs to: its tokens draw the menu and its window bounds
    // it. The menu is the owner's child unless `ownedByOwner` is false (a menu run with `exec`
    // over a card that a live update may delete meanwhile).
    explicit KitMenu(QWidget* owner, bool ownedByOwner = true);

    // Where a menu of `size`, asked at `wanted`, opens inside `bounds` (all global): moved left
    // and up until it fits, never past the top-left corner.
    static QPoint placeInside(const QPoint& wanted, const QSize& size, const QRect& bounds);

    // An entry led by the icon `icon` (drawn in the owner's secondary ink) carrying `value` as
    // its data.
    QAction* addIconAction(const QString& icon, const QString& label, const QVariant& value);
    // An entry drawn as a `KitMenuRow` (its icon and label each in a colour of its own)
    // carrying `value` as its data. A click on it or Return takes it and closes the menu.
    QAction* addRowAction(const KitMenuRow::Props& props, const QVariant& value);

    // Runs the menu at `at` (global) and answers the entry taken: by the pointer, the keyboard
    // or a drawn row (which `exec` alone does not report); null when it was closed otherwise.
    QAction* choose(const QPoint& at);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRect windowBounds() const;

    QPointer<QWidget> owner_;
    QPointer<QAction> chosen_;
};

/*
 * Shows the error-book menu and, as a separate step, asks for a scope and opens the matching page.
 * `open` reports just the value of the chosen tile and returns while the menu is still up.
 * `pickScope` suspends while its sheet is shown, then turns the answer into the arguments of the
 * next route. Both hold the calling widget in a guarded pointer, since it may be gone when the
 * student answers.
 */
#include "app/modules/solutions/view/solution_error_book_menu.h"

#include <QMenu>
#include <QWidgetAction>

#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_menu.h"

namespace solution_error_book_menu {

void open(QWidget* anchor, QWidget* owner, const QList<MoreMenuTile::Props>& tiles, std::function<void(const QString& value)> onChoose) {
    auto* menu = new KitMenu(anchor ? anchor : owner);
    // The actions and tiles are children of the menu, so closing it frees them as well; the next
    // opening builds a new menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("ErrorBookMenu"));
    menu->setAccessibleName(QStringLiteral("Error Book"));
    QPointer<QWidget> self(owner);
    QPointer<QMenu> shown(menu);
    for (const MoreMenuTile::Props& tile : tiles) {
        auto* entry = new QWidgetAction(menu);
        entry->setText(tile.title);
        entry->setData(tile.value);
        const QString value = tile.value;
        QObject::connect(entry, &QAction::triggered, owner, [self, value, onChoose] {
            // Queued, so the choice runs on a later turn of the event loop, after the tile's
            // handler below has closed the menu. The value was copied because the action may be
            // deleted by then.
            QMetaObject::invokeMethod(self, [self, value, onChoose] { if (self) onChoose(value); }, Qt::QueuedConnection);
        });
        entry->setDefaultWidget(new MoreMenuTile(tile, [entry, shown] {
            entry->trigger();
            // Guarded because triggering the action may already have closed the menu.
            if (shown) shown->close();
        }, menu));
        menu->addAction(entry);
    }
    // Lines up the right edges: under an anchor 40 wide the menu starts at 40 minus the tile
    // width, level with the anchor's bottom.
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(anchor->width() - MoreMenuTile::kWidth, anchor->height())) : owner->mapToGlobal(QPoint());
    menu->popup(at);
}

// The parameters are taken by value because they live on in the coroutine across the wait, where
// references could dangle.
QCoro::Task<void> pickScope(QPointer<QWidget> caller, QString title, QString mockTitle, QString mockId, bool quiz) {
    QWidget* sheet = Routes::buildPage(QStringLiteral("errorBookScopePicker"),
                                       QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("categoryId"), QString()},
                                                   {QStringLiteral("categoryName"), QString()}, {QStringLiteral("currentMockTitle"), mockTitle},
                                                   {QStringLiteral("currentMockUserExamId"), mockId}});
    if (!sheet || !caller) co_return;
    auto shown = Overlays::showSheet(caller, sheet);
    const QVariantMap choice = (co_await std::move(shown)).toMap();
    // The caller is checked again, as it may have been destroyed while the sheet was open. An
    // empty answer opens nothing.
    if (!caller || choice.isEmpty()) co_return;
    const QString scope = choice.value(QStringLiteral("scope")).toString();
    QVariantMap args{{QStringLiteral("scope"), scope},
                     {QStringLiteral("scopeId"), choice.value(QStringLiteral("scopeId")).toString()},
                     {QStringLiteral("title"), choice.value(QStringLiteral("title")).toString()}};
    if (quiz) {
        kit_host::openRoute(caller, QStringLiteral("errorBookQuizMe"), args);
        co_return;
    }
    // Only the book gets this key, and only for the "mock" scope: Quiz-Me has returned above, and
    // other scopes leave it out.
    if (scope == QLatin1String("mock")) args.insert(QStringLiteral("showScopeToggle"), false);
    kit_host::openRoute(caller, QStringLiteral("errorbook"), args);
}

}  // namespace solution_error_book_menu

#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>

#include "app/modules/solutions/view/more_menu_tile.h"

// The solution review's way into the error book, which it reaches by route names only (the
// book builds on this module, so it cannot be linked from here).
namespace solution_error_book_menu {

// The menu of `tiles` under `anchor` (or at the top left of `owner` without one); a choice is
// handed to `onChoose` after the menu has gone, since it may push a page over the screen.
void open(QWidget* anchor, QWidget* owner, const QList<MoreMenuTile::Props>& tiles, std::function<void(const QString& value)> onChoose);
// The book's scope picker for this mock, then the book (or Quiz-Me with `quiz`) on the scope the
// student picked. The keys are the ones the book's routes read.
QCoro::Task<void> pickScope(QPointer<QWidget> caller, QString title, QString mockTitle, QString mockId, bool quiz);

}  // namespace solution_error_book_menu

/*
 * Opens the bookmarks page without waiting for its data: go starts the warm-up as a separate task,
 * then pushes the page and returns the push's result. onTap wraps this in a handler that does
 * nothing once the context widget is gone.
 */
#include "app/widgets/shared_views/optimistic_navigation.h"

#include <QPointer>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/widgets/kit_host.h"

namespace {

// The callable is taken by value, so it lives in the coroutine's frame until the warm-up ends.
QCoro::Task<void> runDetached(OptimisticNavigation::WarmUp warmUp) {
    try {
        auto task = warmUp();
        co_await std::move(task);
    } catch (...) {
        // A failed warm-up only means the hub loads its data itself.
    }
}

QCoro::Task<void> openedThenClosed(OptimisticNavigation::WarmUp warmUp, QPointer<QWidget> context) {
    if (!context) co_return;
    auto go = OptimisticNavigation::go(std::move(warmUp), context);
    co_await std::move(go);
}

}  // namespace

std::function<void()> OptimisticNavigation::onTap(QWidget* context, WarmUp warmUp) {
    QPointer<QWidget> guard(context);
    return [guard, warmUp] {
        if (guard) startTask(QStringLiteral("OptimisticNavigation.onTap"), openedThenClosed(warmUp, guard));
    };
}

QCoro::Task<QVariant> OptimisticNavigation::go(WarmUp warmUp, QWidget* context) {
    // An empty warmUp is allowed and just opens the page.
    if (warmUp) startTask(QStringLiteral("OptimisticNavigation warm-up"), runDetached(warmUp));
    auto push = kit_host::pushNamed(context, QStringLiteral("bookmarksunified"));
    co_return co_await std::move(push);
}

/*
 * Forwards requests for sheets, dialogs, routes and pages to the host found in the scope of the
 * given widget, looked up afresh on each request. Without a host, the calls that return a task
 * delete the widget handed to them and resolve with a null QVariant, while close and maybePop
 * answer false. The open functions pass the matching task to startTask, so their callers get no
 * result.
 */
#include "app/widgets/kit_host.h"

#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/widgets/kit_scope.h"

KitHost* KitHost::of(const QWidget* context) {
    AppScope* scope = kit_scope::of(context);
    return scope ? scope->get<KitHost>() : nullptr;
}

namespace kit_host {

namespace {

// Without a host the content has no place to go: it is dropped and the answer is null.
QCoro::Task<QVariant> dropped(QWidget* content) {
    // A QCoro task runs at once up to its first suspension, so the content is already gone when
    // the caller receives the task.
    delete content;
    co_return QVariant();
}

// Taken by value, the task lives in this coroutine's frame until it finishes; its QVariant is then
// discarded.
QCoro::Task<void> awaitClosed(QCoro::Task<QVariant> task) { co_await std::move(task); }

}  // namespace

QCoro::Task<QVariant> showSheet(QWidget* context, QWidget* content, bool dismissible) {
    KitHost* host = KitHost::of(context);
    return host ? host->showSheet(context, content, dismissible) : dropped(content);
}

QCoro::Task<QVariant> showDialog(QWidget* context, QWidget* content, bool dismissible) {
    KitHost* host = KitHost::of(context);
    return host ? host->showDialog(context, content, dismissible) : dropped(content);
}

void openDialog(QWidget* context, QWidget* content, bool dismissible) {
    startTask("kit_host.openDialog", awaitClosed(showDialog(context, content, dismissible)));
}

bool close(QWidget* content, const QVariant& result) {
    KitHost* host = KitHost::of(content);
    return host && host->close(content, result);
}

QCoro::Task<QVariant> pushNamed(QWidget* context, QString route, QVariant arguments) {
    KitHost* host = KitHost::of(context);
    return host ? host->pushNamed(context, std::move(route), std::move(arguments)) : dropped(nullptr);
}

void openRoute(QWidget* context, const QString& route, const QVariant& arguments) {
    startTask("kit_host.openRoute", awaitClosed(pushNamed(context, route, arguments)));
}

bool maybePop(QWidget* context) {
    KitHost* host = KitHost::of(context);
    return host && host->maybePop(context);
}

void leave(QWidget* page) {
    KitHost* host = KitHost::of(page);
    // The pop is asked first: if it succeeds the test stops there and the page is not touched
    // again; if it is refused, a held page stays visible.
    if (host && (host->maybePop(page) || host->holdsPage(page))) return;
    page->hide();
}

QCoro::Task<QVariant> pushPage(QWidget* context, QWidget* page, QString name) {
    KitHost* host = KitHost::of(context);
    return host ? host->pushPage(context, page, std::move(name)) : dropped(page);
}

QCoro::Task<QVariant> pushFadingPage(QWidget* context, QWidget* page, QString name) {
    KitHost* host = KitHost::of(context);
    return host ? host->pushFadingPage(context, page, std::move(name)) : dropped(page);
}

void openPage(QWidget* context, QWidget* page, const QString& name) {
    startTask("kit_host.openPage", awaitClosed(pushPage(context, page, name)));
}

}  // namespace kit_host

#include "app/widgets/kit_host.h"

#include <QWidget>

namespace {

KitHost::Hooks& hooks() {
    static KitHost::Hooks h;
    return h;
}

QCoro::Task<QVariant> nothingShown(QWidget* content) {
    delete content;
    co_return QVariant();
}

QCoro::Task<QVariant> nothingOpened() { co_return QVariant(); }

QCoro::Task<void> forget(QCoro::Task<QVariant> task) { co_await std::move(task); }

}  // namespace

void KitHost::install(Hooks h) { hooks() = std::move(h); }

bool KitHost::installed() { return bool(hooks().showSheet); }

QCoro::Task<QVariant> KitHost::showSheet(QWidget* context, QWidget* content, bool dismissible) {
    if (!hooks().showSheet) return nothingShown(content);
    return hooks().showSheet(context, content, dismissible);
}

QCoro::Task<QVariant> KitHost::showDialog(QWidget* context, QWidget* content, bool dismissible) {
    if (!hooks().showDialog) return nothingShown(content);
    return hooks().showDialog(context, content, dismissible);
}

bool KitHost::close(QWidget* content, const QVariant& result) {
    return hooks().close ? hooks().close(content, result) : false;
}

QCoro::Task<QVariant> KitHost::pushNamed(QWidget* context, QString route, QVariant arguments) {
    if (!hooks().pushNamed) return nothingOpened();
    return hooks().pushNamed(context, std::move(route), std::move(arguments));
}

void KitHost::openRoute(QWidget* context, const QString& route, const QVariant& arguments) {
    forget(pushNamed(context, route, arguments));
}

/*
 * Bridges the awaitable image load to plain callbacks and finds the loader through the widget's
 * scope.
 */
#include "app/widgets/image_loader.h"

#include <QPointer>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/widgets/kit_scope.h"

namespace {

// Parameters are taken by value, because the coroutine outlives the call that started it; the weak
// receiver is checked only after the wait.
QCoro::Task<void> deliverImage(QCoro::Task<QImage> load, QPointer<QObject> receiver,
                               std::function<void(const QImage&)> done) {
    const QImage image = co_await std::move(load);
    if (receiver) done(image);
}

}  // namespace

void ImageLoader::loadFor(QObject* receiver, const QUrl& url, QSize targetSize, std::function<void(const QImage&)> done) {
    startTask(QStringLiteral("ImageLoader.loadFor"), deliverImage(load(url, targetSize), receiver, std::move(done)));
}

ImageLoader* ImageLoader::of(const QWidget* context) {
    AppScope* scope = kit_scope::of(context);
    return scope ? scope->get<ImageLoader>() : nullptr;
}

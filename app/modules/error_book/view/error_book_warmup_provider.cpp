/*
 * Tells the mock's instructions whether there is anything to warm up on and opens the warm-up
 * page, both through the same category conversion.
 */
#include "app/modules/error_book/view/error_book_warmup_provider.h"

#include "app/modules/error_book/view/warmup_screen.h"
#include "app/widgets/kit_host.h"

namespace {
// An empty id becomes "no category", so it isn't sent on as a category with an empty name.
std::optional<QString> warmupCategory(const QString& id) { return id.isEmpty() ? std::nullopt : std::optional<QString>(id); }
}  // namespace

QCoro::Task<bool> ErrorBookWarmupProvider::hasWarmupMaterial(QString categoryId) {
    QPointer<ErrorBookService> service = service_;
    if (!service || service->token().isEmpty()) co_return false;
    // One entry is enough to answer yes or no, so no more are requested.
    auto fetch = service->preMockWarmup(warmupCategory(categoryId), 1);
    const QList<ErrorBookEntry> entries = co_await std::move(fetch);
    co_return !entries.isEmpty();
}

void ErrorBookWarmupProvider::openWarmup(QWidget* context, QString categoryId, QString title, std::function<void()> onContinue) {
    kit_host::openPage(context, new WarmupScreen(service_, warmupCategory(categoryId), title, std::move(onContinue)), QStringLiteral("warmupScreen"));
}

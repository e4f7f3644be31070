#include "app/widgets/prompt_room.h"

#include <QPointer>
#include <QWidget>

#include "app/core/signal_wait.h"
#include "app/widgets/tour_host.h"

namespace {

// The open dialog or sheet of `window` (the shell's overlay layers), or null.
QWidget* openLayer(const QWidget* window) {
    for (QWidget* layer : window->findChildren<QWidget*>(QStringLiteral("OverlayLayer")))
        if (layer->isVisible() && !layer->testAttribute(Qt::WA_TransparentForMouseEvents)) return layer;
    return nullptr;
}

}  // namespace

bool PromptRoom::taken(const QWidget* context) {
    const QWidget* window = context ? context->window() : nullptr;
    if (!window) return false;
    return TourHost::runningIn(context) || openLayer(window);
}

// Each wait ends with what stood in the way (the tour's end, the layer going away), and the
// room is looked at again: the next thing may already have come in its place.
QCoro::Task<bool> PromptRoom::waitForRoom(QWidget* context) {
    QPointer<QWidget> guard(context);
    while (guard && taken(guard)) {
        if (TourHost::runningIn(guard)) {
            SignalWait ended(TourHost::of(guard), &TourHost::ended);
            co_await ended;
        } else if (QWidget* layer = openLayer(guard->window())) {
            SignalWait gone(layer, &QObject::destroyed);
            co_await gone;
        }
    }
    co_return bool(guard);
}

#include "app/shell/overlays.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/shell/overlay_layer.h"

namespace {

QWidget* hostWindow(const QWidget* context) {
    if (!context) {
        if (auto* nav = Navigator::of(nullptr)) return nav->window();
        return nullptr;
    }
    return const_cast<QWidget*>(context)->window();
}

QList<OverlayLayer*> layersOf(const QWidget* context) {
    QWidget* window = hostWindow(context);
    if (!window) return {};
    return window->findChildren<OverlayLayer*>(QString(), Qt::FindDirectChildrenOnly);
}

QCoro::Task<QVariant> awaitLayer(std::shared_ptr<navigator_detail::RouteCompleter> completer) {
    if (completer->isDone()) co_return completer->result();
    SignalWait completed(completer.get(), &navigator_detail::RouteCompleter::completed);
    co_await completed;
    co_return completer->result();
}

// A dialog or sheet belongs to the page or the overlay that opened it, and goes with it (as
// dismissed): a page is deleted once it has left its navigator's stack (popped, replaced or
// removed, after its leave transition), an overlay once it has closed. So no question of a page
// that is gone stays up over the page that follows (an exam's question over its results). The
// overlay closes on the next turn of the event loop, when its opener's guards already read it as
// gone, so the opener's task that awaited the answer stops there and acts on nothing. An opener
// already leaving (a page off the stack, a closed overlay) binds nothing.
void closeWithOpener(OverlayLayer* layer, QWidget* context) {
    const auto bindTo = [layer](QObject* opener) {
        QObject::connect(opener, &QObject::destroyed, layer, [layer] {
            QMetaObject::invokeMethod(layer, [layer] { layer->finish(QVariant()); }, Qt::QueuedConnection);
        });
    };
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* owner = qobject_cast<OverlayLayer*>(w)) {
            if (!owner->completer()->isDone()) bindTo(owner);
            return;
        }
        if (auto* nav = qobject_cast<Navigator*>(w->parentWidget())) {
            if (nav->holds(w)) bindTo(w);
            return;
        }
    }
}

// The overlay stands over the page it was opened from, directly or through the overlay that
// opened it: a page pushed over that one comes in over the overlay too.
void followOpenerPage(OverlayLayer* layer, QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* owner = qobject_cast<OverlayLayer*>(w)) {
            if (QWidget* page = owner->ownerPage()) layer->followPage(Navigator::of(page), page);
            return;
        }
        if (auto* nav = qobject_cast<Navigator*>(w->parentWidget())) {
            if (nav->holds(w)) layer->followPage(nav, w);
            return;
        }
    }
}

QCoro::Task<QVariant> show(QWidget* context, QWidget* content, OverlayLayer::Kind kind, bool dismissible) {
    QWidget* window = hostWindow(context);
    if (!window) {
        delete content;
        throw std::runtime_error("Overlays: no window to show the overlay in");
    }
    // The overlay is a child of the window, beside the root that carries the app's scope: its
    // content takes the scope of the page that opened it (unless it brings one), so it finds that
    // page's stores. Before the layer shows it, as content may look them up when first shown.
    if (!AppScope::of(content))
        if (AppScope* scope = AppScope::of(context)) AppScope::attach(content, scope);
    auto* layer = new OverlayLayer(window, content, kind, dismissible);
    layer->setTextScale(theme_context::textScale(context));
    closeWithOpener(layer, context);
    followOpenerPage(layer, context);
    return awaitLayer(layer->completer());
}

}  // namespace

QCoro::Task<QVariant> Overlays::showDialog(QWidget* context, QWidget* content, bool dismissible) {
    return show(context, content, OverlayLayer::Kind::dialog, dismissible);
}

QCoro::Task<QVariant> Overlays::showSheet(QWidget* context, QWidget* content, bool dismissible) {
    return show(context, content, OverlayLayer::Kind::sheet, dismissible);
}

QCoro::Task<QVariant> Overlays::showToast(QWidget* context, QString message, int durationMs) {
    QWidget* window = hostWindow(context);
    if (!window) co_return QVariant();
    auto* label = new QLabel(message);
    label->setWordWrap(true);
    label->setContentsMargins(18, 10, 18, 10);
    const TextStyle style = AppTokens::body(context ? context : window);
    label->setFont(style.font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTokens::surface(window).name()));
    int offset = 0;
    for (OverlayLayer* other : layersOf(window)) {
        if (other->kind() == OverlayLayer::Kind::toast && other->isVisible())
            offset += other->content()->sizeHint().height() + 8;
    }
    auto* layer = new OverlayLayer(window, label, OverlayLayer::Kind::toast, false);
    layer->setToastOffset(offset);
    QPointer<OverlayLayer> guard(layer);
    QTimer::singleShot(durationMs, layer, [guard] {
        if (guard) guard->finish(QVariant());
    });
    auto task = awaitLayer(layer->completer());
    co_return co_await std::move(task);
}

bool Overlays::close(QWidget* content, const QVariant& result) {
    for (QWidget* w = content; w; w = w->parentWidget()) {
        if (auto* layer = qobject_cast<OverlayLayer*>(w)) {
            layer->finish(result);
            return true;
        }
    }
    return false;
}

int Overlays::openCount(const QWidget* context) {
    int n = 0;
    for (OverlayLayer* layer : layersOf(context)) {
        if (layer->kind() != OverlayLayer::Kind::toast && layer->isVisible()) ++n;
    }
    return n;
}

bool Overlays::dismissTop(const QWidget* context) {
    const QList<OverlayLayer*> layers = layersOf(context);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        OverlayLayer* layer = *it;
        if (layer->kind() == OverlayLayer::Kind::toast || !layer->isVisible()) continue;
        if (!layer->dismissible()) return false;
        layer->finish(QVariant());
        return true;
    }
    return false;
}

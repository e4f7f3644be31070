#include "app/shell/duzeri_ask_button.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/routes.h"
#include "app/widgets/tour_host.h"

namespace {
const QString kDuzeriAskButtonRoute = QStringLiteral("duzeriAskButton");

// The route's page when the tutor built it; the module error page (a failed load) is dropped, a
// whole page must never sit over a screen as its button.
QWidget* duzeriAskButtonBuilt(const QVariantMap& args, const char* expectedName) {
    QWidget* page = Routes::buildPage(kDuzeriAskButtonRoute, args);
    if (page && page->objectName() != QLatin1String(expectedName)) {
        delete page;
        return nullptr;
    }
    return page;
}
// Publishes a screen's fixed context once the screen is shown inside the app's scope, then goes.
class DuzeriFixedContextPublisher : public QObject {
public:
    DuzeriFixedContextPublisher(QWidget* screen, DuzeriScreenContext context) : QObject(screen), context_(std::move(context)) {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            if (auto* board = AppScope::find<DuzeriContextBoard>(watched)) {
                board->publish(watched, context_);
                watched->removeEventFilter(this);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DuzeriScreenContext context_;
};

// Whether `sibling` dims what lies under it: an open dialog or sheet, or a running tour.
bool dims(const QObject* sibling) {
    if (auto* layer = qobject_cast<const OverlayLayer*>(sibling))
        return layer->isVisible() && layer->kind() != OverlayLayer::Kind::toast && layer->backdropColor().alpha() > 0;
    auto* tour = qobject_cast<const TourHost*>(sibling);
    return tour && tour->running();
}

// Keeps the button under every dim that shares its parent (a screen shown as its own window
// carries its sheets and tours as its children): the button raises itself above the page's
// content whenever it is placed again (a resize, a card arriving), and would otherwise come up
// bright above a sheet or a tour opened before.
class UnderEveryDim : public QObject {
public:
    explicit UnderEveryDim(QWidget* button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange && watched == parent()) keepUnder(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    static void keepUnder(QWidget* button) {
        QWidget* holder = button->parentWidget();
        if (!holder) return;
        // The lowest dim of the parent: the button goes just under it when it stands above it.
        bool passedButton = false;
        for (QObject* sibling : holder->children()) {
            if (sibling == button) {
                passedButton = true;
                continue;
            }
            if (!dims(sibling)) continue;
            if (passedButton) return;  // already under the lowest dim
            button->stackUnder(static_cast<QWidget*>(sibling));
            return;
        }
    }
};
}  // namespace

namespace duzeri_ask_button {

void attach(QWidget* screen, int initialBottom, int initialRight, const DuzeriScreenContext& fixedContext) {
    if (!screen) return;
    new DuzeriFixedContextPublisher(screen, fixedContext);
    attach(screen, initialBottom, initialRight);
}


void attach(QWidget* screen, int initialBottom, int initialRight) {
    if (!screen) return;
    QPointer<QWidget> guard(screen);
    QTimer::singleShot(0, screen, [guard, initialBottom, initialRight] {
        if (!guard) return;
        QWidget* ask = duzeriAskButtonBuilt(QVariantMap{{QStringLiteral("bottom"), initialBottom}, {QStringLiteral("right"), initialRight}},
                                            "DuzeriAware");
        if (!ask) return;
        ask->setParent(guard);
        new UnderEveryDim(ask);
        ask->show();
        ask->raise();
    });
}

QWidget* buildExpanded() {
    QWidget* ask = duzeriAskButtonBuilt(QVariantMap{{QStringLiteral("always_expanded"), true}}, "DuzeriFloatingButton");
    if (ask) new UnderEveryDim(ask);
    return ask;
}

}  // namespace duzeri_ask_button

#include "app/shell/duzeri_ask_button.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/routes.h"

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
        ask->show();
        ask->raise();
    });
}

QWidget* buildExpanded() {
    return duzeriAskButtonBuilt(QVariantMap{{QStringLiteral("always_expanded"), true}}, "DuzeriFloatingButton");
}

}  // namespace duzeri_ask_button

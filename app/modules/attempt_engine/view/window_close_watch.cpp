#include "app/modules/attempt_engine/view/window_close_watch.h"

#include <QEvent>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/close_saves.h"

void WindowCloseWatch::ensure(QWidget* window, CloseSaves& saves) {
    if (!window) return;
    for (auto* watch : window->findChildren<WindowCloseWatch*>(Qt::FindDirectChildrenOnly))
        if (watch->saves_ == &saves) return;
    new WindowCloseWatch(window, saves);
}

WindowCloseWatch::WindowCloseWatch(QWidget* window, CloseSaves& saves) : QObject(window), window_(window), saves_(&saves) {
    window->installEventFilter(this);
}

bool WindowCloseWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::Close || passing_ || !saves_ || !saves_->holding())
        return QObject::eventFilter(watched, event);
    // Asked again while the saves run (a second click on the close box): the first request
    // closes the window when they are done.
    event->ignore();
    if (!saving_) {
        saving_ = true;
        startTask(QStringLiteral("WindowCloseWatch.saveThenClose"), saveThenClose());
    }
    return true;
}

QCoro::Task<void> WindowCloseWatch::saveThenClose() {
    QPointer<WindowCloseWatch> self(this);
    auto saves = saves_->runAll();
    co_await std::move(saves);
    if (!self || !window_) co_return;
    saving_ = false;
    passing_ = true;
    window_->close();
    if (self) passing_ = false;
}

namespace attempt_engine {

void keepOnWindowClose(QWidget* screen, CloseSaves& saves, CloseSaves::Save save) {
    if (!screen) return;
    saves.hold(screen, std::move(save));
    WindowCloseWatch::ensure(screen->window(), saves);
}

}  // namespace attempt_engine

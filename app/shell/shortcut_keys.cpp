#include "app/shell/shortcut_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "app/shell/overlays.h"
#include "app/widgets/tour_host.h"

QList<QPair<QKeySequence, ShortcutAction>> ShortcutKeys::keys() {
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_B), ShortcutAction::toggleDrawer},
        {QKeySequence(Qt::CTRL | Qt::Key_1), ShortcutAction::goHome},
        {QKeySequence(Qt::CTRL | Qt::Key_2), ShortcutAction::goNotes},
        {QKeySequence(Qt::CTRL | Qt::Key_3), ShortcutAction::goVideos},
        {QKeySequence(Qt::CTRL | Qt::Key_4), ShortcutAction::goMcqBank},
        {QKeySequence(Qt::CTRL | Qt::Key_5), ShortcutAction::goMocks},
    };
}

ShortcutKeys* ShortcutKeys::attach(QWidget* window, std::function<QWidget*()> context, ShortcutBus* bus) {
    if (!window || !bus) return nullptr;
    if (auto* attached = window->findChild<ShortcutKeys*>(QString(), Qt::FindDirectChildrenOnly)) return attached;
    return new ShortcutKeys(window, std::move(context), bus);
}

ShortcutKeys::ShortcutKeys(QWidget* window, std::function<QWidget*()> context, ShortcutBus* bus)
    : QObject(window), context_(std::move(context)), bus_(bus) {
    for (const auto& [sequence, action] : keys()) {
        auto* key = new QShortcut(sequence, window);
        key->setObjectName(QStringLiteral("ShortcutKeys"));
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, action = action] { press(action); });
    }
}

void ShortcutKeys::press(ShortcutAction action) {
    QWidget* context = context_ ? context_() : nullptr;
    if (!bus_ || !context || TourHost::runningIn(context)) return;
    // An open sheet or dialog (a tour's question among them) is what the student is answering:
    // the key would change the page under it and take the question away, so it does nothing.
    if (Overlays::openCount(context) > 0) return;
    bus_->dispatch(action);
}

/*
 * Turns the window's global key presses into actions on the shortcut bus. Each press is checked
 * against the exam hold, a running tour and the open overlays before it is dispatched.
 */
#include "app/shell/shortcut_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "app/shell/exam_key_hold.h"
#include "app/shell/overlays.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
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
        // The action is copied into the lambda, since the loop variable is gone by the time a key
        // is pressed.
        connect(key, &QShortcut::activated, this, [this, action = action] { press(action); });
    }
}

void ShortcutKeys::press(ShortcutAction action) {
    // Asked anew at each press, because the view may not exist yet when the keys are attached.
    QWidget* context = context_ ? context_() : nullptr;
    if (!bus_ || !context || exam_key_hold::holds() || TourHost::runningIn(context)) return;
    // A tour's offer is no question the student must answer first: the key acts, and the offer
    // goes with the page it was made on. Any other sheet or dialog keeps the key from acting.
    QList<TutorialPromptDialog*> offers;
    for (TutorialPromptDialog* offer : context->window()->findChildren<TutorialPromptDialog*>())
        if (offer->isVisible()) offers << offer;
    // Offers count among the open overlays, so only a surplus blocks the key: two open with one
    // offer returns here, one open that is itself the offer goes on.
    if (Overlays::openCount(context) > offers.size()) return;
    // The offers close before the dispatch, so the handlers act with none left open over the page.
    for (TutorialPromptDialog* offer : offers) Overlays::close(offer);
    bus_->dispatch(action);
}

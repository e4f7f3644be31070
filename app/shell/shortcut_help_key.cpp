/*
 * Binds Ctrl+/ on a window to a list of shortcuts, choosing the exam's list or the general one by
 * the page on top. The open_ flag spans the whole life of the shown list.
 */
#include "app/shell/shortcut_help_key.h"

#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/desktop_shortcuts_dialog.h"

ShortcutHelpKey* ShortcutHelpKey::attach(QWidget* window, std::function<QWidget*()> context) {
    if (!window) return nullptr;
    if (auto* attached = window->findChild<ShortcutHelpKey*>(QString(), Qt::FindDirectChildrenOnly)) return attached;
    return new ShortcutHelpKey(window, std::move(context));
}

ShortcutHelpKey::ShortcutHelpKey(QWidget* window, std::function<QWidget*()> context) : QObject(window), context_(std::move(context)) {
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Slash), window);
    key->setObjectName(QStringLiteral("ShortcutHelpKey"));
    connect(key, &QShortcut::activated, this, &ShortcutHelpKey::open);
}

void ShortcutHelpKey::open() {
    QPointer<QWidget> context(context_ ? context_() : nullptr);
    if (!context || open_) return;
    // Set before the task starts, so a press that arrives while the list is showing returns early.
    open_ = true;
    const Navigator* nav = Navigator::of(context);
    const bool exam = usesExamKeys(nav ? nav->topPage() : nullptr);
    // The lambda captures nothing and takes its state as parameters: those are kept in the
    // coroutine frame, while captures would die with the temporary lambda at the first suspension.
    startTask(QStringLiteral("keyboard shortcuts help"), [](QPointer<ShortcutHelpKey> self, QPointer<QWidget> context, bool exam) -> QCoro::Task<void> {
        if (exam) {
            auto shown = showExamShortcutsHelp(context);
            co_await std::move(shown);
        } else {
            auto shown = showDesktopShortcutsOverlay(context);
            co_await std::move(shown);
        }
        if (self) self->open_ = false;
    }(this, context, exam));
}

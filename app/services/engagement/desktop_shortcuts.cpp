#include "app/services/engagement/desktop_shortcuts.h"

QList<DesktopShortcut> kDesktopShortcuts() {
    const QString g = QStringLiteral("Global"), m = QStringLiteral("MCQ Attempt"), n = QStringLiteral("Notes Reader");
    return {
        {"Open Unified Search", "Ctrl+K", "Search across MCQs, notes, videos, mocks and bookmarks.", g},
        {"Keyboard shortcuts help", "Ctrl+/", "Show this overlay.", g},
        {"Toggle drawer", "Ctrl+B", "Collapse or expand the left sidebar.", g},
        {"Go to Home", "Ctrl+1", "Jump to the Dashboard tab.", g},
        {"Go to Notes", "Ctrl+2", "Jump to Notes browser.", g},
        {"Go to Videos", "Ctrl+3", "Jump to Video library.", g},
        {"Go to MCQ Bank", "Ctrl+4", "Jump to MCQ practice.", g},
        {"Go to Mock Exams", "Ctrl+5", "Jump to Mock test list.", g},
        {"Pick option A / B / C / D", "1 / 2 / 3 / 4", "Select an answer without lifting your hands off the keys.", m},
        {"Submit + Next", "Space", "Submit the current answer and advance.", m},
        {"Previous / Next question", QStringLiteral("\u2190 / \u2192"), "Arrow keys move between questions.", m},
        {"Mark for review", "M", "Flag a question to revisit before submitting.", m},
        // In practice B is not an option key: it toggles the bookmark, and 2 picks option B.
        {"Bookmark question", "B", "Bookmark or unbookmark the current question in practice.", m},
        {"Show explanation", "E", "Toggle the answer explanation panel.", m},
        {"Split view (PDF + notes)", "Ctrl+\\", "Open the reader's side-by-side panel.", n},
        {"AI summary", "Ctrl+Shift+S", "Generate / open the page summary.", n},
        {"Quick highlight", "H", "Highlight the currently-selected text.", n},
        {"Toggle annotation tools", "A", "Show ink / text / shape annotation bar.", n},
    };
}

int ShortcutBus::add(Handler handler) {
    const int id = nextId_++;
    handlers_.append({id, std::move(handler)});
    return id;
}

void ShortcutBus::remove(int id) {
    handlers_.removeIf([id](const QPair<int, Handler>& h) { return h.first == id; });
}

bool ShortcutBus::dispatch(ShortcutAction action) const {
    for (auto it = handlers_.crbegin(); it != handlers_.crend(); ++it)
        if (it->second && it->second(action)) return true;
    return false;
}

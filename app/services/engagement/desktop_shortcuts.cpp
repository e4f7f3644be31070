#include "app/services/engagement/desktop_shortcuts.h"

KeyPlatform currentKeyPlatform() {
#if defined(Q_OS_MACOS)
    return KeyPlatform::mac;
#elif defined(Q_OS_WIN)
    return KeyPlatform::windowsPc;
#else
    return KeyPlatform::linuxPc;
#endif
}

QString platformId(KeyPlatform platform) {
    switch (platform) {
    case KeyPlatform::mac: return QStringLiteral("macos");
    case KeyPlatform::windowsPc: return QStringLiteral("windows");
    case KeyPlatform::linuxPc: break;
    }
    return QStringLiteral("linux");
}

QString platformName(KeyPlatform platform) {
    switch (platform) {
    case KeyPlatform::mac: return QStringLiteral("macOS");
    case KeyPlatform::windowsPc: return QStringLiteral("Windows");
    case KeyPlatform::linuxPc: break;
    }
    return QStringLiteral("Linux");
}

QString platformKeys(const QString& keys, KeyPlatform platform) {
    if (platform != KeyPlatform::mac) return keys;
    QString out = keys;
    return out.replace(QStringLiteral("Ctrl"), QStringLiteral("Cmd"));
}

QString shortcutsHelpHint(KeyPlatform platform) { return platformKeys(QStringLiteral("Ctrl + /"), platform); }

namespace {

// Written with the Control key's name; `kDesktopShortcuts` names the keys for this desktop.
QList<DesktopShortcut> allShortcuts() {
    const QString g = QStringLiteral("Global"), h = QStringLiteral("Home"), m = QStringLiteral("MCQ Attempt"),
                  x = QStringLiteral("Timed Exam"), n = QStringLiteral("Notes Reader");
    return {
        {"Open Unified Search", "Ctrl+K", "Search across MCQs, notes, videos, mocks and bookmarks.", g},
        {"Keyboard shortcuts help", "Ctrl+/", "Show this overlay.", g},
        // The drawer and the tabs are the home's: on a page opened over it these keys do
        // nothing, so they are not listed as global.
        // The drawer is the menu that slides in at the window's right edge.
        {"Toggle drawer", "Ctrl+B", "Open or close the menu drawer.", h},
        // Ctrl+1 ... Ctrl+4 choose the home's tabs in bar order; each row names the tab it opens,
        // and a key past the last tab does nothing, so it is not listed.
        {"Go to Home", "Ctrl+1", "Jump to the Dashboard tab.", h},
        {"Go to Leaderboard", "Ctrl+2", "Jump to the Leaderboard tab.", h},
        {"Go to Community", "Ctrl+3", "Jump to the Community tab.", h},
        {"Go to Vidir Tutor", "Ctrl+4", "Jump to the Vidir Tutor tab.", h},
        // The practice player's own keys. Picking an option already records it, so Space only
        // moves on; E is the fifth option's letter there, not a key of the explanation.
        // A timed test, a mock and the Quiz of the Day read the digits and Space otherwise (see
        // the Timed Exam block), so these rows say they are practice keys.
        {"Pick option A / B / C / D", "1 / 2 / 3 / 4", "In practice, select an answer without lifting your hands off the keys.", m},
        {"Pick an option by its letter", "A / C / D / E", "Every letter but B, which bookmarks: pick option B with 2.", m},
        {"Next question", "Space", "In practice, advance to the next question; your pick is already kept.", m},
        {"Previous / Next question", QStringLiteral("\u2190 / \u2192"), "Arrow keys move between questions.", m},
        {"Mark for review", "M", "Flag a question to revisit before submitting.", m},
        // In practice B is not an option key: it toggles the bookmark, and 2 picks option B.
        {"Bookmark question", "B", "Bookmark or unbookmark the current question in practice, in the solutions review or on its page from search.", m},
        // The timed exams (tests, mocks and their sections) keep keys of their own: the letters
        // pick and the digits jump, as their own help lists.
        {"Pick option A / B / C / D", "A / B / C / D", "In a timed test, a mock or the Quiz of the Day the letters pick the options.", x},
        {"Jump to a question", QStringLiteral("1 \u2026 9"), "Digits go straight to that question number.", x},
        {"Previous / Next question", QStringLiteral("\u2190 / \u2192"), "Arrow keys move between questions; Space does not move on here.", x},
        {"Mark for review", "R", "Flag a question to revisit before submitting.", x},
        {"Mark as a guess", "G", "Note that the answer is a guess.", x},
        // The reader answers these keys with a tip for now, so each line says what the tip is.
        {"Split view (PDF + notes)", "Ctrl+\\", "Coming soon: for now the reader tells you to open a new window.", n},
        {"AI summary", "Ctrl+Shift+S", QStringLiteral("Points you to the AI \u2728 button, which makes the page summary."), n},
        {"Quick highlight", "H", "Shows how to highlight: drag-select the text first.", n},
        {"Toggle annotation tools", "A", "Shows where the annotation toolbar opens (top right).", n},
    };
}
}  // namespace

QList<DesktopShortcut> kDesktopShortcuts() {
    QList<DesktopShortcut> out = allShortcuts();
    for (DesktopShortcut& s : out) s.keys = platformKeys(s.keys);
    return out;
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

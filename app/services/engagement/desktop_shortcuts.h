#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// One row of the keyboard-shortcuts help.
struct APP_EXPORT DesktopShortcut {
    QString label;
    QString keys;
    QString description;
    QString section;
};

// The desktops whose key names differ: a Mac's shortcuts use its Command key ("Cmd"), Linux's
// and Windows' the Control key ("Ctrl").
enum class KeyPlatform { mac, linuxPc, windowsPc };
// The desktop this program was built for.
APP_EXPORT KeyPlatform currentKeyPlatform();
// The desktop's value in the lines that say what this machine is ("Platform" rows, the device
// list, a bug report): "linux", "windows" or "macos".
APP_EXPORT QString platformId(KeyPlatform platform = currentKeyPlatform());
// The desktop's name in a sentence or beside a version: "Linux", "Windows" or "macOS".
APP_EXPORT QString platformName(KeyPlatform platform = currentKeyPlatform());
// `keys` written in `platform`'s names: "Ctrl+K" reads "Cmd+K" on a Mac, as it is on Linux and
// Windows.
APP_EXPORT QString platformKeys(const QString& keys, KeyPlatform platform = currentKeyPlatform());
// The settings' hint for the keyboard-shortcuts help: "Ctrl + /" ("Cmd + /" on a Mac).
APP_EXPORT QString shortcutsHelpHint(KeyPlatform platform = currentKeyPlatform());

// The shortcuts of the help, in order ("Global", "MCQ Attempt", "Timed Exam", "Notes Reader"),
// their keys in this desktop's names.
APP_EXPORT QList<DesktopShortcut> kDesktopShortcuts();
// This program always runs on a desktop.
inline bool isDesktopPlatform() { return true; }

// The actions behind the keys of the help (each option key and arrow counts on its own).
enum class ShortcutAction {
    openSearch, showHelp, toggleDrawer, goHome, goNotes, goVideos, goMcqBank, goMocks,
    pickA, pickB, pickC, pickD, submitNext, previous, next, markForReview, showExplanation,
    splitView, aiSummary, quickHighlight, annotationTools
};

// The handlers of the open screens; the newest is tried first, and the first that takes the
// action ends the search.
class APP_EXPORT ShortcutBus : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(ShortcutAction)>;
    using QObject::QObject;

    // Adds a handler; the returned id removes it.
    int add(Handler handler);
    void remove(int id);
    // True when a handler took the action.
    bool dispatch(ShortcutAction action) const;
    int handlerCount() const { return int(handlers_.size()); }

private:
    QList<QPair<int, Handler>> handlers_;
    int nextId_ = 1;
};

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

// The shortcuts of the help, in order ("Global", "MCQ Attempt", "Timed Exam", "Notes Reader").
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

#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

class QWidget;

// Ctrl+/ over the main window: the keys of the page on top. An exam driven by the exam keys (a
// timed, sectioned or mock exam) lists its own keys, the ones that act there; every other page
// lists the app's shortcuts. One list at a time: a second press while one is open does nothing.
class APP_EXPORT ShortcutHelpKey : public QObject {
    Q_OBJECT
public:
    // Attaches the key to `window` once (a second call finds the first); `context` answers the
    // navigator's view the lists open over, or null while there is none.
    static ShortcutHelpKey* attach(QWidget* window, std::function<QWidget*()> context);

private:
    ShortcutHelpKey(QWidget* window, std::function<QWidget*()> context);
    void open();

    std::function<QWidget*()> context_;
    bool open_ = false;
};

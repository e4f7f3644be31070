#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

class QWidget;

// Ctrl+K over the main window opens the search page from whatever page is on top, as the
// shortcuts help promises ("Open Unified Search" is a global key, not the home's own). The key
// does nothing while the search page is already on top or a sheet or dialog is open, so it never
// stacks a second search or slips a page under an open question; nor while an exam runs
// (`exam_key_hold`).
class APP_EXPORT SearchKey : public QObject {
    Q_OBJECT
public:
    // The route the key opens.
    static constexpr const char* kRoute = "globalSearch";

    // Attaches the key to `window` once (a second call finds the first); `context` answers the
    // navigator's view the page opens in, or null while there is none (before the first page).
    static SearchKey* attach(QWidget* window, std::function<QWidget*()> context);

private:
    SearchKey(QWidget* window, std::function<QWidget*()> context);
    void open();

    std::function<QWidget*()> context_;
};

#pragma once
#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// What the kit needs of the app shell, which sits above it: presenting sheets and dialogs over
// the window, closing the one that holds a view, and opening named routes. The shell installs
// the hooks at start (tests install them too); until then nothing is shown and every call
// answers null, so a kit view never depends on the shell being linked.
class KitHost {
public:
    struct Hooks {
        std::function<QCoro::Task<QVariant>(QWidget* context, QWidget* content, bool dismissible)> showSheet;
        std::function<QCoro::Task<QVariant>(QWidget* context, QWidget* content, bool dismissible)> showDialog;
        std::function<bool(QWidget* content, const QVariant& result)> close;
        std::function<QCoro::Task<QVariant>(QWidget* context, QString route, QVariant arguments)> pushNamed;
    };

    static void install(Hooks hooks);
    static bool installed();

    // A modal sheet along the bottom edge holding `content` (ownership passes to the overlay);
    // resolves with the value it was closed with (null when dismissed).
    static QCoro::Task<QVariant> showSheet(QWidget* context, QWidget* content, bool dismissible = true);
    // A centred modal dialog holding `content`.
    static QCoro::Task<QVariant> showDialog(QWidget* context, QWidget* content, bool dismissible = true);
    // Closes the sheet or dialog that holds `content`; false when it is in none.
    static bool close(QWidget* content, const QVariant& result = {});
    // Opens a named route over the current page; resolves when it is popped.
    static QCoro::Task<QVariant> pushNamed(QWidget* context, QString route, QVariant arguments = {});
    // Starts pushNamed without waiting for the page to close.
    static void openRoute(QWidget* context, const QString& route, const QVariant& arguments = {});
};

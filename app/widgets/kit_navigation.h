#pragma once
#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// The page moves the kit's views make beyond opening named routes: closing the page they sit
// on and opening a page they build themselves (a page the route table does not list). The shell
// installs the hooks; until then nothing moves and `maybePop` answers false.
class KitNavigation {
public:
    struct Hooks {
        std::function<bool(QWidget* context)> maybePop;
        std::function<QCoro::Task<QVariant>(QWidget* context, QWidget* page, QString name)> pushPage;
    };

    static void install(Hooks hooks);
    // Closes the top page when the navigator can (never the last one).
    static bool maybePop(QWidget* context);
    // Opens `page` (ownership passes on) as a new page whose route carries `name`; resolves when
    // it is closed.
    static QCoro::Task<QVariant> pushPage(QWidget* context, QWidget* page, QString name);
    // Starts pushPage without waiting for the page to close.
    static void openPage(QWidget* context, QWidget* page, const QString& name);
};

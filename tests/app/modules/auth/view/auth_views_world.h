#pragma once
#include <QStringList>
#include <QWidget>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "engine/messenger.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/temp_storage.h"

class AppScope;
class LoginStore;
class Navigator;

namespace auth_views_testing {

// A window for the sign-in screens: the app's route table with the auth routes (the screens of
// other features open a blank page of their name), an app scope with a fresh sign-in store, a
// connectivity plug-in that answers `connectivity`, drawn light or dark. The sandbox is started
// once per test class and passed in.
class AuthViewsWorld {
public:
    explicit AuthViewsWorld(bool dark = false);
    ~AuthViewsWorld();

    QWidget* window() const { return window_.get(); }
    Navigator* navigator() const { return navigator_; }
    AppScope* scope() const { return scope_; }
    LoginStore* store() const { return store_; }
    engine::Messenger& messenger() { return messenger_; }

    // Replaces the stack with the route and shows the window.
    void open(const QString& route, const QVariantMap& arguments = {});
    // The route names on the stack, bottom first.
    QStringList stack() const;
    QString top() const;
    // The messages of the toasts on screen.
    QStringList toasts() const;
    // The colour of the toast on screen that says `message` (invalid when there is none).
    QColor toastColour(const QString& message) const;
    // Saves the window as build/screenshots/auth/<name>.png.
    bool shot(const QString& name);
    static void settle(int ms = 120);

    QStringList connectivity{QStringLiteral("wifi")};

private:
    testing_support::TempStorage dirs_;
    engine::Messenger messenger_;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    LoginStore* store_ = nullptr;
    Navigator* navigator_ = nullptr;
};

// One sandbox for a test class, with the API root pointed at it.
class SandboxRoot {
public:
    SandboxRoot();
    ~SandboxRoot();
    bool started() const { return started_; }
    QString lastCode(const QString& address);
    void expireCode(const QString& address);
    void reset();
    // Calls `path` under the API root (a "/__sandbox" path at the server's root) with a JSON body (and a session token) and answers the
    // reply's body; for setting the scene of a test (a code sent, a session opened).
    Json call(const QByteArray& method, const QString& path, const Json& body, const QString& token = {});
    // Signs the demo student in and answers the session token.
    QString demoToken();

private:
    testing_support::SandboxProcess process_;
    QByteArray previousRoot_;
    bool started_ = false;
};

template <typename T>
T* findIn(QWidget* window) {
    for (T* w : window->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace auth_views_testing

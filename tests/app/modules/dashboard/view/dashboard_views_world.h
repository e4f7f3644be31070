#pragma once
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "app/models/json_kit.h"
#include "engine/messenger.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/temp_storage.h"

class AppScope;
class HomeStore;
class Navigator;

namespace dashboard_views_testing {

// One sandbox for a test class, with the API root pointed at it, and the demo student's sign-in.
class SandboxRoot {
public:
    SandboxRoot();
    ~SandboxRoot();
    bool started() const { return started_; }
    // Empties the sandbox's state and signs the demo student in; answers the token.
    QString resetAndSignIn();
    // Posts to the API root, as the student of `token` when one is given.
    Json post(const QString& apiPath, const Json& body, const QString& token = {});

private:
    testing_support::SandboxProcess process_;
    QByteArray previousRoot_;
    bool started_ = false;
};

// A window for the dashboard's screens: the app's route table with the dashboard routes (the
// screens of other features open a blank page of their name), an app scope whose home store is
// created by the module's own registration, a connectivity plug-in that answers `connectivity`,
// drawn light or dark, signed in with `token`.
class DashboardViewsWorld {
public:
    DashboardViewsWorld(const QString& token, bool dark = false, QSize size = QSize(1280, 800));
    ~DashboardViewsWorld();

    QWidget* window() const { return window_.get(); }
    Navigator* navigator() const { return navigator_; }
    AppScope* scope() const { return scope_; }
    HomeStore* homeStore() const;

    // Replaces the stack with the route and shows the window.
    void open(const QString& route, const QVariantMap& arguments = {});
    // Opens the route over the current page.
    void push(const QString& route, const QVariantMap& arguments = {});
    QStringList stack() const;
    QString top() const;
    // The window's top-level dialog content (null when none is up).
    QWidget* dialog() const;
    // Marks the home's first-run prompts (theme picker, what's new, the page tour) as done, so
    // that a test of something else sees the page without a dialog over it.
    static void quietFirstRun();
    // The home's rows of other features, each by its module's own registration and with the
    // service it reads, as the program gives them: the server's cards and the top shelf, "Watch &
    // follow" and the scheduled classes. Without it those places of the home stay empty.
    void useEveryHomeRow();
    // Saves the window as build/screenshots/dashboard/<name>.png.
    bool shot(const QString& name);
    static void settle(int ms = 120);
    // Waits until `ready` holds (up to `ms`).
    static bool waitFor(const std::function<bool()>& ready, int ms = 5000);

    engine::Messenger& messenger() { return messenger_; }

    QStringList connectivity{QStringLiteral("wifi")};
    // The links handed to the system's URL launcher, in order.
    QStringList launched;

private:
    testing_support::TempStorage dirs_;
    engine::Messenger messenger_;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
};

template <typename T>
T* findIn(QWidget* root) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace dashboard_views_testing

#pragma once
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/core/route_row.h"
#include "engine/messenger.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/temp_app_dirs.h"

class AppScope;
class Navigator;

namespace testing_support {

// A window for driving a feature's screens end to end against the sandbox, signed in as the demo
// student: fresh app-support folder and preferences, an app scope with the shell's kit host (the
// caller adds its stores with scope()), the network reported as up, a navigator on the route table made of the caller's rows
// (other routes open a blank page that records its name and arguments), drawn light or dark.
// Screenshots go to build/screenshots/<area>/.
class SandboxScreenWorld {
public:
    SandboxScreenWorld(QString area, bool dark = false, QSize size = {1000, 760});
    ~SandboxScreenWorld();

    // False when the sandbox did not start or the demo student could not sign in.
    bool ready() const { return ready_; }
    QWidget* window() const { return window_.get(); }
    AppScope* scope() const { return scope_; }
    Navigator& navigator() { return *navigator_; }
    QString appSupport() const { return dirs_.appSupport(); }
    QUrl apiRoot() const { return sandbox_ ? sandbox_->apiRoot() : QUrl(); }
    // Every request whose path under the API starts with `path` is answered with the fault `mode`
    // ("502", "html" …) `count` times; clearFaults() ends them all.
    void fault(const QString& path, const char* mode, int count = 1000);
    void clearFaults();

    // Installs the route rows and the navigator (once, after the caller's stores are in scope).
    void useRoutes(const QList<RouteRow>& rows);
    // Opens a route of the table; the page is up when this returns.
    void open(const QString& route, const QVariant& arguments = {});
    // Pops the top page (the student leaves it).
    void back();
    // Routes outside the caller's rows opened so far: name and arguments.
    QList<QPair<QString, QVariantMap>> opened;

    bool shot(const QString& name);
    static bool waitFor(const std::function<bool()>& done, int ms = 8000);
    // What the device reports of its connection from now on: Wi-Fi, or none.
    void setOnline(bool online);
    // Whether `widget` is on show with a size. QTest clicks a widget at the centre of its rect,
    // and a button refuses a press outside itself: on a busy machine a freshly drawn row can be
    // on show before it is laid out, and a click on it then does nothing.
    static bool laidOut(const QWidget* widget);

private:
    QString area_;
    TempAppDirs dirs_;
    engine::Messenger messenger_;
    std::unique_ptr<SandboxProcess> sandbox_;
    QByteArray oldApiRoot_;
    QByteArray oldPredictionRoot_;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
    bool ready_ = false;
};

}  // namespace testing_support

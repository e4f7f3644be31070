#pragma once
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"

class AppScope;
class Navigator;

namespace attempt_views_testing {

// A window for the attempt views: a navigator whose routes are recorded (name and arguments)
// and open a blank page, inside an app scope that provides the attempt services built on
// temporary storage; drawn light or dark.
class AttemptViewsWorld {
public:
    explicit AttemptViewsWorld(bool dark = false);
    ~AttemptViewsWorld();

    AttemptEngineServices& services() { return *services_; }
    QWidget* window() const { return window_.get(); }
    Navigator* navigator() const { return navigator_; }
    testing_support::FakeTransport& net() { return transport_; }
    AppScope* scope() const { return scope_; }
    // Signs the demo student in on this device (the token the services send).
    void signIn(const QString& token = QStringLiteral("tok-1"));
    // Shows `page` as the first page of the window.
    void showPage(QWidget* page);
    // The window goes with its scope and pages, as when the student closes it; the attempt
    // services (the program's) stay to be read.
    void closeWindow();
    // Routes pushed so far: name and arguments.
    QList<QPair<QString, QVariantMap>> opened;

    // Stores a session as a screen would have left it.
    void store(const McqSessionState& session);
    // A saved session with sensible defaults.
    static McqSessionState session(const QString& id, McqSessionType type, const QString& examName, qint64 savedAgoMs = 60'000);

    // Saves the window as build/screenshots/attempt_engine/<name>.png.
    bool shot(const QString& name);
    static void settle(int ms = 120);

private:
    testing_support::TempAppDirs dirs_;
    engine::Messenger messenger_;
    testing_support::FakeTransport transport_;
    // The services' owner: the app scope would take a parentless store as its own.
    std::unique_ptr<QObject> owner_;
    AttemptEngineServices* services_ = nullptr;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
};

// The first visible widget of type T in the window (dialogs and sheets included).
template <typename T>
T* findIn(QWidget* window) {
    for (T* w : window->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace attempt_views_testing

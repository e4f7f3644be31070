#pragma once
#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "app/helpers/clock.h"
#include "app/modules/test_store/test_store.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace testing_support {
class SandboxApiRoot;
}
class AppScope;
class Navigator;

namespace mcq_bank_testing {

using Answer = testing_support::FakeTransport::Answer;

// A window for the MCQ bank's pages: a navigator whose routes are recorded (name and arguments)
// and open a blank page, an app scope with a test store on a fake server, a connectivity report
// the test sets, drawn light or dark.
class McqBankWorld {
public:
    explicit McqBankWorld(bool dark = false);
    ~McqBankWorld();

    TestCategoryStore& store() { return *store_; }
    // The window's scope (a test adds the services its page looks up).
    AppScope* scope() const { return scope_; }
    QWidget* window() const { return window_.get(); }
    testing_support::FakeTransport& net() { return transport_; }
    void on(const QByteArray& method, const QString& endpointPath, Answer answer);
    void goOffline() { connectivity = QStringList{QStringLiteral("none")}; }
    // Talks to the real network (the sandbox) on the real clock, signed in as the demo student
    // (request time-outs must not run on a clock that jumps ahead by itself); the token, empty
    // when the sign-in failed.
    QString useSandbox(testing_support::SandboxApiRoot& sandbox);
    // Shows `page` as the first page of the window and lets its load finish.
    void showPage(QWidget* page);
    // Routes pushed so far: name and arguments (replacements too).
    QList<QPair<QString, QVariantMap>> opened;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};

    // Saves the window as build/screenshots/mcq_bank/<name>.png.
    bool shot(const QString& name);
    static void settle(int ms = 150);

private:
    testing_support::TempStorage dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    testing_support::FakeTransport transport_;
    VirtualClock clock_;
    std::unique_ptr<QWidget> window_;
    AppScope* scope_ = nullptr;
    Navigator* navigator_ = nullptr;
    TestCategoryStore* store_ = nullptr;
};

}  // namespace mcq_bank_testing

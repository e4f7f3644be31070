#pragma once
#include <QCoroTask>
#include <QString>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"

namespace study_testing {

// A clean world for the practice, mock and custom-module services: temporary preferences, a
// signed-in student, a virtual clock that moves only when the test (or a pending timer) asks,
// and a fake transport.
class StudyWorld {
public:
    StudyWorld();
    ~StudyWorld();

    testing_support::FakeTransport& net() { return *transport_; }
    VirtualClock& clock() { return clock_; }
    // Real connections and the system clock (tests against the sandbox).
    void useRealNetwork();

    void signIn(const QString& token = QStringLiteral("tok-1"));
    void signOut();

    // The path the fake transport sees for an API path (no query).
    static QString path(const QString& apiPath);
    // Requests sent to an API path.
    int sent(const QByteArray& method, const QString& apiPath) const;
    static testing_support::FakeTransport::Answer ok(const Json& body);

private:
    testing_support::TempAppDirs dirs_;
    VirtualClock clock_;
    std::unique_ptr<testing_support::FakeTransport> transport_;
};

// Runs two tasks side by side and gives both results (for in-flight sharing).
template <typename T>
std::pair<T, T> awaitBoth(QCoro::Task<T> a, QCoro::Task<T> b) {
    auto both = [](QCoro::Task<T> first, QCoro::Task<T> second) -> QCoro::Task<std::pair<T, T>> {
        T x = co_await std::move(first);
        T y = co_await std::move(second);
        co_return std::pair<T, T>{std::move(x), std::move(y)};
    };
    return testing_support::awaitTask(both(std::move(a), std::move(b)));
}

}  // namespace study_testing

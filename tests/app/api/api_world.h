#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/sync/offline_queue.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace api_testing {

// A clean world for one endpoint test: temporary app-support folder with fresh preferences and
// app database, a credential store that is not reachable (the token lives in memory, as after
// sign-in), a virtual clock that skips retry pauses, and a fake transport.
class ApiWorld {
public:
    ApiWorld();
    ~ApiWorld();

    testing_support::FakeTransport& net() { return transport_; }
    engine::Messenger& messenger() { return *messenger_; }
    VirtualClock& clock() { return clock_; }
    void signIn(const QString& token = QStringLiteral("tok-1"), const QString& userId = QStringLiteral("u1"));
    void signOut();

    // The path the fake transport sees for an endpoint path ("/v2/UserExam/create").
    static QString path(const QString& endpointPath);
    // The last request's body as JSON (null when it had none).
    Json lastBody() const;
    const HttpRequest& last() const { return transport_.requests.last(); }
    // Pending rows of the offline queue, newest first.
    QList<OfflineQueueRow> queued() const;

private:
    testing_support::TempStorage dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    VirtualClock clock_;
    testing_support::FakeTransport transport_;
};

// The text of what a call threw: "ApiFailure: <message>", "MissingToken", "Decoding",
// "Transport", or the exception's what().
QString failureText(std::exception_ptr error);

// Runs a call to completion: its value, or nothing and the failure's text in `failure`.
template <typename T>
std::optional<T> attempt(QCoro::Task<T> task, QString* failure = nullptr) {
    try {
        return testing_support::awaitTask(std::move(task));
    } catch (...) {
        if (failure) *failure = failureText(std::current_exception());
    }
    return std::nullopt;
}
inline bool attempt(QCoro::Task<void> task, QString* failure = nullptr) {
    try {
        testing_support::awaitTask(std::move(task));
        return true;
    } catch (...) {
        if (failure) *failure = failureText(std::current_exception());
    }
    return false;
}

// A call under test that describes its result in a short text (or returns the failure text).
using Call = std::function<QString(QString* failure)>;

// Runs `call`: its description, or "!" followed by the failure text.
inline QString outcome(const Call& call) {
    QString failure;
    const QString described = call(&failure);
    return failure.isEmpty() ? described : QStringLiteral("!") + failure;
}

// The keys of a JSON object in order.
QStringList keysOf(const Json& object);

}  // namespace api_testing

Q_DECLARE_METATYPE(api_testing::Call)

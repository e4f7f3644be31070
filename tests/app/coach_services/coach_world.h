#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"

namespace coach_testing {

// A clean world for the coach clients: temporary preferences with a signed-in student, a
// virtual clock that moves only when a pending timer (a retry pause, a delayed answer, a time
// limit) asks, and a fake transport.
class CoachWorld {
public:
    CoachWorld();
    ~CoachWorld();

    testing_support::FakeTransport& net() { return *transport_; }
    VirtualClock& clock() { return clock_; }
    // Real connections and the system clock (tests against the sandbox).
    void useRealNetwork();

    void signIn(const QString& token = QStringLiteral("tok-1"));
    void signOut();

    // The path the fake transport sees for an API path (the query is not part of it).
    static QString path(const QString& apiPath);
    int sent(const QByteArray& method, const QString& apiPath) const;
    // The JSON body of the last request.
    Json lastBody() const;
    static testing_support::FakeTransport::Answer reply(int status, const Json& body);
    static testing_support::FakeTransport::Answer ok(const Json& body) { return reply(200, body); }

private:
    testing_support::TempAppDirs dirs_;
    VirtualClock clock_;
    std::unique_ptr<testing_support::FakeTransport> transport_;
};

}  // namespace coach_testing

namespace coach_testing {

// Collects the log lines that begin with one prefix ("[Vidir] ", "[Techniques] ") while alive.
class CoachLog {
public:
    explicit CoachLog(QString prefix = QStringLiteral("[Vidir] ")) {
        prefix_ = std::move(prefix);
        lines_.clear();
        previous_ = qInstallMessageHandler(&CoachLog::handle);
    }
    ~CoachLog() { qInstallMessageHandler(previous_); }
    CoachLog(const CoachLog&) = delete;
    CoachLog& operator=(const CoachLog&) = delete;
    QStringList lines() const { return lines_; }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.startsWith(prefix_)) lines_ << message;
    }
    static inline QString prefix_;
    static inline QStringList lines_;
    QtMessageHandler previous_;
};

}  // namespace coach_testing

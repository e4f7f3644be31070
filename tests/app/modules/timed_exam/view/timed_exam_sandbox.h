#pragma once
// The sandbox for the timed exam's screen tests: started on a free port, the API root pointed at
// it, the demo student signed in; plain requests for arranging and checking what the server holds.
#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "app/helpers/http/http_headers.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"

namespace timed_exam_testing {

inline bool waitFor(const std::function<bool()>& ready, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// The sandbox with the API root pointed at it and the demo student signed in.
class SandboxSession {
public:
    // The demo student (account "u-demo") and a seeded cohort student ("u-c01").
    static constexpr const char* kDemoPhone = "9876500001";
    static constexpr const char* kOtherPhone = "9876500100";

    SandboxSession() {
        started = process.start();
        previousRoot = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", process.apiRoot().toString().toUtf8());
        ServiceRoots::reload();
    }
    ~SandboxSession() {
        if (previousRoot.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", previousRoot);
        ServiceRoots::reload();
    }
    Json send(const QByteArray& method, const QString& apiPath, const Json& body = Json()) {
        const QUrl url(process.apiRoot().toString() + apiPath);
        HttpHeaders headers{{"Content-Type", "application/json"}};
        if (!token.isEmpty()) headers.set(QByteArray("Authorization"), token.toUtf8());
        const HttpReply reply = method == "GET" ? testing_support::awaitTask(resilient_http_shim::get(url, headers))
                                                : testing_support::awaitTask(resilient_http_shim::post(url, headers, QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // Requests under `pathPrefix` (an API path, "/api/…") are answered 503 until the faults are cleared.
    void refuse(const QString& pathPrefix) {
        testing_support::awaitTask(resilient_http_shim::post(
            QUrl(process.baseUrl().toString() + QStringLiteral("/__sandbox/faults")), HttpHeaders{{"Content-Type", "application/json"}},
            QByteArray::fromStdString(Json{{"path_prefix", pathPrefix.toStdString()}, {"mode", "503"}, {"count", 1000}}.dump())));
    }
    void clearFaults() {
        testing_support::awaitTask(resilient_http_shim::send("DELETE", QUrl(process.baseUrl().toString() + QStringLiteral("/__sandbox/faults")), {}, {}));
    }
    void resetAndSignIn() {
        testing_support::awaitTask(resilient_http_shim::post(QUrl(process.baseUrl().toString() + QStringLiteral("/__sandbox/reset")), {}, {}));
        signIn();
    }
    // A new sign-in (a new token), the server's state kept: the demo student's by default, or
    // that of the account with `phone` (a seeded cohort student), whose code the sandbox tells.
    void signIn(const QString& phone = QString::fromLatin1(kDemoPhone)) {
        token.clear();
        send("POST", QStringLiteral("sendwhatsappOtp"), Json{{"phone", phone.toStdString()}});
        std::string code = "1234";
        if (phone != QLatin1String(kDemoPhone))
            code = json_kit::parse(testing_support::awaitTask(resilient_http_shim::get(
                                       QUrl(process.baseUrl().toString() + QStringLiteral("/__sandbox/otp/last?address=") + phone), {}))
                                       .body)
                       .value("code", std::string());
        const Json signedIn = send("POST", QStringLiteral("user/LoginWithOtp2"), Json{{"phone", phone.toStdString()}, {"userOTP", code}});
        token = QString::fromStdString(signedIn.value("token", std::string()));
        Preferences::instance().setString(QStringLiteral("token"), token);
    }

    // The server forgets the current token, as when a sign-in expires; true when it knew it.
    bool expireToken() {
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::post(
            QUrl(process.baseUrl().toString() + QStringLiteral("/__sandbox/sessions/expire")), HttpHeaders{{"Content-Type", "application/json"}},
            QByteArray::fromStdString(Json{{"token", token.toStdString()}}.dump())));
        return json_kit::parse(reply.body).value("data", Json::object()).value("expired", false);
    }

    testing_support::SandboxProcess process;
    QByteArray previousRoot;
    QString token;
    bool started = false;
};

}  // namespace timed_exam_testing

#pragma once
#include <QByteArray>
#include <QUrl>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"
#include "tests/app/support/paper_sitting.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"

namespace testing_support {

// A sandbox for a test class with the app's API root pointed at it (restored afterwards), and
// the calls a test makes to set its scene: a reset, a JSON post, the demo student's sign-in.
class SandboxApiRoot {
public:
    SandboxApiRoot() : previousRoot_(qgetenv("PELSKORA_API_ROOT")) {
        started_ = process_.start();
        if (!started_) return;
        qputenv("PELSKORA_API_ROOT", process_.apiRoot().toString().toUtf8());
        ServiceRoots::reload();
    }
    ~SandboxApiRoot() {
        if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", previousRoot_);
        ServiceRoots::reload();
    }
    SandboxApiRoot(const SandboxApiRoot&) = delete;
    SandboxApiRoot& operator=(const SandboxApiRoot&) = delete;

    bool started() const { return started_; }
    SandboxProcess& process() { return process_; }
    QUrl baseUrl() const { return process_.baseUrl(); }
    QString api(const QString& path) const { return process_.apiRoot().toString() + path; }

    // Posts JSON under the API root and answers the reply's body.
    Json post(const QString& path, const Json& body) {
        const HttpReply reply = awaitTask(resilient_http_shim::post(QUrl(api(path)), {{"Content-Type", "application/json"}},
                                                                    QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // The running sections of a section-wise attempt are over, as if their time had passed.
    void expireSections(const QString& userExamId) {
        awaitTask(resilient_http_shim::post(QUrl(baseUrl().toString() + QStringLiteral("/__sandbox/sections/expire")),
                                            {{"Content-Type", "application/json"}},
                                            QByteArray::fromStdString(Json{{"userExam_id", userExamId.toStdString()}}.dump())));
    }
    // A paper sat wholly right and handed in, as the student of `token`; false when it could not
    // be started.
    bool sitWhollyRight(const QString& examId, const QString& token) {
        return sitPaperWhollyRight(process_.apiRoot().toString(), token, examId);
    }
    // Back to the seeded state.
    void reset() { awaitTask(resilient_http_shim::post(QUrl(baseUrl().toString() + QStringLiteral("/__sandbox/reset")), {}, {})); }
    // Signs the demo student in by phone code and answers the session token (empty on failure).
    QString demoToken() {
        post(QStringLiteral("sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        const Json signedIn = post(QStringLiteral("user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
        return QString::fromStdString(signedIn.value("token", std::string()));
    }

    // Signs the demo student in and stores the session as the app reads it; false on failure.
    bool signInDemo() {
        const QString token = demoToken();
        if (token.isEmpty()) return false;
        Preferences::instance().setString(QStringLiteral("token"), token);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("demo"));
        return true;
    }

private:
    QByteArray previousRoot_;
    SandboxProcess process_;
    bool started_ = false;
};

}  // namespace testing_support

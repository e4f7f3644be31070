#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"

namespace testing_support {

// Registers a student on the sandbox the app's API root points at and answers the session
// token (empty when the sandbox refused). A new student's record is empty: no answers, no
// bookmarks, no errors, where the demo student brings a seeded history.
inline QString registerNewStudent(const QString& fullname, const QString& phone) {
    const Json request{{"fullname", fullname.toStdString()}, {"phone", phone.toStdString()},
                       {"email", (phone + QStringLiteral("@pelskora.test")).toStdString()}};
    const HttpReply reply = awaitTask(resilient_http_shim::send("POST", QUrl(ServiceRoots::apiRoot() + QStringLiteral("/user/register")),
                                                                HttpHeaders{{"Content-Type", "application/json"}},
                                                                QByteArray::fromStdString(request.dump())));
    if (reply.statusCode >= 300) return {};
    return json_kit::textForm(json_kit::valueAt(json_kit::valueAt(json_kit::parse(reply.body), "data"), "token"));
}

// Registers a student and keeps the session as the app reads it; false when the sandbox refused.
inline bool signInAsNewStudent(const QString& fullname, const QString& phone) {
    const QString token = registerNewStudent(fullname, phone);
    if (token.isEmpty()) return false;
    Preferences::instance().setString(QStringLiteral("token"), token);
    return true;
}

}  // namespace testing_support

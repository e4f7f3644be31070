#pragma once
// One end-to-end test's world: a sandbox process of its own and a clean app state (folders,
// database, preferences, token store, offline queue) with the service roots pointing at the
// sandbox. Everything is put back when the session ends.
#include <QDateTime>
#include <QString>
#include <memory>

#include "engine/messenger.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/temp_storage.h"

namespace e2e {

class SandboxSession {
public:
    SandboxSession();
    ~SandboxSession();
    SandboxSession(const SandboxSession&) = delete;
    SandboxSession& operator=(const SandboxSession&) = delete;

    // False when the sandbox program could not be started.
    bool started() const { return started_; }
    testing_support::SandboxProcess& sandbox() { return *sandbox_; }
    // Signs the demo student in with the code the sandbox always accepts and stores the token.
    bool signInDemo(const QString& deviceId = QStringLiteral("dev-1"));

private:
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    std::unique_ptr<testing_support::SandboxProcess> sandbox_;
    bool started_ = false;
};

// The first option value that is not the question's key.
template <typename Question>
QString wrongOption(const Question& q) {
    for (const QString v : {"A", "B", "C", "D"})
        if (v != q.correctOption.value_or(QString())) return v;
    return QStringLiteral("A");
}

inline QString isoIn(int seconds) { return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate); }

}  // namespace e2e

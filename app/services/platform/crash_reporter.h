#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariant>

namespace engine { class Messenger; }

// Reports for the crash reporter, sent over its platform channel: custom keys that describe
// where a flow was, and errors that did not crash the app. A report never fails its caller: an
// unanswered or refused call is dropped, because the flow being described must go on regardless.
class APP_EXPORT CrashReporter {
public:
    explicit CrashReporter(engine::Messenger* messenger = nullptr) : messenger_(messenger) {}

    QCoro::Task<void> setCustomKey(QString key, QVariant value) const;
    // An error: its value as text, where it happened, why it is reported, and whether it counts
    // as fatal (one nobody caught) or not (one the app went on from).
    QCoro::Task<void> recordError(QString message, QString stack, QString reason, bool fatal = false) const;

private:
    QCoro::Task<void> send(QString method, QVariantMap arguments) const;
    engine::Messenger* messenger_;
};

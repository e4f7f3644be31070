#pragma once
#include <QString>
#include <optional>

#include "app/core/app_export.h"

// One answer of an attempt that the offline queue held and the server then refused for good:
// the attempt, the question and the option the write carried. Read from the queued row's tag and
// body; the writes that carry one answer of a test, a mock or a custom test name one, every other
// row (a batch, another kind of write) none.
struct APP_EXPORT RefusedAnswerWrite {
    QString attemptId;
    QString questionId;
    QString selectedOption;

    // The queue tags of the one-answer writes (the answer writes queue their rows under them).
    static QString testTag() { return QStringLiteral("mcq_answer_submit"); }
    static QString masterTag() { return QStringLiteral("master_answer_submit"); }
    static QString customTag() { return QStringLiteral("custom_answer_submit"); }

    static std::optional<RefusedAnswerWrite> from(const QString& tag, const QString& body);
};

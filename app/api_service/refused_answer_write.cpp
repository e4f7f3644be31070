#include "app/api_service/refused_answer_write.h"

#include "app/models/json_kit.h"

std::optional<RefusedAnswerWrite> RefusedAnswerWrite::from(const QString& tag, const QString& body) {
    // A custom test's answer names its attempt under its own key.
    const char* attemptKey = nullptr;
    if (tag == testTag() || tag == masterTag()) attemptKey = "userExam_id";
    else if (tag == customTag()) attemptKey = "customUserExam_id";
    if (!attemptKey) return std::nullopt;
    RefusedAnswerWrite out;
    try {
        const Json sent = json_kit::parse(body.toUtf8());
        if (!sent.is_object()) return std::nullopt;
        out.attemptId = json_kit::text(sent, attemptKey).value_or(QString());
        out.questionId = json_kit::text(sent, "question_id").value_or(QString());
        out.selectedOption = json_kit::text(sent, "selected_option").value_or(QString());
    } catch (const std::exception&) {
        return std::nullopt;  // a body the queue kept in another form names no answer
    }
    if (out.attemptId.isEmpty() || out.questionId.isEmpty()) return std::nullopt;
    return out;
}

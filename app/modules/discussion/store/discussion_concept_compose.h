#pragma once
#include <QString>
#include <optional>

#include "app/api_service/discussion_api.h"

// The rules of a free-form concept doubt: what is refused before sending, the request's body,
// and what its reply means.
namespace discussion_concept_compose {

inline constexpr int kTitleMax = 120;
inline constexpr int kTopicMax = 60;
inline constexpr int kBodyMax = 2000;

// The warning for too short a title (under 6 characters after trimming) or body (under 10).
std::optional<QString> refusal(const QString& title, const QString& body);
// {"title", "topic" (also when empty), "content", "label" (only when chosen)}, all trimmed.
Json requestBody(const QString& title, const QString& topic, const QString& body, const QString& label);

struct Outcome {
    bool ok = false;
    QString threadId;  // the new thread's, when ok (may be empty)
    QString error;     // the reply's "message", else "error", else the fallback, when not ok
};
Outcome read(const DiscussionReply& reply);

}  // namespace discussion_concept_compose

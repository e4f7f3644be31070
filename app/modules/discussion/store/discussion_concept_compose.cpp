/*
 * Checks a new concept thread's title and body, builds the JSON request from them and reads the
 * server's reply into an outcome with either a thread id or an error text.
 */
#include "app/modules/discussion/store/discussion_concept_compose.h"

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace discussion_concept_compose {

// The title is checked first, so when both are too short only its message appears. Lengths are
// taken after trimming: "Heart " counts as 5 and is refused.
std::optional<QString> refusal(const QString& title, const QString& body) {
    if (title.trimmed().size() < 6) return QStringLiteral("Please give your doubt a short title (6+ chars).");
    if (body.trimmed().size() < 10) return QStringLiteral("Please write at least 10 characters in the body.");
    return std::nullopt;
}

// The topic is sent even when empty, while an empty label leaves its key out.
Json requestBody(const QString& title, const QString& topic, const QString& body, const QString& label) {
    Json out{{"title", title.trimmed().toStdString()}, {"topic", topic.trimmed().toStdString()}, {"content", body.trimmed().toStdString()}};
    if (!label.isEmpty()) out["label"] = label.toStdString();
    return out;
}

Outcome read(const DiscussionReply& reply) {
    Outcome o;
    // A body that is not an object counts as a failure even under a success status.
    if (!reply.body.is_object()) {
        o.error = QStringLiteral("The server's answer could not be read");
        return o;
    }
    if (reply.succeeded()) {
        o.ok = true;
        const Json data = reply.data();
        // A success without a thread object still reports ok, with threadId left empty, so callers
        // must check the id before using it.
        if (data.contains("thread") && data["thread"].is_object()) o.threadId = dr::text(data["thread"], "_id");
        return o;
    }
    o.error = dr::text(reply.body, "message");
    if (o.error.isEmpty()) o.error = dr::text(reply.body, "error");
    if (o.error.isEmpty()) o.error = QStringLiteral("Could not create concept thread");
    return o;
}

}  // namespace discussion_concept_compose

/*
 * Reads a chat message and its citations from JSON, giving defaults to texts that cannot be read.
 */
#include "app/models/doubt_chat_message.h"

using namespace json_kit;

DoubtCitation DoubtCitation::fromJson(const Json& j) {
    DoubtCitation c;
    c.type = lenientText(j, "type").value_or(QString());
    c.title = lenientText(j, "title").value_or(QString());
    c.topicName = lenientText(j, "topic_name").value_or(QString());
    return c;
}

DoubtChatMessage DoubtChatMessage::fromJson(const Json& j) {
    DoubtChatMessage m;
    m.role = lenientText(j, "role").value_or(QStringLiteral("user"));
    m.text = lenientText(j, "text").value_or(QString());
    if (const auto at = lenientText(j, "created_at")) {
        const QDateTime parsed = QDateTime::fromString(*at, Qt::ISODateWithMs);
        // Only a date that parses as ISO 8601 is stored; other text leaves createdAt unset and the
        // message still loads.
        if (parsed.isValid()) m.createdAt = parsed;
    }
    // Elements that are not objects are skipped, so [{}, 3] yields one citation.
    for (const Json& c : asArray(valueAt(j, "citations")))
        if (c.is_object()) m.citations.append(DoubtCitation::fromJson(c));
    return m;
}

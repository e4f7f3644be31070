/*
 * Turns raw socket payloads into typed values. A push is read field by field and always gives a
 * message, while a discussion event passes checks that may drop it. The name list decides which
 * events get through, and isPostEvent then chooses whether an event carries its post or the whole
 * payload.
 */
#include "app/services/socket/discussion_live_event.h"

#include <QStringList>

QT_IMPL_METATYPE_EXTERN(DiscussionLiveEvent)
QT_IMPL_METATYPE_EXTERN(InAppPushMessage)

using namespace json_kit;

InAppPushMessage InAppPushMessage::fromJson(const Json& p) {
    InAppPushMessage m;
    m.title = textForm(valueAt(p, "title"));
    m.body = textForm(valueAt(p, "body"));
    // Tested first, so that a null type leaves the default "inapp_push" in place.
    if (!valueAt(p, "type").is_null()) m.type = textForm(valueAt(p, "type"));
    m.deepLink = textForm(valueAt(p, "deep_link"));
    m.imageUrl = textForm(valueAt(p, "image_url"));
    m.actionLabel = textForm(valueAt(p, "action_label"));
    m.queueItemId = textForm(valueAt(p, "queue_item_id"));
    if (p.is_object()) m.data = p;
    return m;
}

namespace discussion_events {

// Every name must begin with "discussion:", since decode cuts that prefix off by its length.
const QStringList& names() {
    static const QStringList list{
        "discussion:new_post",     "discussion:ai_response",   "discussion:ai_start",      "discussion:ai_chunk",
        "discussion:ai_cancel",    "discussion:ai_failed",     "discussion:best_marked",   "discussion:best_unmarked",
        "discussion:post_edited",  "discussion:post_deleted",  "discussion:react_toggled", "discussion:poll_voted",
    };
    return list;
}

// A listed name that is not matched here is decoded as a meta event and needs no "post".
bool isPostEvent(const QString& socketEvent) {
    return socketEvent == QLatin1String("discussion:new_post") || socketEvent == QLatin1String("discussion:ai_start") ||
           socketEvent == QLatin1String("discussion:ai_response");
}

std::optional<DiscussionLiveEvent> decode(const QString& socketEvent, const Json& payload) {
    // Only the events a thread knows: an unknown name would reach every open thread for nothing.
    if (!names().contains(socketEvent) || !payload.is_object()) return std::nullopt;
    DiscussionLiveEvent e;
    // The prefix has 11 characters: "discussion:ai_chunk" gives "ai_chunk".
    e.type = socketEvent.mid(11);
    e.questionId = textForm(valueAt(payload, "question_id"));
    if (e.questionId.isEmpty()) return std::nullopt;
    if (isPostEvent(socketEvent)) {
        const Json& post = valueAt(payload, "post");
        if (!post.is_object()) return std::nullopt;
        e.post = post;
    } else {
        e.meta = payload;
    }
    return e;
}

}  // namespace discussion_events

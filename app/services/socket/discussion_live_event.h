#pragma once
#include "app/core/app_export.h"
#include <QMetaType>
#include <QString>

#include "app/models/json_kit.h"

// One live discussion event, republished from the socket's "discussion:" events.
struct APP_EXPORT DiscussionLiveEvent {
    QString type;        // the event name without "discussion:" ("new_post", "ai_chunk", …)
    QString questionId;  // never empty
    Json post = Json::object();  // post events: a copy of the payload's "post"
    Json meta = Json::object();  // meta events: a copy of the whole payload
};
QT_DECL_METATYPE_EXTERN(DiscussionLiveEvent, APP_EXPORT)

// One in-app push: every field in its text form, "" when absent ("inapp_push" for the type).
struct APP_EXPORT InAppPushMessage {
    QString title;
    QString body;
    QString type = QStringLiteral("inapp_push");
    QString deepLink;
    QString imageUrl;
    QString actionLabel;
    QString queueItemId;
    // The whole payload, for the messages whose fields are more than a card's.
    Json data = Json::object();
    // Which of the service's connections delivered it (0: none): its acknowledgement goes back
    // on that connection only.
    quint64 deliveredOn = 0;

    static InAppPushMessage fromJson(const Json& payload);
};
QT_DECL_METATYPE_EXTERN(InAppPushMessage, APP_EXPORT)

namespace discussion_events {
// The twelve socket events, in the order their listeners are registered.
APP_EXPORT const QStringList& names();
// The live event of one socket event, or nothing when it is to be dropped (not one of the
// twelve names, not an object, no question id, a post event without a "post" object).
// "discussion:new_post", "discussion:ai_start" and "discussion:ai_response" carry a post; the
// other nine carry facts about one (its payload is kept whole as the event's meta).
APP_EXPORT bool isPostEvent(const QString& socketEvent);
APP_EXPORT std::optional<DiscussionLiveEvent> decode(const QString& socketEvent, const Json& payload);
}  // namespace discussion_events

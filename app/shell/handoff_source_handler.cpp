/*
 * Picks the handoff_accepted messages out of the in-app pushes and hands their text fields to a
 * callback, once initialize() has connected the socket.
 */
#include "app/shell/handoff_source_handler.h"

#include "app/services/handoff/device_presence.h"
#include "app/services/socket/discussion_live_event.h"
#include "app/services/socket/in_app_push_socket_service.h"

HandoffSourceHandler::HandoffSourceHandler(InAppPushSocketService* socket, DevicePresence* presence,
                                           std::function<void(const QVariantMap&)> onTaken, QObject* parent)
    : QObject(parent), socket_(socket), presence_(presence), onTaken_(std::move(onTaken)) {}

void HandoffSourceHandler::initialize() {
    // A second connection would run the callback twice for each push.
    if (initialised_) return;
    initialised_ = true;
    if (socket_) connect(socket_, &InAppPushSocketService::inAppPush, this, &HandoffSourceHandler::onPush);
}

bool HandoffSourceHandler::isTakenMessage(const Json& data) {
    return data.is_object() && json_kit::textForm(json_kit::valueAt(data, "type")) == QLatin1String("handoff_accepted");
}

void HandoffSourceHandler::handle(const Json& data) {
    if (!isTakenMessage(data) || !onTaken_) return;
    const QString source = json_kit::textForm(json_kit::valueAt(data, "source_device_id"));
    // A message naming another source device is dropped. One without a source id passes, as does
    // any message when there is no presence to compare with.
    if (!source.isEmpty() && presence_ && source != presence_->deviceId()) return;
    QVariantMap fields;
    for (const char* key : {"type", "target_device_name", "target_device_type"}) {
        const Json& value = json_kit::valueAt(data, key);
        // Null fields are left out, so HandoffPresenter::onTaken reads them as empty and uses its
        // own wording, such as "another device".
        if (!value.is_null()) fields.insert(QString::fromLatin1(key), json_kit::textForm(value));
    }
    onTaken_(fields);
}

void HandoffSourceHandler::onPush(const InAppPushMessage& push) { handle(push.data); }

// The Socket.IO endpoint and the push events the app sends over it: registration of the signed-in
// user, discussion rooms per question, and acknowledgements of in-app pushes.
#include <cstdio>

#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

using Client = SocketIoHub::Client;

QString textField(const Json& args, const char* key) {
    // Only the first event argument is read, and it must be an object. A missing argument, another
    // type or an absent key all give an empty string, so callers need just one isEmpty() check.
    // The contains() test has to come before the lookup, because a const Json may not be indexed
    // by a key it lacks.
    if (args.empty() || !args[0].is_object() || !args[0].contains(key)) return {};
    const Json& v = args[0][key];
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    // Whole numbers become text too, so an id sent as 42 or as "42" leads to the same room name.
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    return {};
}

// Answers on the event the app listens to and, when the emit asked for one, on the ack as well.
void socketAnswer(SocketIoHub& hub, Client& client, const QString& event, const Json& payload, std::optional<int> ackId) {
    hub.emitTo(client, event, payload);
    // The payload is wrapped in an array because a Socket.IO ack carries a list of arguments.
    if (ackId) hub.ack(client, *ackId, Json::array({payload}));
}

void socketRegisterUser(SocketIoHub& hub, Client& client, const Json& args, std::optional<int> ackId) {
    // Starts as an array so that a guest who names no platform gets an empty list back, not null.
    Json rooms = Json::array();
    // A guest may not claim a user's room: only the signed-in user's own id is honoured.
    if (!client.userId.isEmpty()) {
        hub.join(client, QStringLiteral("user:") + client.userId);
        rooms.push_back("user:" + client.userId.toStdString());
    }
    const QString platform = textField(args, "platform");
    if (!platform.isEmpty()) {
        hub.join(client, QStringLiteral("platform:") + platform);
        rooms.push_back("platform:" + platform.toStdString());
    }
    socketAnswer(hub, client, QStringLiteral("register_user_ack"), Json{{"rooms", rooms}}, ackId);
}

void joinDiscussion(SocketIoHub& hub, Client& client, const Json& args, std::optional<int> ackId) {
    const QString questionId = textField(args, "question_id");
    // Refused before any join, as an empty id would otherwise name the bare room "discussion:".
    if (questionId.isEmpty()) {
        socketAnswer(hub, client, QStringLiteral("join_discussion_ack"), Json{{"ok", false}, {"error", "question_id is required"}}, ackId);
        return;
    }
    const QString room = QStringLiteral("discussion:") + questionId;
    hub.join(client, room);
    Json ack{{"ok", true}, {"room", room.toStdString()}};
    // The join has already happened, so a guest is in the room as well; this only adds the mode
    // and the warning to the reply.
    if (client.userId.isEmpty()) {
        ack["mode"] = "read_only_unauth";
        ack["warning"] = "not signed in: live events only, posting is disabled";
    }
    socketAnswer(hub, client, QStringLiteral("join_discussion_ack"), ack, ackId);
}

void leaveDiscussion(SocketIoHub& hub, Client& client, const Json& args, std::optional<int> ackId) {
    const QString room = QStringLiteral("discussion:") + textField(args, "question_id");
    hub.leave(client, room);
    if (ackId) hub.ack(client, *ackId, Json::array({Json{{"ok", true}, {"room", room.toStdString()}}}));
}

void pushAck(SocketIoHub& hub, Client& client, const Json& args, std::optional<int> ackId) {
    // The temporary QString lives until the end of this statement, which keeps the pointer from
    // qPrintable valid during the call.
    std::printf("[socket] in-app push %s acknowledged\n", qPrintable(textField(args, "queue_item_id")));
    std::fflush(stdout);
    if (ackId) hub.ack(client, *ackId, Json::array({Json{{"ok", true}}}));
}

}  // namespace

SANDBOX_ROUTES(socket_io) {
    SocketIoHub* hub = &server.socketHub();
    const auto polling = [hub](const Request& req, Response& r) { hub->handlePolling(req, r); };
    server.router().add("GET", "/socket.io", polling);
    server.router().add("POST", "/socket.io", polling);
    // Adapts a plain handler function to the hub's callback. The returned lambda copies the hub
    // pointer and the function pointer, so it stays usable after this registration function has
    // returned.
    const auto bind = [hub](void (*f)(SocketIoHub&, Client&, const Json&, std::optional<int>)) {
        return [hub, f](Client& c, const Json& args, std::optional<int> ackId) { f(*hub, c, args, ackId); };
    };
    hub->on(QStringLiteral("register_user"), bind(socketRegisterUser));
    hub->on(QStringLiteral("join_discussion"), bind(joinDiscussion));
    hub->on(QStringLiteral("leave_discussion"), bind(leaveDiscussion));
    hub->on(QStringLiteral("inapp_push_ack"), bind(pushAck));
}

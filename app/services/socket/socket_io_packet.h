#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The framing of Socket.IO (protocol 5) inside Engine.IO (protocol 4) text frames, as pure
// functions so both ends of a test can read what went over the wire.
namespace socket_io {

// Engine.IO packet types (the first character of a frame).
enum class EngineType : char { open = '0', close = '1', ping = '2', pong = '3', message = '4', upgrade = '5', noop = '6' };
// Socket.IO packet types (the first character after the Engine.IO "message" type).
enum class PacketType : char { connect = '0', disconnect = '1', event = '2', ack = '3', connectError = '4' };

// One Socket.IO packet of the default or a named namespace.
struct APP_EXPORT Packet {
    PacketType type = PacketType::event;
    QString nsp = QStringLiteral("/");
    std::optional<int> ackId;
    Json data;  // null when the packet carries none
};

// An Engine.IO frame carrying the packet ("42[…]", "40", "43/chat,7[…]").
APP_EXPORT QByteArray encode(const Packet& packet);
// The Socket.IO packet inside an Engine.IO "message" frame; nothing for any other frame, an
// unknown packet type or data that is not JSON.
APP_EXPORT std::optional<Packet> decode(const QByteArray& frame);
// An event frame: ["name", data].
APP_EXPORT QByteArray eventFrame(const QString& name, const Json& data);

// The longest ping interval or ping timeout a handshake may ask for; a larger one is clamped.
// Real servers ask for seconds; a huge value would only keep a dead connection for ever.
inline constexpr qint64 kMaxHeartbeatPartMs = 5 * 60 * 1000;

// The Engine.IO handshake ("0{…}"): the session id and the heartbeat the server asks for. Each
// time is range-checked: a negative, non-numeric or non-finite one keeps its default, a larger one
// is clamped to kMaxHeartbeatPartMs.
struct APP_EXPORT OpenInfo {
    QString sid;
    qint64 pingIntervalMs = 25000;
    qint64 pingTimeoutMs = 20000;
    // How long the connection may stay silent: the interval plus the timeout.
    qint64 heartbeatWindowMs() const;
};
APP_EXPORT std::optional<OpenInfo> decodeOpen(const QByteArray& frame);

}  // namespace socket_io

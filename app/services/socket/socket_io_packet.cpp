/*
 * Translates between Packet values and the text frames of Engine.IO and Socket.IO. encode and
 * decode are counterparts that share one field order, eventFrame wraps a named event for encode,
 * and decodeOpen reads the handshake that sets the heartbeat window. No state is kept, and a frame
 * that is refused yields nullopt.
 */
#include "app/services/socket/socket_io_packet.h"

#include <algorithm>
#include <cmath>

namespace socket_io {

// The order is fixed, because decode reads by position: type digits, namespace with a comma, ack
// id, JSON. An event with ack id 7 and data ["a",1] becomes 427["a",1].
QByteArray encode(const Packet& packet) {
    QByteArray out;
    out += char(EngineType::message);
    out += char(packet.type);
    if (packet.nsp != QLatin1String("/")) out += packet.nsp.toUtf8() + ',';
    if (packet.ackId) out += QByteArray::number(*packet.ackId);
    if (!packet.data.is_null()) out += QByteArray::fromStdString(packet.data.dump());
    return out;
}

QByteArray eventFrame(const QString& name, const Json& data) {
    Packet p;
    // Null data is still sent as an argument, because the array has two elements either way.
    p.data = Json::array({json_kit::toStd(name), data});
    return encode(p);
}

// The frame 42/chat,7["a"] gives namespace "/chat", ack id 7 and data ["a"].
std::optional<Packet> decode(const QByteArray& frame) {
    if (frame.size() < 2 || frame[0] != char(EngineType::message)) return std::nullopt;
    const char t = frame[1];
    // Checked before the cast, so the type is a known one; the binary packet types lie above this
    // range and are refused.
    if (t < char(PacketType::connect) || t > char(PacketType::connectError)) return std::nullopt;
    Packet p;
    p.type = PacketType(t);
    qsizetype i = 2;
    if (i < frame.size() && frame[i] == '/') {
        const qsizetype comma = frame.indexOf(',', i);
        // Without a comma the rest of the frame is the namespace, as in 41/chat.
        const qsizetype end = comma < 0 ? frame.size() : comma;
        p.nsp = QString::fromUtf8(frame.mid(i, end - i));
        i = comma < 0 ? frame.size() : comma + 1;
    }
    qsizetype digits = i;
    while (digits < frame.size() && frame[digits] >= '0' && frame[digits] <= '9') ++digits;
    if (digits > i) {
        bool ok = false;
        const int id = frame.mid(i, digits - i).toInt(&ok);
        // An id too large for an int refuses the whole frame.
        if (!ok) return std::nullopt;
        p.ackId = id;
        i = digits;
    }
    if (i < frame.size()) {
        p.data = json_kit::parse(frame.constData() + i, std::size_t(frame.size() - i));
        if (p.data.is_discarded()) return std::nullopt;
    }
    return p;
}

namespace {

// One heartbeat time of the handshake: a whole or real number of milliseconds, clamped to
// 0…kMaxHeartbeatPartMs; anything else (text, negative, not finite) keeps the default.
qint64 heartbeatMs(const Json& value, qint64 fallback) {
    if (!value.is_number()) return fallback;
    // The minimum is taken while still unsigned, so a huge value cannot turn negative in the
    // signed result.
    if (value.is_number_unsigned()) return std::min<quint64>(value.get<quint64>(), quint64(kMaxHeartbeatPartMs));
    const double ms = value.get<double>();
    if (!std::isfinite(ms) || ms < 0) return fallback;
    // Compared before the cast, since converting a double beyond the integer range is undefined. A
    // value of 2500.9 is cut to 2500.
    return ms >= double(kMaxHeartbeatPartMs) ? kMaxHeartbeatPartMs : qint64(ms);
}

}  // namespace

std::optional<OpenInfo> decodeOpen(const QByteArray& frame) {
    if (frame.isEmpty() || frame[0] != char(EngineType::open)) return std::nullopt;
    const Json j = json_kit::parse(frame.mid(1));
    if (!j.is_object()) return std::nullopt;
    OpenInfo info;
    info.sid = json_kit::textForm(json_kit::valueAt(j, "sid"));
    // The default already in info serves as the fallback, so a missing or unusable time leaves it
    // unchanged.
    info.pingIntervalMs = heartbeatMs(json_kit::valueAt(j, "pingInterval"), info.pingIntervalMs);
    info.pingTimeoutMs = heartbeatMs(json_kit::valueAt(j, "pingTimeout"), info.pingTimeoutMs);
    return info;
}

qint64 OpenInfo::heartbeatWindowMs() const {
    // Each part is at most kMaxHeartbeatPartMs, so the sum cannot overflow.
    return pingIntervalMs + pingTimeoutMs;
}

}  // namespace socket_io

// Fuzz target of the push socket's readers: the input is one Engine.IO text frame. It goes
// through the handshake and packet decoders, then, as an event, through the discussion and
// push readers and into an open thread's live state. Nothing may throw; only the known
// discussion events, each naming its question, reach the thread.
#include <QByteArray>
#include <QDateTime>
#include <cstddef>
#include <cstdint>

#include "app/modules/discussion/store/ai_answer_tracker.h"
#include "app/modules/discussion/store/discussion_live_applier.h"
#include "app/services/socket/discussion_live_event.h"
#include "app/services/socket/socket_io_packet.h"
#include "bench/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray frame(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto open = socket_io::decodeOpen(frame)) {
        fuzzCheck(open->pingIntervalMs >= 0 && open->pingIntervalMs <= socket_io::kMaxHeartbeatPartMs, "ping interval out of range");
        fuzzCheck(open->pingTimeoutMs >= 0 && open->pingTimeoutMs <= socket_io::kMaxHeartbeatPartMs, "ping timeout out of range");
    }
    const auto packet = socket_io::decode(frame);
    if (!packet) return 0;
    socket_io::decode(socket_io::encode(*packet));
    if (packet->type != socket_io::PacketType::event || !packet->data.is_array() || packet->data.empty() || !packet->data[0].is_string())
        return 0;
    const QString name = json_kit::toQString(packet->data[0].get<std::string>());
    const Json payload = packet->data.size() > 1 ? packet->data[1] : Json();
    if (payload.is_object()) InAppPushMessage::fromJson(payload);
    const auto event = discussion_events::decode(name, payload);
    if (!event) return 0;
    fuzzCheck(discussion_events::names().contains(QStringLiteral("discussion:") + event->type), "an unknown event passed");
    fuzzCheck(!event->questionId.isEmpty(), "an event without its question passed");
    // An open thread with a streaming AI answer and an ordinary post the event may name.
    DiscussionThreadLists lists;
    lists.posts << Json{{"_id", "p1"}, {"content", "first"}} << Json{{"_id", "ai1"}, {"content", ""}, {"streaming", true}, {"is_ai", true}};
    AiAnswerTracker ai;
    DiscussionLiveApplier::apply(lists, ai, *event, QDateTime::fromMSecsSinceEpoch(1'700'000'000'000));
    DiscussionLiveApplier::apply(lists, ai, *event, QDateTime::fromMSecsSinceEpoch(1'700'000'000'000));
    ai.rearmAfterLoad(lists.posts, QDateTime::fromMSecsSinceEpoch(1'700'000'500'000));
    return 0;
}

// Fuzz target of the tutor's streamed-reply reader: the input is a reply body, fed in pieces
// whose sizes come from its first byte. The reader must never throw, never give events after it
// stopped, never give more text than it was fed, nor more reply text than its limit.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "app/modules/tutor/store/duzeri_sse_reader.h"
#include "bench/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const qsizetype step = 1 + data[0] % 97;
    const QByteArray body(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    DuzeriSseReader reader;
    qsizetype text = 0;
    qsizetype replyText = 0;
    auto count = [&text, &replyText](const QList<DuzeriStreamEvent>& events) {
        for (const DuzeriStreamEvent& e : events) {
            text += e.text.size();
            if (e.kind == DuzeriStreamEvent::Kind::delta) replyText += e.text.size();
        }
    };
    for (qsizetype at = 0; at < body.size(); at += step) {
        const bool stoppedBefore = reader.failure().has_value();
        const QList<DuzeriStreamEvent> events = reader.feed(body.mid(at, step));
        fuzzCheck(!stoppedBefore || events.isEmpty(), "events after the reader stopped");
        count(events);
    }
    const bool stoppedBefore = reader.failure().has_value();
    const QList<DuzeriStreamEvent> last = reader.finish();
    fuzzCheck(!stoppedBefore || last.isEmpty(), "events at the end after the reader stopped");
    count(last);
    // Each event's text comes from its own line (a number or a JSON value in text form may be a
    // little longer than its bytes), plus the fixed cut-off warning.
    fuzzCheck(text <= 2 * body.size() + 64, "more text than the body holds");
    fuzzCheck(body.size() <= DuzeriSseReader::kMaxBodyBytes || reader.limitReached(), "a body over the limit was read");
    fuzzCheck(replyText <= DuzeriSseReader::kMaxReplyChars, "more reply text than its limit");
    return 0;
}

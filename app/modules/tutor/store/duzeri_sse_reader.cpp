#include "app/modules/tutor/store/duzeri_sse_reader.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QStringDecoder>

#include "app/models/json_kit.h"

Q_LOGGING_CATEGORY(lcDuzeriSse, "pelskora.tutor.sse")

namespace {

std::optional<QString> duzeriSseOptText(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return std::nullopt;
    return json_kit::textForm(v);
}

}  // namespace

std::optional<DuzeriStreamEvent> DuzeriSseReader::eventOfLine(const QString& raw) {
    const QString line = raw.trimmed();
    if (!line.startsWith(QLatin1String("data:"))) return std::nullopt;
    const QString payload = line.mid(5).trimmed();
    if (payload.isEmpty()) return std::nullopt;
    const QByteArray bytes = payload.toUtf8();
    const Json json = json_kit::parse(bytes);
    if (!json.is_object()) {
        // One string, so the logger adds no spaces between the parts of the line.
        const QString why = json.is_discarded() ? QString::fromStdString(json_kit::parseFailure(bytes))
                                                : QStringLiteral("the value is not a JSON object");
        qCDebug(lcDuzeriSse).noquote() << QStringLiteral("[Duzeri SSE] parse error: ") + why + QStringLiteral(" on line \"") + payload
                                              + QLatin1Char('"');
        return std::nullopt;
    }
    const QString type = json_kit::textForm(json_kit::valueAt(json, "type"));
    if (type == QLatin1String("delta")) {
        const Json& text = json_kit::valueAt(json, "text");
        return DuzeriStreamEvent::delta(text.is_null() ? QString() : json_kit::textForm(text));
    }
    if (type == QLatin1String("meta")) {
        DuzeriStreamEvent e{DuzeriStreamEvent::Kind::meta, {}, {}, {}, {}};
        e.chatId = duzeriSseOptText(json, "chat_id");
        e.userMessageId = duzeriSseOptText(json, "user_message_id");
        e.assistantMessageId = duzeriSseOptText(json, "assistant_message_id");
        return e;
    }
    if (type == QLatin1String("done")) return DuzeriStreamEvent::done();
    if (type == QLatin1String("error")) return DuzeriStreamEvent::error(duzeriSseOptText(json, "error").value_or(QStringLiteral("unknown")));
    return std::nullopt;
}

bool DuzeriSseReader::isCutShort(const QByteArray& unendedLine) {
    // An unended event line whose payload is no JSON object is an event the connection's end
    // cut short (a whole one, even of an unknown type, is simply the last event).
    const QByteArray line = unendedLine.trimmed();
    if (!line.startsWith("data:")) return false;
    const QByteArray payload = line.mid(5).trimmed();
    return !payload.isEmpty() && !json_kit::parse(payload).is_object();
}

void DuzeriSseReader::stopAtLimit(const QString& why) {
    if (failure_) return;
    qCWarning(lcDuzeriSse).noquote() << "[Duzeri SSE] reading stopped:" << why;
    failure_ = why;
    limitReached_ = true;
    pending_.clear();
}

void DuzeriSseReader::takeLine(const QByteArray& bytes, QList<DuzeriStreamEvent>& out) {
    if (failure_) return;
    if (bytes.size() > kMaxEventBytes) {
        stopAtLimit(QStringLiteral("one event of the reply is larger than %1 KB").arg(kMaxEventBytes / 1024));
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = decoder.decode(bytes);
    if (decoder.hasError()) {
        failure_ = QStringLiteral("invalid UTF-8 in the reply");
        return;
    }
    std::optional<DuzeriStreamEvent> event = eventOfLine(line);
    if (!event) return;
    if (event->kind == DuzeriStreamEvent::Kind::delta) {
        const qsizetype room = kMaxReplyChars - replyChars_;
        if (event->text.size() > room) {
            // The text up to the limit is kept (never half a character); nothing past it is read.
            qsizetype keep = room;
            if (keep > 0 && event->text.at(keep - 1).isHighSurrogate()) --keep;
            event->text.truncate(keep);
            if (!event->text.isEmpty()) out.append(*event);
            replyChars_ = kMaxReplyChars;
            stopAtLimit(QStringLiteral("the reply's text is longer than %1 characters").arg(QLocale(QLocale::English).toString(kMaxReplyChars)));
            return;
        }
        replyChars_ += event->text.size();
    }
    out.append(*event);
}

QList<DuzeriStreamEvent> DuzeriSseReader::feed(const QByteArray& bytes) {
    QList<DuzeriStreamEvent> out;
    if (failure_) return out;
    const qint64 room = kMaxBodyBytes - bodyBytes_;
    if (bytes.size() > room) {
        // The complete lines within the limit still count; nothing past it is read.
        out = feed(bytes.left(room));
        stopAtLimit(QStringLiteral("the reply is longer than %1 MB").arg(kMaxBodyBytes / (1024 * 1024)));
        return out;
    }
    bodyBytes_ += bytes.size();
    pending_ += bytes;
    qsizetype start = 0;
    qsizetype i = scanFrom_;  // bytes before it hold no line end: a line fed byte by byte stays linear
    scanFrom_ = 0;
    for (; i < pending_.size(); ++i) {
        const char c = pending_[i];
        if (c != '\n' && c != '\r') continue;
        // A carriage return as the last byte may be the first half of "\r\n": wait for more.
        if (c == '\r' && i + 1 == pending_.size()) break;
        takeLine(pending_.mid(start, i - start), out);
        if (failure_) return out;
        if (c == '\r' && pending_[i + 1] == '\n') ++i;
        start = i + 1;
    }
    pending_.remove(0, start);
    scanFrom_ = i - start;
    // An unended line already past the limit is refused now, not once it ends (if ever).
    if (pending_.size() > kMaxEventBytes) stopAtLimit(QStringLiteral("one event of the reply is larger than %1 KB").arg(kMaxEventBytes / 1024));
    return out;
}

QList<DuzeriStreamEvent> DuzeriSseReader::finish() {
    QList<DuzeriStreamEvent> out;
    QByteArray rest = std::exchange(pending_, {});
    scanFrom_ = 0;
    if (failure_) return out;
    if (rest.endsWith('\r')) rest.chop(1);
    if (rest.isEmpty()) return out;
    takeLine(rest, out);
    if (!failure_ && isCutShort(rest)) out.append(DuzeriStreamEvent::error(QStringLiteral("The reply was cut off before its end.")));
    return out;
}

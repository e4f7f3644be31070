/*
 * Turns textbook requests into platform HTTP calls and their replies into plain values. Requests
 * go out with retrying switched off, and a send that yields no reply is treated as a time-out.
 * library() reports failure by throwing, while the other calls turn a std::exception into an empty
 * optional, false or a reason text. Chapters and annotations are read through safeGet, and the two
 * AI questions share aiPost, so a change to either helper reaches several calls.
 */
#include "app/modules/textbooks/store/textbook_api.h"

#include <QLoggingCategory>
#include <stdexcept>

#include "app/modules/textbooks/store/textbook_records.h"

Q_LOGGING_CATEGORY(lcTextbookApi, "pelskora.textbooks")

namespace {
// Each id placed in a path below passes through here, so ids are treated alike in all the calls.
QString textbookApiSeg(const QString& id) { return PlatformHttp::seg(id); }
}  // namespace

QCoro::Task<TextbookApi::Library> TextbookApi::library() const {
    PlatformRequest request = PlatformRequest::get(QStringLiteral("/student/textbooks"));
    request.retrying = false;
    auto first = http_.send(request);
    std::optional<HttpReply> reply = co_await std::move(first);
    // Only a 404 leads to the second path; a time-out or another status goes straight to the
    // checks below. The request object is reused, so retrying stays off for the second send too.
    if (reply && reply->statusCode == 404) {
        request.path = QStringLiteral("/textbooks");
        auto second = http_.send(request);
        reply = co_await std::move(second);
    }
    if (!reply) throw std::runtime_error("timed out");
    if (reply->statusCode != 200) throw std::runtime_error(QStringLiteral("load failed (%1)").arg(reply->statusCode).toStdString());
    const Json body = json_kit::parse(reply->body);
    if (body.is_discarded()) throw std::runtime_error("the reply is not JSON");
    Library out;
    out.textbooks = textbook_records::extractTextbooks(body);
    out.total = textbook_records::libraryTotal(body);
    co_return out;
}

// Hands back a reply of any status, so callers check statusCode themselves. The empty result
// stands only for a time-out or an exception.
QCoro::Task<std::optional<HttpReply>> TextbookApi::safeGet(QString path, qint64 timeoutMs) const {
    PlatformRequest request = PlatformRequest::get(path, timeoutMs);
    request.retrying = false;
    try {
        auto send = http_.send(request);
        std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) qCInfo(lcTextbookApi).noquote() << "[TbChapters] failed: " + path + QStringLiteral(" → timed out");
        co_return reply;
    } catch (const std::exception& e) {
        qCInfo(lcTextbookApi).noquote() << "[TbChapters] failed: " + path + QStringLiteral(" → ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QString TextbookApi::chaptersPath(const QString& id) { return QStringLiteral("/student/textbooks/") + textbookApiSeg(id) + QStringLiteral("/chapters"); }
QString TextbookApi::progressPath(const QString& id) { return QStringLiteral("/textbook/reading-progress/") + textbookApiSeg(id); }
QString TextbookApi::impactPath(const QString& id) { return QStringLiteral("/textbook/") + textbookApiSeg(id) + QStringLiteral("/reading-impact"); }

// The two tries have separate limits of 12 seconds, so a slow 404 followed by a slow fallback can
// take close to 24 seconds. A time-out on the first try returns at once without the fallback.
QCoro::Task<std::optional<HttpReply>> TextbookApi::chapters(QString textbookId) const {
    auto first = safeGet(chaptersPath(textbookId), 12'000);
    std::optional<HttpReply> reply = co_await std::move(first);
    if (reply && reply->statusCode == 404) {
        auto fallback = safeGet(QStringLiteral("/textbooks/") + textbookApiSeg(textbookId) + QStringLiteral("/chapters"), 12'000);
        reply = co_await std::move(fallback);
    }
    co_return reply;
}

QCoro::Task<std::optional<QString>> TextbookApi::annotation(QString chapterId) const {
    auto get = safeGet(QStringLiteral("/textbook-chapter-annotation/") + textbookApiSeg(chapterId), 10'000);
    const std::optional<HttpReply> reply = co_await std::move(get);
    if (!reply || reply->statusCode != 200) co_return std::nullopt;
    const Json body = json_kit::parse(reply->body);
    // Expects {"annotation": {"instantJson": "..."}}. Each key is tested before it is read,
    // because operator[] on a const Json requires the key to exist.
    if (!body.is_object() || !body.contains("annotation") || !body["annotation"].is_object()) co_return std::nullopt;
    const Json& a = body["annotation"];
    if (!a.contains("instantJson") || !a["instantJson"].is_string()) co_return std::nullopt;
    co_return json_kit::toQString(a["instantJson"].get<std::string>());
}

QCoro::Task<bool> TextbookApi::saveAnnotation(QString chapterId, QString instantJson) const {
    // The annotation travels as one JSON string inside annotation_data, not as nested JSON;
    // annotation() likewise accepts only a string.
    const Json body{{"chapter_id", chapterId.toStdString()}, {"annotation_data", {{"instantJson", instantJson.toStdString()}}}};
    PlatformRequest request = PlatformRequest::post(QStringLiteral("/createTextbookChapterAnnotation"), PlatformHttp::encode(body), 12'000);
    request.retrying = false;
    try {
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        co_return reply.has_value();
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<std::optional<Json>> TextbookApi::aiTools(QString chapterId) const {
    // An empty id would otherwise request the bare chapter path.
    if (chapterId.isEmpty()) co_return std::nullopt;
    try {
        PlatformRequest request = PlatformRequest::get(QStringLiteral("/textbook/chapter/") + textbookApiSeg(chapterId));
        request.retrying = false;
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json object = PlatformHttp::objectOrData(*reply);
        if (!object.is_object()) co_return std::nullopt;
        co_return object;
    } catch (const std::exception& e) {
        // Only exceptions are logged; a time-out or a status other than 200 has already returned
        // quietly above.
        qCInfo(lcTextbookApi).noquote() << "chapter AI tools failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

// Posts a question and sorts the reply into text or reason. textKey names the reply field that
// holds the text: "answer" for ask, "explanation" for explainPage.
QCoro::Task<TextbookApi::AiAnswer> TextbookApi::aiPost(QString path, Json body, const char* textKey) const {
    AiAnswer out;
    try {
        PlatformRequest request = PlatformRequest::post(path, PlatformHttp::encode(body));
        request.retrying = false;
        auto send = http_.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        // Thrown only to land in the catch below, which copies the message into the reason.
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) {
            out.reason = QStringLiteral("request failed (%1)").arg(reply->statusCode);
            co_return out;
        }
        const Json object = PlatformHttp::objectOrData(*reply);
        if (!object.is_object()) throw std::runtime_error("the reply is not a JSON object");
        // Only the JSON boolean true counts as success; 1 or "true" takes the failure branch.
        if (object.contains("ok") && object["ok"] == true) {
            // A missing field still sets text, to an empty string, so a text with a value means
            // "ok" was true, not that there are words to show.
            out.text = textbook_records::textAt(object, textKey);
            out.cached = object.contains("cached") && object["cached"] == true;
        } else {
            const QString reason = textbook_records::textAt(object, "reason");
            out.reason = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
        }
    } catch (const std::exception& e) {
        out.reason = QString::fromUtf8(e.what());
    }
    co_return out;
}

QCoro::Task<TextbookApi::AiAnswer> TextbookApi::ask(QString chapterId, QString question) const {
    auto post = aiPost(QStringLiteral("/textbook/chapter/") + textbookApiSeg(chapterId) + QStringLiteral("/ask"),
                       Json{{"question", question.toStdString()}}, "answer");
    co_return co_await std::move(post);
}

QCoro::Task<TextbookApi::AiAnswer> TextbookApi::explainPage(QString chapterId, std::optional<int> bookPage, bool force) const {
    // Starts as an empty object because a default Json is null; with neither option set, the body
    // is then {} instead of null.
    Json body = Json::object();
    if (bookPage) body["book_page"] = *bookPage;
    if (force) body["force"] = true;
    auto post = aiPost(QStringLiteral("/textbook/chapter/") + textbookApiSeg(chapterId) + QStringLiteral("/explain-page"), body, "explanation");
    co_return co_await std::move(post);
}

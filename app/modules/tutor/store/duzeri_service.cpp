/*
 * Turns tutor operations into HTTP requests and their JSON replies into typed values. A call
 * builds its request with `duzeriRequest`, sends it once through `send` or with repeats through
 * `sendWithRetry`, checks the status, then peels the reply with `unwrap`. A refused status shows
 * differently by call: list reads come back empty, `createChat` and `getChat` throw, and
 * `postExpecting` throws with the server's own message. A send that fails outright reaches the
 * awaiting caller as an exception. Streamed replies go another way: `streamPost` builds the whole
 * request itself and returns a stream that is not yet started.
 */
#include "app/modules/tutor/store/duzeri_service.h"

#include <QDateTime>
#include <QUrl>
#include <cmath>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/modules/tutor/store/duzeri_api_exception.h"
#include "app/modules/tutor/store/duzeri_reply_stream.h"

namespace {

using json_kit::asArray;
using json_kit::valueAt;

// The named endpoint after the API root (the request helpers join it to the root again).
QString duzeriPath(const QString& url) {
    const QString root = EndPoints::apiRoot();
    // An address outside the root passes through unchanged.
    return url.startsWith(root) ? url.mid(root.size()) : url;
}

// For ids placed between slashes in a path; `duzeriQ` serves values in the query string.
QString duzeriSeg(const QString& id) { return PlatformHttp::seg(id); }
QString duzeriQ(const QString& value) { return PlatformHttp::q(value); }
std::string duzeriStd(const QString& s) { return s.toStdString(); }

PlatformRequest duzeriRequest(QByteArray method, QString path, std::optional<Json> body = std::nullopt) {
    PlatformRequest r;
    r.method = std::move(method);
    r.path = std::move(path);
    // Without a body the request keeps its default one, which is how the GETs and a bare POST such
    // as `summarizeChat` go out.
    if (body) r.body = PlatformHttp::encode(*body);
    return r;
}

template <typename T>
QList<T> duzeriReadList(const Json& list) {
    QList<T> out;
    // Entries that are not objects are skipped, so one malformed item does not cost the whole
    // list, and the result may be shorter than the array.
    for (const Json& item : asArray(list))
        if (item.is_object()) out.append(T::fromJson(item));
    return out;
}

}  // namespace

// An unset field is left out of the body rather than sent as null. A field that is set but empty
// still goes out as "".
Json DuzeriNewChat::toJson() const {
    Json body{{"context_kind", duzeriStd(contextKind)}};
    const auto put = [&body](const char* key, const std::optional<QString>& v) {
        if (v) body[key] = duzeriStd(*v);
    };
    put("question_id", questionId);
    put("exam_id", examId);
    put("user_exam_id", userExamId);
    put("topic_name", topicName);
    put("title", title);
    put("first_message", firstMessage);
    // Screen context of another JSON type, such as an array or a string, is dropped without an
    // error.
    if (screenContext && screenContext->is_object()) body["screen_context"] = *screenContext;
    put("challenge_result_id", challengeResultId);
    return body;
}

// The transport is kept beside the helper because streams are opened on it directly, while
// ordinary calls go through `http_`.
DuzeriService::DuzeriService(HttpTransport* transport, Preferences* preferences)
    : transport_(transport), http_(transport, preferences) {}

// {"data":{"chats":[]}} gives the inner object, while {"chats":[]} or {"data":[1]} gives the whole
// body. Valid JSON that is not an object becomes {}, so field lookups after it find nothing; text
// that is not JSON throws.
Json DuzeriService::unwrap(const HttpReply& reply) {
    const Json body = json_kit::parse(reply.body);
    if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
    if (!body.is_object()) return Json::object();
    const Json& data = valueAt(body, "data");
    return data.is_object() ? data : body;
}

// Finds the message and code for a refused request. Unlike `unwrap`, it answers a body that does
// not parse with the fallback text, so the caller can still report the status.
QPair<QString, std::optional<QString>> DuzeriService::safeError(const HttpReply& reply) {
    const QString fallback = QStringLiteral("Duzeri error");
    const Json body = json_kit::parse(reply.body);
    if (!body.is_object()) return {fallback, std::nullopt};
    const Json& err = valueAt(body, "err");
    // An `err` that is present but not an object, such as a plain string, ends the search: the
    // fallback is used even if "error" or "message" is filled.
    if (!err.is_null() && !err.is_object()) return {fallback, std::nullopt};
    QString message = fallback;
    // The first value that is not null wins. {"err":{"code":"LIMIT"},"error":"Too many"} gives the
    // message "Too many" with the code "LIMIT".
    for (const Json* v : {&valueAt(err, "message"), &valueAt(body, "error"), &valueAt(body, "message")}) {
        if (v->is_null()) continue;
        message = json_kit::textForm(*v);
        break;
    }
    const Json& code = valueAt(err, "code");
    return {message, code.is_null() ? std::nullopt : std::optional<QString>(json_kit::textForm(code))};
}

// The wait is the base shifted by up to a fifth either way, with the clock's microseconds as the
// source of spread. Attempt 0 has base 250 and jitter 50, so `nowMicros % 100` gives 200 to 299
// ms; attempt 1 gives 800 to 1199 and attempt 2 gives 3200 to 4799. `nowMicros` must not be
// negative, or the wait can fall below that range.
qint64 DuzeriService::backoffMs(int attempt, qint64 nowMicros) {
    static constexpr qint64 kBase[] = {250, 1000, 4000};
    // Attempts outside 0 to 2 use the nearest entry instead of reading past the table.
    const qint64 base = kBase[qBound(0, attempt, 2)];
    const qint64 jitter = qint64(std::floor(double(base) * 0.2));
    if (jitter < 1) return base;
    return base + (nowMicros % (2 * jitter)) - jitter;
}

QCoro::Task<HttpReply> DuzeriService::send(PlatformRequest request) const { return sendOn(http_, std::move(request)); }

QCoro::Task<HttpReply> DuzeriService::sendWithRetry(PlatformRequest request) const { return retryOn(http_, std::move(request)); }

// Both parameters are taken by value so that they live in the coroutine's own frame while it is
// suspended.
QCoro::Task<HttpReply> DuzeriService::sendOn(PlatformHttp http, PlatformRequest request) {
    auto call = http.send(std::move(request));
    std::optional<HttpReply> reply = co_await std::move(call);
    // A missing reply becomes an exception, which `retryOn` treats like any other failed send.
    if (!reply) throw std::runtime_error("timed out");
    co_return std::move(*reply);
}

// Up to four requests: a 429 or 5xx status, or a failed send, waits the back-off and tries
// again; the fourth answer (or failure) is final. The loop runs on its own copy of the HTTP
// helper: the service that started it is often a member of a store or a screen, which may be
// destroyed during a back-off of several seconds, and the next try must not reach into it.
QCoro::Task<HttpReply> DuzeriService::retryOn(PlatformHttp http, PlatformRequest request) {
    for (int attempt = 0;; ++attempt) {
        try {
            // The request is copied, not moved, because a later attempt needs it intact.
            auto call = sendOn(http, request);
            HttpReply reply = co_await std::move(call);
            // A 404 is returned after the first request; a 503 is tried again.
            const bool transient = reply.statusCode == 429 || (reply.statusCode >= 500 && reply.statusCode <= 599);
            // On the last attempt a 429 or 5xx is returned as an ordinary reply, so callers still
            // have to check the status.
            if (attempt == 3 || !transient) co_return reply;
        } catch (...) {
            if (attempt == 3) throw;
        }
        // The wait stands after the try block because `co_await` is not allowed inside a catch
        // handler. Three waits at most run between the four requests, together about 4.2 to 6.3
        // seconds.
        auto wait = Clock::sleep(backoffMs(attempt, Clock::nowMicros()));
        co_await wait;
    }
}

QCoro::Task<QList<DuzeriChat>> DuzeriService::listChats(std::optional<QString> contextKind) const {
    QString path = duzeriPath(EndPoints::duzeriChats()) + QStringLiteral("?page=1&limit=30");
    if (contextKind) path += QStringLiteral("&context_kind=") + duzeriQ(*contextKind);
    auto call = sendWithRetry(duzeriRequest("GET", path));
    const HttpReply reply = co_await std::move(call);
    // A refused status looks the same as having no chats. From here on no member is read; keep it
    // so, since the service may be destroyed while the request is out.
    if (reply.statusCode != 200) co_return QList<DuzeriChat>{};
    // `valueAt` hands back a reference into the unwrapped temporary, which lives until the end of
    // this statement; the list is built within it.
    co_return duzeriReadList<DuzeriChat>(valueAt(unwrap(reply), "chats"));
}

QCoro::Task<QList<QPair<QString, QList<DuzeriChat>>>> DuzeriService::listChatsGrouped() const {
    auto call = sendWithRetry(duzeriRequest("GET", duzeriPath(EndPoints::duzeriChats()) + QStringLiteral("/grouped?limit=120")));
    const HttpReply reply = co_await std::move(call);
    QList<QPair<QString, QList<DuzeriChat>>> out;
    if (reply.statusCode != 200) co_return out;
    // The body needs a name here because `buckets` refers into it throughout the loop.
    const Json body = unwrap(reply);
    const Json& buckets = valueAt(body, "buckets");
    if (buckets.is_object())
        for (auto it = buckets.begin(); it != buckets.end(); ++it)
            out.append({QString::fromStdString(it.key()), duzeriReadList<DuzeriChat>(it.value())});
    co_return out;
}

// Sent only once: a repeat after a lost reply could create a second chat.
QCoro::Task<Json> DuzeriService::createChat(DuzeriNewChat chat) const {
    auto call = send(duzeriRequest("POST", duzeriPath(EndPoints::duzeriChat()), chat.toJson()));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 201 && reply.statusCode != 200)
        throw std::runtime_error(QStringLiteral("Create chat failed: %1").arg(reply.statusCode).toStdString());
    co_return unwrap(reply);
}

// Throws on any status but 200, so a caller never mistakes a refused request for an empty chat.
QCoro::Task<Json> DuzeriService::getChat(QString chatId) const {
    auto call = send(duzeriRequest("GET", duzeriPath(EndPoints::duzeriChat()) + QLatin1Char('/') + duzeriSeg(chatId)));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) throw std::runtime_error(QStringLiteral("Get chat failed: %1").arg(reply.statusCode).toStdString());
    co_return unwrap(reply);
}

QCoro::Task<QList<Json>> DuzeriService::searchChats(QString query) const {
    auto call = send(duzeriRequest("GET", duzeriPath(EndPoints::duzeriSearch()) + QStringLiteral("?q=") + duzeriQ(query) + QStringLiteral("&limit=50")));
    const HttpReply reply = co_await std::move(call);
    QList<Json> out;
    if (reply.statusCode != 200) co_return out;
    const Json body = unwrap(reply);
    // Hits stay raw JSON objects; the caller reads their fields.
    for (const Json& hit : asArray(valueAt(body, "hits")))
        if (hit.is_object()) out.append(hit);
    co_return out;
}

QCoro::Task<DuzeriQuickPrompts> DuzeriService::getQuickPrompts() const {
    auto call = send(duzeriRequest("GET", duzeriPath(EndPoints::duzeriQuickPrompts()) + QStringLiteral("?context_kind=general")));
    const HttpReply reply = co_await std::move(call);
    // A refusal gives default-built prompts rather than an error.
    if (reply.statusCode != 200) co_return DuzeriQuickPrompts{};
    co_return DuzeriQuickPrompts::fromJson(unwrap(reply));
}

QCoro::Task<DuzeriUsage> DuzeriService::getUsage() const {
    auto call = sendWithRetry(duzeriRequest("GET", duzeriPath(EndPoints::duzeriUsage())));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return DuzeriUsage::empty();
    co_return DuzeriUsage::fromJson(unwrap(reply));
}

QCoro::Task<DuzeriMemory> DuzeriService::getMemory() const {
    auto call = send(duzeriRequest("GET", duzeriPath(EndPoints::duzeriMemory())));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return DuzeriMemory::empty();
    co_return DuzeriMemory::fromJson(unwrap(reply));
}

// Only the parts that are given enter the PATCH body. A refusal gives nullopt, which the caller
// can tell from a memory that is merely empty.
QCoro::Task<std::optional<DuzeriMemory>> DuzeriService::updateMemory(std::optional<QString> notes,
                                                                      std::optional<DuzeriPreferences> preferences) const {
    Json body = Json::object();
    if (notes) body["notes"] = duzeriStd(*notes);
    if (preferences) body["preferences"] = preferences->toJson();
    auto call = send(duzeriRequest("PATCH", duzeriPath(EndPoints::duzeriMemory()), body));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return std::nullopt;
    co_return DuzeriMemory::fromJson(unwrap(reply));
}

QCoro::Task<QList<DuzeriMessage>> DuzeriService::listSnippets() const {
    auto call = send(duzeriRequest("GET", duzeriPath(EndPoints::duzeriSnippets()) + QStringLiteral("?page=1&limit=30")));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return QList<DuzeriMessage>{};
    co_return duzeriReadList<DuzeriMessage>(valueAt(unwrap(reply), "snippets"));
}

// The result is the saved state the server reports, not whether the call worked. Unsaving with
// success gives false, and so does a refused request.
QCoro::Task<bool> DuzeriService::toggleSnippet(QString messageId, bool save) const {
    auto call = send(duzeriRequest("POST", duzeriPath(EndPoints::duzeriSnippet()) + QLatin1Char('/') + duzeriSeg(messageId) + QStringLiteral("/snippet"),
                                   Json{{"save", save}}));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return false;
    const Json body = unwrap(reply);
    const Json& saved = valueAt(body, "saved");
    co_return saved.is_boolean() && saved.get<bool>();
}

QCoro::Task<QList<DuzeriFlashcard>> DuzeriService::generateFlashcards(QString messageId) const {
    auto call = send(duzeriRequest("POST", duzeriPath(EndPoints::duzeriFlashcards()) + QLatin1Char('/') + duzeriSeg(messageId) + QStringLiteral("/flashcards"),
                                   Json{{"count", 5}}));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return QList<DuzeriFlashcard>{};
    co_return duzeriReadList<DuzeriFlashcard>(valueAt(unwrap(reply), "flashcards"));
}

QCoro::Task<bool> DuzeriService::deleteChat(QString chatId) const {
    auto call = send(duzeriRequest("DELETE", duzeriPath(EndPoints::duzeriChat()) + QLatin1Char('/') + duzeriSeg(chatId)));
    const HttpReply reply = co_await std::move(call);
    co_return reply.isSuccess();
}

// An empty id list is still sent, as an empty array.
QCoro::Task<int> DuzeriService::bulkDeleteChats(QStringList chatIds) const {
    Json ids = Json::array();
    for (const QString& id : chatIds) ids.push_back(duzeriStd(id));
    auto call = send(duzeriRequest("POST", duzeriPath(EndPoints::duzeriChats()) + QStringLiteral("/bulk-delete"), Json{{"chat_ids", ids}}));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return 0;
    const Json body = unwrap(reply);
    const Json& deleted = valueAt(body, "deleted");
    // The count is read as a double and truncated, so 3 and 3.0 both give 3; a missing or
    // non-numeric value gives 0.
    co_return deleted.is_number() ? int(std::trunc(deleted.get<double>())) : 0;
}

QCoro::Task<bool> DuzeriService::patchChat(QString chatId, std::optional<bool> archived, std::optional<bool> pinned,
                                           std::optional<QString> title) const {
    Json body = Json::object();
    // These tests ask whether a value was given, not whether it is true: `pinned` holding false is
    // sent and unpins the chat, while nullopt leaves the field out.
    if (title) body["title"] = duzeriStd(*title);
    if (pinned) body["pinned"] = *pinned;
    if (archived) body["archived"] = *archived;
    auto call = send(duzeriRequest("PATCH", duzeriPath(EndPoints::duzeriChat()) + QLatin1Char('/') + duzeriSeg(chatId), body));
    const HttpReply reply = co_await std::move(call);
    co_return reply.isSuccess();
}

QCoro::Task<std::optional<QString>> DuzeriService::exportChat(QString chatId) const {
    auto call = send(duzeriRequest("GET", duzeriPath(EndPoints::duzeriExport()) + QLatin1Char('/') + duzeriSeg(chatId) + QStringLiteral("/export")));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return std::nullopt;
    const Json body = unwrap(reply);
    const Json& markdown = valueAt(body, "markdown");
    // A successful reply without "markdown" gives an empty string; nullopt is kept for a refused
    // request.
    co_return markdown.is_null() ? QString() : json_kit::textForm(markdown);
}

QCoro::Task<std::optional<Json>> DuzeriService::summarizeChat(QString chatId) const {
    auto call = send(duzeriRequest("POST", duzeriPath(EndPoints::duzeriSummarize()) + QLatin1Char('/') + duzeriSeg(chatId) + QStringLiteral("/summarize")));
    const HttpReply reply = co_await std::move(call);
    if (reply.statusCode != 200) co_return std::nullopt;
    co_return unwrap(reply);
}

// Shared by the calls whose refusal the user may need to read. Path and body are taken by value,
// so the wrappers below can return this task directly without leaving it tied to their locals.
QCoro::Task<Json> DuzeriService::postExpecting(QString path, Json body, int expected) const {
    auto call = send(duzeriRequest("POST", path, body));
    const HttpReply reply = co_await std::move(call);
    // 200 is accepted beside the expected status, so a call that expects 201 also takes a plain
    // success.
    if (reply.statusCode == expected || reply.statusCode == 200) co_return unwrap(reply);
    const auto [message, code] = safeError(reply);
    throw DuzeriApiException(message, code, reply.statusCode);
}

QCoro::Task<Json> DuzeriService::startTopicDeepDive(QString topic) const {
    return postExpecting(duzeriPath(EndPoints::duzeriTopicDeepDive()), Json{{"topic", duzeriStd(topic)}}, 201);
}

QCoro::Task<Json> DuzeriService::startOsceViva(QString topic) const {
    return postExpecting(duzeriPath(EndPoints::duzeriOsceViva()), Json{{"topic", duzeriStd(topic)}}, 201);
}

// All three parameters have the same type, and their order differs from that of the body below, so
// swapped arguments would compile without a warning.
QCoro::Task<Json> DuzeriService::startRoleplay(QString difficulty, QString role, QString scenario) const {
    return postExpecting(duzeriPath(EndPoints::duzeriRoleplay()),
                         Json{{"role", duzeriStd(role)}, {"scenario", duzeriStd(scenario)}, {"difficulty", duzeriStd(difficulty)}}, 201);
}

QCoro::Task<Json> DuzeriService::diagram(QString conceptText) const {
    // With 200 as the expected status, no other one passes.
    return postExpecting(duzeriPath(EndPoints::duzeriDiagram()), Json{{"concept", duzeriStd(conceptText)}}, 200);
}

QCoro::Task<Json> DuzeriService::mnemonic(QString conceptText) const {
    return postExpecting(duzeriPath(EndPoints::duzeriMnemonic()), Json{{"concept", duzeriStd(conceptText)}}, 200);
}

// Builds the request without `http_.send`, so the content type and token are set by hand and no
// retry applies. The token is read now, not when the stream starts. The stream has no parent: the
// caller owns it, connects its signals and then calls `start`.
DuzeriReplyStream* DuzeriService::streamPost(const QString& path, const Json& body) const {
    HttpHeaders headers{{"Content-Type", "application/json"}};
    headers.set(QStringLiteral("Authorization"), http_.token());
    HttpRequest request{"POST", QUrl(EndPoints::api(path)), headers, PlatformHttp::encode(body)};
    return new DuzeriReplyStream(transport_, std::move(request));
}

DuzeriReplyStream* DuzeriService::streamMessage(const QString& chatId, const QString& content, const QStringList& images) const {
    Json body{{"content", duzeriStd(content)}};
    // The "images" key appears only when there is at least one image.
    if (!images.isEmpty()) {
        Json list = Json::array();
        for (const QString& image : images) list.push_back(duzeriStd(image));
        body["images"] = list;
    }
    return streamPost(duzeriPath(EndPoints::duzeriChatMessage()) + QLatin1Char('/') + duzeriSeg(chatId) + QStringLiteral("/message?stream=true"), body);
}

// Unset ids and an unset correct option are left out, while the question, the selected option and
// the exam type are sent even when empty.
DuzeriReplyStream* DuzeriService::streamMistakeDebrief(const DuzeriDebriefRequest& r) const {
    Json body{{"question_id", duzeriStd(r.questionId)}, {"selected_option", duzeriStd(r.selectedOption)}};
    if (r.correctOption) body["correct_option"] = duzeriStd(*r.correctOption);
    if (r.examId) body["exam_id"] = duzeriStd(*r.examId);
    if (r.userExamId) body["user_exam_id"] = duzeriStd(*r.userExamId);
    body["exam_type"] = duzeriStd(r.examType);
    return streamPost(duzeriPath(EndPoints::duzeriMistakeDebrief()) + QStringLiteral("?stream=true"), body);
}

/*
 * Sends a question about a notes PDF to the server and turns the outcome into a NotesAiResponse.
 * explain builds the JSON body and hands it to post, which checks for a token, sends, waits and
 * sorts the reply. A 200 with a JSON object goes through NotesAiResponse::fromJson; a missing
 * reply, another status or another kind of body becomes a failed response with a message. A type
 * error thrown by fromJson is caught in post, so the caller sees it as a failed response too.
 */
#include "app/services/enrichment/notes_ai_service.h"

#include "app/helpers/end_points.h"
#include "app/services/enrichment/enrichment_log.h"

namespace {
constexpr const char* kExplainPath = "/ai/notes/explain";

// Members that are not kept are still type-checked: a reply with one of them wrong is a reply
// the server got wrong.
void notesAiCheckOptional(const Json& j, const char* key, bool (Json::*isType)() const noexcept, const char* expected) {
    const Json& v = json_kit::valueAt(j, key);
    // Null passes, which is what makes the member optional. With is_number_integer as the test, 12
    // passes, while 12.5 and the text "12" throw.
    if (!v.is_null() && !(v.*isType)()) throw json_kit::ModelReadError(key, expected, json_kit::kindName(v));
}
}  // namespace

QString aiExplainModeWord(AiExplainMode mode) {
    switch (mode) {
    case AiExplainMode::simplify: return QStringLiteral("simplify");
    case AiExplainMode::clinical: return QStringLiteral("clinical");
    case AiExplainMode::mnemonic: return QStringLiteral("mnemonic");
    case AiExplainMode::compare: return QStringLiteral("compare");
    case AiExplainMode::ask: return QStringLiteral("ask");
    }
    return QStringLiteral("ask");
}

QString aiExplainModeName(AiExplainMode mode) { return QStringLiteral("AiExplainMode.") + aiExplainModeWord(mode); }

NotesAiResponse NotesAiResponse::fromJson(const Json& j) {
    NotesAiResponse r;
    // A reply that leaves this member out counts as unsuccessful, even when it came with status
    // 200.
    r.success = json_kit::boolean(j, "success").value_or(false);
    notesAiCheckOptional(j, "mode", &Json::is_string, "string");
    r.response = json_kit::text(j, "response").value_or(QString());
    notesAiCheckOptional(j, "input_tokens", &Json::is_number_integer, "integer");
    notesAiCheckOptional(j, "output_tokens", &Json::is_number_integer, "integer");
    notesAiCheckOptional(j, "model", &Json::is_string, "string");
    r.error = json_kit::text(j, "error");
    return r;
}

NotesAiService::NotesAiService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<NotesAiResponse> NotesAiService::explain(AiExplainMode mode, QString question, QString pageContext, QString chapterContext,
                                                     QString contentId) {
    Json body{{"mode", aiExplainModeWord(mode).toStdString()}};
    if (!pageContext.isEmpty()) body["pageContext"] = pageContext.toStdString();
    if (!chapterContext.isEmpty()) body["chapterContext"] = chapterContext.toStdString();
    if (!question.isEmpty()) body["question"] = question.toStdString();
    if (!contentId.isEmpty()) body["contentId"] = contentId.toStdString();
    auto task = post(QString::fromLatin1(kExplainPath), std::move(body));
    co_return co_await std::move(task);
}

QCoro::Task<NotesAiResponse> NotesAiService::post(QString path, Json body) {
    if (http_.token().isEmpty()) co_return NotesAiResponse::failed(QStringLiteral("Not authenticated"));
    // The coroutine holds its own copy, and nothing below reads a member of the service, so the
    // call does not depend on the service outliving the wait.
    const PlatformHttp http = http_;
    try {
        auto send = http.send(PlatformRequest::post(path, PlatformHttp::encode(body), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) co_return NotesAiResponse::failed(QStringLiteral("Request timed out"));
        // Parsed before the status is looked at: if parsing throws, the caller gets the parser's
        // message, even for a reply with an error status.
        const Json decoded = json_kit::parse(reply->body);
        const bool hasBody = decoded.is_object();
        if (reply->statusCode == 200) {
            // Any JSON that is not an object ends here, so a 200 with an array is reported as
            // empty as well.
            if (!hasBody) co_return NotesAiResponse::failed(QStringLiteral("Empty response"));
            co_return NotesAiResponse::fromJson(decoded);
        }
        // The server's own error text wins over the status. A 503 with {"error": "Busy"} gives
        // "Busy"; a 503 with {} gives "HTTP 503".
        const std::optional<QString> error = hasBody ? json_kit::text(decoded, "error") : std::nullopt;
        co_return NotesAiResponse::failed(error.value_or(QStringLiteral("HTTP ") + QString::number(reply->statusCode)));
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        qCDebug(lcEnrichment).noquote() << QStringLiteral("NotesAiService POST ") + EndPoints::api(path) + QStringLiteral(" failed: ") + message;
        co_return NotesAiResponse::failed(message);
    }
}

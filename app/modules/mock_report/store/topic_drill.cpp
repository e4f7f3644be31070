/*
 * Fetches the questions for drilling one topic and turns the reply into question records, along
 * with the page's progress texts. A load reads the stored token, builds the request body from the
 * topic, sends it within a fixed time budget and decodes the answer. Failures come back as an
 * absent value, while a valid reply without questions gives an empty list, so callers can tell the
 * two apart. Decoding is lenient: missing fields get fallbacks and entries of the wrong shape are
 * passed over.
 */
#include "app/modules/mock_report/store/topic_drill.h"

#include <QUrl>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"

namespace topic_drill {

namespace {

// The whole call, retries and their pauses included: the drill page never spins for longer.
constexpr qint64 kBudgetMs = 25'000;
// Sent only when the topic is requested by its id; a request with question ids carries no count.
constexpr int kTopicCount = 15;

// A missing key and an explicit null are treated alike; other values, numbers included, go through
// textForm.
QString textAt(const Json& json, const char* key, const QString& fallback = {}) {
    if (!json.contains(key) || json[key].is_null()) return fallback;
    return json_kit::textForm(json[key]);
}

}  // namespace

Question Question::fromJson(const Json& json) {
    Question q;
    q.text = textAt(json, "question_text");
    if (json.contains("options") && json["options"].is_array()) {
        for (const Json& o : json["options"]) {
            // An option may be an object with a "value" or a bare value. Each entry adds exactly
            // one option, even an odd one, because the answer letter is matched by position.
            if (o.is_object() && o.contains("value") && !o["value"].is_null()) q.options << json_kit::textForm(o["value"]);
            else q.options << json_kit::textForm(o);
        }
    }
    q.correctOption = textAt(json, "correct_option");
    q.explanation = textAt(json, "explanation");
    q.conciseExplanation = textAt(json, "concise_explanation");
    q.topicName = textAt(json, "topicName");
    q.source = textAt(json, "source", QStringLiteral("mcq"));
    return q;
}

// Maps the answer letter to a position in options: " c" becomes C and gives 2. Several letters,
// other characters, or a letter beyond the list give -1, so callers must check before indexing.
int Question::correctIndex() const {
    const QString letter = correctOption.trimmed().toUpper();
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('Z')) return -1;
    const int index = letter[0].unicode() - 'A';
    return index < options.size() ? index : -1;
}

Json requestBody(const MockExamDrillBreakdown& topic) {
    // Known question ids take precedence over the topic id. Ids and sources go out as two parallel
    // lists in the topic's own order, with no check here that their lengths match.
    if (!topic.questionIds.isEmpty()) {
        Json ids = Json::array(), sources = Json::array();
        for (const QString& id : topic.questionIds) ids.push_back(id.toStdString());
        for (const QString& s : topic.questionSources) sources.push_back(s.toStdString());
        return Json{{"question_ids", ids}, {"question_sources", sources}};
    }
    return Json{{"topic_id", topic.topicId.toStdString()}, {"count", kTopicCount}};
}

QList<Question> questionsOf(const Json& reply) {
    QList<Question> out;
    // A reply without a "data" array gives an empty list, not a failure.
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) return out;
    for (const Json& item : reply["data"])
        if (item.is_object()) out << Question::fromJson(item);
    return out;
}

namespace {

HttpHeaders drillHeaders(const QString& token) {
    HttpHeaders headers;
    headers.set(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    // The token exactly as stored, without a scheme word.
    headers.set(QByteArrayLiteral("Authorization"), token.toUtf8());
    return headers;
}

std::optional<QList<Question>> readReply(const HttpReply& reply) {
    if (reply.statusCode != 200) return std::nullopt;
    // Parsing and the typed reads of single fields can throw on malformed content; one catch turns
    // these into the same absent result as a bad status.
    try {
        const Json body = json_kit::parse(reply.body);
        if (!body.is_object()) return std::nullopt;
        return questionsOf(body);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

// The topic is taken by value so that it stays valid across the suspension. Without a stored token
// nothing is sent.
QCoro::Task<std::optional<QList<Question>>> load(MockExamDrillBreakdown topic) {
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    if (token.isEmpty()) co_return std::nullopt;
    // Trailing slashes are removed so that the joined path has exactly one, whether or not the
    // configured root ends with any.
    QString root = ServiceRoots::apiRoot();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    const QUrl url(root + QStringLiteral("/topic-drill/questions"));
    const QByteArray method = QByteArrayLiteral("POST");
    const QByteArray body = QByteArray::fromStdString(requestBody(topic).dump());
    std::optional<HttpReply> reply;
    // Covers both creating the request and awaiting it, so an exception from either leaves reply
    // empty.
    try {
        auto request = resilient_http_shim::sendWithin(method, url, drillHeaders(token), body, kBudgetMs);
        reply = co_await std::move(request);
    } catch (...) {
        // A time-out or a connection failure: the drill shows its error page.
    }
    co_return reply ? readReply(*reply) : std::nullopt;
}

QString progressText(int reviewed, int total, int confident) {
    return QStringLiteral("%1/%2 reviewed · %3 confident").arg(reviewed).arg(total).arg(confident);
}

QString summaryText(int reviewed, int total, int confident) {
    return QStringLiteral("You reviewed %1 of %2 questions, and felt confident on %3.").arg(reviewed).arg(total).arg(confident);
}

}  // namespace topic_drill

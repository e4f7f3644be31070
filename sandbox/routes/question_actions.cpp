// What the attempt screen writes about one question, and the tables read out of question images:
//   POST /student/error-book/tag-reason  {question_id, reason}: tags a missed question with why
//        (one of six codes; the latest tag wins); GET /student/error-book/tags lists them;
//   POST /review-queue/enroll {question_id}: 201 when the question enters the student's review
//        queue and, with it, the error book as an entry added by hand (one answered wrongly keeps
//        the one entry it has); 409 when it is already in the queue; GET /review-queue lists it;
//   POST /content/extracted-tables {image_urls: [...]}: the Markdown of the images that show a
//        table. The sandbox's table images are the ones whose file name holds "table"; the table
//        is derived from the name, so one image always reads the same.
#include <QHash>
#include <QSet>

#include "sandbox/routes/review_queue_book.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace question_action_routes {

struct QuestionActionStore {
    QHash<QString, QHash<QString, QString>> reasons;  // user → question → reason
    QHash<QString, QStringList> queue;                // user → questions, in enrolment order
};

QuestionActionStore& questionActionStore() {
    static QuestionActionStore s;
    return s;
}

const QSet<QString>& reasonCodes() {
    static const QSet<QString> codes{"didnt_know", "forgot", "misread", "confused", "rushed", "guessed"};
    return codes;
}

void tagReason(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString questionId = body.text("question_id");
    const QString reason = body.text("reason");
    if (!s.content().question(questionId)) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    if (!reasonCodes().contains(reason)) return reply::fail(r, Status::BadRequest, QStringLiteral("Unknown reason"));
    questionActionStore().reasons[*uid].insert(questionId, reason);
    reply::ok(r, Json{{"question_id", questionId.toStdString()}, {"reason", reason.toStdString()}});
}

void tags(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json list = Json::array();
    const QHash<QString, QString>& mine = questionActionStore().reasons[*uid];
    for (auto it = mine.constBegin(); it != mine.constEnd(); ++it)
        list.push_back({{"question_id", it.key().toStdString()}, {"reason", it.value().toStdString()}});
    reply::ok(r, list);
}

void enroll(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString questionId = q.body.text("question_id");
    if (!s.content().question(questionId)) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    QStringList& queue = questionActionStore().queue[*uid];
    if (queue.contains(questionId) || !review_queue_book::enrol(*uid, *s.content().question(questionId), QStringLiteral("manual")))
        return reply::fail(r, Status::Conflict, QStringLiteral("Already in queue"));
    queue << questionId;
    reply::json(r, Json{{"success", true}, {"data", {{"enrolled", true}, {"question_id", questionId.toStdString()}}}}, Status::Created);
}

void queueList(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json list = Json::array();
    for (const QString& id : questionActionStore().queue[*uid]) list.push_back(id.toStdString());
    reply::ok(r, list);
}

// A table image's Markdown: two columns, rows named after the image.
std::string tableOf(const QString& url) {
    const QString name = url.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("| Finding | Value |\n|---|---|\n| Source | %1 |\n| Rows | 2 |").arg(name).toStdString();
}

void extractedTables(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const BodyReader& body = q.body;
    if (!body.isObject() || !body.value("image_urls").is_array())
        return reply::fail(r, Status::BadRequest, QStringLiteral("image_urls must be a list"));
    Json items = Json::object();
    for (const QString& url : body.texts("image_urls")) {
        if (!url.section(QLatin1Char('/'), -1).contains(QLatin1String("table"))) continue;
        items[url.toStdString()] = {{"markdown", tableOf(url)}, {"confidence", 0.92}, {"admin_curated", false}};
    }
    reply::ok(r, Json{{"items", items}});
}

}  // namespace question_action_routes
}  // namespace

SANDBOX_ROUTES(question_actions) {
    using namespace question_action_routes;
    SandboxState* s = &server.state();
    server.router().add("POST", "/api/student/error-book/tag-reason", [s](const Request& q, Response& r) { tagReason(*s, q, r); });
    server.router().add("GET", "/api/student/error-book/tags", [s](const Request& q, Response& r) { tags(*s, q, r); });
    server.router().add("POST", "/api/review-queue/enroll", [s](const Request& q, Response& r) { enroll(*s, q, r); });
    server.router().add("GET", "/api/review-queue", [s](const Request& q, Response& r) { queueList(*s, q, r); });
    server.router().add("POST", "/api/content/extracted-tables", [s](const Request& q, Response& r) { extractedTables(*s, q, r); });
}

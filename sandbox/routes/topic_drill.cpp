// The questions of a short retrieval drill on one topic: the ones the client names (a post-mock
// drill), or a handful of the topic's questions from the bank.
#include <algorithm>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// A drill question as the drill page reads it: the options as their texts, in order.
Json drillQuestion(const Json& q, const std::string& source) {
    Json options = Json::array();
    for (const Json& o : q.value("options", Json::array())) options.push_back(o.value("answer_title", std::string()));
    return Json{{"_id", q.value("_id", std::string())},
                {"question_text", q.value("question_text", std::string())},
                {"options", options},
                {"correct_option", q.value("correct_option", std::string())},
                {"explanation", q.value("explanation", std::string())},
                {"concise_explanation", q.value("concise_explanation", std::string())},
                {"topicName", q.value("topicName", std::string())},
                {"source", source}};
}

// POST /api/topic-drill/questions {question_ids, question_sources} or {topic_id, count}
void questions(SandboxState& s, const Request& req, Response& r) {
    if (!signedInUser(s, req, r)) return;
    const BodyReader& body = req.body;
    Json data = Json::array();
    const QStringList ids = body.texts("question_ids");
    if (!ids.isEmpty()) {
        const QStringList sources = body.texts("question_sources");
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const Json* q = s.content().question(ids[i]);
            const std::string source = i < sources.size() ? sources[i].toStdString() : "mcq";
            if (q) data.push_back(drillQuestion(*q, source));
        }
    } else {
        const std::string topic = body.text("topic_id").toStdString();
        const int count = int(body.integer("count", 15, 1, 50));
        for (const Json& q : s.content().questions()) {
            if (int(data.size()) >= count) break;
            if (!topic.empty() && q.value("topic_id", std::string()) == topic) data.push_back(drillQuestion(q, "mcq"));
        }
    }
    reply::json(r, Json{{"success", true}, {"data", data}});
}

}  // namespace

SANDBOX_ROUTES(topic_drill) {
    SandboxState* s = &server.state();
    server.router().add("POST", "/api/topic-drill/questions", [s](const Request& q, Response& r) { questions(*s, q, r); });
}

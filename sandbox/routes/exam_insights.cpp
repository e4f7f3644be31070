// Insights about one exam before it is sat: the student's readiness on the exam's topics,
// measured on everything they have answered in the MCQ bank and its practice.
#include <QHash>
#include <algorithm>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace exam_insight_routes {

struct TopicTally {
    QString id;
    QString name;
    int questions = 0;  // in the exam, for the topic's weight
    int attempted = 0;
    int correct = 0;
};

const char* bucketOf(const TopicTally& t) {
    if (t.attempted < 1) return "no_data";
    const int pct = t.correct * 100 / t.attempted;
    return pct >= 70 ? "strong" : pct >= 50 ? "developing" : "weak";
}

Json topicJson(const TopicTally& t, int examQuestions, bool weakest) {
    return Json{{"topic_id", t.id.toStdString()},
                {"topic_name", t.name.toStdString()},
                {"total_attempted", t.attempted},
                {"accuracy_pct", t.attempted ? t.correct * 100 / t.attempted : 0},
                {"weight", examQuestions ? double(t.questions) / examQuestions : 0.0},
                {"bucket", bucketOf(t)},
                {"is_weakest", weakest}};
}

// GET /api/student/exam/:id/readiness: per topic of the exam, the student's accuracy over every
// answer they have given to bank questions of that topic (any paper, practice included).
void readiness(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const Json* exam = s.content().exam(q.params.value(QStringLiteral("id")));
    if (!exam) return reply::fail(r, Status::NotFound, QStringLiteral("exam not found"));
    QList<TopicTally> topics;
    QHash<QString, int> indexOf;
    const QStringList ids = s.content().questionIds(*exam);
    for (const QString& id : ids) {
        const Json* question = s.content().question(id);
        if (!question) continue;
        const QString topic = textOf(*question, "topic_id");
        if (!indexOf.contains(topic)) {
            indexOf.insert(topic, int(topics.size()));
            topics.append({topic, textOf(*question, "topicName"), 0, 0, 0});
        }
        ++topics[indexOf.value(topic)].questions;
    }
    for (const auto* ue : s.attempts().ofUser(*user)) {
        for (const auto& answer : ue->answers) {
            const Json* question = s.content().question(answer.questionId);
            if (!question || !answer.attempted || answer.selected.isEmpty()) continue;
            const auto it = indexOf.constFind(textOf(*question, "topic_id"));
            if (it == indexOf.constEnd()) continue;
            TopicTally& t = topics[*it];
            ++t.attempted;
            t.correct += answer.selected == textOf(*question, "correct_option");
        }
    }
    int attempted = 0, correct = 0, weakest = -1;
    for (int i = 0; i < topics.size(); ++i) {
        attempted += topics[i].attempted;
        correct += topics[i].correct;
        if (topics[i].attempted < 1) continue;
        if (weakest < 0 || topics[i].correct * topics[weakest].attempted < topics[weakest].correct * topics[i].attempted) weakest = i;
    }
    Json list = Json::array();
    for (int i = 0; i < topics.size(); ++i) list.push_back(topicJson(topics[i], int(ids.size()), i == weakest));
    reply::json(r, Json{{"success", true},
                        {"overall_pct", attempted ? correct * 100 / attempted : 0},
                        {"topics", list},
                        {"weakest_topic", weakest >= 0 ? topicJson(topics[weakest], int(ids.size()), true) : Json()},
                        {"insufficient_data", attempted < 5},
                        {"total_mcqs_attempted", attempted}});
}

}  // namespace exam_insight_routes
}  // namespace

SANDBOX_ROUTES(exam_insights) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/student/exam/:id/readiness",
                        [s](const Request& q, Response& r) { exam_insight_routes::readiness(*s, q, r); });
}

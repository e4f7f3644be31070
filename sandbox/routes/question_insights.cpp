// Per-question insights of the answered practice page: the cohort's timing and accuracy, and a
// note on how the cohort's picks spread for the option the student chose. The seeded questions
// carry no cohort, so one is derived from the question id: the same question always tells the
// same story, and the accuracy of its statistics equals the share of its correct option. An
// unknown question is a 404.
#include <QCryptographicHash>
#include <algorithm>

#include "sandbox/src/auth.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace question_insight_routes {

// Kept inside this file's namespace: in a unity batch a directive at file scope would reach
// the route files compiled after this one.
using namespace sandbox::question_cohort;

// GET /question/:id/stats
void stats(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const Json* question = s.content().question(id);
    if (!question) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    const int optionCount = int(question->value("options", Json::array()).size());
    const int correctIndex = std::clamp(correctIndexOf(*question), 0, std::max(optionCount - 1, 0));
    const int accuracy = optionCount > 0 ? cohortShares(id, optionCount, correctIndex).value(correctIndex) : 0;
    const int avgMs = averageMs(id);
    reply::ok(r, Json{{"avg_time_ms", avgMs},
                      {"median_time_ms", avgMs - 4000},
                      {"rank1_time_ms", avgMs / 3},
                      {"accuracy_percent", accuracy},
                      {"total_attempts", attempts(id)}});
}

// GET /question/:id/distribution-insight?selected=B
void distributionInsight(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const Json* question = s.content().question(id);
    if (!question) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    const QString selected = q.queryValue(QStringLiteral("selected")).trimmed().toUpper();
    if (selected.size() != 1 || selected.at(0) < QLatin1Char('A') || selected.at(0) > QLatin1Char('Z'))
        return reply::fail(r, Status::BadRequest, QStringLiteral("selected must be one option letter"));
    const Json options = question->value("options", Json::array());
    const int index = selected.at(0).unicode() - 'A';
    if (index >= int(options.size())) return reply::fail(r, Status::BadRequest, QStringLiteral("No such option"));
    const QString correct = QString::fromStdString(question->value("correct_option", std::string()));
    const int share = cohortShares(id, int(options.size()), correctIndexOf(*question)).value(index);
    Json note;
    if (selected == correct) {
        note = Json{{"headline", QStringLiteral("%1 is right — %2% of the cohort agreed").arg(selected).arg(share).toStdString()},
                    {"body", "Say the deciding feature out loud before moving on; it is what the distractors lack."},
                    {"tone", "success"}};
    } else {
        note = Json{{"headline", QStringLiteral("%1 drew %2% of the cohort").arg(selected).arg(share).toStdString()},
                    {"body", QStringLiteral("Compare %1 with %2 in the explanation: one qualifier separates them.")
                                 .arg(selected, correct.isEmpty() ? QStringLiteral("the key") : correct)
                                 .toStdString()},
                    {"tone", share >= 30 ? "warn" : "info"}};
    }
    // The note travels at the top level of the reply, beside "success", not under "data".
    note["generated_by"] = "sandbox";
    Json body{{"success", true}};
    body.update(note);
    reply::json(r, body);
}

}  // namespace question_insight_routes
}  // namespace

SANDBOX_ROUTES(question_insights) {
    using namespace question_insight_routes;
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/question/:id/stats", [s](const Request& q, Response& r) { stats(*s, q, r); });
    server.router().add("GET", "/api/question/:id/distribution-insight",
                        [s](const Request& q, Response& r) { distributionInsight(*s, q, r); });
}

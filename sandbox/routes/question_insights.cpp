// Per-question insights of the answered practice page: the cohort's timing and accuracy, and a
// note on how the cohort's picks spread for the option the student chose. The seeded questions
// carry no cohort, so one is derived from the question id: the same question always tells the
// same story, and the accuracy of its statistics equals the share of its correct option. An
// unknown question is a 404.
#include <QCryptographicHash>
#include <algorithm>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace question_insight_routes {

// A stable number from the question id, so a question always has the same cohort timing.
int spread(const QString& id, int modulo) {
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1);
    return int(quint8(digest.at(0)) | (quint8(digest.at(1)) << 8)) % modulo;
}

// The cohort's share of each option, in percent, summing to 100: the correct option takes
// 35-84, the first wrong option most of the rest (the usual trap), the others split what is left.
QList<int> cohortShares(const QString& id, int optionCount, int correctIndex) {
    QList<int> shares(optionCount, 0);
    if (optionCount == 0) return shares;
    if (correctIndex < 0 || correctIndex >= optionCount) correctIndex = 0;
    shares[correctIndex] = 35 + spread(id, 50);
    int left = 100 - shares[correctIndex];
    const int wrong = optionCount - 1;
    for (int i = 0, seen = 0; i < optionCount; ++i) {
        if (i == correctIndex) continue;
        ++seen;
        const int take = seen == wrong ? left : seen == 1 ? left * 3 / 5 : left / 2;
        shares[i] = take;
        left -= take;
    }
    if (wrong == 0) shares[correctIndex] = 100;
    return shares;
}

int correctIndexOf(const Json& question) {
    const QString correct = QString::fromStdString(question.value("correct_option", std::string())).trimmed().toUpper();
    return correct.size() == 1 ? correct.at(0).unicode() - 'A' : 0;
}

// GET /question/:id/stats
void stats(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const Json* question = s.content().question(id);
    if (!question) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    const int optionCount = int(question->value("options", Json::array()).size());
    const int correctIndex = std::clamp(correctIndexOf(*question), 0, std::max(optionCount - 1, 0));
    const int accuracy = optionCount > 0 ? cohortShares(id, optionCount, correctIndex).value(correctIndex) : 0;
    const int avgMs = 30'000 + spread(id, 60) * 1000;  // 30-89 s
    reply::ok(r, Json{{"avg_time_ms", avgMs},
                      {"median_time_ms", avgMs - 4000},
                      {"rank1_time_ms", avgMs / 3},
                      {"accuracy_percent", accuracy},
                      {"total_attempts", 200 + spread(id, 1800)}});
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
    note["generated_by"] = "sandbox";
    reply::ok(r, note);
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

// Insights about one exam, one attempt or one mock series, from the student's answers and the
// papers' rankings: the path to a better rank, retake advice, a pacing strategy, the story of an
// attempt and series progress. (Readiness and the leaderboard preview are the mock catalogue's
// routes, the prediction the practice insights'.)
#include <QHash>
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/exam_leaderboard.h"
#include "sandbox/src/exam_readiness.h"
#include "sandbox/src/mock_scores.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace exam_insight_routes {


int maxMarks(SandboxState& s, const Json& exam) { return s.content().questionIds(exam).size() * exam.value("marks_awarded", 4); }

// The student's submitted, non-practice attempts of a paper, oldest first.
std::vector<const AttemptBook::UserExam*> validAttempts(SandboxState& s, const QString& user, const QString& examId) {
    std::vector<const AttemptBook::UserExam*> out;
    for (const auto* ue : s.attempts().ofUser(user, examId))
        if (ue->submitted && !ue->practice) out.push_back(ue);
    return out;
}

// Of those, the ones with enough answers to be scored: an attempt the mock's page calls
// incomplete is nobody's best and holds no rank.
std::vector<const AttemptBook::UserExam*> scoredAttempts(SandboxState& s, const QString& user, const QString& examId) {
    std::vector<const AttemptBook::UserExam*> out;
    for (const auto* ue : validAttempts(s, user, examId))
        if (AttemptBook::ranks(*ue, s.attempts().score(*ue, s.content()), s.content())) out.push_back(ue);
    return out;
}

// The student's best of the attempts and the rank its report shows.
struct BestStanding {
    double marks = 0;
    int rank = 0;
};
BestStanding bestOf(SandboxState& s, const std::vector<const AttemptBook::UserExam*>& attempts) {
    const AttemptBook::UserExam* best = attempts.front();
    AttemptBook::Score bestScore = s.attempts().score(*best, s.content());
    for (const auto* ue : attempts)
        if (const AttemptBook::Score sc = s.attempts().score(*ue, s.content()); sc.marks > bestScore.marks) best = ue, bestScore = sc;
    return {bestScore.marks, CohortStanding(s.attempts(), *best, bestScore, s.content()).rank()};
}

// GET /api/student/exam/:id/rank-improvement: the marks to the next tenth of the board above the
// student's best, and the weakest topics that would close the gap.
void rankImprovement(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const Json* exam = s.content().exam(q.params.value(QStringLiteral("id")));
    const QString examId = exam ? textOf(*exam, "_id") : QString();
    const auto attempts = exam ? scoredAttempts(s, *user, examId) : std::vector<const AttemptBook::UserExam*>{};
    if (attempts.empty()) return reply::json(r, Json{{"success", true}, {"available", false}});
    const ExamLeaderboard board(s.attempts(), s.content(), examId);
    const int max = maxMarks(s, *exam);
    const BestStanding standing = bestOf(s, attempts);
    const double best = standing.marks;
    const int rank = standing.rank;
    const int n = board.participants();
    const int targetRank = std::max(1, rank - std::max(1, n / 10));
    // A mark above the target's score, but never above the paper's marks: a full paper ties the top.
    const double needed = board.entries().empty()
                              ? best
                              : std::min<double>(max, board.entries()[std::min<std::size_t>(targetRank - 1, board.entries().size() - 1)].marks + 1);
    const int gap = std::max(0, int(std::ceil(needed - best)));
    const ExamReadiness ready(s.attempts(), s.content(), *user, *exam);
    Json plan = Json::array();
    int covered = 0;
    for (const ExamReadiness::Topic& t : ready.topics()) {
        const int current = t.pct();
        if (current >= 80) continue;
        const int weight = ready.questions() ? t.questions * 100 / ready.questions() : 0;
        const int gain = (80 - current) * weight * max / 10000;
        covered += gain;
        plan.push_back({{"topic_name", t.name.toStdString()}, {"current_pct", current}, {"target_pct", 80}, {"weight_pct", weight}, {"marks_to_gain", gain}});
    }
    reply::json(r, Json{{"success", true}, {"available", true}, {"already_at_top", rank == 1},
                        {"current_best", static_cast<qint64>(best)},
                        // No rank of the student's before the results are declared.
                        {"current_rank", ContentBank::resultsPending(*exam) ? Json() : Json(rank)}, {"max_score", max},
                        {"target", {{"rank", targetRank}, {"label", "Top " + std::to_string(targetRank)},
                                    {"score_needed", static_cast<qint64>(needed)}, {"marks_gap", gap}}},
                        {"plan", plan}, {"plan_covers_gap", covered >= gap}, {"effort_minutes", int(plan.size()) * 45},
                        {"cohort_size", n}});
}

// GET /api/student/exam/:id/retake-recommendation: from the last valid attempt and the readiness
// since: wait a day after an attempt, retake when readiness has moved well past the last score.
void retake(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const Json* exam = s.content().exam(q.params.value(QStringLiteral("id")));
    const auto attempts = exam ? validAttempts(s, *user, textOf(*exam, "_id")) : std::vector<const AttemptBook::UserExam*>{};
    if (attempts.empty()) return reply::json(r, Json{{"success", true}, {"available", false}});
    const auto* last = attempts.back();
    const AttemptBook::Score sc = s.attempts().score(*last, s.content());
    const int accuracy = ExamReadiness::wholePercent(sc.correct, sc.attempted);
    const int days = int(last->submittedAt.daysTo(QDateTime::currentDateTimeUtc()));
    const ExamReadiness ready(s.attempts(), s.content(), *user, *exam);
    const int delta = ready.overallPct() - accuracy;
    const char* call = days < 1 ? "wait" : delta >= 10 ? "retake_now" : "practice_more";
    const std::string reason = days < 1 ? "Your last attempt was today; give the topics a day to settle."
                               : delta >= 10 ? "Your topic accuracy has risen well past your last score."
                                             : "Practise the weak topics a little more before another attempt.";
    const int max = maxMarks(s, *exam);
    reply::json(r, Json{{"success", true}, {"available", true}, {"recommendation", call}, {"reason", reason},
                        {"last_attempt", {{"days_ago", days}, {"accuracy_pct", accuracy}, {"max_score", max}}},
                        {"current_readiness_pct", ready.overallPct()}, {"readiness_delta_pp", delta},
                        {"since_last_attempt", {{"mcqs_attempted_in_topics", ready.attempted()}, {"mcqs_correct_in_topics", ready.correct()},
                                                {"error_book_graduated", 0}, {"error_book_active_remaining", sc.incorrect}}},
                        {"predicted_retake_score", {{"low", std::max(0, (ready.overallPct() - 8) * max / 100)},
                                                    {"high", std::min(max, (ready.overallPct() + 8) * max / 100)}}}});
}

// GET /api/student/exam/:id/strategy: pacing from the paper's length and the order of topics
// from the readiness (strongest first, the weakest kept for a fresh second pass).
void strategy(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const Json* exam = s.content().exam(q.params.value(QStringLiteral("id")));
    if (!exam) return reply::json(r, Json{{"success", true}, {"available", false}});
    const ExamReadiness ready(s.attempts(), s.content(), *user, *exam);
    const int seconds = AttemptBook::seconds(textOf(*exam, "time_duration"));
    const int perQuestion = ready.questions() ? seconds / ready.questions() : 0;
    std::string text = "Budget about " + std::to_string(perQuestion) + " seconds a question and mark anything slower for review.";
    if (const int weakest = ready.weakest(); weakest >= 0)
        text += " Leave " + ready.topics()[weakest].name.toStdString() + " questions for your second pass.";
    reply::json(r, Json{{"success", true}, {"available", true}, {"cached", false}, {"strategy_text", text},
                        {"readiness_pct", ready.overallPct()}});
}

// GET /api/student/attempt/:id/narrative: the story of one of the student's attempts.
void narrative(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const AttemptBook::UserExam* ue = s.attempts().find(q.params.value(QStringLiteral("id")));
    if (!ue || ue->userId != *user || !ue->submitted) return reply::json(r, Json{{"success", true}, {"available", false}});
    const AttemptBook::Score sc = s.attempts().score(*ue, s.content());
    // The rank and field the attempt's report shows.
    const CohortStanding standing(s.attempts(), *ue, sc, s.content());
    const int accuracy = ExamReadiness::wholePercent(sc.correct, sc.attempted);
    // No rank before the results are declared: the story stops at the accuracy.
    const Json* exam = s.content().exam(ue->examId);
    // An attempt with too few answers to be scored has no rank, as on its report's score card.
    const int rank = exam && ContentBank::resultsPending(*exam) ? 0 : s.attempts().rankOf(*ue, sc, s.content()).first;
    std::string text = "You answered " + std::to_string(sc.attempted) + " of " + std::to_string(sc.questions) + " questions with " +
                       std::to_string(accuracy) + "% accuracy";
    text += rank > 0 ? ", which places you #" + std::to_string(rank) + " of " + std::to_string(standing.candidates()) + "." : std::string(".");
    reply::json(r, Json{{"success", true}, {"available", true}, {"cached", false}, {"narrative_text", text},
                        {"facts", {{"score", static_cast<qint64>(sc.marks)}, {"accuracy_pct", accuracy}, {"rank", rank},
                                   {"cohort_size", standing.candidates()}}}});
}

// GET /api/student/exam-series/:id/progress[?focus_exam_id=]: the student's best on each paper
// of the series, in order, and a summary.
void seriesProgress(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString series = q.params.value(QStringLiteral("id"));
    const QString focus = q.queryValue(QStringLiteral("focus_exam_id"));
    Json exams = Json::array();
    int order = 0, attemptedCount = 0, scoredCount = 0, bestPct = -1, worstPct = 101;
    double pctSum = 0;  // the exact shares, so the average rounds once as the home's does
    std::string bestName, worstName;
    std::vector<int> pcts;
    for (const Json& e : s.content().exams()) {
        if (textOf(e, "category_id") != series) continue;
        const QString id = textOf(e, "_id");
        const int max = maxMarks(s, e);
        Json row{{"exam_id", id.toStdString()}, {"exam_name", e.value("exam_name", "")}, {"series_order", ++order},
                 {"max_score", max}, {"is_focus", id == focus}};
        // The mock's attempts: counted once handed in, as the Mock Exams home and the series page
        // count them; its best and its share come from the scored ones, as theirs do.
        const MockScores scores(s.attempts(), s.content(), *user, id);
        if (scores.taken()) ++attemptedCount;
        if (scores.scored()) {
            const double best = scores.bestMarks();
            const int rank = scores.bestRank();
            const int pct = max ? int(best * 100 / max) : 0;
            row["best_score"] = static_cast<qint64>(best);
            // No rank before the results are declared.
            row["best_rank"] = ContentBank::resultsPending(e) ? 0 : rank;
            row["pct"] = pct;
            ++scoredCount;
            pctSum += scores.bestPercent();
            pcts.push_back(pct);
            if (pct > bestPct) bestPct = pct, bestName = e.value("exam_name", "");
            if (pct < worstPct) worstPct = pct, worstName = e.value("exam_name", "");
        }
        exams.push_back(row);
    }
    const char* trend = pcts.size() < 2 ? "flat" : pcts.back() > pcts.front() ? "improving" : pcts.back() < pcts.front() ? "declining" : "flat";
    reply::json(r, Json{{"success", true}, {"exams", exams},
                        {"summary", {{"attempted_count", attemptedCount}, {"total_count", order},
                                     {"avg_pct", scoredCount ? int(std::lround(pctSum / scoredCount)) : 0},
                                     {"best_exam", scoredCount ? Json{{"exam_name", bestName}} : Json()},
                                     {"weakest_exam", scoredCount ? Json{{"exam_name", worstName}} : Json()},
                                     {"trend", trend}}}});
}

}  // namespace exam_insight_routes
}  // namespace

SANDBOX_ROUTES(exam_insights) {
    SandboxState* s = &server.state();
    using namespace exam_insight_routes;
    Router& router = server.router();
    router.add("GET", "/api/student/exam/:id/rank-improvement", [s](const Request& q, Response& r) { rankImprovement(*s, q, r); });
    router.add("GET", "/api/student/exam/:id/retake-recommendation", [s](const Request& q, Response& r) { retake(*s, q, r); });
    router.add("GET", "/api/student/exam/:id/strategy", [s](const Request& q, Response& r) { strategy(*s, q, r); });
    router.add("GET", "/api/student/attempt/:id/narrative", [s](const Request& q, Response& r) { narrative(*s, q, r); });
    router.add("GET", "/api/student/exam-series/:id/progress", [s](const Request& q, Response& r) { seriesProgress(*s, q, r); });
}

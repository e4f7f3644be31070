// The mock catalogue's categories per exam track. NEET SS lists the mock series and one
// topic-mock category per subject; INI-SS-ET lists whole-subject mocks only. Counts are the
// category's papers and how many of them the student has taken (handed in and scored).
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/exam_readiness.h"
#include "sandbox/src/mock_tracks.h"
#include "sandbox/src/sandbox_server.h"

#include <QSet>
#include <algorithm>

using namespace sandbox;

namespace {
namespace mock_catalogue_routes {

Json categoryRow(SandboxState& s, const QString& user, const Json& c, const char* type, bool series, const std::string& subtitle,
                 bool neetSs) {
    const MockTracks::Papers counts = MockTracks::papersOf(s, user, textOf(c, "_id"));
    const int papers = counts.papers, attempted = counts.taken;
    return Json{{"_id", c.value("_id", "")},      {"category_id", c.value("_id", "")}, {"category_name", c.value("category_name", "")},
                {"subtitle", subtitle},           {"description", c.value("description", "")},
                {"category_type", type},          {"isSeries", series},
                {"examCount", papers},            {"AllTestCount", papers},
                {"userExamCount", attempted},     {"Neet_SS", neetSs},
                {"INISS_ET", !neetSs},            {"created_at", "2025-01-06T09:00:00.000Z"}};
}

// A series row's line under its name: the grand mocks follow the DM/DrNB pattern; another
// series says what it is in its own description.
std::string seriesSubtitle(const Json& c) {
    if (textOf(c, "_id") == QLatin1String("cat-mocks")) return "Full-length papers in the DM/DrNB pattern";
    return c.value("description", std::string());
}

// GET /api/v3/getAllTestCategoryByType?Neet_SS=&INISS_ET=
void categoriesByTrack(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const bool neetSs = q.queryValue(QStringLiteral("Neet_SS")) == QLatin1String("true");
    const bool iniSsEt = q.queryValue(QStringLiteral("INISS_ET")) == QLatin1String("true");
    Json list = Json::array();
    for (const auto& c : MockTracks::categories(s)) {
        // The mock series (the grand mocks, this year's live mocks) are NEET SS papers.
        const bool grand = MockTracks::isSeries(c);
        const std::string name = c.value("category_name", std::string());
        if (neetSs && grand)
            list.push_back(categoryRow(s, *user, c, "razirezor", true, seriesSubtitle(c), true));
        else if (neetSs)
            list.push_back(categoryRow(s, *user, c, "topic_mock", false, "Chapter drills in " + name, true));
        else if (iniSsEt && !grand)
            list.push_back(categoryRow(s, *user, c, "subject_mock", false, "The whole of " + name + " in one paper", false));
    }
    reply::json(r, list);
}


int whole(double v) { return static_cast<int>(v); }

// GET /api/student/exam/:id/leaderboard-preview: how the paper's field has scored, its three
// leaders and, once the student has submitted a timed attempt with enough answers to be scored,
// their best marks and that attempt's rank: the rank its report shows.
void leaderboardPreview(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString examId = q.params.value(QStringLiteral("id"));
    const Json* exam = s.content().exam(examId);
    if (!exam) return reply::json(r, Json{{"success", false}, {"message", "Exam not found"}}, Status::NotFound);
    const int maxScore = static_cast<int>(s.content().questionIds(*exam).size()) * exam->value("marks_awarded", 4);
    const std::vector<CohortStanding::Entrant> entries = CohortStanding::field(s.attempts(), examId, s.content());
    if (entries.empty()) return reply::json(r, Json{{"success", true}, {"available", false}, {"max_score", maxScore}});
    const size_t n = entries.size();
    // Everyone who took part, the "submitted" of its schedule card: the ranked field, as the
    // figures below are (a hand-in too thin to be scored is an incomplete attempt, no entry).
    const int attempters = CohortStanding::participants(entries);
    // Every scored timed submission: one of each entrant and the students' later attempts.
    int attempts = attempters;
    QSet<QString> seen;
    for (const auto* ue : s.attempts().submittedOf(examId)) {
        if (ue->practice || !AttemptBook::ranks(*ue, s.attempts().score(*ue, s.content()), s.content())) continue;
        if (seen.contains(ue->userId)) ++attempts;
        seen.insert(ue->userId);
    }
    // Best first, so the median counts from the top and the top tenth ends at index n / 10.
    const double median = n % 2 ? entries[n / 2].marks : (entries[n / 2 - 1].marks + entries[n / 2].marks) / 2;
    Json top3 = Json::array();
    for (size_t i = 0; i < std::min<size_t>(3, n); ++i)
        top3.push_back({{"rank", static_cast<int>(i + 1)}, {"score", whole(entries[i].marks)}, {"max_score", maxScore},
                        {"name", CohortStanding::nameOf(s.accounts(), entries[i]).toStdString()}});
    Json out{{"success", true},         {"available", true},
             {"total_attempters", attempters}, {"total_attempts", attempts},
             {"avg_score", CohortStanding::averageMarks(entries)}, {"median_score", whole(median)},
             {"top_score", whole(entries.front().marks)}, {"top10_threshold", whole(entries[std::min(n - 1, n / 10)].marks)},
             {"max_score", maxScore},   {"top3", top3}};
    const AttemptBook::UserExam* best = nullptr;
    AttemptBook::Score bestScore;
    for (const auto* ue : s.attempts().submittedOf(examId)) {
        if (ue->userId != *user || ue->practice) continue;
        const AttemptBook::Score sc = s.attempts().score(*ue, s.content());
        if (!sc.enoughToScore()) continue;
        if (!best || sc.marks > bestScore.marks) best = ue, bestScore = sc;
    }
    if (best) {
        out["your_best"] = whole(bestScore.marks);
        // The student's rank waits for the results to be declared; the score does not.
        if (!ContentBank::resultsPending(*exam)) out["your_rank"] = CohortStanding(s.attempts(), *best, bestScore, s.content()).rank();
    }
    reply::json(r, out);
}

// GET /api/student/exam/:id/readiness: the student's readiness for the exam, topic by topic (the
// one reading every readiness of an exam serves); the weakest topic needs at least three answers,
// and a readiness with enough answers to be rated.
void readiness(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const Json* exam = s.content().exam(q.params.value(QStringLiteral("id")));
    if (!exam) return reply::json(r, Json{{"success", false}, {"message", "Exam not found"}}, Status::NotFound);
    const ExamReadiness ready(s.attempts(), s.content(), *user, *exam);
    Json list = Json::array();
    for (const ExamReadiness::Topic& t : ready.topics())
        list.push_back({{"topic_id", t.id.toStdString()}, {"topic_name", t.name.toStdString()}, {"accuracy_pct", t.pct()},
                        {"total_attempted", t.attempted},
                        {"bucket", t.attempted < 1 ? "no_data" : t.pct() < 50 ? "weak" : t.pct() < 75 ? "developing" : "strong"}});
    // Too few answers to rate any topic: the card asks for more practice, so no tip names a
    // topic's accuracy beside it.
    const int weakest = ready.insufficient() ? -1 : ready.weakest(3);
    Json out{{"success", true}, {"overall_pct", ready.overallPct()}, {"insufficient_data", ready.insufficient()},
             {"topics", list}, {"total_mcqs_attempted", ready.attempted()}};
    out["weakest_topic"] = weakest >= 0 ? list[weakest] : Json();
    reply::json(r, out);
}

}  // namespace mock_catalogue_routes
}  // namespace

SANDBOX_ROUTES(mock_catalogue) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/v3/getAllTestCategoryByType",
                        [s](const Request& q, Response& r) { mock_catalogue_routes::categoriesByTrack(*s, q, r); });
    server.router().add("GET", "/api/student/exam/:id/leaderboard-preview",
                        [s](const Request& q, Response& r) { mock_catalogue_routes::leaderboardPreview(*s, q, r); });
    server.router().add("GET", "/api/student/exam/:id/readiness",
                        [s](const Request& q, Response& r) { mock_catalogue_routes::readiness(*s, q, r); });
}

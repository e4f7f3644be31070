// The leaderboard tab: the mock series whose mocks have declared results, and the mocks of one
// series with their participation, top score and the student's attempt. Every figure comes
// from the mocks' rankings (the seeded cohort and the students' ranked attempts).
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "sandbox/src/auth.h"
#include "sandbox/src/exam_leaderboard.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace leaderboard_routes {

const Json& seriesSeed(SandboxState& s) {
    static const Json empty = Json::array();
    const Json& d = s.seed().get("subjects");
    return d.is_object() && d.contains("categories") && d["categories"].is_array() ? d["categories"] : empty;
}

// Results are public once the paper's declaration time has passed.
bool declared(const Json& exam) { return !ContentBank::resultsPending(exam); }

// The tab is the mocks' leaderboard ("Choose a Mock Exam"): a series' declared mocks, the papers
// the home and the progress page count as mocks. A subject's topic tests have their ranks on
// their own pages and are no mock of any series here.
std::vector<const Json*> declaredMocks(SandboxState& s, const QString& seriesId) {
    std::vector<const Json*> out;
    for (const Json& e : s.content().exams())
        if (textOf(e, "category_id") == seriesId && isMockExam(e) && declared(e)) out.push_back(&e);
    return out;
}

// GET /api/getLeaderBoardCategory: the series with at least one declared mock, in seed order.
void categories(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    Json list = Json::array();
    for (const Json& c : seriesSeed(s)) {
        const auto papers = declaredMocks(s, textOf(c, "_id"));
        if (papers.empty()) continue;
        // A mock series' questions are what a student sits across its mocks: each mock's count,
        // as its own row and the mock screens show it, even where two mocks share a question.
        int attempts = 0;
        qsizetype questions = 0;
        for (const Json* e : papers) {
            attempts += ExamLeaderboard(s.attempts(), s.content(), textOf(*e, "_id")).handedIn();
            questions += s.content().questionIds(*e).size();
        }
        Json row{{"_id", c.value("_id", "")},
                 {"category_id", c.value("_id", "")},
                 {"category_name", c.value("category_name", "")},
                 {"description", c.value("description", "")},
                 {"examCount", papers.size()},
                 {"userExamCount", attempts},
                 {"questionCount", questions},
                 {"created_at", "2025-01-06T09:00:00.000Z"}};
        // A series without the flag belongs to NEET SS (the client reads a missing flag so).
        if (c.contains("Neet_SS")) row["Neet_SS"] = c["Neet_SS"];
        if (c.contains("INISS_ET")) row["INISS_ET"] = c["INISS_ET"];
        list.push_back(row);
    }
    reply::json(r, list);
}

// GET /api/getLeaderBoardExam/:id: the declared mocks of one series.
void papers(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    Json list = Json::array();
    for (const Json* e : declaredMocks(s, q.params.value(QStringLiteral("id")))) {
        const QString id = textOf(*e, "_id");
        const ExamLeaderboard board(s.attempts(), s.content(), id);
        const int questions = s.content().questionIds(*e).size();
        bool attempted = false;
        for (const auto* ue : s.attempts().ofUser(*user, id)) attempted = attempted || ue->submitted;
        // The leaderboard card's "Top <score> · #<rank>" is the paper's top score and the place
        // it holds on the merit list (the first), the same for every student; none before anybody
        // has sat the paper. The student's own best is on the rank list behind the card.
        const qint64 top = board.participants() > 0 ? static_cast<qint64>(std::lround(board.topMarks())) : 0;
        // The paper as its series lists it, marking included: the app opens the mock's page and
        // its briefing from this row, whose marking pills read these fields.
        Json paper{{"_id", e->value("_id", "")},
                        {"exam_name", e->value("exam_name", "")},
                        {"category_id", e->value("category_id", "")},
                        {"time_duration", e->value("time_duration", "")},
                        {"marks_awarded", e->value("marks_awarded", 4)},
                        {"marks_deducted", e->value("marks_deducted", 1.0)},
                        {"negative_marking", e->value("negative_marking", true)},
                        {"totalQuestions", questions},
                        {"totalMarks", questions * e->value("marks_awarded", 4)},
                        // Everyone who handed it in, as the mock's schedule card counts "submitted".
                        {"participantCount", board.handedIn()},
                        {"highestScore", top},
                        {"highestScoreRank", top > 0 ? 1 : 0},
                        {"isAttempt", attempted},
                        {"isGivenTest", attempted},
                        {"fromtime", e->value("fromtime", "")},
                        {"totime", e->value("totime", "")},
                        {"isDeclaration", ContentBank::resultsPending(*e)},
                        {"declarationTime", e->value("declarationTime", "")}};
        // A start from this row is the real, timed attempt the server creates, as from the series.
        paper["is_practice_mode"] = false;
        list.push_back(std::move(paper));
    }
    reply::json(r, list);
}

}  // namespace leaderboard_routes
}  // namespace

SANDBOX_ROUTES(leaderboards) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/getLeaderBoardCategory", [s](const Request& q, Response& r) { leaderboard_routes::categories(*s, q, r); });
    server.router().add("GET", "/api/getLeaderBoardExam/:id", [s](const Request& q, Response& r) { leaderboard_routes::papers(*s, q, r); });
}

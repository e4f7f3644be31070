// The profile's four study numbers, from what the student really did in this sandbox: the
// questions answered across every attempt, the share of them answered right, the streak of the
// seeded daily-streak card, and the submitted mock papers.
#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

SANDBOX_ROUTES(user_stats) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/user/stats", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        int attempted = 0, correct = 0, mocks = 0;
        for (const AttemptBook::UserExam* ue : s->attempts().ofUser(*uid)) {
            const AttemptBook::Score score = s->attempts().score(*ue, s->content());
            attempted += score.attempted;
            correct += score.correct;
            const Json* exam = s->content().exam(ue->examId);
            if (ue->submitted && exam && exam->value("kind", std::string()) != "test") ++mocks;
        }
        const Json streak = s->seed().get("platform_services").value("streak", Json::object());
        reply::json(r, Json{{"success", true},
                            {"data",
                             {{"questions_attempted", attempted},
                              {"accuracy_percent", attempted ? (correct * 100 + attempted / 2) / attempted : 0},
                              {"current_streak_days", streak.value("current_streak_days", 0)},
                              {"mocks_attempted", mocks}}}});
    });
}

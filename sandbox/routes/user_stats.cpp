// The profile's four study numbers, from what the student really did in this sandbox: the
// questions practised (each once, as the MCQ bank and the progress page count "practised") and
// how many of them stand right by their latest answer; the accuracy, the share of every judged
// answer that was right, which is the one MCQ accuracy the progress page, its "You average" line,
// the coach and the topic rows all give; the run of days with an answer, and the submitted mock
// papers; the same reading as the daily streak.
#include "sandbox/src/auth.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/study_record.h"

using namespace sandbox;

SANDBOX_ROUTES(user_stats) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/api/user/stats", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const StudyRecord record(s->attempts(), s->content(), *uid);
        const PractisedQuestions practised(s->attempts(), s->content(), *uid);
        reply::json(r, Json{{"success", true},
                            {"data",
                             {{"questions_attempted", practised.size()},
                              {"questions_correct", practised.rightNow()},
                              {"accuracy_percent", PractisedQuestions::wholePercent(record.correctAll(), record.judgedAll()).value_or(0)},
                              {"current_streak_days", record.currentStreak()},
                              {"mocks_attempted", record.mocksSubmitted()}}}});
    });
}

// A test-only read of the attempt book: every figure the screens show of one student's attempts,
// worked out the one way the API replies work them out, so an end-to-end walk can compare what
// each screen says against a single source. Under /__sandbox/, outside the API root.
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/study_record.h"

using namespace sandbox;

namespace {

Json attemptFigures(SandboxState& s, const AttemptBook::UserExam& ue) {
    const AttemptBook::Score sc = s.attempts().score(ue, s.content());
    const CohortStanding standing(s.attempts(), ue, sc, s.content());
    const Json* exam = s.content().exam(ue.examId);
    return Json{{"id", ue.id.toStdString()},
                {"exam_id", ue.examId.toStdString()},
                {"kind", exam ? exam->value("kind", std::string()) : ue.kind.toStdString()},
                {"attempt_no", ue.attemptNo},
                {"submitted", ue.submitted},
                {"practice", ue.practice},
                {"judged", AttemptBook::judged(ue)},
                {"questions", sc.questions},
                {"attempted", sc.attempted},
                {"correct", sc.correct},
                {"incorrect", sc.incorrect},
                {"skipped", sc.skipped},
                {"marks", sc.marks},
                {"max_marks", sc.maxMarks},
                {"accuracy", ExamViews::percent(sc.correct, sc.attempted).toStdString()},
                {"seconds", sc.seconds},
                {"time", AttemptBook::hms(sc.seconds).toStdString()},
                {"rank", standing.rank()},
                {"candidates", standing.candidates()}};
}

Json examFigures(SandboxState& s, const QString& examId) {
    const Json* exam = s.content().exam(examId);
    const auto field = CohortStanding::field(s.attempts(), examId, s.content());
    return Json{{"field", field.size()},
                {"top_marks", field.empty() ? 0.0 : field.front().marks},
                {"max_marks", exam ? double(s.content().questionIds(*exam).size()) * exam->value("marks_awarded", 4.0) : 0.0},
                {"results_pending", exam && ContentBank::resultsPending(*exam)}};
}

// GET /__sandbox/figures?user=<id> (or ?phone=<number>): the student's attempts, oldest first,
// the papers they sat and their day.
void figures(SandboxState& s, const Request& req, Response& r) {
    QString user = req.queryValue(QStringLiteral("user"));
    if (user.isEmpty() && !req.queryValue(QStringLiteral("phone")).isEmpty())
        if (const Json* u = s.accounts().userByPhone(req.queryValue(QStringLiteral("phone")))) user = textOf(*u, "_id");
    if (user.isEmpty() || !s.accounts().user(user)) return reply::fail(r, Status::BadRequest, QStringLiteral("a known user or phone is required"));
    Json attempts = Json::array();
    Json exams = Json::object();
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(user)) {
        attempts.push_back(attemptFigures(s, *ue));
        if (!exams.contains(ue->examId.toStdString())) exams[ue->examId.toStdString()] = examFigures(s, ue->examId);
    }
    const StudyRecord record(s.attempts(), s.content(), user);
    const auto accuracy = record.accuracyToday();
    reply::ok(r, Json{{"user", user.toStdString()},
                      {"attempts", attempts},
                      {"exams", exams},
                      {"today", {{"answered", record.answeredToday()},
                                 {"correct", record.correctToday()},
                                 {"accuracy", accuracy ? Json(*accuracy) : Json()},
                                 {"streak_days", record.currentStreak()},
                                 {"questions_attempted", record.answeredAll()},
                                 {"mocks_submitted", record.mocksSubmitted()}}}});
}

}  // namespace

SANDBOX_ROUTES(attempt_figures) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/__sandbox/figures", [s](const Request& q, Response& r) { figures(*s, q, r); });
}

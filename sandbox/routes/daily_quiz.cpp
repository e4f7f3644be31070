// The daily quiz: starting an attempt (one submitted attempt per quiz), its paper, one answer at a
// time, the palette and its counts, the saved answer of one question, submission through the
// report, and the solutions. Scores follow the stored answers against the key (+4 / −1).
#include "sandbox/src/daily_quiz.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

constexpr double kAwarded = 4, kDeducted = 1;

constexpr qint64 kAnswerGraceSeconds = 30;

bool quizTimeIsUp(const AttemptBook::UserExam& ue) {
    const QTime length = QTime::fromString(ue.duration, QStringLiteral("HH:mm:ss"));
    if (!length.isValid() || !ue.createdAt.isValid()) return false;
    const qint64 seconds = length.msecsSinceStartOfDay() / 1000 + kAnswerGraceSeconds;
    return ue.createdAt.addSecs(seconds) < QDateTime::currentDateTimeUtc();
}

Json quizError(const char* message) { return Json{{"err", {{"message", message}}}}; }

// The user's own quiz attempt named by ":userExamId"; answers 401/404 and returns nullptr otherwise.
AttemptBook::UserExam* ownQuizAttempt(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (ue && ue->kind != QLatin1String("quiz")) {
        reply::json(r, Json{{"success", false}, {"message", "Quiz attempt not found"}}, Status::NotFound);
        return nullptr;
    }
    return ue;
}

// POST /QuizUserExam/create {quiz_id, start_time, end_time}: 201 with the new attempt; 500 with
// the reason when the quiz is unknown, the times are missing or the quiz was already taken.
void start(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    const QString quizId = body.text("quiz_id");
    const QStringList paper = DailyQuiz::questionIds(s.content(), quizId);
    if (paper.isEmpty()) return reply::json(r, quizError("Quiz not found"), Status::InternalServerError);
    if (body.text("start_time").isEmpty() || body.text("end_time").isEmpty())
        return reply::json(r, quizError("start_time and end_time are required"), Status::InternalServerError);
    for (const auto* done : s.attempts().ofUser(*uid, quizId))
        if (done->submitted) return reply::json(r, quizError("You have already taken this quiz"), Status::InternalServerError);
    AttemptBook::UserExam& ue = s.attempts().createForPaper(*uid, quizId, paper, body);
    ue.kind = QStringLiteral("quiz");
    ue.title = QStringLiteral("Daily quiz ") + DailyQuiz::dayOf(quizId).toString(Qt::ISODate);
    ue.duration = QStringLiteral("00:10:00");
    ue.marksAwarded = kAwarded;
    ue.marksDeducted = kDeducted;
    Json out = ExamViews::createReply(ue);
    out["quiz_id"] = quizId.toStdString();
    reply::json(r, out, Status::Created);
}

// GET /getAllQuestionByQuizId/:quizId
void paper(SandboxState& s, const Request& req, Response& r) {
    if (!signedInUser(s, req, r)) return;
    const QString quizId = req.params.value(QStringLiteral("quizId"));
    const QStringList ids = DailyQuiz::questionIds(s.content(), quizId);
    if (ids.isEmpty()) return reply::json(r, Json::array(), Status::NotFound);
    Json list = Json::array();
    int n = 0;
    for (const QString& id : ids) {
        Json row = ContentBank::paperQuestion(*s.content().question(id), quizId, ++n);
        row["quiz_id"] = quizId.toStdString();
        list.push_back(row);
    }
    reply::json(r, list);
}

Json dailyQuizAnswerReply(SandboxState& s, const AttemptBook::UserExam& ue, const AttemptBook::Answer& a) {
    Json out = AttemptBook::answerJson(ue, a);
    const Json* q = s.content().question(a.questionId);
    out["is_correct"] = q && !a.selected.isEmpty() && a.selected == textOf(*q, "correct_option");
    out["quizUserExam_id"] = ue.id.toStdString();
    out["quizQuestion_id"] = a.questionId.toStdString();
    out.erase("timePerQuestion");
    return out;
}

// POST /QuizUserAnswer/create {quizUserExam_id, quizQuestion_id, selected_option, …}; 400 with
// the reason when the answer cannot be stored (a 5xx would tell the client to keep it and retry).
void answer(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    AttemptBook::UserExam* ue = s.attempts().find(body.text("quizUserExam_id"));
    const auto fail = [&r](const char* message) { reply::json(r, Json{{"message", message}}, Status::BadRequest); };
    if (!ue || ue->userId != *uid || ue->kind != QLatin1String("quiz")) return fail("Quiz attempt not found");
    if (ue->submitted) return fail("This quiz has been submitted");
    // The server clocks the attempt from its own creation time: the client's start and end times
    // are kept as sent but not trusted. A short grace covers the last save's trip.
    if (quizTimeIsUp(*ue)) return fail("Time is up for this quiz");
    const QString qid = body.text("quizQuestion_id");
    if (!ue->paper.contains(qid)) return fail("Question is not part of this quiz");
    reply::json(r, dailyQuizAnswerReply(s, *ue, s.attempts().saveAnswer(*ue, qid, body, s.content())), Status::Created);
}

void dailyQuizPalette(SandboxState& s, const Request& req, Response& r, bool counts) {
    AttemptBook::UserExam* ue = ownQuizAttempt(s, req, r);
    if (!ue) return;
    Json out = counts ? ExamViews::paletteCounts(*ue, ue->paper) : ExamViews::paletteRows(*ue, ue->paper);
    // The quiz saves a guess on its own (an empty selection): the palette shows it as a guess, not
    // as attempted, and the counts keep it out of the attempted ones.
    int guessesAlone = 0;
    for (const auto& a : ue->answers) guessesAlone += a.guessAlone && !a.attemptedMarkedForReview ? 1 : 0;
    if (counts) {
        out["attempted"] = std::max<qint64>(0, out.value("attempted", qint64(0)) - guessesAlone);
    } else {
        for (auto& row : out) {
            row["quizQuestion_id"] = row["question_id"];
            const auto it = ue->answers.constFind(QString::fromStdString(row.value("question_id", std::string())));
            if (it != ue->answers.constEnd() && it->guessAlone) row["attempted"] = false;
        }
    }
    reply::json(r, out);
}

void dailyQuizSavedAnswer(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownQuizAttempt(s, req, r);
    if (!ue) return;
    const auto it = ue->answers.constFind(req.params.value(QStringLiteral("questionId")));
    reply::json(r, it == ue->answers.constEnd() ? Json::object() : dailyQuizAnswerReply(s, *ue, *it));
}

// GET /QuizUserExam/getReportBySubmit/:userExamId: submits the attempt and answers its score.
void dailyQuizSubmitAndReport(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownQuizAttempt(s, req, r);
    if (!ue) return;
    if (!ue->submitted) {
        ue->submitted = true;
        ue->submittedAt = QDateTime::currentDateTimeUtc();
    }
    const AttemptBook::Score sc = s.attempts().score(*ue, s.content());
    reply::json(r, Json{{"_id", ue->id.toStdString()}, {"quiz_id", ue->examId.toStdString()},
                        {"questionCount", sc.questions}, {"correctAnswers", sc.correct},
                        {"incorrectAnswers", sc.incorrect}, {"skippedAnswers", sc.skipped},
                        {"myScore", sc.marks}, {"totalMarks", sc.maxMarks},
                        {"percentage", sc.maxMarks > 0 ? sc.marks * 100.0 / sc.maxMarks : 0.0}});
}

// GET /QuizUserExam/getQuizSolution/:userExamId. Each row says whether the student has the
// question bookmarked now, as the other reviews' rows do, so a review opened again shows (and
// can take off) a bookmark made in it.
void dailyQuizSolutions(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownQuizAttempt(s, req, r);
    if (!ue) return;
    if (!ue->submitted) return reply::json(r, Json::array(), Status::Forbidden);
    const QSet<QString> held = bookmarkedQuestionIdsOf(ue->userId);
    Json list = Json::array();
    int n = 0;
    for (const QString& id : ue->paper) {
        Json row = ExamViews::solutionRow(*ue, *s.content().question(id), ++n, s.accounts().isSeeded(ue->userId));
        row["quizQuestion_id"] = id.toStdString();
        row["bookmarks"] = held.contains(id);
        list.push_back(row);
    }
    reply::json(r, list);
}

}  // namespace

SANDBOX_ROUTES(daily_quiz) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/QuizUserExam/create", [s](const Request& q, Response& r) { start(*s, q, r); });
    router.add("GET", "/api/getAllQuestionByQuizId/:quizId", [s](const Request& q, Response& r) { paper(*s, q, r); });
    router.add("POST", "/api/QuizUserAnswer/create", [s](const Request& q, Response& r) { answer(*s, q, r); });
    router.add("GET", "/api/quizQuestionPalleteCount/:userExamId", [s](const Request& q, Response& r) { dailyQuizPalette(*s, q, r, true); });
    router.add("GET", "/api/quizQuestionPallete/:userExamId", [s](const Request& q, Response& r) { dailyQuizPalette(*s, q, r, false); });
    router.add("GET", "/api/getquestionAns/:userExamId/:questionId", [s](const Request& q, Response& r) { dailyQuizSavedAnswer(*s, q, r); });
    router.add("GET", "/api/QuizUserExam/getReportBySubmit/:userExamId", [s](const Request& q, Response& r) { dailyQuizSubmitAndReport(*s, q, r); });
    router.add("GET", "/api/QuizUserExam/getQuizSolution/:userExamId", [s](const Request& q, Response& r) { dailyQuizSolutions(*s, q, r); });
}

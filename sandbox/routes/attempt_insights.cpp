// Mock solutions by topic, practice-sheet and practice-report counts, the progress summary and
// the AI texts around one question. Counts follow the stored answers of the signed-in user.
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/sandbox_server.h"

#include <cmath>

using namespace sandbox;

namespace {

Json solutionRows(SandboxState& s, const AttemptBook::UserExam& ue) {
    Json list = Json::array();
    const Json* exam = s.content().exam(ue.examId);
    int n = 0;
    for (const QString& id : exam ? s.content().questionIds(*exam) : QStringList())
        list.push_back(ExamViews::solutionRow(ue, *s.content().question(id), ++n));
    return list;
}

// GET /getSolutionByTopicName/:userExamId: a submitted mock's solutions grouped by topic.
void mockSolutions(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    if (!ue->submitted) return reply::json(r, Json::array(), Status::Forbidden);
    QStringList topics;
    QHash<QString, Json> byTopic;
    for (const auto& row : solutionRows(s, *ue)) {
        const QString topic = textOf(row, "topicName");
        if (!byTopic.contains(topic)) topics << topic, byTopic.insert(topic, Json::array());
        byTopic[topic].push_back(row);
    }
    Json groups = Json::array();
    for (const QString& t : topics) groups.push_back({{"questions", byTopic[t]}, {"topicName", t.toStdString()}});
    reply::json(r, groups);
}

// The counts of the user's latest attempt of an exam (or of the attempt itself).
Json countsFor(SandboxState& s, const QString& userId, const QString& id) {
    const AttemptBook::UserExam* latest = s.attempts().find(id);
    if (!latest || latest->userId != userId) {
        latest = nullptr;
        for (const auto* ue : s.attempts().ofUser(userId, id)) latest = ue;
    }
    const Json* exam = s.content().exam(latest ? latest->examId : id);
    const Json* custom = CustomTestBook::shared().find(userId, id);
    const int total = latest ? static_cast<int>(AttemptBook::questionIds(*latest, s.content()).size())
                      : exam ? static_cast<int>(s.content().questionIds(*exam).size())
                      : custom ? static_cast<int>(custom->value("question_id", Json::array()).size()) : 0;
    // "allQuestions" and "skippedQuestions" size the re-attempt pools of the bookmark tests.
    if (!latest) return Json{{"correctAnswers", 0}, {"incorrectAnswers", 0}, {"attempted", 0}, {"not_visited", total},
                             {"totalQuestions", total}, {"bookmarkCount", 0}, {"allQuestions", total}, {"skippedQuestions", 0}};
    const AttemptBook::Score sc = s.attempts().score(*latest, s.content());
    return Json{{"correctAnswers", sc.correct}, {"incorrectAnswers", sc.incorrect}, {"attempted", sc.attempted},
                {"not_visited", sc.notVisited}, {"totalQuestions", sc.questions}, {"bookmarkCount", 0},
                {"allQuestions", sc.questions}, {"skippedQuestions", sc.questions - sc.attempted}};
}

void counts(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (uid) reply::json(r, countsFor(s, *uid, req.params.value(QStringLiteral("id"))));
}

void progress(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    int tests = 0, mocks = 0, answered = 0;
    for (const auto* ue : s.attempts().ofUser(*uid)) {
        const Json* exam = s.content().exam(ue->examId);
        if (exam) (textOf(*exam, "kind") == QLatin1String("test") ? tests : mocks) += ue->submitted ? 1 : 0;
        answered += ue->answers.size();
    }
    // Lecture times are whole minutes.
    reply::json(r, Json{{"McqExamCount", 4}, {"McqAttemptExamCount", tests}, {"mcqQuestion", 160},
                        {"mcqAttemtQuestion", answered}, {"Neet_SSExamCount", 3}, {"Neet_SSUserExamCount", mocks},
                        {"INISS_ETExamCount", 0}, {"INISS_ETUserExamCount", 0}, {"videoCount", 12},
                        {"completedVideoCount", 3}, {"totalVideoDuration", 360}, {"completedVideoDuration", 70},
                        {"pdfCount", 10}, {"completedPdfCount", 2}});
}

// POST /getExplanation {prompt}: a short worked explanation.
void explanation(SandboxState&, const Request& req, Response& r) {
    const QString prompt = req.body.text("prompt");
    if (prompt.trimmed().isEmpty()) return reply::json(r, Json{{"error", "prompt is required"}}, Status::InternalServerError);
    // The explanation model reads "text"; "data" stays for older readers.
    const std::string answer = ("Key idea: " + prompt.left(120) + " — recall the mechanism first, then eliminate "
                                "options that contradict it.").toStdString();
    reply::json(r, Json{{"data", answer}, {"text", answer}});
}

// POST /predict_by_marks {total_marks}: a rank from a simple marks curve.
// The predictor: one rank for the marks and the rank those marks would have had in each NEET SS
// year (earlier years were less crowded), with next year's projection. Marks may carry a fraction.
void prediction(SandboxState&, const Request& req, Response& r) {
    const double marks = req.body.text("total_marks").toDouble();
    const int rank = std::max(1, int(std::lround(4000 - marks * 6)));
    Json reply{{"total_marks", marks}, {"predicted_rank", rank}, {"range", {std::max(1, rank - 150), rank + 150}}};
    const std::pair<const char*, double> years[] = {{"predicted_rank_2022", 0.82}, {"predicted_rank_2023", 0.88},
                                                     {"predicted_rank_2024", 0.94}, {"predicted_rank_2025", 1.0},
                                                     {"predicted_rank_2026", 1.06}};
    for (const auto& [key, crowd] : years) reply[key] = std::max(1, int(std::lround(rank * crowd)));
    reply::json(r, reply);
}

}  // namespace

SANDBOX_ROUTES(attempt_insights) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/getSolutionByTopicName/:userExamId", [s](const Request& q, Response& r) { mockSolutions(*s, q, r); });
    for (const char* path : {"/api/getCountTestMode/:id", "/api/getCustomCountTestMode/:id", "/api/getQuestionCountForPractice2/:id",
                             "/api/getReportByPracticeSubmit2/:id", "/api/getCustomPracticeReport/:id",
                             "/api/getBookmarkPracticeReport/:id", "/api/getMockPracticeReport/:id"})
        router.add("GET", path, [s](const Request& q, Response& r) { counts(*s, q, r); });
    router.add("GET", "/api/getAllProgress", [s](const Request& q, Response& r) { progress(*s, q, r); });
    router.add("POST", "/api/getExplanation", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) explanation(*s, q, r);
    });
    router.add("POST", "/predict/predict_by_marks", [s](const Request& q, Response& r) { prediction(*s, q, r); });
}

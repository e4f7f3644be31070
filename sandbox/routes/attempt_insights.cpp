// Mock solutions by topic, practice-sheet and practice-report counts, the progress summary and
// the AI texts around one question. Counts follow the stored answers of the signed-in user.
#include <QSet>
#include <algorithm>
#include <cmath>

#include "sandbox/src/exam_report_view.h"
#include "sandbox/src/predicted_rank.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/mock_tracks.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/reading_state.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// Each row says whether the student has the question bookmarked now, as every review's rows do.
Json solutionRows(SandboxState& s, const AttemptBook::UserExam& ue) {
    Json list = Json::array();
    const Json* exam = s.content().exam(ue.examId);
    const QSet<QString> held = bookmarkedQuestionIdsOf(ue.userId);
    int n = 0;
    for (const QString& id : exam ? s.content().questionIds(*exam) : QStringList()) {
        Json row = ExamViews::solutionRow(ue, *s.content().question(id), ++n, s.accounts().isSeeded(ue.userId));
        row["bookmarks"] = held.contains(id);
        list.push_back(row);
    }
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

// How many of `questions` the student has bookmarked now, as the bookmarks hub lists them (not
// the paper's own questions, nor a question once bookmarked and taken off since).
int bookmarkedAmong(const QString& userId, const QStringList& questions) {
    const QSet<QString> bookmarked = bookmarkedQuestionIdsOf(userId);
    return int(std::count_if(questions.begin(), questions.end(), [&](const QString& q) { return bookmarked.contains(q); }));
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
    QStringList questions = latest ? AttemptBook::questionIds(*latest, s.content()) : exam ? s.content().questionIds(*exam) : QStringList();
    if (!latest && !exam && custom)
        for (const Json& q : custom->value("question_id", Json::array())) questions << QString::fromStdString(q.is_string() ? q.get<std::string>() : q.dump());
    const int total = static_cast<int>(questions.size());
    const int bookmarks = bookmarkedAmong(userId, questions);
    // "allQuestions" and "skippedQuestions" size the re-attempt pools of the bookmark tests.
    if (!latest) return Json{{"correctAnswers", 0}, {"incorrectAnswers", 0}, {"attempted", 0}, {"not_visited", total},
                             {"totalQuestions", total}, {"bookmarkCount", bookmarks}, {"allQuestions", total}, {"skippedQuestions", 0}};
    const AttemptBook::Score sc = s.attempts().score(*latest, s.content());
    return Json{{"correctAnswers", sc.correct}, {"incorrectAnswers", sc.incorrect}, {"attempted", sc.attempted},
                {"not_visited", sc.notVisited}, {"totalQuestions", sc.questions}, {"bookmarkCount", bookmarks},
                {"allQuestions", sc.questions}, {"skippedQuestions", sc.questions - sc.attempted}};
}

void counts(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (uid) reply::json(r, countsFor(s, *uid, req.params.value(QStringLiteral("id"))));
}

// The profile's progress counts, every one the student's own: the bank's tests and how many were
// handed in or practised to the end, the mocks and how many were submitted, the papers the
// INI-SS-ET tab lists and how many were sat as mocks (a bank hand-in is a set, counted once), the bank questions practised (each once, the count the MCQ bank's
// levels add up to) out of the bank, the lectures started and finished with their minutes, and
// the notes opened.
// The student's progress details: the counters of the bank, the mocks, the notes and the videos.
Json progressDetails(SandboxState& s, const QString& uid) {
    int testCount = 0, mockCount = 0;
    for (const Json& e : s.content().exams()) (isMockExam(e) ? mockCount : testCount) += 1;
    QSet<QString> testsDone, mocksDone;
    for (const auto* ue : s.attempts().ofUser(uid)) {
        const Json* exam = ue->kind.isEmpty() ? s.content().exam(ue->examId) : nullptr;
        if (!exam) continue;
        const bool mock = isMockExam(*exam);
        // A set is attempted once handed in, or practised to its last question.
        if (ue->submitted && !ue->practice) (mock ? mocksDone : testsDone).insert(ue->examId);
        else if (!mock && ue->practice && AttemptBook::finished(*ue, s.content())) testsDone.insert(ue->examId);
    }
    const PractisedQuestions practised(s.attempts(), s.content(), uid);
    const Json& videos = s.seed().get("content").value("videos", Json::array());
    qint64 catalogueSeconds = 0;
    for (const Json& v : videos) catalogueSeconds += AttemptBook::seconds(textOf(v, "duration"));
    const LectureWatchBook::Totals watched = LectureWatchBook::of(s).totalsOf(uid, videos);
    const Json notes = s.seed().get("content").value("notes", Json::array());
    const Json reading = contentProgressOf(uid);
    int notesOpened = 0;
    for (const Json& n : notes) notesOpened += reading.contains(n.value("_id", std::string())) ? 1 : 0;
    const MockTracks::Papers iniSsEt = MockTracks::iniSsEtMocks(s, uid);
    // Lecture times are whole minutes; the time watched is rounded to the nearest, as the home's
    // study minutes are.
    return Json{{"McqExamCount", testCount}, {"McqAttemptExamCount", testsDone.size()}, {"mcqQuestion", s.content().questions().size()},
                {"mcqAttemtQuestion", practised.size()}, {"Neet_SSExamCount", mockCount}, {"Neet_SSUserExamCount", mocksDone.size()},
                {"INISS_ETExamCount", iniSsEt.papers}, {"INISS_ETUserExamCount", iniSsEt.taken}, {"videoCount", videos.size()},
                {"completedVideoCount", watched.completed}, {"totalVideoDuration", catalogueSeconds / 60},
                {"completedVideoDuration", (watched.watchedSeconds + 30) / 60}, {"pdfCount", notes.size()}, {"completedPdfCount", notesOpened}};
}

// The progress page's readiness as it reads it from these details: the mean of notes, bank
// questions, videos and mocks done of their totals (those with a total), in whole percent.
int progressReadinessPct(const Json& d) {
    const std::pair<const char*, const char*> pairs[] = {{"completedPdfCount", "pdfCount"}, {"mcqAttemtQuestion", "mcqQuestion"},
                                                         {"completedVideoCount", "videoCount"}};
    double sum = 0;
    int kept = 0;
    for (const auto& [done, total] : pairs)
        if (const int t = d.value(total, 0); t > 0) sum += double(d.value(done, 0)) / t, ++kept;
    const int mocks = d.value("Neet_SSExamCount", 0) + d.value("INISS_ETExamCount", 0);
    if (mocks > 0) sum += double(d.value("Neet_SSUserExamCount", 0) + d.value("INISS_ETUserExamCount", 0)) / mocks, ++kept;
    return kept ? int(std::lround(100 * std::clamp(sum / kept, 0.0, 1.0))) : 0;
}

void progress(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    reply::json(r, progressDetails(s, *uid));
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

// POST /predict_by_marks {total_marks}: the predicted rank of national-paper marks, and the rank
// those marks would have had in each NEET SS year (earlier years were less crowded), with next
// year's projection: the one curve every predicted rank reads. Marks may carry a fraction.
void prediction(SandboxState&, const Request& req, Response& r) {
    const double marks = req.body.text("total_marks").toDouble();
    const int rank = PredictedRank::inField(marks);
    Json reply{{"total_marks", marks}, {"predicted_rank", rank}, {"range", {std::max(1, rank - 150), rank + 150}}};
    for (const auto& [key, field] : ExamReportView::kNationalFields) reply[key] = PredictedRank::inField(marks, field);
    reply["predicted_rank_2026"] = PredictedRank::inField(marks, PredictedRank::kReferenceField * 1.06);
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
    // The student's record (/__sandbox/figures) carries the progress page's readiness, read from
    // the same details the page reads.
    s->addFigures("progress", [s](const QString& uid) {
        const Json details = progressDetails(*s, uid);
        return Json{{"readiness_pct", progressReadinessPct(details)}};
    });
    router.add("POST", "/api/getExplanation", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) explanation(*s, q, r);
    });
    router.add("POST", "/predict/predict_by_marks", [s](const Request& q, Response& r) { prediction(*s, q, r); });
}

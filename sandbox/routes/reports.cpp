// Submission, reports, solutions and attempt lists. Fetching the report "by submit" is what
// submits an attempt: from then on its answers are frozen and it ranks against the others.
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// "?time_used_seconds=…" (optional) is the time the attempt's clock ran, as the hand-in says.
void reportSubmitAndReport(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const QString clockText = req.queryValue(QStringLiteral("time_used_seconds"));
    bool clockRead = false;
    const qint64 clockRan = clockText.toLongLong(&clockRead);
    if (!clockText.isEmpty() && (!clockRead || clockRan < 0 || clockRan > 7 * 24 * 3600))
        return reply::json(r, Json{{"message", "time_used_seconds must be a whole number of seconds"}}, Status::BadRequest);
    // An attempt closed by a new start is not submitted: its report stays unjudged.
    if (!ue->submitted && !ue->closed) {
        ue->submitted = true;
        ue->submittedAt = QDateTime::currentDateTimeUtc();
        if (clockRead) ue->clockSeconds = int(clockRan);
    }
    reply::json(r, ExamViews::report(s.attempts(), *ue, s.content()));
}

// Each row says whether the student has the question bookmarked now (the review shows and
// toggles that mark), wherever it was bookmarked.
Json reportSolutions(SandboxState& s, const AttemptBook::UserExam& ue) {
    Json list = Json::array();
    const Json* exam = s.content().exam(ue.examId);
    const QSet<QString> held = bookmarkedQuestionIdsOf(ue.userId);
    int n = 0;
    for (const QString& id : exam ? s.content().questionIds(*exam) : QStringList()) {
        const Json& q = *s.content().question(id);
        Json row = ExamViews::solutionRow(ue, q, ++n, s.accounts().isSeeded(ue.userId));
        row["bookmarks"] = held.contains(id);
        question_cohort::describeOn(row, q);
        list.push_back(row);
    }
    return list;
}

// GET /v2/getSolutionV2/:userExamId?type=: a timed attempt's once it is handed in; a practice
// attempt's at any time, its answers being judged as they are given.
void testSolutions(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    if (!ue->submitted && !ue->practice) return reply::json(r, Json::array(), Status::Forbidden);
    reply::json(r, reportSolutions(s, *ue));
}

// GET /v2/getReport/:id: for an attempt id the mock's solutions grouped by topic, for an exam
// id the reports of the user's submitted attempts of that mock.
void masterReport(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString id = req.params.value(QStringLiteral("id"));
    if (AttemptBook::UserExam* ue = s.attempts().find(id); ue && ue->userId == *uid) {
        if (!ue->submitted) return reply::json(r, Json::array(), Status::Forbidden);
        Json groups = Json::array();
        QStringList topics;
        QHash<QString, Json> byTopic;
        for (const auto& row : reportSolutions(s, *ue)) {
            const QString topic = textOf(row, "topicName");
            if (!byTopic.contains(topic)) topics << topic, byTopic.insert(topic, Json::array());
            byTopic[topic].push_back(row);
        }
        for (const QString& t : topics) groups.push_back({{"questions", byTopic[t]}, {"topicName", t.toStdString()}});
        return reply::json(r, groups);
    }
    Json list = Json::array();
    for (const auto* ue : s.attempts().ofUser(*uid, id))
        if (ue->submitted) list.push_back(ExamViews::report(s.attempts(), *ue, s.content()));
    reply::json(r, list);
}

// GET /v2/getReportBycategoryV2/:examId: the reports of the user's submitted attempts of a test.
void reportsOfExam(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json list = Json::array();
    for (const auto* ue : s.attempts().ofUser(*uid, req.params.value(QStringLiteral("examId"))))
        if (ue->submitted) list.push_back(ExamViews::report(s.attempts(), *ue, s.content()));
    reply::json(r, list);
}

// GET /getUserAttemptList/:examId
void attemptList(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString examId = req.params.value(QStringLiteral("examId"));
    const Json* exam = s.content().exam(examId);
    if (!exam) return reply::json(r, Json{{"message", "Exam not found"}}, Status::NotFound);
    Json rows = Json::array();
    QString last;
    for (const auto* ue : s.attempts().ofUser(*uid, examId)) {
        if (!ue->submitted) continue;
        rows.push_back(ExamViews::attemptRow(s.attempts(), *ue, s.content()));
        // The list shows this text as it is: the server words it for people, at the hand-in, in
        // the same local 24-hour clock the test pages give an attempt's time in.
        last = QLocale::c().toString(ue->submittedAt.toLocalTime(), QStringLiteral("d MMM yyyy, HH:mm"));
    }
    reply::json(r, Json{{"lastTime", last.toStdString()}, {"examId", examId.toStdString()},
                        {"declarationTime", exam->value("declarationTime", "")}, {"totime", exam->value("totime", "")},
                        {"fromtime", exam->value("fromtime", "")}, {"attemptList", rows}});
}

// The test's question pool as the student has worked it in this test: the questions answered in
// its own judged attempts (a practice answer at once, a timed one once its paper is handed in),
// each once, and right and wrong over every answer given there, the basis of its accuracy. An
// answer to one of its questions given in another paper or in a test of bookmarks belongs to
// that test: the paper's page sits beside its own attempts' figures. The session to resume is
// the latest practice one. All zero before any judged answer.
Json practiceReportOf(SandboxState& s, const QString& uid, const QString& examId) {
    Json report{{"userExam_id", ""}, {"correctAnswersCount", 0}, {"incorrectAnswersCount", 0},
                {"skippedAnswersCount", 0}, {"attemptedQuestion", 0}, {"bookmarkCount", 0}};
    const auto mine = s.attempts().ofUser(uid, examId);
    for (const auto* ue : mine)
        if (ue->practice) report["userExam_id"] = ue->id.toStdString();
    const Json* exam = s.content().exam(examId);
    if (!exam) return report;
    const QStringList pool = s.content().questionIds(*exam);
    const PractisedQuestions::Tally worked = PractisedQuestions::within(mine, s.content());
    report["correctAnswersCount"] = worked.right;
    report["incorrectAnswersCount"] = worked.wrong();
    report["skippedAnswersCount"] = std::max(0, int(pool.size()) - worked.practised);
    report["attemptedQuestion"] = worked.practised;
    return report;
}

// GET /getMcqUserTestList/:examId: the user's history on one bank test.
void mcqHistory(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString examId = req.params.value(QStringLiteral("examId"));
    const Json* exam = s.content().exam(examId);
    if (!exam) return reply::json(r, Json{{"message", "Exam not found"}}, Status::NotFound);
    Json attempts = Json::array();
    Json out{{"isPractice", false}, {"isAttempt", false}};
    for (const auto* ue : s.attempts().ofUser(*uid, examId)) {
        const AttemptBook::Score sc = s.attempts().score(*ue, s.content());
        const std::string when = ue->createdAt.toString(Qt::ISODateWithMs).toStdString();
        // An attempt was last changed when it was handed in: the time its row is named by.
        const std::string changed = ue->submitted && ue->submittedAt.isValid() ? ue->submittedAt.toString(Qt::ISODateWithMs).toStdString() : when;
        attempts.push_back({{"userExam_id", ue->id.toStdString()}, {"userExamType", ue->userExamType.toStdString()},
                            {"mainUserExam_id", ue->mainUserExamId.toStdString()}, {"correctAnswersCount", sc.correct},
                            {"incorrectAnswersCount", sc.incorrect}, {"skippedAnswersCount", sc.skipped},
                            {"attemptedQuestion", sc.attempted},
                            {"accuracyPercentage", ExamViews::percent(sc.correct, sc.attempted).toStdString()},
                            {"isAttemptcount", ue->attemptNo}, {"mymark", static_cast<int>(sc.marks)},
                            {"totalMarks", static_cast<int>(sc.maxMarks)}, {"bookmarkCount", 0},
                            {"isPracticeMode", ue->practice}, {"isExit", !ue->submitted}, {"createdAt", when}, {"updatedAt", changed}});
        const char* mode = ue->practice ? "practice" : "test";
        out[ue->practice ? "isPractice" : "isAttempt"] = true;
        out[ue->practice ? "lastPracticeTime" : "lastTestModeTime"] = when;
        out[ue->practice ? "lastPracticeId" : "lastTestModeId"] = ue->id.toStdString();
        out["lastActivityMode"] = mode;
        out["lastActivityAt"] = when;
        out["lastActivityId"] = ue->id.toStdString();
    }
    out["practiceReport"] = practiceReportOf(s, *uid, examId);
    const QStringList ids = s.content().questionIds(*exam);
    out["totalQuestions"] = ids.size();
    out["totalMarks"] = ids.size() * exam->value("marks_awarded", 4);
    out["bookmarkCount"] = 0;
    out["attemptList"] = attempts;
    reply::json(r, out);
}

// GET /v2/getMeritList/:examId and /FindMaxScore/:examId: the cohort and submitted attempts, best first.
void reportMeritList(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString examId = req.params.value(QStringLiteral("examId"));
    const int total = ExamViews::meritFullMarks(s.attempts(), examId, *uid, s.content());
    if (total < 0) return reply::json(r, Json::array(), Status::NotFound);
    // The paper's one field, best first: the same list every rank is counted in. A national
    // field lists its first hundred and the student's own place, each row telling how many handed
    // the paper in, so the list's participants are the count its series card and schedule card show.
    Json list = Json::array();
    const auto field = CohortStanding::field(s.attempts(), examId, s.content());
    const int average = CohortStanding::averageMarks(field);
    // How many sat the paper: a hand-in too thin to be ranked has no row but still counts.
    const int handedIn = CohortStanding::participants(field);
    for (const auto& [rank, e] : CohortStanding::meritRows(field, *uid)) {
        list.push_back({{"score", static_cast<int>(e.marks)}, {"time", AttemptBook::hms(e.seconds).toStdString()},
                        {"rank", rank}, {"fullname", CohortStanding::nameOf(s.accounts(), e).toStdString()},
                        {"totalMarks", total}, {"correct", e.correct}, {"inCorrect", e.incorrect}, {"skipped", e.skipped},
                        {"isAttemptcount", 1}, {"isMyRank", e.userId == *uid},
                        {"total_attempters", handedIn}, {"avg_score", average}});
    }
    reply::json(r, list);
}

}  // namespace

SANDBOX_ROUTES(reports) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    for (const char* path : {"/api/v2/getReportBySubmitV2/:userExamId", "/api/v2/getReportBySubmit/:userExamId"})
        router.add("GET", path, [s](const Request& q, Response& r) { reportSubmitAndReport(*s, q, r); });
    router.add("GET", "/api/v2/getSolutionV2/:userExamId", [s](const Request& q, Response& r) { testSolutions(*s, q, r); });
    router.add("GET", "/api/v2/getReport/:id", [s](const Request& q, Response& r) { masterReport(*s, q, r); });
    router.add("GET", "/api/v2/getReportBycategoryV2/:examId", [s](const Request& q, Response& r) { reportsOfExam(*s, q, r); });
    router.add("GET", "/api/getUserAttemptList/:examId", [s](const Request& q, Response& r) { attemptList(*s, q, r); });
    router.add("GET", "/api/getMcqUserTestList/:examId", [s](const Request& q, Response& r) { mcqHistory(*s, q, r); });
    router.add("GET", "/api/v2/getMeritList2/:examId", [s](const Request& q, Response& r) { reportMeritList(*s, q, r); });
}

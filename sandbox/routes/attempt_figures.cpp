// A test-only read of the student's record: every figure the screens show of one student (their
// attempts, their day, their totals, their lectures, their exam day, the field of each paper
// they sat), worked out the one way the API replies work them out, so an end-to-end walk can
// compare what each screen says against a single source. Under /__sandbox/, outside the API root.
#include <QSet>
#include <cmath>

#include "sandbox/routes/error_book_entries.h"
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/daily_target.h"
#include "sandbox/src/exam_readiness.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/study_record.h"

using namespace sandbox;

namespace {

Json attemptFigures(SandboxState& s, const AttemptBook::UserExam& ue) {
    const AttemptBook::Score sc = s.attempts().score(ue, s.content());
    const auto [rank, candidates] = s.attempts().rankOf(ue, sc, s.content());
    const Json* exam = s.content().exam(ue.examId);
    return Json{{"id", ue.id.toStdString()},
                {"exam_id", ue.examId.toStdString()},
                {"kind", exam ? exam->value("kind", std::string()) : ue.kind.toStdString()},
                {"attempt_no", ue.attemptNo},
                {"submitted", ue.submitted},
                {"practice", ue.practice},
                {"finished", AttemptBook::finished(ue, s.content())},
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
                {"rank", rank},
                {"candidates", candidates}};
}

// A readiness as the pages write it: whole percent, the MCQ bank answers it is based on, and
// whether they are too few to show it.
Json readinessFigures(const ExamReadiness& ready) {
    return Json{{"pct", ready.overallPct()}, {"attempted", ready.attempted()}, {"correct", ready.correct()},
                {"insufficient", ready.insufficient()}};
}

Json examFigures(SandboxState& s, const QString& user, const QString& examId) {
    const Json* exam = s.content().exam(examId);
    const auto field = CohortStanding::field(s.attempts(), examId, s.content());
    return Json{{"field", field.size()},
                {"readiness", exam ? readinessFigures(ExamReadiness(s.attempts(), s.content(), user, *exam)) : Json()},
                {"top_marks", field.empty() ? 0.0 : field.front().marks},
                {"max_marks", exam ? double(s.content().questionIds(*exam).size()) * exam->value("marks_awarded", 4.0) : 0.0},
                {"results_pending", exam && ContentBank::resultsPending(*exam)}};
}

// Every judged answer's totals: given, right; the distinct questions answered; the attempts by
// kind. A timed paper still running counts in none of them but its own "attempts_running".
Json figuresTotals(SandboxState& s, const QString& user, const StudyRecord& record) {
    QSet<QString> distinct;
    int tests = 0, running = 0, practice = 0;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(user)) {
        for (const AttemptBook::Answer& a : ue->answers)
            if (!a.selected.isEmpty() && AttemptBook::judged(*ue)) distinct.insert(a.questionId);
        const Json* exam = ue->kind.isEmpty() ? s.content().exam(ue->examId) : nullptr;
        if (ue->practice) ++practice;
        else if (!ue->submitted && !ue->closed) ++running;
        else if (exam && textOf(*exam, "kind") == QLatin1String("test") && !AttemptBook::mockSitting(*ue, s.content())) ++tests;
    }
    const int judged = record.judgedAll();
    return Json{{"questions_answered", record.answeredAll()},
                {"questions_judged", judged},
                {"questions_correct", record.correctAll()},
                {"accuracy", judged ? Json(int(std::lround(100.0 * record.correctAll() / judged))) : Json()},
                {"distinct_questions", distinct.size()},
                {"bank_questions", s.content().questions().size()},
                {"mocks_submitted", record.mocksSubmitted()},
                {"tests_submitted", tests},
                {"practice_attempts", practice},
                {"attempts_running", running},
                {"longest_streak_days", record.longestStreak()}};
}

// The topics the student practised in, by topic id: the bank's questions of each, the distinct
// questions practised, every judged answer given to them and the right ones among those, the
// one reading the chapter's topic accuracies and the progress page's topic mastery share.
Json figuresTopics(SandboxState& s, const QString& user) {
    const PractisedQuestions practised(s.attempts(), s.content(), user);
    QHash<QString, int> total, asked, answers, right;
    for (const Json& q : s.content().questions()) {
        const QString topic = textOf(q, "topic_id"), id = textOf(q, "_id");
        ++total[topic];
        if (!practised.contains(id)) continue;
        ++asked[topic];
        answers[topic] += practised.answersTo(id);
        right[topic] += practised.rightAnswersTo(id);
    }
    Json out = Json::object();
    for (auto it = asked.begin(); it != asked.end(); ++it) {
        const int given = answers.value(it.key()), correct = right.value(it.key());
        out[it.key().toStdString()] = Json{{"questions", total.value(it.key())}, {"attempted", it.value()}, {"practised", it.value()},
                                           {"judged", given}, {"correct", correct},
                                           {"accuracy", given ? Json(int(std::lround(100.0 * correct / given))) : Json()}};
    }
    return out;
}

// The bank's size and the student's practised questions, whole and by subject and chapter id: the
// counts the MCQ bank's levels, the profile and the topic accuracies serve.
Json figuresBank(SandboxState& s, const QString& user) {
    const PractisedQuestions practised(s.attempts(), s.content(), user);
    Json levels{{"subjects", Json::object()}, {"chapters", Json::object()}};
    for (const Json& q : s.content().questions())
        for (const auto& [level, key] : {std::pair{"subjects", "subject_id"}, std::pair{"chapters", "chapter_id"}}) {
            const QString id = textOf(q, key);
            Json& row = levels[level][id.toStdString()];
            if (row.is_null()) row = Json{{"questions", PractisedQuestions::bankSize(s.content(), key, id)}, {"practised", practised.in(key, id)}};
        }
    return Json{{"questions", s.content().questions().size()}, {"practised", practised.size()},
                {"subjects", levels["subjects"]}, {"chapters", levels["chapters"]}};
}

Json figuresLectures(SandboxState& s, const QString& user) {
    const Json& videos = s.seed().get("content").value("videos", Json::array());
    const LectureWatchBook::Totals t = LectureWatchBook::of(s).totalsOf(user, videos);
    return Json{{"lectures", videos.size()}, {"started", t.started}, {"completed", t.completed},
                {"watched_seconds", t.watchedSeconds}};
}

Json figuresStudy(SandboxState& s, const QString& user) {
    const QDate today = StudyTime::today();
    const StudyTime::Minutes day = s.studyTime().on(s.attempts(), s.content(), user, today);
    const StudyTime::Minutes week = s.studyTime().between(s.attempts(), s.content(), user, today.addDays(-6), today);
    return Json{{"today", day.total()}, {"week", week.total()}, {"notes_today", day.notes}, {"video_today", day.video},
                {"mcq_today", day.mcq}, {"pages_read_today", s.studyTime().pagesReadOn(user, today)}};
}

// GET /__sandbox/figures?user=<id> (or ?phone=<number>): the student's record, every field a
// figure some screen shows:
//   "attempts": oldest first, each {id, exam_id, kind, attempt_no, submitted, practice, judged,
//       questions, attempted, correct, incorrect, skipped, marks, max_marks, accuracy ("62.50"),
//       seconds, time ("00:12:05"), rank, candidates (the paper's field with this attempt)};
//   "exams": by paper id, {field (how many rank on it), readiness (the student's for the paper, as
//       below), top_marks, max_marks, results_pending};
//   "today": {answered, correct, accuracy (null when none judged), streak_days,
//       questions_attempted (every judged answer ever given), mocks_submitted}; a timed attempt
//       not handed in yet counts here and below only as one of "attempts_running";
//   "totals": {questions_answered, questions_judged, questions_correct, accuracy (null when none
//       judged), distinct_questions, bank_questions, mocks_submitted, tests_submitted,
//       practice_attempts, attempts_running, longest_streak_days};
//   "topics": by topic id, the topics answered in: {questions (in the bank), attempted and
//       practised (distinct questions answered in judged attempts, anywhere), judged (every
//       judged answer to them), correct (the right ones among those), accuracy (whole percent of
//       the two, null when none)};
//   "bank": {questions (the bank's size), practised, subjects and chapters (by id, each
//       {questions, practised})}: what the MCQ bank's levels, the profile and the chapter's topic
//       accuracies count;
//   "lectures": {lectures (in the catalogue), started, completed, watched_seconds};
//   "study": whole minutes of study time {today, week (the last seven days), notes_today,
//       video_today, mcq_today, pages_read_today}, as the home, the study leaderboard and the
//       progress page count it;
//   "readiness": the student's readiness for their exam (the whole bank), as the coach serves it:
//       {pct, attempted and correct (the MCQ bank answers it counts), insufficient};
//   "errors": {active}, the error book's active entries, which the daily review counts too;
//   "exam": the student's one exam: {name, date ("2027-03-14"), at ("2027-03-14T09:00:00", local
//       time), days_left}, the day the coach, the planners and the remote-config countdown count to;
//   "version": {latest}, the one release the version check and the update feed name;
//   "recall": the notes review deck, {cards, mastered, to_master, due, due_sources}, as its
//       statistics, its summary and its daily queue count it: the cards, and the wrong answers,
//       bookmarks and note pages behind the due ones by source;
//   "bookmarks": {total, wrong, correct}, the bookmarks hub's counts of the bookmarked questions
//       by their latest judged answer;
//   "flashcards": {streak_days, own_cards}, the days in a row with a flashcard review, and each
//       card the student made with its one schedule (status, reviews, reps, interval_days, ease,
//       due_at), which its deck and its recall item both read;
//   "daily_target": the questions a day the student's coach plan asks for, which the home's
//       nudge and the weekly summary name too.
void figures(SandboxState& s, const Request& req, Response& r) {
    QString user = req.queryValue(QStringLiteral("user"));
    if (user.isEmpty() && !req.queryValue(QStringLiteral("phone")).isEmpty())
        if (const Json* u = s.accounts().userByPhone(req.queryValue(QStringLiteral("phone")))) user = textOf(*u, "_id");
    if (user.isEmpty() || !s.accounts().user(user)) return reply::fail(r, Status::BadRequest, QStringLiteral("a known user or phone is required"));
    Json attempts = Json::array();
    Json exams = Json::object();
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(user)) {
        attempts.push_back(attemptFigures(s, *ue));
        if (!exams.contains(ue->examId.toStdString())) exams[ue->examId.toStdString()] = examFigures(s, user, ue->examId);
    }
    const StudyRecord record(s.attempts(), s.content(), user);
    const auto accuracy = record.accuracyToday();
    const QDate examDay = s.examCalendar().dayOf(user);
    Json out{{"user", user.toStdString()},
                      {"attempts", attempts},
                      {"exams", exams},
                      {"today", {{"answered", record.answeredToday()},
                                 {"correct", record.correctToday()},
                                 {"accuracy", accuracy ? Json(*accuracy) : Json()},
                                 {"streak_days", record.currentStreak()},
                                 {"questions_attempted", record.answeredAll()},
                                 {"mocks_submitted", record.mocksSubmitted()}}},
                      {"totals", figuresTotals(s, user, record)},
                      {"topics", figuresTopics(s, user)},
                      {"bank", figuresBank(s, user)},
                      {"lectures", figuresLectures(s, user)},
                      {"study", figuresStudy(s, user)},
                      {"readiness", readinessFigures(ExamReadiness::ofWholeBank(s.attempts(), s.content(), user))},
                      {"errors", {{"active", error_book_entries::activeQuestionIds(s, user).size()}}},
                      {"daily_target", dailyMcqTarget(user)},
                      {"exam", {{"name", s.examCalendar().examOf(user).toStdString()},
                                {"date", examDay.toString(Qt::ISODate).toStdString()},
                                {"at", QDateTime(examDay, ExamCalendar::examTime()).toString(Qt::ISODate).toStdString()},
                                {"days_left", s.examCalendar().daysLeft(user)}}},
                      {"version", {{"latest", s.seed().get("platform_services").value("version", Json::object()).value("latest_version", "")}}}};
    for (const auto& [key, part] : s.figureParts()) out[key] = part(user);
    reply::ok(r, out);
}

}  // namespace

SANDBOX_ROUTES(attempt_figures) {
    SandboxState* s = &server.state();
    server.router().add("GET", "/__sandbox/figures", [s](const Request& q, Response& r) { figures(*s, q, r); });
}

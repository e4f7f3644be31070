// The report screen's own calls: the full analysis of an attempt and of the paper's first-ranked
// candidate, the private notes on an attempt's questions, and the student's attempts across one
// mock series. Figures come from the attempt book and its cohort, like every other report.
#include <QHash>

#include <algorithm>
#include <cmath>

#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_report_view.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// Every handler here first settles who is asking, through ownAttempt where the path names an
// attempt and through signedInUser otherwise, and returns without a reply of its own when that
// yields nothing. The analysis, first-rank, section, compare and series calls then hand the
// attempt book and question bank to ExamReportView and wrap its result. The cohort insights and
// the retry do their own pass over the attempt's questions, and the retry adds a new attempt to
// the book. Notes and flags live only in memory, in one store shared by the note and flag
// handlers, which the state's reset hook empties.
struct NoteStore {
    QHash<QString, Json> notes;  // "user|userExamId" -> {question id: note}
    Json flags = Json::array();  // every question flag, for the content team
};

// The store is built on the first call and handed out by reference, so writers change the one
// shared object and the reset can assign a fresh store over it.
NoteStore& noteStore() {
    static NoteStore s;
    return s;
}

// User "u1" with attempt "e7" gives "u1|e7". Reading and saving notes must both build the key
// here, or saved notes would not be found again.
QString noteKey(const AttemptBook::UserExam& ue) { return ue.userId + QLatin1Char('|') + ue.id; }

// GET /getAnalysis/:userExamId: the attempt's full analysis (so far, for one still running).
void examReportAttemptAnalysis(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    reply::json(r, ExamReportView::analysis(s.attempts(), *ue, s.content()));
}

// GET /getFirstRankAnalysis2/:examId: the first-ranked candidate's analysis of a paper (an own
// attempt id names its paper too).
void rankOneAnalysis(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    QString examId = req.params.value(QStringLiteral("examId"));
    // The id is first tried as an attempt. It is swapped for the attempt's paper only when that
    // attempt belongs to the caller; another student's attempt id is passed on unchanged, as if it
    // were a paper id.
    if (const AttemptBook::UserExam* ue = s.attempts().find(examId); ue && ue->userId == *uid) examId = ue->examId;
    const Json report = ExamReportView::rankOne(s.attempts(), examId, s.content());
    // A null report is the view's signal that there is nothing to show for this id, so it must be
    // tested before the normal reply.
    if (report.is_null()) return reply::json(r, Json{{"message", "Exam not found"}}, Status::NotFound);
    reply::json(r, report);
}

// GET /mock/:userExamId/annotations
void listNotes(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    Json list = Json::array();
    // value() with a default reads without inserting, so listing an attempt that has no notes adds
    // no entry to the store and replies with an empty list.
    const Json mine = noteStore().notes.value(noteKey(*ue), Json::object());
    for (auto it = mine.begin(); it != mine.end(); ++it) list.push_back({{"question_id", it.key()}, {"note", it.value()}});
    reply::json(r, Json{{"success", true}, {"data", {{"ok", true}, {"notes", list}}}});
}

// POST /mock/:userExamId/annotation {question_id, note}: an empty note removes it.
void saveNote(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const BodyReader& body = req.body;
    const QString questionId = body.text("question_id");
    // The type test keeps a missing note apart from an empty one: a missing note or a number is
    // refused here, while "" passes and goes on to delete the stored note.
    if (questionId.isEmpty() || !body.value("note").is_string())
        return reply::json(r, Json{{"ok", false}, {"message", "question_id and note are required"}}, Status::BadRequest);
    // Without this test, notes could pile up under ids that are not part of the attempt.
    if (!AttemptBook::questionIds(*ue, s.content()).contains(questionId))
        return reply::json(r, Json{{"ok", false}, {"message", "Question not in this attempt"}}, Status::BadRequest);
    // Trimming comes before both the length test and the empty test, so a note of blanks alone
    // counts as a removal, and 2000 characters plus trailing spaces still fit.
    const QString note = body.text("note").trimmed();
    if (note.size() > 2000) return reply::json(r, Json{{"ok", false}, {"message", "Note too long"}}, Status::BadRequest);
    // The index operator creates a null value for an attempt without notes. It has to become an
    // object before the erase below, because erasing by key from a null JSON value throws.
    Json& mine = noteStore().notes[noteKey(*ue)];
    if (!mine.is_object()) mine = Json::object();
    // Erasing an id that has no note changes nothing, so a repeated removal succeeds as well. The
    // reply carries the trimmed note, which is empty after a removal.
    if (note.isEmpty()) mine.erase(questionId.toStdString());
    else mine[questionId.toStdString()] = note.toStdString();
    reply::json(r, Json{{"ok", true}, {"question_id", questionId.toStdString()}, {"note", note.toStdString()}});
}

// GET /exam/:userExamId/cohort-insights: per question (in the attempt's order) the option the
// cohort fell for most and whether this student did too; per topic the cohort's accuracy.
void cohortInsights(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    Json traps = Json::array();
    // A vector rather than a map, so the topics are reported in the order in which the attempt
    // first meets them.
    std::vector<std::pair<QString, std::pair<double, int>>> topics;  // topic -> (sum of accuracy, questions)
    for (const QString& id : AttemptBook::questionIds(*ue, s.content())) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        const int optionCount = int(q->value("options", Json::array()).size());
        // The index is forced into the option range because it is used to index the shares and to
        // make a letter. The inner max keeps the upper bound at 0 for a question without options,
        // since clamp needs its low bound not to exceed its high one.
        const int correct = std::clamp(question_cohort::correctIndexOf(*q), 0, std::max(optionCount - 1, 0));
        const QList<int> shares = question_cohort::cohortShares(id, optionCount, correct);
        int trap = -1;
        // The trap is the wrong option with the largest share, and the strict comparison lets the
        // earlier option win a tie. With shares 20, 50, 20, 10 and correct index 1, option 0 is
        // taken first, options 2 and 3 do not beat it, and the trap is A. With fewer than two
        // options it stays -1.
        for (int i = 0; i < optionCount; ++i)
            if (i != correct && (trap < 0 || shares[i] > shares[trap])) trap = i;
        const QString trapLetter = trap >= 0 ? QString(QChar('A' + trap)) : QString();
        const auto answer = ue->answers.constFind(id);
        // No answer record and a record without a choice both give an empty pick. The trap flag
        // below tests for that first, as an empty pick would otherwise equal an empty trap letter.
        const QString picked = answer != ue->answers.constEnd() ? answer->selected : QString();
        Json pct = Json::object();
        for (int i = 0; i < optionCount; ++i) pct[std::string(1, char('A' + i))] = shares[i];
        const QString topic = textOf(*q, "topicName");
        // The question's total_attempts is computed from its id, so it is stable between calls and
        // separate from cohort_total_attempts, which is the size of the paper's field.
        traps.push_back({{"question_id", id.toStdString()}, {"topic", topic.toStdString()},
                         {"correct_option", std::string(1, char('A' + correct))}, {"your_pick", picked.toStdString()},
                         {"your_picked_trap", !picked.isEmpty() && picked == trapLetter},
                         {"top_trap_option", trapLetter.toStdString()}, {"top_trap_pct", trap >= 0 ? shares[trap] : 0},
                         {"pct_by_option", pct}, {"total_attempts", 200 + question_cohort::spread(id, 1800)}});
        auto t = std::find_if(topics.begin(), topics.end(), [&](const auto& e) { return e.first == topic; });
        // insert may move the vector's elements, so the iterator is taken again from its result
        // before it is used.
        if (t == topics.end()) t = topics.insert(topics.end(), {topic, {0.0, 0}});
        // Adds the share of the correct option. A question without options adds 0 but still counts
        // in the divisor, and since each topic entry is counted straight after it is made, the
        // division below never meets a zero.
        t->second.first += optionCount ? shares.value(correct) : 0;
        ++t->second.second;
    }
    // The cohort's topic averages are of the paper's field: a field of one is the student alone,
    // who has nobody to be compared with, so it has none.
    const int cohort = static_cast<int>(CohortStanding::field(s.attempts(), ue->examId, s.content()).size());
    Json averages = Json::array();
    // The mean is rounded to one decimal: shares of 61, 45 and 52 add up to 158, over 3 questions
    // that is 52.67, and the reply says 52.7. For a field of one the list stays empty while the
    // trap figures are still sent.
    for (const auto& [topic, sum] : topics)
        if (cohort > 1)
            averages.push_back({{"topic", topic.toStdString()}, {"avg_accuracy_pct", std::round(sum.first / sum.second * 10) / 10},
                                {"total_attempts", sum.second}});
    reply::json(r, Json{{"success", true},
                        {"data", {{"ok", true}, {"cohort_total_attempts", cohort}, {"trap_distribution", traps},
                                  {"cohort_topic_averages", averages}}}});
}

// GET /exam/:userExamId/section-analytics
void sectionAnalytics(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    reply::json(r, Json{{"success", true}, {"data", ExamReportView::sections(*ue, s.content())}});
}

// POST /question/:id/flag {user_exam_id, reason, comment}: the question must be in the
// student's own attempt and the reason one of the known keys.
void flagQuestion(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    const QString questionId = req.params.value(QStringLiteral("id"));
    const AttemptBook::UserExam* ue = s.attempts().find(body.text("user_exam_id"));
    // The attempt id arrives in the body, so ownership is checked here. An unknown attempt,
    // another student's attempt and a question outside the attempt all get the same reply. The
    // null test must stay first, as the later ones read through the pointer.
    if (!ue || ue->userId != *uid || !AttemptBook::questionIds(*ue, s.content()).contains(questionId))
        return reply::json(r, Json{{"ok", false}, {"message", "Question not in this attempt"}}, Status::NotFound);
    // Reasons are matched exactly, including case, and the list is built once on first use.
    static const QStringList reasons{"wrong_answer_key", "ambiguous", "outdated", "typo", "image_broken", "other"};
    const QString reason = body.text("reason");
    const QString comment = body.text("comment").trimmed();
    if (!reasons.contains(reason) || comment.size() > 2000)
        return reply::json(r, Json{{"ok", false}, {"message", "Unknown reason"}}, Status::BadRequest);
    // Flags are only appended: flagging the same question twice leaves two entries, and the
    // comment may be empty.
    noteStore().flags.push_back({{"user", uid->toStdString()}, {"user_exam_id", ue->id.toStdString()},
                                 {"question_id", questionId.toStdString()}, {"reason", reason.toStdString()},
                                 {"comment", comment.toStdString()}});
    reply::json(r, Json{{"ok", true}, {"message", "Flag received"}}, Status::Created);
}

// POST /mock-attempt/:userExamId/retry {filter}: a practice attempt of the same paper holding only
// the questions of one bucket of the finished attempt ("all", "wrong", "skipped", "guessed",
// "rushed": wrong in under 10 s). An empty bucket is refused with a reason, as the platform does.
void retryAttempt(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const QString filter = req.body.text("filter");
    static const QStringList filters{"all", "wrong", "skipped", "guessed", "rushed"};
    if (!filters.contains(filter)) return reply::json(r, Json{{"ok", false}, {"reason", "unknown_filter"}}, Status::BadRequest);
    // This refusal, like the one for an empty bucket, goes out without an explicit error status,
    // so a client has to read ok and reason rather than the status.
    if (!ue->submitted) return reply::json(r, Json{{"ok", false}, {"reason", "attempt_not_finished"}});
    QStringList chosen;
    for (const QString& id : AttemptBook::questionIds(*ue, s.content())) {
        const Json* q = s.content().question(id);
        if (!q) continue;
        const auto a = ue->answers.constFind(id);
        // A record without a choice counts as unanswered, so "skipped" takes both questions never
        // recorded and those left blank.
        const bool answered = a != ue->answers.constEnd() && !a->selected.isEmpty();
        const bool wrong = answered && a->selected != textOf(*q, "correct_option");
        // "rushed" is the last branch and has no test of its own, relying on the filter check
        // above; a name added to that list without a branch here would act as "rushed". It takes a
        // wrong answer given in 9 s but not one in 10 s, and reads the time only when wrong is
        // true, which guarantees a record. "guessed" looks at the guess mark alone, whether the
        // answer was right or not.
        const bool take = filter == QLatin1String("all")       ? true
                          : filter == QLatin1String("wrong")   ? wrong
                          : filter == QLatin1String("skipped") ? !answered
                          : filter == QLatin1String("guessed") ? a != ue->answers.constEnd() && !a->guess.isEmpty()
                                                               : wrong && AttemptBook::seconds(a->timePerQuestion) < 10;
        if (take) chosen << id;
    }
    if (chosen.isEmpty()) return reply::json(r, Json{{"success", true}, {"data", {{"ok", false}, {"reason", "no_questions_match_filter"}}}});
    const Json* exam = s.content().exam(ue->examId);
    // These are copies because create adds to the book that ue points into; nothing after that
    // call reads ue.
    const QString userId = ue->userId, examId = ue->examId, mainId = ue->id;
    const Json fields{{"isPractice", true}, {"mainUserExam_id", mainId.toStdString()}};
    // When the bank does not hold the paper, a stub with just its id stands for it and the title
    // stays empty. Calling create directly also skips the closing of open attempts that
    // createAttempt does for a timed mock.
    AttemptBook::UserExam& retry = s.attempts().create(userId, exam ? *exam : Json{{"_id", examId.toStdString()}},
                                                       BodyReader(fields, QString()));
    // A kind that is not empty makes practicePaper serve the attempt's own question list instead
    // of the whole bank paper, so kind and paper must be set together.
    retry.kind = QStringLiteral("retry");
    retry.paper = chosen;
    retry.title = exam ? textOf(*exam, "exam_name") : QString();
    reply::json(r, Json{{"success", true},
                        {"data", {{"ok", true}, {"user_exam_id", retry.id.toStdString()}, {"filter", filter.toStdString()},
                                  {"question_count", chosen.size()}}}},
                Status::Created);
}

// GET /exam-series/compare?a=&b=: two of the student's own finished attempts side by side.
void compareAttempts(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const AttemptBook::UserExam* a = s.attempts().find(req.queryValue(QStringLiteral("a")));
    const AttemptBook::UserExam* b = s.attempts().find(req.queryValue(QStringLiteral("b")));
    // One reply covers a missing, foreign or unfinished attempt on either side. Nothing requires
    // two different ids, so an attempt can be compared with itself.
    if (!a || !b || a->userId != *uid || b->userId != *uid || !a->submitted || !b->submitted)
        return reply::json(r, Json{{"ok", false}, {"message", "Both attempts must be finished attempts of yours"}}, Status::NotFound);
    reply::json(r, Json{{"success", true}, {"data", ExamReportView::compare(s.attempts(), *a, *b, s.content())}});
}

// GET /exam-series/:seriesId/my-attempts
void seriesAttempts(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString seriesId = req.params.value(QStringLiteral("seriesId"));
    reply::json(r, Json{{"success", true}, {"data", ExamReportView::seriesAttempts(s.attempts(), *uid, seriesId, s.content())}});
}

}  // namespace

SANDBOX_ROUTES(exam_report) {
    Router& router = server.router();
    // The handlers capture this pointer by value, so the state has to outlive the router's use of
    // them.
    SandboxState* s = &server.state();
    // Assigning a new store drops notes and flags together while the static object itself stays in
    // place.
    s->onReset([] { noteStore() = NoteStore(); });
    router.add("GET", "/api/getAnalysis/:userExamId", [s](const Request& q, Response& r) { examReportAttemptAnalysis(*s, q, r); });
    // Both paths must name their parameter examId, because the shared handler looks it up by that
    // name.
    for (const char* path : {"/api/getFirstRankAnalysis2/:examId", "/api/getFirstRankAnalysis/:examId"})
        router.add("GET", path, [s](const Request& q, Response& r) { rankOneAnalysis(*s, q, r); });
    router.add("GET", "/api/mock/:userExamId/annotations", [s](const Request& q, Response& r) { listNotes(*s, q, r); });
    router.add("POST", "/api/mock/:userExamId/annotation", [s](const Request& q, Response& r) { saveNote(*s, q, r); });
    router.add("GET", "/api/exam/:userExamId/cohort-insights", [s](const Request& q, Response& r) { cohortInsights(*s, q, r); });
    router.add("POST", "/api/mock-attempt/:userExamId/retry", [s](const Request& q, Response& r) { retryAttempt(*s, q, r); });
    router.add("GET", "/api/exam/:userExamId/section-analytics", [s](const Request& q, Response& r) { sectionAnalytics(*s, q, r); });
    router.add("POST", "/api/question/:id/flag", [s](const Request& q, Response& r) { flagQuestion(*s, q, r); });
    router.add("GET", "/api/exam-series/compare", [s](const Request& q, Response& r) { compareAttempts(*s, q, r); });
    router.add("GET", "/api/exam-series/:seriesId/my-attempts", [s](const Request& q, Response& r) { seriesAttempts(*s, q, r); });
}

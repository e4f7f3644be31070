// Starting attempts and loading their question papers.
#include <QDateTime>
#include <QSet>

#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// POST /v2/UserExam/create and /UserExam/createFullTestUserExam: 201 with the new user exam.
void createAttempt(SandboxState& s, const Request& req, Response& r, bool mock) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    const Json* exam = s.content().exam(body.text("exam_id"));
    if (!exam) return reply::json(r, Json{{"err", {{"message", "Exam not found"}}}}, Status::InternalServerError);
    const bool isMock = textOf(*exam, "kind") != QLatin1String("test");
    // A mock is only started as a full test. A subject's tests are listed under its topic-mock
    // category too, and the mock briefing starts them there as full tests: both starts take them.
    if (!mock && isMock)
        return reply::json(r, Json{{"err", {{"message", "Use the full-test start for mocks"}}}}, Status::InternalServerError);
    if (body.text("start_time").isEmpty() || body.text("end_time").isEmpty())
        return reply::json(r, Json{{"err", {{"message", "start_time and end_time are required"}}}}, Status::InternalServerError);
    // A mock is sat inside its attempt window only: one still to open or already closed is
    // refused, as its schedule and its page say.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime opens = QDateTime::fromString(textOf(*exam, "fromtime"), Qt::ISODateWithMs);
    const QDateTime closes = QDateTime::fromString(textOf(*exam, "totime"), Qt::ISODateWithMs);
    if (isMock && ((opens.isValid() && now < opens) || (closes.isValid() && now >= closes)))
        return reply::json(r, Json{{"err", {{"message", now < opens ? "This mock has not opened yet" : "This mock's window has closed"}}}}, Status::Forbidden);
    // One running timed attempt of a mock at a time: a new timed start closes the one the
    // student left, so its answers cannot be mistaken for the new attempt's.
    if (textOf(*exam, "kind") == QLatin1String("mock") && !AttemptBook::isTrue(body.value("isPractice")))
        s.attempts().closeOpenAttempts(*uid, textOf(*exam, "_id"));
    auto& ue = s.attempts().create(*uid, *exam, body);
    ue.fullTest = mock;
    reply::json(r, ExamViews::createReply(ue), Status::Created);
}

// Seconds of "HH:MM:SS"; 0 for any other form.
qint64 hmsSeconds(const QString& text) {
    const QStringList p = text.split(QLatin1Char(':'));
    return p.size() == 3 ? p[0].toLongLong() * 3600 + p[1].toLongLong() * 60 + p[2].toLongLong() : 0;
}

// A section-wise mock runs its sections in order, each for its own time, and the server decides
// when one is over: a running section whose time has passed on the server's clock is submitted
// (with a few seconds' allowance for the app's countdown, which starts after the server's).
void settleSections(AttemptBook::UserExam& ue, const Json& exam) {
    constexpr qint64 kAllowanceSeconds = 5;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto& sec : exam.value("sections", Json::array())) {
        const QString id = textOf(sec, "_id");
        if (ue.sectionStatus.value(id) != QLatin1String("in_progress") || !ue.sectionStartedAt.contains(id)) continue;
        const qint64 limit = hmsSeconds(textOf(sec, "time_duration"));
        if (limit > 0 && ue.sectionStartedAt.value(id).secsTo(now) + kAllowanceSeconds >= limit) {
            ue.sectionStatus.insert(id, QStringLiteral("submitted"));
            ue.sectionEndedAt.insert(id, std::min(now, ue.sectionStartedAt.value(id).addSecs(limit)));
        }
    }
}

// Whether a section of a section-wise mock may not be started: an earlier one is still open.
bool sectionLocked(const AttemptBook::UserExam& ue, const Json& exam, const QString& sectionId) {
    for (const auto& sec : exam.value("sections", Json::array())) {
        const QString id = textOf(sec, "_id");
        if (id == sectionId) return ue.sectionStatus.value(id) == QLatin1String("submitted");
        if (ue.sectionStatus.value(id) != QLatin1String("submitted")) return true;
    }
    return false;
}

// POST /createUserSection {userExam_id, section_id, status}
void startSection(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const BodyReader& body = req.body;
    AttemptBook::UserExam* ue = s.attempts().find(body.text("userExam_id"));
    if (!ue || ue->userId != *uid) return reply::json(r, Json{{"err", {{"message", "User exam not found"}}}}, Status::InternalServerError);
    const QString section = body.text("section_id");
    const QString status = body.text("status");
    const Json* exam = s.content().exam(ue->examId);
    const bool strict = exam && textOf(*exam, "mode") == QLatin1String("sectioned");
    if (strict) settleSections(*ue, *exam);
    if (ue->sectionStatus.value(section) == QLatin1String("submitted") && status != QLatin1String("submitted"))
        return reply::json(r, Json{{"err", {{"message", "This section is locked"}}}}, Status::InternalServerError);
    if (strict && status != QLatin1String("submitted") && sectionLocked(*ue, *exam, section))
        return reply::json(r, Json{{"err", {{"message", "Finish the current section first"}}}}, Status::InternalServerError);
    ue->sectionStatus.insert(section, status.isEmpty() ? QStringLiteral("in_progress") : status);
    if (!ue->sectionStartedAt.contains(section)) ue->sectionStartedAt.insert(section, QDateTime::currentDateTimeUtc());
    if (ue->sectionStatus.value(section) == QLatin1String("submitted") && !ue->sectionEndedAt.contains(section))
        ue->sectionEndedAt.insert(section, QDateTime::currentDateTimeUtc());
    Json sections = Json::array();
    for (auto it = ue->sectionStatus.constBegin(); it != ue->sectionStatus.constEnd(); ++it)
        sections.push_back({{"section_id", it.key().toStdString()}, {"status", it.value().toStdString()}});
    // The user-section record was made when the section was first started: a start that goes on
    // with a section already running (a resume) reads from it how long the section has run.
    const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    const std::string created = ue->sectionStartedAt.value(section).toString(Qt::ISODateWithMs).toStdString();
    reply::json(r, Json{{"_id", (ue->id + QLatin1Char('-') + section).toStdString()}, {"userExam_id", ue->id.toStdString()},
                        {"created_at", created}, {"updated_at", now}, {"section", sections}}, Status::Created);
}

const Json* sectionOf(const Json& exam, const QString& sectionId) {
    if (!exam.contains("sections") || !exam["sections"].is_array()) return nullptr;
    for (const auto& sec : exam["sections"])
        if (textOf(sec, "_id") == sectionId) return &sec;
    return nullptr;
}

// The questions of one section of an exam, numbered within the section.
Json sectionQuestions(SandboxState& s, const Json& exam, const Json& sec) {
    Json list = Json::array();
    int n = 0;
    for (const auto& id : sec.value("question_ids", Json::array()))
        if (const Json* q = s.content().question(QString::fromStdString(id.get<std::string>())))
            list.push_back(ContentBank::paperQuestion(*q, textOf(exam, "_id"), ++n));
    return list;
}

// The questions of an attempt that carries its own paper, in the paper's order.
Json ownPaperQuestions(SandboxState& s, const AttemptBook::UserExam& ue) {
    Json list = Json::array();
    int n = 0;
    for (const QString& qid : ue.paper)
        if (const Json* q = s.content().question(qid)) list.push_back(ContentBank::paperQuestion(*q, ue.examId, ++n));
    return list;
}

// An exam's paper; a section-wise mock's section asks by the section's id instead.
void examStartPaper(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString id = req.params.value(QStringLiteral("examId"));
    if (const Json* exam = s.content().exam(id)) return reply::json(r, s.content().paper(*exam));
    // A practice retake of one of the student's own custom tests: its questions as they are now.
    if (const Json* custom = CustomTestBook::shared().find(*uid, id)) {
        Json rows = Json::array();
        int n = 0;
        for (const auto& qid : custom->value("question_id", Json::array()))
            if (const Json* q = qid.is_string() ? s.content().question(QString::fromStdString(qid.get<std::string>())) : nullptr)
                rows.push_back(ContentBank::paperQuestion(*q, id, ++n));
        return reply::json(r, rows);
    }
    for (const auto& e : s.content().exams())
        if (const Json* sec = sectionOf(e, id)) return reply::json(r, sectionQuestions(s, e, *sec));
    // A practice retake of a practice the server made (of bookmarks), named by its attempt: the
    // questions it was made of. Another student's attempt is not found.
    if (const AttemptBook::UserExam* ue = s.attempts().find(id); ue && ue->userId == *uid && !ue->paper.isEmpty())
        return reply::json(r, ownPaperQuestions(s, *ue));
    reply::json(r, Json::array(), Status::NotFound);
}

// GET /getPracticeQuestionList/:id: an exam's paper; or, for the student's own attempt id, the
// attempt's paper with the choices saved so far, so a practice reopened from its attempt goes on
// where it stopped. Another student's attempt id is not found. Each option carries the cohort's
// share of it (as the question insights tell it), for the practice's instant feedback.
void practicePaper(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString id = req.params.value(QStringLiteral("examId"));
    AttemptBook::UserExam* ue = s.attempts().find(id);
    if (ue && ue->userId != *uid) ue = nullptr;
    const Json* exam = s.content().exam(ue ? ue->examId : id);
    // An attempt over a paper of its own (bookmarked questions, a custom set) has no bank exam.
    const bool ownPaper = ue && !ue->kind.isEmpty();
    if (!exam && !ownPaper) return reply::json(r, Json::array(), Status::NotFound);
    Json list = ownPaper ? ownPaperQuestions(s, *ue) : s.content().paper(*exam);
    for (auto& q : list)
        if (q["options"].is_array()) question_cohort::describeOn(q, q);
    // Each question shows whether the student has bookmarked it, whichever test it was bookmarked from.
    QSet<QString> bookmarked;
    for (const QuestionBookmarkMark& m : questionBookmarksOf(*uid)) bookmarked.insert(m.questionId);
    for (auto& q : list)
        if (q.is_object()) q["bookmarks"] = bookmarked.contains(textOf(q, "_id"));
    if (ue && list.is_array()) {
        for (auto& q : list) {
            const auto answer = ue->answers.constFind(textOf(q, "_id"));
            if (answer != ue->answers.constEnd() && !answer->selected.isEmpty()) q["selected_option"] = answer->selected.toStdString();
        }
    }
    reply::json(r, list);
}

// GET /getAllSectionQuestion/:examId/:sectionId
void sectionPaper(SandboxState& s, const Request& req, Response& r) {
    if (!signedInUser(s, req, r)) return;
    const Json* exam = s.content().exam(req.params.value(QStringLiteral("examId")));
    const Json* sec = exam ? sectionOf(*exam, req.params.value(QStringLiteral("sectionId"))) : nullptr;
    if (!sec) return reply::json(r, Json::array(), Status::NotFound);
    reply::json(r, sectionQuestions(s, *exam, *sec));
}

// GET /getSectionTestList/:examId/:userExamId (strict: sections in order, each locked until the
// one before it is over) and /getRegularSectionList (every section open).
void sectionList(SandboxState& s, const Request& req, Response& r, bool strict) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const Json* exam = s.content().exam(req.params.value(QStringLiteral("examId")));
    Json list = Json::array();
    if (exam) {
        if (strict) settleSections(*ue, *exam);
        for (const auto& sec : exam->value("sections", Json::array())) {
            QStringList ids;
            for (const auto& id : sec.value("question_ids", Json::array())) ids << QString::fromStdString(id.get<std::string>());
            const QString status = ue->sectionStatus.value(textOf(sec, "_id"), QStringLiteral("not_started"));
            Json row{{"section_id", sec.value("_id", "")}, {"section", sec.value("section", "")},
                     {"time_duration", sec.value("time_duration", "")}, {"status", status.toStdString()},
                     {"NumberOfQuestions", ids.size()}, {"isCompleteSection", status == QLatin1String("submitted")},
                     // A strict mock's finished section is complete, not locked: locked are the
                     // sections still waiting for an earlier one. Elsewhere a submitted section
                     // is locked against a new start.
                     {"isLocked", strict ? status != QLatin1String("submitted") && sectionLocked(*ue, *exam, textOf(sec, "_id"))
                                         : status == QLatin1String("submitted")},
                     {"allowSkip", false}, {"lockOnSubmit", true}};
            // The running section's clock as the server keeps it: every screen that tells the
            // mock's time left (the exam, the launch prompt, the paused cards) reads this one.
            if (status == QLatin1String("in_progress") && ue->sectionStartedAt.contains(textOf(sec, "_id"))) {
                const qint64 limit = hmsSeconds(textOf(sec, "time_duration"));
                const qint64 used = ue->sectionStartedAt.value(textOf(sec, "_id")).secsTo(QDateTime::currentDateTimeUtc());
                row["remaining_seconds"] = std::max<qint64>(0, limit - used);
            }
            row.update(ExamViews::paletteCounts(*ue, ids));
            list.push_back(row);
        }
    }
    reply::json(r, list);
}

// GET /Exam/getAllQuestion2/: the open practice set, a mix of every bank test taken in turn
// (the first question of each test, then the second, …) up to kPracticeSetSize questions.
void practiceSet(SandboxState& s, const Request& req, Response& r) {
    constexpr int kPracticeSetSize = 20;
    if (!signedInUser(s, req, r)) return;
    std::vector<QStringList> papers;
    for (const auto& e : s.content().exams())
        if (textOf(e, "kind") == QLatin1String("test")) papers.push_back(s.content().questionIds(e));
    Json list = Json::array();
    int n = 0;
    for (int i = 0; n < kPracticeSetSize; ++i) {
        bool any = false;
        for (const QStringList& ids : papers) {
            if (i >= ids.size() || n >= kPracticeSetSize) continue;
            any = true;
            if (const Json* q = s.content().question(ids[i])) {
                list.push_back(ContentBank::paperQuestion(*q, QStringLiteral("practice"), ++n));
                question_cohort::describeOn(list.back(), *q);  // the practice's instant feedback
            }
        }
        if (!any) break;
    }
    reply::json(r, list);
}

// GET /getRegularSectionQuestions/:examId/:sectionId/:userExamId: one section's questions with the
// answers already given in the attempt, so a resumed section shows them.
void regularSectionQuestions(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r);
    if (!ue) return;
    const Json* exam = s.content().exam(req.params.value(QStringLiteral("examId")));
    const Json* sec = exam && ue->examId == textOf(*exam, "_id") ? sectionOf(*exam, req.params.value(QStringLiteral("sectionId"))) : nullptr;
    if (!sec) return reply::json(r, Json{{"message", "Section not found"}}, Status::NotFound);
    Json list = Json::array();
    int n = 0;
    for (const auto& id : sec->value("question_ids", Json::array())) {
        const QString qid = QString::fromStdString(id.get<std::string>());
        const Json* q = s.content().question(qid);
        if (!q) continue;
        Json row = ContentBank::paperQuestion(*q, ue->examId, ++n);
        const auto it = ue->answers.constFind(qid);
        const QString selected = it == ue->answers.constEnd() ? QString() : it->selected;
        row["selected_option"] = selected.toStdString();
        row["skipped"] = it != ue->answers.constEnd() && it->skipped;
        row["is_correct"] = it != ue->answers.constEnd() && AttemptBook::isRight(*ue, *it, s.content());
        row["section_id"] = sec->value("_id", "");
        list.push_back(row);
    }
    reply::json(r, list);
}

}  // namespace

SANDBOX_ROUTES(exam_start) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("POST", "/api/v2/UserExam/create", [s](const Request& q, Response& r) { createAttempt(*s, q, r, false); });
    router.add("POST", "/api/UserExam/createFullTestUserExam", [s](const Request& q, Response& r) { createAttempt(*s, q, r, true); });
    router.add("POST", "/api/createUserSection", [s](const Request& q, Response& r) { startSection(*s, q, r); });
    router.add("GET", "/api/getPracticeQuestionList/:examId", [s](const Request& q, Response& r) { practicePaper(*s, q, r); });
    for (const char* path : {"/api/Exam/getAllQuestion/:examId", "/api/v2/getAllQuestion/:examId", "/api/getMcqQuestionList/:examId",
                             "/api/getAllQuestionByType/:examId"})
        router.add("GET", path, [s](const Request& q, Response& r) { examStartPaper(*s, q, r); });
    router.add("GET", "/api/getAllSectionQuestion/:examId/:sectionId", [s](const Request& q, Response& r) { sectionPaper(*s, q, r); });
    router.add("GET", "/api/getSectionTestList/:examId/:userExamId", [s](const Request& q, Response& r) { sectionList(*s, q, r, true); });
    router.add("GET", "/api/getRegularSectionList/:examId/:userExamId", [s](const Request& q, Response& r) { sectionList(*s, q, r, false); });
    // Test switch: the running sections of an attempt are over (as if their time had passed).
    router.add("POST", "/__sandbox/sections/expire", [s](const Request& q, Response& r) {
        AttemptBook::UserExam* ue = s->attempts().find(q.body.text("userExam_id"));
        if (!ue) return reply::json(r, Json{{"err", {{"message", "User exam not found"}}}}, Status::NotFound);
        for (auto it = ue->sectionStartedAt.begin(); it != ue->sectionStartedAt.end(); ++it) it.value() = it.value().addDays(-1);
        reply::ok(r, Json{{"expired", ue->sectionStartedAt.size()}});
    });
    // Test switch: the sections of an attempt began `seconds` earlier, as if that time had passed
    // since (a program closed meanwhile comes back to a clock that ran on).
    router.add("POST", "/__sandbox/sections/age", [s](const Request& q, Response& r) {
        AttemptBook::UserExam* ue = s->attempts().find(q.body.text("userExam_id"));
        if (!ue) return reply::json(r, Json{{"err", {{"message", "User exam not found"}}}}, Status::NotFound);
        const qint64 seconds = q.body.clampedInteger("seconds", 0, 0, 7 * 24 * 3600);
        for (auto it = ue->sectionStartedAt.begin(); it != ue->sectionStartedAt.end(); ++it) it.value() = it.value().addSecs(-seconds);
        reply::ok(r, Json{{"aged", ue->sectionStartedAt.size()}});
    });
    router.add("GET", "/api/Exam/getAllQuestion2", [s](const Request& q, Response& r) { practiceSet(*s, q, r); });
    router.add("GET", "/api/getRegularSectionQuestions/:examId/:sectionId/:userExamId",
               [s](const Request& q, Response& r) { regularSectionQuestions(*s, q, r); });
    router.add("GET", "/api/getQuestionAnnotations/:examId", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) reply::ok(r, Json::object());
    });
}

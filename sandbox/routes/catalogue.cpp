// The MCQ-bank tree (subjects → chapters → topics → tests), the mock list and the printed-notes
// catalogue. Counts follow the seeded content and the signed-in user's attempts.
#include <QSet>
#include <algorithm>
#include <cmath>

#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

const Json& catalogueCategories(SandboxState& s) {
    static const Json empty = Json::array();
    const Json& doc = s.seed().get("subjects");
    return doc.is_object() && doc.contains("categories") ? doc["categories"] : empty;
}

std::vector<const Json*> examsWhere(SandboxState& s, const char* key, const QString& id) {
    std::vector<const Json*> out;
    for (const auto& e : s.content().exams())
        if (textOf(e, key) == id) out.push_back(&e);
    return out;
}

int attemptedExams(SandboxState& s, const QString& uid, const std::vector<const Json*>& exams) {
    int n = 0;
    for (const Json* e : exams) {
        // A timed attempt left paused is judged nowhere until it is handed in: it counts in no
        // level's tests; practice counts as it is answered.
        bool counts = false;
        for (const auto* ue : s.attempts().ofUser(uid, textOf(*e, "_id"))) counts = counts || ue->submitted || ue->practice;
        n += counts ? 1 : 0;
    }
    return n;
}

// Whether the student submitted at least one attempt of the exam.
bool submittedExam(SandboxState& s, const QString& uid, const QString& examId) {
    for (const auto* attempt : s.attempts().ofUser(uid, examId))
        if (attempt->submitted) return true;
    return false;
}

// Whether the student has begun the paper, as its row reads it: a test once it has an attempt, a
// mock once one was handed in, and either once its latest attempt holds an answer (a timed
// attempt left paused reads "3/10 answered"). A subject, chapter or topic is begun with its first
// begun paper, so its status never reads "Not Started" above a paper in progress; its count of
// tests still waits for a hand-in.
bool paperAttempted(SandboxState& s, const QString& uid, const Json& e) {
    const bool mockPaper = textOf(e, "kind") != QLatin1String("test");
    return mockPaper ? submittedExam(s, uid, textOf(e, "_id")) : !s.attempts().ofUser(uid, textOf(e, "_id")).empty();
}

bool paperBegun(SandboxState& s, const QString& uid, const Json& e) {
    if (paperAttempted(s, uid, e)) return true;
    const auto mine = s.attempts().ofUser(uid, textOf(e, "_id"));
    if (mine.empty()) return false;
    const auto& answers = mine.back()->answers;
    return std::any_of(answers.begin(), answers.end(), [](const auto& a) { return !a.selected.isEmpty(); });
}

bool levelBegun(SandboxState& s, const QString& uid, const std::vector<const Json*>& exams, int practised) {
    return practised > 0 || std::any_of(exams.begin(), exams.end(), [&](const Json* e) { return paperBegun(s, uid, *e); });
}

// Whether the student finished the exam once: an attempt handed in, or a practice with every
// question answered (a practice is never handed in). The one rule of "Completed" that the paper's
// card, the status filters and the coach's plan all read.
bool completedExam(SandboxState& s, const QString& uid, const QString& examId) {
    for (const auto* attempt : s.attempts().ofUser(uid, examId))
        if (AttemptBook::finished(*attempt, s.content())) return true;
    return false;
}

// A level is completed once every one of its tests is (a level without tests never is).
bool completedExams(SandboxState& s, const QString& uid, const std::vector<const Json*>& exams) {
    if (exams.empty()) return false;
    for (const Json* e : exams)
        if (!completedExam(s, uid, textOf(*e, "_id"))) return false;
    return true;
}

// The MCQ bank's target-exam scopes: a category belongs to NEET SS and/or INI-SS-ET (both unless
// its seed says otherwise); a query with both flags false asks for every category.
bool inScope(const Json& category, const Request& req) {
    const bool neetSs = req.queryValue(QStringLiteral("Neet_SS")) == QLatin1String("true");
    const bool iniSsEt = req.queryValue(QStringLiteral("INISS_ET")) == QLatin1String("true");
    if (!neetSs && !iniSsEt) return true;
    return (neetSs && category.value("Neet_SS", true)) || (iniSsEt && category.value("INISS_ET", true));
}

// The student's standing on one paper as its card reads it: the questions of it they have
// answered in its own judged attempts (the count its page shows), the answers and right answers
// of their latest attempt of it, where that attempt stops when it is left unfinished, and the
// best marks of a handed-in timed attempt. A paper handed in therefore never reads "Completed" beside
// "no attempts".
Json paperProgress(SandboxState& s, const QString& uid, const Json& e) {
    const QStringList ids = s.content().questionIds(e);
    const auto mine = s.attempts().ofUser(uid, textOf(e, "_id"));
    Json out{{"practiceAnswersCount", PractisedQuestions::within(mine, s.content()).practised},
             {"answered_count", 0}, {"correct_count", 0}, {"highestScore", 0}};
    double best = 0;
    for (const auto* ue : mine)
        if (ue->submitted && !ue->practice) best = std::max(best, s.attempts().score(*ue, s.content()).marks);
    out["highestScore"] = int(std::lround(best));
    if (mine.empty()) return out;
    // A paper completed once and begun again reads "Completed" with the figures of the attempt
    // that finished it last until the new one is judged: its line and its accuracy then tell one
    // attempt, never a running attempt's answers under another's verdict.
    const AttemptBook::UserExam* shown = mine.back();
    if (!AttemptBook::judged(*shown))
        for (const auto* ue : mine)
            if (AttemptBook::finished(*ue, s.content())) shown = ue;
    const AttemptBook::UserExam& last = *shown;
    int answered = 0, right = 0;
    for (const auto& a : last.answers) {
        if (a.selected.isEmpty()) continue;
        ++answered;
        right += AttemptBook::isRight(last, a, s.content()) ? 1 : 0;
    }
    out["answered_count"] = answered;
    // A timed attempt left before its submission shows where it stops, never how it went.
    if (AttemptBook::judged(last)) out["correct_count"] = right;
    else out.erase("correct_count");
    // A practice resumes after the furthest question answered (a skipped one stays behind), as
    // the paper's practice card says. A timed test left open resumes on the device at the
    // question it was left on, which the server does not know: it gets no resume point here, so
    // the paper's line and the paused card never name two questions for it.
    if (!last.submitted && last.practice && answered > 0 && answered < ids.size()) {
        int furthest = -1;
        for (int i = 0; i < ids.size(); ++i)
            if (last.answers.contains(ids[i]) && !last.answers[ids[i]].selected.isEmpty()) furthest = i;
        out["next_unanswered_index"] = std::clamp(furthest + 1, 0, int(ids.size()) - 1);
    }
    return out;
}

// One exam as the paper lists show it (TestExamPaperListModel).
Json paperListItem(SandboxState& s, const QString& uid, const Json& e) {
    const QStringList ids = s.content().questionIds(e);
    const auto mine = s.attempts().ofUser(uid, textOf(e, "_id"));
    Json sections = Json::array();
    for (const auto& sec : e.value("sections", Json::array()))
        sections.push_back({{"section", sec.value("section", "")}, {"time_duration", sec.value("time_duration", "")},
                            {"questionCount", sec.value("question_ids", Json::array()).size()}});
    const bool sectioned = textOf(e, "kind") == QLatin1String("sectioned");
    // The attempt the student left last without submitting: practice drills and resumes read it.
    std::string exitId;
    for (const auto* ue : mine)
        if (!ue->submitted && !ue->closed) exitId = ue->id.toStdString();
    // A mock counts as attempted once an attempt of it was handed in: one left paused is resumed,
    // not re-attempted, and has no marks to list.
    const bool attempted = paperAttempted(s, uid, e);
    Json item{{"sid", e.value("_id", "")}, {"exitUserExam_id", exitId}, {"negative_marking", e.value("negative_marking", true)}, {"marks_deducted", e.value("marks_deducted", 1.0)},
                {"_id", e.value("_id", "")}, {"id", 0}, {"isDeclaration", e.value("isDeclaration", true)},
                {"isGivenTest", !mine.empty()}, {"declarationTime", e.value("declarationTime", "")},
                {"exam_name", e.value("exam_name", "")}, {"category_id", e.value("category_id", "")},
                {"time_duration", e.value("time_duration", "")}, {"marks_awarded", e.value("marks_awarded", 4)},
                {"created_at", e.value("created_at", "")}, {"updated_at", e.value("updated_at", "")},
                {"isAttempt", attempted}, {"isCompleted", completedExam(s, uid, textOf(e, "_id"))},
                {"instruction", e.value("instruction", "")},
                {"sectiondata", sections}, {"isSection", sectioned}, {"sectionWiseCount", sections.size()},
                {"totalMarks", ids.size() * e.value("marks_awarded", 4)}, {"totalQuestions", ids.size()},
                {"participantCount", CohortStanding::field(s.attempts(), textOf(e, "_id"), s.content()).size()}, {"remainingAttempts", 3 - static_cast<int>(mine.size())},
                {"fromtime", e.value("fromtime", "")}, {"totime", e.value("totime", "")},
                {"mode", sectioned ? "sectioned" : "linear"}, {"exam_type", e.value("exam_type", "")},
                {"difficulty", e.value("difficulty", "")}, {"subject_names", e.value("subject_names", Json::array())},
                {"topic_names", e.value("topic_names", Json::array())}, {"target_exam_year", e.value("target_exam_year", 0)},
                {"display_name", e.value("exam_name", "")}, {"description", e.value("description", "")}};
    // A mock's start from its list is the real, timed attempt the server creates for it: the
    // paper says so, so the app opens the timed exam and not the practice player.
    if (isMockExam(e)) item["is_practice_mode"] = false;
    item.update(paperProgress(s, uid, e));
    return item;
}

// The MCQ bank's subjects (the mock categories are listed by the mock catalogue instead), all of
// them or those of one target-exam scope. A level is begun ("isAttempt") once one of its papers
// is begun or one of its questions is practised anywhere, so it never reads "Not Started" beside
// questions it counts solved.
void categoryList(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const PractisedQuestions practised(s.attempts(), s.content(), *uid);
    Json list = Json::array();
    int n = 0;
    for (const auto& c : catalogueCategories(s)) {
        if (c.value("category_type", "subject") == "mock" || !inScope(c, req)) continue;
        const QString id = textOf(c, "_id");
        const auto exams = examsWhere(s, "category_id", id);
        list.push_back({{"id", ++n}, {"category_id", id.toStdString()}, {"category_name", c.value("category_name", "")},
                        {"created_at", "2025-01-06T09:00:00.000Z"}, {"updated_at", "2025-01-06T09:00:00.000Z"},
                        {"subcategory", c.value("subcategories", Json::array()).size()}, {"Test", exams.size()},
                        {"examCount", exams.size()}, {"userExamCount", attemptedExams(s, *uid, exams)},
                        {"questionCount", PractisedQuestions::bankSize(s.content(), "subject_id", id)},
                        {"practiceAnswersCount", practised.in("subject_id", id)},
                        {"sid", c.value("sid", "")}, {"description", c.value("description", "")}, {"Neet_SS", c.value("Neet_SS", true)},
                        {"INISS_ET", c.value("INISS_ET", true)}, {"_id", id.toStdString()}, {"isAttempt", levelBegun(s, *uid, exams, practised.in("subject_id", id))},
                        {"isSeries", c.value("isSeries", false)}, {"isCompleted", completedExams(s, *uid, exams)}, {"AllTestCount", exams.size()},
                        {"category_type", c.value("category_type", "subject")}, {"subtitle", c.value("subtitle", "")},
                        {"priority_label", c.value("priority_label", "")}, {"priority_color", c.value("priority_color", "")}});
    }
    reply::json(r, list);
}

void subcategoryList(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const PractisedQuestions practised(s.attempts(), s.content(), *uid);
    Json list = Json::array();
    int n = 0;
    for (const auto& c : catalogueCategories(s)) {
        // The MCQ bank home asks by the subject's short id, the older pages by its record id.
        const QString wanted = req.params.value(QStringLiteral("id"));
        if (textOf(c, "_id") != wanted && textOf(c, "sid") != wanted) continue;
        for (const auto& sub : c.value("subcategories", Json::array())) {
            const QString id = textOf(sub, "_id");
            const auto exams = examsWhere(s, "subcategory_id", id);
            Json examdata = Json::array();
            for (const Json* e : exams)
                examdata.push_back({{"negative_marking", true}, {"_id", e->value("_id", "")}, {"exam_id", e->value("_id", "")},
                                    {"exam_name", e->value("exam_name", "")}, {"subcategory_id", id.toStdString()},
                                    {"time_duration", e->value("time_duration", "")}, {"marks_deducted", 1.0}, {"marks_awarded", 4}});
            list.push_back({{"id", ++n}, {"subcategory_id", id.toStdString()}, {"subcategory_name", sub.value("subcategory_name", "")},
                            {"category_id", c.value("_id", "")}, {"description", sub.value("description", "")},
                            {"examCount", exams.size()}, {"isCompleted", completedExams(s, *uid, exams)}, {"userExamCount", attemptedExams(s, *uid, exams)},
                            {"questionCount", PractisedQuestions::bankSize(s.content(), "chapter_id", id)},
                            {"practiceAnswersCount", practised.in("chapter_id", id)},
                            {"isAttempt", levelBegun(s, *uid, exams, practised.in("chapter_id", id))}, {"sid", id.toStdString()}, {"examdata", examdata},
                            {"AllTestCount", exams.size()}});
        }
    }
    reply::json(r, list);
}

void topicList(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const PractisedQuestions practised(s.attempts(), s.content(), *uid);
    Json list = Json::array();
    int n = 0;
    for (const auto& c : catalogueCategories(s))
        for (const auto& sub : c.value("subcategories", Json::array())) {
            if (textOf(sub, "_id") != req.params.value(QStringLiteral("id"))) continue;
            for (const auto& t : sub.value("topics", Json::array())) {
                const QString id = textOf(t, "_id");
                const auto exams = examsWhere(s, "topic_id", id);
                list.push_back({{"id", ++n}, {"topic_id", id.toStdString()}, {"topic_name", t.value("topic_name", "")},
                                {"subcategory_id", sub.value("_id", "")}, {"description", t.value("description", "")},
                                {"examCount", exams.size()}, {"isCompleted", completedExams(s, *uid, exams)}, {"userExamCount", attemptedExams(s, *uid, exams)},
                                {"questionCount", PractisedQuestions::bankSize(s.content(), "topic_id", id)}, {"practiceAnswersCount", practised.in("topic_id", id)},
                                {"sid", id.toStdString()}, {"isAttempt", levelBegun(s, *uid, exams, practised.in("topic_id", id))}, {"AllTestCount", exams.size()}});
            }
        }
    reply::json(r, list);
}

// Which start a listed paper gets: the MCQ bank's own (its papers say nothing of practice), or
// the mock briefing's, which starts every paper of the mock catalogue's list as a timed full test.
enum class PaperStart { asListed, timedMock };

void catalogueExamList(SandboxState& s, const Request& req, Response& r, const char* key, PaperStart start = PaperStart::asListed) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json list = Json::array();
    for (const Json* e : examsWhere(s, key, req.params.value(QStringLiteral("id")))) {
        Json item = paperListItem(s, *uid, *e);
        // A subject's test listed under its topic-mock category is sat there as the timed
        // attempt the full-test start creates for it: its paper says so, as a mock's does.
        if (start == PaperStart::timedMock) item["is_practice_mode"] = false;
        list.push_back(std::move(item));
    }
    reply::json(r, list);
}

// One attempt over every paper of a topic ("Solve topic-wide"): the topic's first paper as the
// hub opens it, named after the topic and counting the questions of all its papers.
void unifiedTopicExam(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString topicId = req.params.value(QStringLiteral("id"));
    const auto exams = examsWhere(s, "topic_id", topicId);
    if (exams.empty()) {
        reply::json(r, Json{{"success", false}, {"message", "No papers in this topic"}}, Status::NotFound);
        return;
    }
    std::string topicName;
    for (const auto& c : catalogueCategories(s))
        for (const auto& sub : c.value("subcategories", Json::array()))
            for (const auto& t : sub.value("topics", Json::array()))
                if (textOf(t, "_id") == topicId) topicName = t.value("topic_name", "");
    Json merged = paperListItem(s, *uid, *exams.front());
    int questions = 0, practisedOfThem = 0;
    const PractisedQuestions practised(s.attempts(), s.content(), *uid);
    for (const Json* e : exams) questions += int(s.content().questionIds(*e).size()), practisedOfThem += practised.ofPaper(*e);
    merged["exam_name"] = (topicName.empty() ? std::string("Topic") : topicName) + " — all papers";
    merged["display_name"] = merged["exam_name"];
    merged["totalQuestions"] = questions;
    merged["practiceAnswersCount"] = practisedOfThem;
    reply::json(r, Json{{"success", true}, {"data", merged}});
}

void books(SandboxState& s, const Request& req, Response& r) {
    if (!signedInUser(s, req, r)) return;
    reply::json(r, s.seed().get("books").value("books", Json::array()));
}

}  // namespace

SANDBOX_ROUTES(catalogue) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/v3/getByCategory", [s](const Request& q, Response& r) { categoryList(*s, q, r); });
    router.add("GET", "/api/v3/getByCategoryByType", [s](const Request& q, Response& r) { categoryList(*s, q, r); });
    router.add("GET", "/api/v3/getBySubcategory/:id", [s](const Request& q, Response& r) { subcategoryList(*s, q, r); });
    router.add("GET", "/api/v3/getByTopic/:id", [s](const Request& q, Response& r) { topicList(*s, q, r); });
    router.add("GET", "/api/getTestByCategory/:id", [s](const Request& q, Response& r) { catalogueExamList(*s, q, r, "category_id"); });
    router.add("GET", "/api/v3/getAllTest/:id", [s](const Request& q, Response& r) { catalogueExamList(*s, q, r, "category_id", PaperStart::timedMock); });
    router.add("GET", "/api/gettestBySubcategory/:id", [s](const Request& q, Response& r) { catalogueExamList(*s, q, r, "subcategory_id"); });
    router.add("GET", "/api/v4/getTestByTopic/:id", [s](const Request& q, Response& r) { catalogueExamList(*s, q, r, "topic_id"); });
    router.add("GET", "/api/topic/:id/unified-exam", [s](const Request& q, Response& r) { unifiedTopicExam(*s, q, r); });
    router.add("GET", "/api/getAllBook", [s](const Request& q, Response& r) { books(*s, q, r); });
}

// Mock services: the question context and AI analysis of a finished mock, the scheduled mocks
// (list, registration, leaderboard), the bundle around a mock series, and the rank-prediction
// root's score insights. Figures come from the student's attempts and the seeded cohort.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/mock_scores.h"
#include "sandbox/src/mock_tracks.h"
#include "sandbox/src/national_cohort.h"
#include "sandbox/src/predicted_rank.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace mock_service_routes {

struct ScheduleBook {
    QHash<QString, QSet<QString>> registered;  // schedule id -> users
    void clear() { registered.clear(); }
};

QString str(const Json& j, const char* key) {
    const Json& v = j.is_object() && j.contains(key) ? j[key] : Json();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

std::string mockServiceIso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate).toStdString(); }

// The catalogue's category of a series: its name is the series' name on every page that names it.
const Json* seriesCategory(SandboxState& s, const QString& categoryId) {
    const Json& d = s.seed().get("subjects");
    if (!d.is_object() || !d.contains("categories") || !d["categories"].is_array()) return nullptr;
    for (const Json& c : d["categories"])
        if (str(c, "_id") == categoryId) return &c;
    return nullptr;
}

std::string seriesName(SandboxState& s, const QString& categoryId) {
    const Json* c = seriesCategory(s, categoryId);
    const std::string name = c ? c->value("category_name", std::string()) : std::string();
    return name.empty() ? "Mock series" : name;
}

// The series' line under its name: the grand mocks say what their papers are, another series
// what it is in its own description.
std::string seriesSubtitle(SandboxState& s, const QString& categoryId) {
    if (categoryId == QLatin1String("cat-mocks")) return "Full-length super-speciality mocks";
    const Json* c = seriesCategory(s, categoryId);
    return c ? c->value("description", std::string()) : std::string();
}

// GET /api/question/:id/mock-context?userExamId=…: where the question stood in the student's attempt.
void mockContext(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString questionId = q.params.value(QStringLiteral("id"));
    const AttemptBook::UserExam* ue = s.attempts().find(q.queryValue(QStringLiteral("userExamId")));
    const Json* exam = ue && ue->userId == *user ? s.content().exam(ue->examId) : nullptr;
    const QStringList ids = exam ? s.content().questionIds(*exam) : QStringList();
    const Json* question = s.content().question(questionId);
    // A running attempt is not judged: its question's marks would tell the answer's verdict.
    if (!exam || !ids.contains(questionId) || !question || !AttemptBook::judged(*ue))
        return reply::json(r, Json{{"success", true}, {"data", {{"has_data", false}}}});
    const int awarded = exam->value("marks_awarded", 4), deducted = exam->value("marks_deducted", 1);
    const auto it = ue->answers.constFind(questionId);
    const bool answered = it != ue->answers.constEnd() && !it->selected.isEmpty();
    const bool right = answered && it->selected == str(*question, "correct_option");
    const AttemptBook::Score score = s.attempts().score(*ue, s.content());
    reply::json(r, Json{{"success", true},
                        {"data",
                         {{"has_data", true},
                          {"exam_name", exam->value("exam_name", Json(""))},
                          {"section_label", question->value("topicName", Json(""))},
                          {"position_in_exam", ids.indexOf(questionId) + 1},
                          {"total_in_section", ids.size()},
                          {"marks_for_question", awarded},
                          {"marks_lost_on_wrong", deducted},
                          {"mymark", right ? awarded : answered ? -deducted : 0},
                          {"total_marks", int(std::lround(score.marks))},
                          {"topic_practice_pct", 68.0},
                          {"topic_mock_pct", right ? 75.0 : 50.0},
                          {"practice_mock_gap_pct", right ? -7.0 : 18.0},
                          {"toppers_accuracy_pct", str(*question, "difficulty") == QLatin1String("hard") ? 58.0 : 86.0},
                          {"toppers_avg_time_ms", 48000}}}});
}

// GET /api/mock-analysis/:userExamId: the AI analysis of a submitted attempt.
void mockAnalysis(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const AttemptBook::UserExam* ue = s.attempts().find(q.params.value(QStringLiteral("userExamId")));
    if (!ue || ue->userId != *user) return reply::fail(r, Status::NotFound, QStringLiteral("attempt not found"));
    if (!ue->submitted) return reply::json(r, Json{{"success", true}, {"data", nullptr}});
    const AttemptBook::Score sc = s.attempts().score(*ue, s.content());
    QMap<QString, int> wrongByTopic;
    for (const auto& a : ue->answers) {
        const Json* question = s.content().question(a.questionId);
        if (question && !a.selected.isEmpty() && a.selected != str(*question, "correct_option")) ++wrongByTopic[str(*question, "topicName")];
    }
    Json diagnoses = Json::object();
    Json plan = Json::array();
    int day = 1;
    for (auto it = wrongByTopic.begin(); it != wrongByTopic.end(); ++it) {
        diagnoses[it.key().toStdString()] = Json{{"diagnosis_type", it.value() > 1 ? "knowledge_gap" : "careless_errors"},
                                                 {"explanation", std::to_string(it.value()) + " wrong answers in this topic"},
                                                 {"prescription", ("Revise " + it.key() + " and redo its questions").toStdString()},
                                                 {"estimated_fix_time_minutes", 20 * it.value()}};
        if (day <= 3) plan.push_back(Json{{"day", day++}, {"task", ("Revise " + it.key()).toStdString()}, {"content_type", "notes"}, {"duration_min", 30}});
    }
    const int accuracy = sc.attempted ? int(std::lround(100.0 * sc.correct / sc.attempted)) : 0;
    reply::json(r, Json{{"success", true},
                        {"data",
                         {{"userExam_id", ue->id.toStdString()},
                          {"score", int(std::lround(sc.marks))},
                          {"total", int(std::lround(sc.maxMarks))},
                          {"accuracy_pct", accuracy},
                          {"performance_summary", "You answered " + std::to_string(sc.attempted) + " of " + std::to_string(sc.questions) +
                                                      " questions with " + std::to_string(accuracy) + "% accuracy."},
                          {"mentor_advice", accuracy >= 70 ? "Keep the pace and polish the weak topics." : "Slow down on the first read of each stem."},
                          {"topic_diagnoses", diagnoses},
                          {"guess_insight", std::to_string(sc.guessed) + " answers were marked as guesses."},
                          {"answer_change_insight", std::to_string(sc.incorrectToCorrect) + " changes turned a wrong answer right."},
                          {"time_insight", "Average " + std::to_string(sc.questions ? sc.seconds / std::max(1, sc.questions) : 0) + " s per question."},
                          {"fatigue_detected", false},
                          {"fatigue_insight", ""},
                          {"improvement_plan", plan},
                          {"emotional_tone", accuracy >= 70 ? "celebratory" : "encouraging"},
                          {"generated_at", mockServiceIso(QDateTime::currentDateTimeUtc())}}}});
}

// Scheduled mocks: a mock's sitting is its paper's own attempt window ("fromtime" to "totime"),
// the one the paper's start checks, so the schedule card, the series list and the mock's page
// tell one status and one closing time for one mock. Only an end the paper leaves open is placed
// by the seed's instant: a three-day sitting around it (a live paper), from its opening (one to
// come) or up to its close (one that has closed). Ranks and answer keys come at the paper's
// declaration. The sittings are fixed instants, so they do not move while the sandbox runs.
// Everyone in the national field and the seeded cohort registered, and so did each student here
// who registered or sat the mock: each once, so a sitting never counts more entrants than
// registered. As at any national sitting, some who registered never sat it: one in eight of the
// national field's size registered and stayed away.
int registrationCount(SandboxState& s, const ScheduleBook& book, const Json& exam, const QString& scheduleId) {
    QSet<QString> students = book.registered.value(scheduleId);
    for (const auto* ue : s.attempts().submittedOf(str(exam, "_id")))
        if (!ue->practice) students.insert(ue->userId);
    const int field = NationalCohort::sizeOf(exam);
    constexpr int kNoShowShare = 8;
    return field + field / kNoShowShare + int(s.attempts().cohort(str(exam, "_id")).size()) + int(students.size());
}

int submissionCount(SandboxState& s, const Json& exam, const std::vector<CohortStanding::Entrant>& field) {
    return CohortStanding::participants(field);
}

// Whether the student may start the sitting now, and why not: outside its window the status
// says why; inside it, the paper's allowance of attempts used up. A mock handed in with attempts
// left is re-attempted, as its page offers, so the card and the page tell one state.
Json canAttempt(bool live, const QString& status, int remainingAttempts) {
    if (!live) return Json{{"ok", false}, {"reason", status.toStdString()}};
    if (remainingAttempts <= 0) return Json{{"ok", false}, {"reason", "Attempted"}};
    return Json{{"ok", true}, {"reason", ""}};
}

// The attempts the student has left of a mock: the same three the paper lists count.
int remainingAttempts(SandboxState& s, const Json& exam, const QString& user) {
    return std::max(0, 3 - int(s.attempts().ofUser(user, str(exam, "_id")).size()));
}

Json scheduleOf(SandboxState& s, ScheduleBook& book, const Json& exam, int index, const QString& user) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime seed = seedInstant();
    const QDateTime paperOpens = QDateTime::fromString(str(exam, "fromtime"), Qt::ISODateWithMs);
    const QDateTime paperCloses = QDateTime::fromString(str(exam, "totime"), Qt::ISODateWithMs);
    const bool upcoming = paperOpens.isValid() && seed < paperOpens;
    const bool over = paperCloses.isValid() && paperCloses <= seed;
    QDateTime opens, closes;
    if (upcoming) {
        opens = paperOpens;
        closes = paperCloses.isValid() ? paperCloses : opens.addDays(3);
    } else if (over) {
        closes = paperCloses;
        opens = paperOpens.isValid() ? paperOpens : closes.addDays(-3);
    } else {
        opens = paperOpens.isValid() ? paperOpens : seed.addDays(-1);
        closes = paperCloses.isValid() ? paperCloses : seed.addDays(2);
    }
    // Ranks and answer keys come out at the paper's own declaration, the one its report, its page
    // and its leaderboard read: a rank the report already shows is never "to be revealed" here.
    // A paper without a declaration time shows its ranks at once, as its report does.
    const QDateTime paperDeclares = QDateTime::fromString(str(exam, "declarationTime"), Qt::ISODateWithMs);
    const QDateTime declaresAt = paperDeclares.isValid() ? paperDeclares : opens;
    const bool ranksOut = !ContentBank::resultsPending(exam);
    // A student who has handed in the sitting reviews its answer keys from its page at once, so
    // for them the keys are out; only one who has not sat it waits for the declaration, and the
    // card never shows a lock on solutions its page opens.
    bool handedIn = false;
    for (const auto* ue : s.attempts().ofUser(user, str(exam, "_id")))
        handedIn = handedIn || (ue->submitted && !ue->practice);
    const bool keysOut = ranksOut || handedIn;
    const bool live = opens <= now && now < closes;
    const bool declared = closes <= now && ranksOut;
    const QString id = QStringLiteral("sch-") + str(exam, "_id");
    const QString status = declared ? QStringLiteral("results_declared") : live ? QStringLiteral("live") : closes <= now ? QStringLiteral("window_closed") : QStringLiteral("scheduled");
    const bool registered = book.registered.value(id).contains(user);
    // The sitting's figures come from the paper's one field; before its window opens nobody can
    // have sat it, so an upcoming mock counts no submissions and no top score.
    const bool opened = opens <= now;
    const auto field = opened ? CohortStanding::field(s.attempts(), str(exam, "_id"), s.content()) : std::vector<CohortStanding::Entrant>();
    Json schedule{{"_id", id.toStdString()},
                  {"mock_exam_id", exam["_id"]},
                  {"series_name", seriesName(s, str(exam, "category_id"))},
                  {"series_id", exam.value("category_id", Json(""))},
                  {"exam_number", index + 1},
                  {"display_name", exam.value("exam_name", Json(""))},
                  {"visibility", {{"status", status.toStdString()}}},
                  {"attempt", {{"go_live_at", mockServiceIso(opens)}, {"window_close_at", mockServiceIso(closes)}}},
                  {"results", {{"rank_declaration_at", mockServiceIso(declaresAt)}, {"rank_declared", ranksOut},
                               {"solutions_release_at", mockServiceIso(declaresAt)}, {"solutions_released", keysOut},
                               {"discussions_open_at", mockServiceIso(closes)}, {"discussions_opened", closes <= now}}},
                  {"registration", {{"enabled", !declared}, {"registration_count", registrationCount(s, book, exam, id)}}},
                  {"stats", {{"total_submissions", opened ? submissionCount(s, exam, field) : 0}, {"top_score", field.empty() ? 0.0 : field.front().marks}}},
                  {"can_attempt", canAttempt(live, status, remainingAttempts(s, exam, user))},
                  {"result_visibility", {{"score", true}, {"rank", ranksOut}, {"solutions", keysOut}, {"discussions", closes <= now}}},
                  {"is_registered", registered},
                  {"exam_meta", {{"question_count", s.content().questionIds(exam).size()}, {"time", exam.value("time_duration", Json(""))},
                                 {"exam_name", exam.value("exam_name", Json(""))}}}};
    // The student's own result of the sitting: the latest attempt of it handed in (by them or by
    // its clock) that has marks. A sitting handed in only too thin to be scored has no marks to
    // show, and says so as its page does ("Incomplete attempt"), so the card never reads as if it
    // had not been sat.
    const AttemptBook::UserExam *mine = nullptr, *thin = nullptr;
    std::optional<AttemptBook::Score> myScore, thinScore;
    for (const auto* ue : s.attempts().ofUser(user, str(exam, "_id"))) {
        if (!ue->submitted || ue->practice) continue;
        const AttemptBook::Score sc = s.attempts().score(*ue, s.content());
        const bool scored = AttemptBook::ranks(*ue, sc, s.content());
        const AttemptBook::UserExam*& latest = scored ? mine : thin;
        if (latest && ue->submittedAt < latest->submittedAt) continue;
        latest = ue;
        (scored ? myScore : thinScore) = sc;
    }
    if (myScore) schedule["my_result"] = Json{{"score", myScore->marks}, {"time", AttemptBook::hms(myScore->seconds).toStdString()}};
    else if (thinScore)
        schedule["my_result"] = Json{{"status", "incomplete"}, {"answered", thinScore->attempted}, {"questions", thinScore->questions}};
    return schedule;
}

std::vector<const Json*> mocks(SandboxState& s) {
    std::vector<const Json*> out;
    for (const Json& exam : s.content().exams())
        if (str(exam, "kind") == QLatin1String("mock") || str(exam, "kind") == QLatin1String("sectioned")) out.push_back(&exam);
    return out;
}

void scheduleList(SandboxState& s, ScheduleBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const int limit = std::clamp(q.queryValue(QStringLiteral("limit")).toInt(), 1, 100);
    Json list = Json::array();
    int index = 0;
    for (const Json* exam : mocks(s))
        if (int(list.size()) < limit) list.push_back(scheduleOf(s, book, *exam, index++, *user));
    reply::json(r, Json{{"success", true}, {"schedules", list}});
}

const Json* scheduledExam(SandboxState& s, const QString& scheduleId, int* index) {
    int i = 0;
    for (const Json* exam : mocks(s)) {
        if (QStringLiteral("sch-") + str(*exam, "_id") == scheduleId) {
            *index = i;
            return exam;
        }
        ++i;
    }
    return nullptr;
}

void registerFor(SandboxState& s, ScheduleBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    int index = 0;
    const QString id = q.params.value(QStringLiteral("id"));
    const Json* exam = scheduledExam(s, id, &index);
    if (!exam) return reply::fail(r, Status::NotFound, QStringLiteral("schedule not found"));
    const Json schedule = scheduleOf(s, book, *exam, index, *user);
    if (schedule["registration"]["enabled"] != true)
        return reply::json(r, Json{{"success", false}, {"message", "Registration has closed"}});
    book.registered[id].insert(*user);
    reply::json(r, Json{{"success", true}, {"message", "Registered"}});
}

void mockServiceLeaderboard(SandboxState& s, ScheduleBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    int index = 0;
    const Json* exam = scheduledExam(s, q.params.value(QStringLiteral("id")), &index);
    if (!exam) return reply::fail(r, Status::NotFound, QStringLiteral("schedule not found"));
    const Json schedule = scheduleOf(s, book, *exam, index, *user);
    const bool declared = schedule["results"]["rank_declared"] == true;
    const bool opened = QDateTime::fromString(str(schedule["attempt"], "go_live_at"), Qt::ISODate) <= QDateTime::currentDateTimeUtc();
    const auto rows = opened ? CohortStanding::field(s.attempts(), str(*exam, "_id"), s.content()) : std::vector<CohortStanding::Entrant>();
    std::optional<int> mine;
    Json top = Json::array();
    double sum = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sum += rows[i].marks;
        if (!mine && rows[i].userId == *user) mine = int(i) + 1;
        if (i < 10 && declared)
            top.push_back(Json{{"rank", i + 1}, {"score", rows[i].marks}, {"time", AttemptBook::hms(rows[i].seconds).toStdString()}});
    }
    reply::json(r, Json{{"top", top},
                        {"rank_declared", declared},
                        {"my_rank", declared && mine ? Json(*mine) : Json()},
                        {"total_submissions", opened ? submissionCount(s, *exam, rows) : 0},
                        {"top_score", rows.empty() ? 0.0 : rows.front().marks},
                        {"avg_score", rows.empty() ? 0.0 : std::round(10 * sum / rows.size()) / 10},
                        {"message", declared ? "" : "Ranks are declared after the window closes"}});
}

// GET /api/exam-series/:cid/list-bundle: the student's standing across the series' mocks.
void seriesBundle(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString categoryId = q.params.value(QStringLiteral("cid"));
    Json tests = Json::array();
    Json groupIds = Json::array();
    int completed = 0, scoredCount = 0, best = 0, bestTotal = 0, order = 0, bestRank = 0;
    double sum = 0;
    std::string nextId, nextName;
    int nextAnswered = 0;  // answers of the next mock's attempt left open, 0 when none is
    for (const Json& exam : s.content().exams()) {
        if (str(exam, "category_id") != categoryId) continue;
        const int questions = int(s.content().questionIds(exam).size());
        const int total = questions * exam.value("marks_awarded", 4);
        Json attempts = Json::array();
        Json bestAttempt;
        int index = 0;
        for (const auto* ue : s.attempts().ofUser(*user, str(exam, "_id"))) {
            if (!ue->submitted) continue;
            const auto sc = s.attempts().score(*ue, s.content());
            // An attempt with too few answers to be scored is incomplete: no attempt of its row.
            if (!AttemptBook::ranks(*ue, sc, s.content())) continue;
            // A mock whose results are not declared yet ranks nobody: the rank is withheld (0).
            const int rank = ContentBank::resultsPending(exam) ? 0 : s.attempts().rankOf(*ue, sc, s.content()).first;
            Json a{{"attempt_index", ++index}, {"score", int(std::lround(sc.marks))}, {"total", total}, {"rank", rank}};
            if (bestAttempt.is_null() || a["score"] > bestAttempt["score"]) bestAttempt = a;
            attempts.push_back(a);
        }
        // The overview counts the mocks handed in, as the page's "Completed" tab counts its
        // attempted papers; it averages and takes the best of the scored ones. A mock handed in
        // too thin to be scored is done, with no marks to add.
        const MockScores scores(s.attempts(), s.content(), *user, str(exam, "_id"));
        const bool done = scores.taken();
        if (done) ++completed;
        if (scores.scored()) {
            ++scoredCount;
            sum += scores.bestMarks();
            if (scores.bestMarks() >= best) best = int(std::lround(scores.bestMarks())), bestTotal = total;
            if (scores.bestRank() > 0 && !ContentBank::resultsPending(exam)) bestRank = bestRank == 0 ? scores.bestRank() : std::min(bestRank, scores.bestRank());
        }
        if (!done && nextId.empty()) {
            nextId = str(exam, "_id").toStdString();
            nextName = str(exam, "exam_name").toStdString();
            for (const auto* ue : s.attempts().ofUser(*user, str(exam, "_id")))
                if (!ue->submitted && !ue->closed && !ue->practice) nextAnswered = std::max(nextAnswered, int(ue->answers.size()));
        }
        // A real attempt left open is resumed from the mock's page: the series marks it as
        // unfinished, ahead of what the earlier attempts say.
        bool open = false;
        for (const auto* ue : s.attempts().ofUser(*user, str(exam, "_id"))) open = open || (!ue->submitted && !ue->closed && !ue->practice);
        // Handed in without marks, the mock is done yet incomplete, as its page calls the attempt.
        const char* status = open || (done && !scores.scored()) ? "incomplete"
                             : done                             ? "completed"
                             : nextId == str(exam, "_id").toStdString() ? "recommended"
                                                                        : "not_attempted";
        groupIds.push_back(exam["_id"]);
        tests.push_back(Json{{"exam_id", exam["_id"]},
                             {"order_index", order++},
                             {"book_source", "Platform question bank"},
                             {"topics_covered", Json::array()},
                             {"total_questions", questions},
                             {"time_minutes", AttemptBook::seconds(str(exam, "time_duration")) / 60},
                             {"status", status},
                             {"attempts", attempts},
                             {"best", bestAttempt},
                             {"is_practice_mode", false},
                             {"display_name", exam.value("exam_name", Json(""))},
                             {"description", exam.value("description", Json(""))}});
    }
    if (tests.empty()) return reply::fail(r, Status::NotFound, QStringLiteral("series not found"));
    Json body{{"success", true},
              {"series", {{"_id", categoryId.toStdString()}, {"name", seriesName(s, categoryId)}, {"subtitle", seriesSubtitle(s, categoryId)},
                          {"books", Json::array({"Platform question bank"})},
                          {"groupings", Json::array({{{"id", "all"}, {"label", "All mocks"}, {"blurb", "Every mock of the series"}, {"icon", "🎯"}, {"exam_ids", groupIds}}})}}},
              {"overview", {{"completed", completed}, {"total", tests.size()}, {"best_score", best}, {"best_score_total", bestTotal},
                            {"avg_score", scoredCount ? int(std::lround(sum / scoredCount)) : 0}, {"best_rank", bestRank}, {"trend_marks_per_test", 0}, {"projected_next", nullptr}}},
              {"tests", tests},
              {"crossTopic", Json::array()},
              {"gaps", Json::array()}};
    // A mock the student left part-way is the one to finish first; its clock runs on while it
    // waits, so the reason says it is in progress, not paused.
    const std::string reason = nextAnswered > 0 ? "In progress · " + std::to_string(nextAnswered) + " answered · resume it from its page" : "Next in the series";
    if (!nextId.empty()) body["recommendation"] = Json{{"exam_id", nextId}, {"exam_name", nextName}, {"reason", reason}, {"readiness", nullptr}};
    reply::json(r, body);
}

// The rank-prediction root: the one predicted-rank curve, of the national paper's marks (the
// client sends them on that scale). Scores past a paper's range are refused; the curve has no
// meaning there.
constexpr double kMaxScore = 800;
int rankFor(double score) { return PredictedRank::inField(score); }

// The zone of a place in the results, on the same bands as the report's rank rows, so the card
// and the rows beside it never name two zones for one rank: the top thousand is safe, the next
// four thousand competitive, up to ten thousand below average, the rest at risk.
const char* zoneOfRank(int rank) {
    return rank <= 1000 ? "SAFE" : rank <= 5000 ? "COMPETITIVE" : rank <= 10000 ? "BELOW AVG" : "RISKY";
}

void zone(const Request& q, Response& r) {
    const double score = q.body.number("score", 0.0, -kMaxScore, kMaxScore);
    const int rank = rankFor(score);
    const char* z = zoneOfRank(rank);
    reply::json(r, Json{{"input_score", score}, {"current_zone", z},
                        {"current_zone_description", "Rank " + std::to_string(rank) + " in last year's results"},
                        {"zone_trend", Json::array({z, z})}, {"consistent_across_years", true},
                        {"recommendation", rank <= 1000 ? "Hold your accuracy" : "Ten more correct answers move you a zone"}});
}

void topper(const Request& q, Response& r) {
    const double score = q.body.number("score", 0.0, -kMaxScore, kMaxScore);
    Json entry{{"gap_from_topper", std::max(0.0, 520 - score)}, {"gap_from_top_100", std::max(0.0, 470 - score)}, {"gap_from_top_1000", std::max(0.0, 400 - score)}};
    Json tiers = Json::array();
    for (const auto& [tier, cut] : std::vector<std::pair<const char*, double>>{{"Top 1000", 400}, {"Top 100", 470}, {"Top 10", 505}})
        tiers.push_back(Json{{"tier", tier}, {"status", score >= cut ? "ACHIEVED" : "REACHABLE"}, {"gap", std::max(0.0, cut - score)},
                             {"extra_correct", int(std::ceil(std::max(0.0, cut - score) / 5))}});
    reply::json(r, Json{{"input_score", score}, {"reference_year", 2025}, {"benchmarks", {{"2025", entry}}}, {"reachable_tiers", tiers},
                        {"key_insight", "Each correct answer is worth five marks against a wrong one"},
                        {"topper_trend", {{"observation", "Topper scores rose by about 10 marks a year"}}}});
}

void density(const Request& q, Response& r) {
    const double score = q.body.number("score", 0.0, -kMaxScore, kMaxScore);
    const double perMark = std::max(1.0, std::round(rankFor(score) / 95.0));
    Json impact = Json::array();
    for (int extra : {5, 10, 20})
        impact.push_back(Json{{"extra_marks", extra}, {"rank_jump", rankFor(score) - rankFor(score + extra)},
                              {"new_rank", std::to_string(rankFor(score + extra))}, {"ranks_per_mark", perMark}});
    reply::json(r, Json{{"input_score", score}, {"students_per_mark", perMark},
                        {"density_interpretation", "About " + std::to_string(int(perMark)) + " students share each mark here"},
                        {"key_insight", "Small gains move you far in this band"}, {"hotspot", {{"densest_score", 310}, {"you_vs_peak", score >= 310 ? "Above the crowd" : "Inside the crowd"}}},
                        {"impact_of_extra_marks", impact}});
}

void planner(const Request& q, Response& r) {
    const double score = q.body.number("current_score", 0.0, -kMaxScore, kMaxScore);
    Json milestones = Json::array();
    for (const auto& [target, cut] : std::vector<std::pair<const char*, int>>{{"Top 1000", 400}, {"Top 100", 470}})
        if (score < cut)
            milestones.push_back(Json{{"target", target}, {"score_needed", cut}, {"marks_gap", cut - int(score)},
                                      {"extra_correct_needed", (cut - int(score) + 4) / 5}, {"target_percentile", cut >= 470 ? 99.9 : 99.0}});
    // The predicted rank is a text the card shows as it is ("You: " and this), so it says what
    // the number is: a place in the reference year's results.
    reply::json(r, Json{{"current_score", score}, {"predicted_rank", "rank " + std::to_string(rankFor(score)) + " in 2025"},
                        {"rank_numeric", rankFor(score)}, {"reference_year", 2025}, {"milestones", milestones}});
}

void mockServiceAnalysis(const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const int attempted = int(body.integer("attempted", 0, 0, 1000)), correct = int(body.integer("correct", 0, 0, 1000));
    constexpr int kRight = 4, kWrong = 1;  // the paper's marks
    const int score = correct * kRight - (attempted - correct) * kWrong;
    Json scenarios = Json::array();
    // More correct answers are more answers given right: each adds a right answer's marks.
    for (int more : {5, 10})
        scenarios.push_back(Json{{"scenario", std::to_string(more) + " more correct answers"}, {"new_score", score + more * kRight},
                                 {"score_gain", more * kRight}, {"new_rank", rankFor(score + more * kRight)},
                                 {"rank_improvement", rankFor(score) - rankFor(score + more * kRight)}});
    reply::json(r, Json{{"attempted", attempted}, {"what_if_scenarios", scenarios}});
}


// When an upcoming mock's sitting opens, as its card names it: the time left until it opens
// ("Opens in 3 h", "Opens tomorrow", "Opens in 4 days").
std::string upcomingLabel(const Json& schedule) {
    const QDateTime opens = QDateTime::fromString(QString::fromStdString(schedule["attempt"].value("go_live_at", std::string())), Qt::ISODate);
    const qint64 seconds = opens.isValid() ? QDateTime::currentDateTimeUtc().secsTo(opens) : 0;
    if (seconds < 3600) return "Opens within the hour";
    if (seconds < 86400) return "Opens in " + std::to_string(seconds / 3600) + " h";
    const qint64 days = (seconds + 86399) / 86400;
    return days == 1 ? "Opens tomorrow" : "Opens in " + std::to_string(days) + " days";
}

// GET /api/mock-exam/home-bundle?scope=&category_id=: the mock home's bundle for the student.
void homeBundle(SandboxState& s, ScheduleBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString category = q.queryValue(QStringLiteral("category_id"));
    // The scope's mocks, as the catalogue's tracks and the progress page's track lines count
    // them: the mock series are NEET SS papers, a subject's own mocks INI-SS-ET ones.
    const bool iniSsEt = q.queryValue(QStringLiteral("scope")) == QLatin1String("ini");
    QSet<QString> series;
    for (const Json& c : MockTracks::categories(s))
        if (MockTracks::isSeries(c)) series.insert(str(c, "_id"));
    int taken = 0, scoredCount = 0, total = 0;
    double percentSum = 0;
    int bestRank = 0, bestField = 0;  // the best rank of the declared mocks, and its field
    Json points = Json::array();
    // The next mock is one the student can sit now; only when none is open, the first still to
    // open, which says when it opens.
    Json next, nextToOpen;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Json upcoming = Json::array();
    QMap<QString, int> wrongByTopic, answeredByTopic;
    QMap<QString, QString> topicIds;  // a weak topic is drillable by the id its questions carry
    int index = 0;
    for (const Json* exam : mocks(s)) {
        if (!category.isEmpty() && str(*exam, "category_id") != category) continue;
        if (series.contains(str(*exam, "category_id")) == iniSsEt) continue;
        ++total;
        const int questions = int(s.content().questionIds(*exam).size());
        for (const auto* ue : s.attempts().ofUser(*user, str(*exam, "_id"))) {
            if (!ue->submitted) continue;
            const auto sc = s.attempts().score(*ue, s.content());
            // The trajectory draws the scored attempts, the ones the average is taken over; an
            // attempt too thin to be scored has no point, but its wrong answers still name weak
            // topics (the mock was taken, and the card says one taken mock is enough).
            if (!ue->practice && AttemptBook::ranks(*ue, sc, s.content()))
                points.push_back(sc.maxMarks > 0 ? std::round(1000 * std::max(0.0, sc.marks) / sc.maxMarks) / 10 : 0);
            for (const auto& a : ue->answers) {
                const Json* question = s.content().question(a.questionId);
                if (!question || a.selected.isEmpty()) continue;
                ++answeredByTopic[str(*question, "topicName")];
                topicIds.insert(str(*question, "topicName"), str(*question, "topic_id"));
                if (AttemptBook::isWrong(*ue, a, s.content())) ++wrongByTopic[str(*question, "topicName")];
            }
        }
        // A mock is taken once an attempt is handed in; the average is of each scored mock's
        // best, as the series page and its progress average them.
        const MockScores scores(s.attempts(), s.content(), *user, str(*exam, "_id"));
        const bool done = scores.taken();
        if (done) ++taken;
        if (scores.scored()) {
            ++scoredCount;
            percentSum += scores.bestPercent();
            // The same rank the report, the mock's page and the leaderboard give the attempt.
            if (scores.bestRank() > 0 && !ContentBank::resultsPending(*exam) && (!bestRank || scores.bestRank() < bestRank))
                bestRank = scores.bestRank(), bestField = scores.bestField();
        }
        // The same allowance as the paper lists: three attempts per mock.
        const int remaining = std::max(0, 3 - int(s.attempts().ofUser(*user, str(*exam, "_id")).size()));
        const QDateTime opens = QDateTime::fromString(str(*exam, "fromtime"), Qt::ISODateWithMs);
        const QDateTime closes = QDateTime::fromString(str(*exam, "totime"), Qt::ISODateWithMs);
        const bool toOpen = opens.isValid() && now < opens, closed = closes.isValid() && now >= closes;
        Json& slot = toOpen ? nextToOpen : next;
        if (!done && !closed && slot.is_null() && questions > 0 && remaining > 0) {
            slot = Json{{"exam_paper_id", (*exam)["_id"]}, {"title", exam->value("exam_name", Json(""))}, {"question_count", questions},
                        {"section_count", exam->contains("sections") ? (*exam)["sections"].size() : 1},
                        {"est_minutes", AttemptBook::seconds(str(*exam, "time_duration")) / 60}, {"why", "Your next full-length mock"},
                        {"remaining_attempts", remaining}, {"category_id", exam->value("category_id", Json(""))},
                        {"time_duration", exam->value("time_duration", Json(""))},
                        {"is_section", exam->value("kind", Json("")) == "sectioned"}};
            if (toOpen) slot["opens_at"] = exam->value("fromtime", Json(""));
        }
        const Json schedule = scheduleOf(s, book, *exam, index++, *user);
        // Upcoming are the sittings whose window has not opened yet: a live one is in the
        // catalogue to sit now, and counting it here would read "next: Live now".
        if (schedule["visibility"]["status"] == "scheduled")
            upcoming.push_back(Json{{"exam_id", (*exam)["_id"]}, {"title", exam->value("exam_name", Json(""))},
                                    {"scheduled_label", upcomingLabel(schedule)}, {"opens_at", schedule["attempt"]["go_live_at"]},
                                    {"question_count", questions}, {"est_minutes", AttemptBook::seconds(str(*exam, "time_duration")) / 60},
                                    {"registered_count", schedule["registration"]["registration_count"]}});
    }
    // The card's "next" is the sitting that opens first.
    std::stable_sort(upcoming.begin(), upcoming.end(), [](const Json& a, const Json& b) {
        return a.value("opens_at", std::string()) < b.value("opens_at", std::string());
    });
    Json weak = Json::array();
    for (auto it = wrongByTopic.begin(); it != wrongByTopic.end(); ++it) {
        const int answered = answeredByTopic.value(it.key());
        const double accuracy = answered ? std::round(1000.0 * (answered - it.value()) / answered) / 10 : 0.0;
        weak.push_back(Json{{"topic", it.key().toStdString()}, {"accuracy_pct", accuracy}, {"wrong_count", it.value()},
                            {"topic_id", topicIds.value(it.key()).toStdString()},
                            {"total_count", answered}});
    }
    // The INI-SS-ET scope's papers are the ones its tab lists, the subjects' whole papers, as the
    // progress page's INI SS-ET line counts them; the cards of sittings stay the mocks'.
    if (iniSsEt && category.isEmpty()) {
        const MockTracks::Papers track = MockTracks::iniSsEtMocks(s, *user);
        total = track.papers, taken = track.taken;
    }
    // With no mock scored there is no average to give, not an average of 0 %.
    Json performance{{"exams_taken", taken}, {"exams_total", total}};
    if (scoredCount) performance["avg_percent"] = std::round(10 * percentSum / scoredCount) / 10;
    if (bestRank > 0) performance["best_rank"] = bestRank, performance["total_candidates"] = bestField;
    Json body{{"performance", performance},
              {"trajectory", {{"points", points}, {"target_pct", 70}, {"target_label", "Safe zone"}}},
              {"upcoming", upcoming},
              {"weakTopics", weak}};
    if (next.is_null()) next = nextToOpen;
    if (!next.is_null()) body["nextRecommended"] = next;
    reply::json(r, body);
}

// GET /api/mock-exam/attempt/:id/{post-mock-drill,what-if,ai-summary}: panels of a submitted attempt.
void attemptPanel(SandboxState& s, const Request& q, Response& r, const QString& panel) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const AttemptBook::UserExam* ue = s.attempts().find(q.params.value(QStringLiteral("id")));
    if (!ue || ue->userId != *user || !ue->submitted) return reply::fail(r, Status::NotFound, QStringLiteral("attempt not found"));
    const auto sc = s.attempts().score(*ue, s.content());
    if (panel == QLatin1String("drill")) {
        const int count = std::clamp(q.queryValue(QStringLiteral("count")).toInt(), 1, 50);
        Json ids = Json::array();
        QMap<QString, Json> byTopic;
        for (const auto& a : ue->answers) {
            const Json* question = s.content().question(a.questionId);
            if (!question || a.selected == str(*question, "correct_option") || int(ids.size()) >= count) continue;
            ids.push_back(a.questionId.toStdString());
            Json& t = byTopic[str(*question, "topicName")];
            if (t.is_null()) t = Json{{"topic_name", str(*question, "topicName").toStdString()}, {"topic_id", (*question)["topic_id"]}, {"count", 0}, {"question_ids", Json::array()}, {"question_sources", Json::array()}};
            t["count"] = t["count"].get<int>() + 1;
            t["question_ids"].push_back(a.questionId.toStdString());
            t["question_sources"].push_back("mock");
        }
        Json breakdown = Json::array();
        for (const Json& t : byTopic) breakdown.push_back(t);
        return reply::json(r, Json{{"question_ids", ids}, {"breakdown", breakdown}, {"estimated_minutes", std::max(5, int(ids.size()))}, {"question_sources", Json::array()}});
    }
    if (panel == QLatin1String("whatif")) {
        Json scenarios = Json::array();
        if (sc.incorrect > 0) scenarios.push_back(Json{{"title", "Skip the answers you were unsure of"}, {"delta_marks", sc.wrongGuess}, {"explanation", "Each wrong guess cost a mark."}});
        // No more answers can turn right than the paper left unanswered or wrong; each adds a
        // right answer's marks.
        static const char* const kCount[] = {"", "One", "Two", "Three", "Four", "Five"};
        constexpr int kRight = 4;
        if (const int more = std::min(5, sc.questions - sc.correct); more > 0)
            scenarios.push_back(Json{{"title", std::string(kCount[more]) + (more == 1 ? " more correct answer" : " more correct answers")},
                                     {"delta_marks", more * kRight}, {"explanation", "Four marks each, the paper's mark for a right answer."}});
        if (scenarios.empty()) return reply::json(r, Json{{"current_score", sc.marks}, {"scenarios", scenarios}, {"best_scenario_title", ""}});
        return reply::json(r, Json{{"current_score", sc.marks}, {"scenarios", scenarios}, {"best_scenario_title", scenarios.back()["title"]}});
    }
    reply::json(r, Json{{"narrative", "You attempted " + std::to_string(sc.attempted) + " questions and got " + std::to_string(sc.correct) + " right."},
                        {"tip", sc.incorrect > sc.correct ? "Answer only when you can rule out two options." : "Spend the spare minutes on marked questions."},
                        {"generated_at", mockServiceIso(QDateTime::currentDateTimeUtc())}});
}

}  // namespace mock_service_routes
}  // namespace

SANDBOX_ROUTES(mock_services) {
    using namespace mock_service_routes;
    SandboxState* s = &server.state();
    auto book = std::make_shared<ScheduleBook>();
    s->onReset([book] { book->clear(); });
    Router& router = server.router();
    router.add("GET", "/api/question/:id/mock-context", [s](const Request& q, Response& r) { mockContext(*s, q, r); });
    router.add("GET", "/api/mock-analysis/:userExamId", [s](const Request& q, Response& r) { mockAnalysis(*s, q, r); });
    router.add("GET", "/api/mock/schedule", [s, book](const Request& q, Response& r) { scheduleList(*s, *book, q, r); });
    router.add("POST", "/api/mock/schedule/:id/register", [s, book](const Request& q, Response& r) { registerFor(*s, *book, q, r); });
    router.add("GET", "/api/mock/schedule/:id/leaderboard", [s, book](const Request& q, Response& r) { mockServiceLeaderboard(*s, *book, q, r); });
    router.add("GET", "/api/exam-series/:cid/list-bundle", [s](const Request& q, Response& r) { seriesBundle(*s, q, r); });
    router.add("GET", "/api/mock-exam/home-bundle", [s, book](const Request& q, Response& r) { homeBundle(*s, *book, q, r); });
    for (const auto& [tail, panel] : std::vector<std::pair<QString, QString>>{{"post-mock-drill", "drill"}, {"what-if", "whatif"}, {"ai-summary", "summary"}})
        router.add("GET", QStringLiteral("/api/mock-exam/attempt/:id/") + tail,
                   [s, panel = panel](const Request& q, Response& r) { attemptPanel(*s, q, r, panel); });
    router.add("POST", "/predict/zone_classifier", [](const Request& q, Response& r) { zone(q, r); });
    router.add("POST", "/predict/topper_benchmark", [](const Request& q, Response& r) { topper(q, r); });
    router.add("POST", "/predict/competition_density", [](const Request& q, Response& r) { density(q, r); });
    router.add("POST", "/predict/improvement_planner", [](const Request& q, Response& r) { planner(q, r); });
    router.add("POST", "/predict/mock_analysis", [](const Request& q, Response& r) { mockServiceAnalysis(q, r); });
}

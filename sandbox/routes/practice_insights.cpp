// Practice overview and insights: the practice state of an exam, a fresh practice session on
// request, and the analyses the per-test hub and the MCQ-bank screens show (prediction, related
// modules, practice-vs-test gap, answer times, difficulty, weak concepts, a recommendation,
// topic accuracy), plus the plans of the day and the smart pick. Everything is computed from
// the student's own attempts, so the figures move as the student answers.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/routes/error_book_entries.h"
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/exam_readiness.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace practice_insight_routes {

// A mean of whole seconds as the platform gives it: rounded to the nearest second, halves up
// (23 s over 3 answers is 8 s, not the 7 s a whole-number division would leave); 0 for none.
int averageSeconds(int seconds, int count) { return count > 0 ? int(std::floor(double(seconds) / count + 0.5)) : 0; }

// Fresh practice sessions asked for with a restart: answers older than it no longer count.
struct RestartBook {
    struct Session {
        std::string id;
        QDateTime startedAt;
    };
    QHash<QString, Session> sessions;  // "user\nexam" -> session
    int nextId = 1;
    void clear() {
        sessions.clear();
        nextId = 1;
    }
};

// One answered question of the student, the latest answer per question and mode, with every
// judged answer it was given in that mode: an accuracy reads those (a question missed and later
// got right is one wrong and one right answer), as the paper's question pool does, so a retake
// never erases the miss on one card while another card of the same page still counts it.
struct Answered {
    const Json* question = nullptr;
    bool right = false;
    int seconds = 0;
    bool practice = false;
    QDateTime at;
    int judged = 0;       // every judged answer to the question in this mode
    int judgedRight = 0;  // of them right
};

struct AnswerTally {
    int right = 0, total = 0;
};

// Every judged answer of the answered questions, of one mode or both.
AnswerTally tallyOf(const std::vector<Answered>& answers, std::optional<bool> practice = std::nullopt) {
    AnswerTally t;
    for (const Answered& a : answers) {
        if (practice && a.practice != *practice) continue;
        t.right += a.judgedRight;
        t.total += a.judged;
    }
    return t;
}

QString text(const Json& j, const char* key) {
    const Json& v = j.is_object() && j.contains(key) ? j[key] : Json();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

std::vector<Answered> answersOf(SandboxState& s, const QString& user, const QString& examId, const QDateTime& since = {}) {
    std::vector<Answered> out;
    QHash<QString, size_t> seen;  // question and mode -> its row in out
    auto attempts = s.attempts().ofUser(user, examId);
    std::reverse(attempts.begin(), attempts.end());  // newest first: the latest answer wins
    for (const auto* ue : attempts) {
        if (since.isValid() && ue->practice && ue->createdAt < since) continue;
        if (!AttemptBook::judged(*ue)) continue;  // a running test's answers are not judged yet
        for (const auto& a : ue->answers) {
            if (a.selected.isEmpty()) continue;
            const QString key = a.questionId + (ue->practice ? QStringLiteral("|p") : QStringLiteral("|t"));
            const Json* q = s.content().question(a.questionId);
            if (!q) continue;
            const bool right = a.selected == text(*q, "correct_option");
            if (const auto row = seen.constFind(key); row != seen.constEnd()) {
                out[*row].judged += 1;
                out[*row].judgedRight += right ? 1 : 0;
                continue;
            }
            seen.insert(key, out.size());
            // The question's own seconds: an answer's "time" is the attempt's clock, not the question's.
            const int secs = AttemptBook::secondsOn(*ue, a);
            out.push_back(Answered{q, right, std::min(secs, 600), ue->practice, ue->createdAt, 1, right ? 1 : 0});
        }
    }
    return out;
}

std::optional<int> practiceInsightAccuracyOf(int right, int total) {
    if (total <= 0) return std::nullopt;
    return int(std::lround(100.0 * right / total));
}

Json optionalInt(std::optional<int> v) { return v ? Json(*v) : Json(); }

// The exam of the "exam_id" query, or a 404 reply.
const Json* examOf(SandboxState& s, const QString& examId, Response& r) {
    const Json* exam = s.content().exam(examId);
    if (!exam) reply::fail(r, Status::NotFound, QStringLiteral("exam not found"));
    return exam;
}

void active(SandboxState& s, RestartBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString examId = q.queryValue(QStringLiteral("exam_id"));
    const Json* exam = examOf(s, examId, r);
    if (!exam) return;
    const auto restarted = book.sessions.constFind(*user + QLatin1Char('\n') + examId);
    const QDateTime since = restarted == book.sessions.constEnd() ? QDateTime() : restarted->startedAt;
    std::string sessionId = restarted == book.sessions.constEnd() ? std::string() : restarted->id;
    if (sessionId.empty()) {
        for (const auto* ue : s.attempts().ofUser(*user, examId))
            if (ue->practice) sessionId = ue->id.toStdString();
    }
    if (sessionId.empty()) return reply::json(r, Json{{"success", true}, {"data", nullptr}});
    int answered = 0, seconds = 0, missed = 0;
    QDateTime last;
    const QStringList order = s.content().questionIds(*exam);
    // The session's own result: its answers as they were judged when given. An answer given
    // elsewhere since (a test handed in, a custom module) is that attempt's, and never rewrites
    // this one.
    int furthest = -1;  // the furthest answered question of the paper
    const std::vector<Answered> answers = answersOf(s, *user, examId, since);
    for (const Answered& a : answers) {
        if (!a.practice) continue;
        const QString id = text(*a.question, "_id");
        furthest = std::max<int>(furthest, int(order.indexOf(id)));
        ++answered;
        missed += a.judged > a.judgedRight ? 1 : 0;  // an Error Book entry stays after a later right answer
        seconds += a.seconds;
        last = std::max(last, a.at);
    }
    // The questions answered count once; right, wrong and the accuracy count every answer.
    const AnswerTally judged = tallyOf(answers, true);
    const int total = int(order.size());
    // Where the student goes on: after the furthest question answered (a skipped one stays
    // behind), not after as many questions as were answered.
    const int resumeAt = std::clamp(furthest + 1, 0, std::max(total - 1, 0));
    Json data{{"session_id", sessionId},
              {"status", answered >= total && total > 0 ? "completed" : "in_progress"},
              {"total_questions", total},
              {"answered_count", answered},
              {"correct_count", judged.right},
              {"wrong_count", judged.total - judged.right},
              {"bookmarked_count", 0},
              {"error_book_count", missed},
              {"accuracy", optionalInt(practiceInsightAccuracyOf(judged.right, judged.total))},
              {"avg_time_seconds", averageSeconds(seconds, answered)},
              {"total_time_seconds", seconds},
              {"resume_question_index", resumeAt},
              {"current_question_index", resumeAt},
              {"last_active_at", last.isValid() ? Json(last.toString(Qt::ISODate).toStdString()) : Json()},
              {"user_exam_type", "All Questions"}};
    reply::json(r, Json{{"success", true}, {"data", data}});
}

void restart(SandboxState& s, RestartBook& book, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString examId = q.body.text("exam_id");
    if (!examOf(s, examId, r)) return;
    RestartBook::Session session{"pr-" + std::to_string(book.nextId++), QDateTime::currentDateTimeUtc()};
    book.sessions.insert(*user + QLatin1Char('\n') + examId, session);
    reply::json(r, Json{{"success", true}, {"session_id", session.id}});
}

// The insight endpoints share the sign-in, the exam lookup and the envelope.
using Insight = std::function<Json(SandboxState&, const QString& user, const Json& exam, const std::vector<Answered>&)>;

void insight(SandboxState& s, const Request& q, Response& r, const QString& examId, const Insight& compute) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const Json* exam = examOf(s, examId, r);
    if (!exam) return;
    Json body = compute(s, *user, *exam, answersOf(s, *user, examId));
    body["success"] = true;
    // The envelope's "success" stands first, as the platform writes it.
    Json ordered{{"success", true}};
    for (auto it = body.begin(); it != body.end(); ++it)
        if (it.key() != "success") ordered[it.key()] = it.value();
    reply::json(r, ordered);
}

// What the student would score if they sat the paper now, from what is known before they sit
// it: their accuracy on its topics in the MCQ bank (the exam's one readiness), every question
// answered at that accuracy, drawn a little towards the field's average. The student's own
// sittings of the paper play no part: the mock's page shows this as a pre-attempt figure
// "Based on your MCQ Bank accuracy on this exam's topics and the cohort average", before and
// after a sitting alike. Its ranks are the ranks those scores take in the paper's field.
Json practiceInsightPrediction(SandboxState& s, const QString& user, const Json& exam, const std::vector<Answered>&) {
    const QString examId = text(exam, "_id");
    // The paper's one field, the same every rank and top score is read from.
    const auto field = CohortStanding::field(s.attempts(), examId, s.content());
    double sum = 0;
    for (const auto& entrant : field) sum += entrant.marks;
    const int total = int(s.content().questionIds(exam).size());
    const double plus = exam.value("marks_awarded", 4.0);
    const double minus = exam.value("negative_marking", true) ? exam.value("marks_deducted", 1.0) : 0.0;
    const double maxScore = total * plus;
    const double average = field.empty() ? 0.0 : sum / double(field.size());
    const int averagePct = maxScore > 0 && !field.empty() ? int(std::lround(100 * average / maxScore)) : 0;
    Json cohortJson{{"max_score", maxScore}, {"cohort_avg_pct", averagePct}, {"total_attempters", CohortStanding::participants(field)}};
    // A paper nobody has sat has no average, top score or top tenth to name.
    if (!field.empty()) {
        cohortJson["avg_score"] = std::round(10 * average) / 10;
        cohortJson["top_score"] = field.front().marks;
        cohortJson["top10_threshold"] = field[std::min(field.size() - 1, field.size() / 10)].marks;
    }
    const ExamReadiness ready(s.attempts(), s.content(), user, exam);
    if (ready.insufficient())
        return Json{{"available", true},
                    {"insufficient_data", true},
                    {"reason", "Attempt at least 5 MCQs across this exam's topics"},
                    {"readiness_pct", ready.overallPct()},
                    {"cohort", cohortJson}};
    const double accuracy = ready.overallPct() / 100.0;
    const double own = total * (plus * accuracy - minus * (1 - accuracy));
    const double middle = field.empty() ? own : 0.7 * own + 0.3 * average;
    const double spread = std::max(2.0, maxScore * 0.08);
    // No lower than nothing, unless the middle itself is below nothing: the range holds it.
    const double low = std::round(std::max(std::min(0.0, middle), middle - spread));
    const double high = std::round(std::min(maxScore, middle + spread));
    // A wider score range is a wider rank range: the best score counts only those above it, the
    // worst one the ties ahead too.
    const int bestRankOf = CohortStanding::rankOfMarks(field, user, high, false);
    const int worstRankOf = CohortStanding::rankOfMarks(field, user, low, true);
    // Before the results are declared the ranks stay unsaid, the predicted ones included.
    const bool pending = ContentBank::resultsPending(exam);
    Json out{{"available", true},
             {"insufficient_data", false},
             {"predicted_score", {{"low", low}, {"high", high}}},
             {"readiness_pct", ready.overallPct()},
             {"base_pct", maxScore > 0 ? int(std::lround(100 * middle / maxScore)) : 0},
             {"cohort", cohortJson}};
    // A rank is a place among those who sat the paper: with nobody in its field there is none.
    if (pending) out["predicted_rank"] = Json{{"low", 0}, {"high", 0}};
    else if (!field.empty()) out["predicted_rank"] = Json{{"low", bestRankOf}, {"high", worstRankOf}};
    return out;
}

Json relatedModules(SandboxState& s, const QString& user, const Json& exam, const std::vector<Answered>&) {
    QSet<QString> topics;
    for (const QString& id : s.content().questionIds(exam))
        if (const Json* q = s.content().question(id)) topics.insert(text(*q, "topicName"));
    Json modules = Json::array();
    for (const Json& other : s.content().exams()) {
        if (text(other, "_id") == text(exam, "_id") || text(other, "kind") != QLatin1String("test")) continue;
        QStringList shared;
        for (const QString& id : s.content().questionIds(other))
            if (const Json* q = s.content().question(id); q && topics.contains(text(*q, "topicName")) && !shared.contains(text(*q, "topicName")))
                shared.append(text(*q, "topicName"));
        if (shared.isEmpty()) continue;
        const auto answers = answersOf(s, user, text(other, "_id"));
        const AnswerTally judged = tallyOf(answers);
        Json sharedJson = Json::array();
        for (const QString& t : shared) sharedJson.push_back(t.toStdString());
        modules.push_back(Json{{"exam_id", other["_id"]},
                               {"exam_name", other.value("exam_name", Json(""))},
                               {"shared_topics", sharedJson},
                               {"shared_topic_count", shared.size()},
                               {"total_questions", s.content().questionIds(other).size()},
                               {"answered_count", answers.size()},
                               {"accuracy", optionalInt(practiceInsightAccuracyOf(judged.right, judged.total))}});
    }
    return Json{{"modules", modules}};
}

Json testGap(SandboxState&, const QString&, const Json&, const std::vector<Answered>& answers) {
    int pTotal = 0, tTotal = 0;  // questions answered in each mode
    for (const Answered& a : answers) (a.practice ? pTotal : tTotal) += 1;
    const AnswerTally p = tallyOf(answers, true), t = tallyOf(answers, false);
    const auto practice = practiceInsightAccuracyOf(p.right, p.total);
    const auto test = practiceInsightAccuracyOf(t.right, t.total);
    Json body{{"practice_accuracy", optionalInt(practice)}, {"practice_answered", pTotal}, {"test_accuracy_avg", optionalInt(test)},
              {"test_attempts_count", tTotal > 0 ? 1 : 0}, {"test_answered", tTotal}};
    if (practice && test) {
        const int gap = *practice - *test;
        body["gap"] = gap;
        body["signal"] = gap >= 10 ? "practice_ahead" : gap <= -10 ? "test_ahead" : "aligned";
    }
    return body;
}

Json timePattern(SandboxState&, const QString&, const Json&, const std::vector<Answered>& answers) {
    // Fast accuracy is the accuracy of the answers given in under 30 s (right ones among them),
    // not the share of right answers that were fast: a quick wrong answer lowers it.
    int n = 0, all = 0, right = 0, rightSecs = 0, wrongSecs = 0, fast = 0, fastRight = 0;
    for (const Answered& a : answers) {
        ++n;
        all += a.seconds;
        if (a.seconds < 30) ++fast, fastRight += a.right ? 1 : 0;
        if (a.right) ++right, rightSecs += a.seconds;
        else wrongSecs += a.seconds;
    }
    return Json{{"sample_size", n},
                {"avg_seconds", averageSeconds(all, n)},
                {"correct_avg_seconds", averageSeconds(rightSecs, right)},
                {"wrong_avg_seconds", averageSeconds(wrongSecs, n - right)},
                {"fast_correct_pct", optionalInt(practiceInsightAccuracyOf(fastRight, fast))}};
}

Json difficulty(SandboxState&, const QString&, const Json&, const std::vector<Answered>& answers) {
    Json buckets = Json::array();
    for (const char* label : {"easy", "medium", "hard"}) {
        int total = 0, right = 0;
        for (const Answered& a : answers)
            if (text(*a.question, "difficulty") == QLatin1String(label)) ++total, right += a.right ? 1 : 0;
        buckets.push_back(Json{{"label", label}, {"total", total}, {"correct", right}, {"accuracy", optionalInt(practiceInsightAccuracyOf(right, total))}});
    }
    return Json{{"buckets", buckets}};
}

Json weakConcepts(SandboxState&, const QString&, const Json&, const std::vector<Answered>& answers) {
    QMap<QString, QStringList> wrongByTopic;
    int totalWrong = 0;
    for (const Answered& a : answers)
        if (!a.right) ++totalWrong, wrongByTopic[text(*a.question, "topicName")].append(text(*a.question, "_id"));
    Json clusters = Json::array();
    for (auto it = wrongByTopic.begin(); it != wrongByTopic.end(); ++it) {
        Json ids = Json::array();
        for (const QString& id : it.value()) ids.push_back(id.toStdString());
        clusters.push_back(Json{{"concept", it.key().toStdString()},
                                {"wrong_count", it.value().size()},
                                {"confusion", ("Answers on " + it.key() + " went to a near-miss option").toStdString()},
                                {"study_focus", ("Re-read the key facts of " + it.key() + " and retry its questions").toStdString()},
                                {"question_ids", ids}});
    }
    std::sort(clusters.begin(), clusters.end(), [](const Json& a, const Json& b) { return a["wrong_count"] > b["wrong_count"]; });
    return Json{{"clusters", clusters}, {"total_wrong", totalWrong}, {"generated_by", "rules"}};
}

Json recommendation(SandboxState& s, const QString&, const Json& exam, const std::vector<Answered>& answers) {
    const int total = int(s.content().questionIds(exam).size());
    int practiced = 0, wrong = 0;
    // A question is to revisit once, by its latest answer (the answers come newest first, one a
    // mode): wrong in the test and again in practice is one question, not two.
    QSet<QString> judged;
    for (const Answered& a : answers) {
        practiced += a.practice ? 1 : 0;
        const QString id = text(*a.question, "_id");
        if (judged.contains(id)) continue;
        judged.insert(id);
        wrong += a.right ? 0 : 1;
    }
    if (answers.empty())
        return Json{{"tone", "info"}, {"headline", "Start with a practice run"}, {"body", "Answer at your own pace and read each explanation."},
                    {"action_key", "start"}, {"action_label", "Start practice"}};
    if (wrong > 0)
        return Json{{"tone", "warning"}, {"headline", std::to_string(wrong) + (wrong == 1 ? " question to revisit" : " questions to revisit")},
                    {"body", "Retry the questions you got wrong while the explanations are fresh."}, {"action_key", "practice_wrong"},
                    {"action_label", "Practise wrong answers"}};
    if (practiced < total)
        return Json{{"tone", "info"}, {"headline", "Pick up where you left off"}, {"body", "Your practice session is still open."},
                    {"action_key", "resume"}, {"action_label", "Resume practice"}};
    return Json{{"tone", "success"}, {"headline", "Ready for the timed test"}, {"body", "Every answer so far is right."},
                {"action_key", "take_test"}, {"action_label", "Take the test"}};
}

// GET /practice/topic-accuracy?subcategory_id=: each topic of the chapter the student has
// practised, with the questions practised (the count the catalogue gives the topic), the right
// and wrong answers among every judged answer to them, the accuracy over those answers, and the
// topic's active error-book entries (the error book's own count).
void practiceInsightTopicAccuracy(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const QString chapterId = q.queryValue(QStringLiteral("subcategory_id"));
    const PractisedQuestions practised(s.attempts(), s.content(), *user);
    const QStringList errors = error_book_entries::activeQuestionIds(s, *user);
    Json topics = Json::object();
    for (const Json& question : s.content().questions()) {
        const QString id = text(question, "_id");
        if (text(question, "chapter_id") != chapterId || !practised.contains(id)) continue;
        Json& t = topics[text(question, "topic_id").toStdString()];
        if (t.is_null()) t = Json{{"answered", 0}, {"correct", 0}, {"wrong", 0}, {"error_book", 0}};
        t["answered"] = t["answered"].get<int>() + 1;
        const int right = practised.rightAnswersTo(id);
        t["correct"] = t["correct"].get<int>() + right;
        t["wrong"] = t["wrong"].get<int>() + practised.answersTo(id) - right;
        if (errors.contains(id)) t["error_book"] = t["error_book"].get<int>() + 1;
    }
    for (auto& item : topics.items()) {
        Json& t = item.value();
        const int right = t["correct"].get<int>();
        if (const auto accuracy = practiceInsightAccuracyOf(right, right + t["wrong"].get<int>())) t["accuracy"] = *accuracy;
    }
    reply::json(r, Json{{"success", true}, {"topics", topics}});
}

// Today's MCQ plan: the tests the student has answered least, then the weakest.
Json mcqPlan(SandboxState& s, const QString& user, bool fresh) {
    Json items = Json::array();
    for (const Json& exam : s.content().exams()) {
        if (text(exam, "kind") != QLatin1String("test")) continue;
        const auto answers = answersOf(s, user, text(exam, "_id"));
        const int total = int(s.content().questionIds(exam).size());
        const int wrong = int(std::count_if(answers.begin(), answers.end(), [](const Answered& a) { return !a.right; }));
        // A timed sitting left running holds answers not judged yet, and one handed in may hold
        // none: neither is a test not started.
        bool running = false, handedIn = false;
        for (const auto* ue : s.attempts().ofUser(user, text(exam, "_id"))) {
            running = running || (!ue->practice && !ue->submitted && !ue->closed);
            handedIn = handedIn || (!ue->practice && ue->submitted);
        }
        const std::string why = running            ? "Paused — pick it up where you left it"
                                : !answers.empty() ? (wrong ? std::to_string(wrong) + (wrong == 1 ? " answer to revisit" : " answers to revisit")
                                                            : "Keep it fresh")
                                : handedIn         ? "Handed in — try it again"
                                                   : "Not started yet";
        // A test begun and not finished is one to continue; the hub opens it by topic and exam.
        const bool begun = running || (!answers.empty() && int(answers.size()) < total);
        items.push_back(Json{{"kind", begun ? "continue" : "test"},
                             {"title", exam.value("exam_name", Json(""))},
                             {"why", why},
                             {"est_minutes", std::max(5, total)},
                             {"examId", exam["_id"]},
                             {"topicSid", exam.value("topic_id", Json(""))},
                             {"subcategorySid", exam.value("subcategory_id", Json(""))}});
    }
    if (fresh && items.size() > 1) std::rotate(items.begin(), items.begin() + 1, items.end());
    if (items.size() > 3) items.erase(items.begin() + 3, items.end());
    return Json{{"summary", "Three short sessions for today"}, {"source", fresh ? "refreshed" : "daily"}, {"items", items}};
}

// Today's notes plan: the library's notes in seed order, each opened straight from its row (its
// id and PDF), about five minutes a page; a re-plan starts one note further on.
Json studyPlan(SandboxState& s, bool fresh) {
    Json items = Json::array();
    for (const Json& note : s.seed().get("content").value("library_notes", Json::array())) {
        const qint64 pages = note.value("pages", qint64(0));
        items.push_back(Json{{"kind", "read"},
                             {"title", note.value("title", "")},
                             {"why", "Next in your notes library"},
                             {"est_minutes", std::clamp<qint64>(pages * 5, 5, 60)},
                             {"contentId", note.value("_id", "")},
                             {"contentUrl", note.value("pdf_url", "")}});
    }
    if (fresh && items.size() > 1) std::rotate(items.begin(), items.begin() + 1, items.end());
    if (items.size() > 2) items.erase(items.begin() + 2, items.end());
    return Json{{"summary", "Read before you practise"}, {"items", items}, {"source", fresh ? "refreshed" : "daily"}};
}

void smartPick(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const int limit = std::clamp(q.queryValue(QStringLiteral("limit")).toInt(), 1, 50);
    QSet<QString> answered;
    for (const Json& exam : s.content().exams())
        for (const Answered& a : answersOf(s, *user, text(exam, "_id"))) answered.insert(text(*a.question, "_id"));
    Json items = Json::array();
    for (const Json& question : s.content().questions()) {
        if (int(items.size()) >= limit) break;
        if (answered.contains(text(question, "_id"))) continue;
        const QString level = text(question, "difficulty");
        const double p = level == QLatin1String("easy") ? 0.78 : level == QLatin1String("hard") ? 0.41 : 0.6;
        items.push_back(Json{{"question_id", question["_id"]},
                             {"topic_id", question.value("topic_id", Json(""))},
                             {"topic_name", question.value("topicName", Json(""))},
                             {"predicted_p_correct", p},
                             {"difficulty_score", level == QLatin1String("easy") ? 30 : level == QLatin1String("hard") ? 80 : 55},
                             {"difficulty_label", level.isEmpty() ? "medium" : level.toStdString()}});
    }
    reply::json(r, Json{{"source", answered.size() >= 5 ? "irt" : "fallback"}, {"items", items}});
}

}  // namespace practice_insight_routes
}  // namespace

SANDBOX_ROUTES(practice_insights) {
    using namespace practice_insight_routes;
    SandboxState* s = &server.state();
    auto book = std::make_shared<RestartBook>();
    s->onReset([book] { book->clear(); });
    Router& router = server.router();
    router.add("GET", "/api/practice/active", [s, book](const Request& q, Response& r) { active(*s, *book, q, r); });
    router.add("POST", "/api/practice/restart", [s, book](const Request& q, Response& r) { restart(*s, *book, q, r); });
    const QList<std::pair<const char*, Insight>> byExam{
        {"/api/practice/related-modules", relatedModules}, {"/api/practice/test-gap", testGap},
        {"/api/practice/time-pattern", timePattern},       {"/api/practice/difficulty", difficulty},
        {"/api/practice/weak-concepts", weakConcepts},     {"/api/practice/recommendation", recommendation}};
    for (const auto& [path, compute] : byExam)
        router.add("GET", QLatin1String(path), [s, compute = compute](const Request& q, Response& r) {
            insight(*s, q, r, q.queryValue(QStringLiteral("exam_id")), compute);
        });
    router.add("GET", "/api/student/exam/:id/prediction",
               [s](const Request& q, Response& r) { insight(*s, q, r, q.params.value(QStringLiteral("id")), practiceInsightPrediction); });
    router.add("GET", "/api/practice/topic-accuracy", [s](const Request& q, Response& r) { practiceInsightTopicAccuracy(*s, q, r); });
    const auto plan = [s](bool mcq, bool fresh) {
        return [s, mcq, fresh](const Request& q, Response& r) {
            const auto user = signedInUser(*s, q, r);
            if (!user) return;
            reply::json(r, Json{{"plan", mcq ? mcqPlan(*s, *user, fresh) : studyPlan(*s, fresh)}});
        };
    };
    router.add("GET", "/api/mcq-bank/plan/today", plan(true, false));
    router.add("POST", "/api/mcq-bank/plan/refresh", plan(true, true));
    router.add("GET", "/api/notes/study-plan/today", plan(false, false));
    router.add("POST", "/api/notes/study-plan/refresh", plan(false, true));
    router.add("GET", "/api/mcq-bank/smart-pick", [s](const Request& q, Response& r) { smartPick(*s, q, r); });
}

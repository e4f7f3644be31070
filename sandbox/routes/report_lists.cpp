// The report browser: the category tree of a student's submitted tests and mocks, the exams of
// one level, topic-wise and strength reports of an attempt, merit lists and a mock series' trend.
// Everything follows the signed-in user's submitted attempts and the seeded cohort.
#include <QTime>
#include <memory>
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/exam_access.h"
#include "sandbox/src/exam_report_view.h"
#include "sandbox/src/exam_views.h"
#include "sandbox/src/kept_json.h"
#include "sandbox/src/strength_split.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

const Json& reportListCategories(SandboxState& s) {
    static const Json empty = Json::array();
    const Json& doc = s.seed().get("subjects");
    return doc.is_object() && doc.contains("categories") ? doc["categories"] : empty;
}

// The user's submitted attempts of exams matching `key` == `id` (any when key is empty).
std::vector<const AttemptBook::UserExam*> submitted(SandboxState& s, const QString& uid, bool mocks) {
    std::vector<const AttemptBook::UserExam*> out;
    for (const auto* ue : s.attempts().ofUser(uid)) {
        const Json* exam = s.content().exam(ue->examId);
        if (ue->submitted && exam && isMockExam(*exam) == mocks) out.push_back(ue);
    }
    return out;
}

int countUnder(SandboxState& s, const QString& uid, bool mocks, const char* key, const QString& id) {
    int n = 0;
    for (const auto* ue : submitted(s, uid, mocks))
        if (textOf(*s.content().exam(ue->examId), key) == id) ++n;
    return n;
}

Json treeRow(const Json& node, const char* idKey, const char* nameKey, const QString& id, int count) {
    return Json{{idKey, id.toStdString()}, {nameKey, node.value(nameKey, "")}, {"_id", id.toStdString()},
                {"created_at", "2025-01-06T09:00:00.000Z"}, {"questionCount", count}, {"Neet_SS", true}};
}

void categoryTree(SandboxState& s, const Request& req, Response& r, bool mocks) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json list = Json::array();
    for (const auto& c : reportListCategories(s)) {
        const QString id = textOf(c, "_id");
        const int n = countUnder(s, *uid, mocks, "category_id", id);
        if (n > 0) list.push_back(treeRow(c, "category_id", "category_name", id, n));
    }
    reply::json(r, list);
}

void subcategoryTree(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json list = Json::array();
    for (const auto& c : reportListCategories(s)) {
        if (textOf(c, "_id") != req.params.value(QStringLiteral("id"))) continue;
        for (const auto& sub : c.value("subcategories", Json::array())) {
            const QString id = textOf(sub, "_id");
            const int n = countUnder(s, *uid, false, "subcategory_id", id);
            if (n > 0) list.push_back(treeRow(sub, "subcategory_id", "subcategory_name", id, n));
        }
    }
    reply::json(r, list);
}

void topicTree(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    Json list = Json::array();
    for (const auto& c : reportListCategories(s))
        for (const auto& sub : c.value("subcategories", Json::array())) {
            if (textOf(sub, "_id") != req.params.value(QStringLiteral("id"))) continue;
            for (const auto& t : sub.value("topics", Json::array())) {
                const QString id = textOf(t, "_id");
                const int n = countUnder(s, *uid, false, "topic_id", id);
                if (n > 0) list.push_back(treeRow(t, "topic_id", "topic_name", id, n));
            }
        }
    reply::json(r, list);
}

// The exams of one level that the user has submitted, each with its attempt count.
void examsOfLevel(SandboxState& s, const Request& req, Response& r, const char* key, bool mocks) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString id = req.params.value(QStringLiteral("id"));
    Json list = Json::array();
    for (const auto& e : s.content().exams()) {
        if (isMockExam(e) != mocks || (!id.isEmpty() && textOf(e, key) != id)) continue;
        int attempts = 0;
        for (const auto* ue : s.attempts().ofUser(*uid, textOf(e, "_id"))) attempts += ue->submitted ? 1 : 0;
        if (attempts == 0) continue;
        list.push_back({{"_id", e.value("_id", "")}, {"exam_id", e.value("_id", "")}, {"exam_name", e.value("exam_name", "")},
                        {"category_id", e.value("category_id", "")}, {"time_duration", e.value("time_duration", "")},
                        {"isAttemptcount", attempts}, {"created_at", e.value("created_at", "")}});
    }
    reply::json(r, list);
}

// Every submitted attempt, newest first, as report rows.
Json allReportsOf(SandboxState& s, const QString& uid) {
    const CohortStanding::FieldMemo memo;  // every report of a paper ranks against one field
    QHash<QString, int> firstRanks;           // and shows the same first attempt's rank
    Json list = Json::array();
    for (bool mocks : {false, true})
        for (const auto* ue : submitted(s, uid, mocks)) {
            auto first = firstRanks.constFind(ue->examId);
            if (first == firstRanks.cend())
                first = firstRanks.insert(ue->examId, ExamViews::firstRankOf(s.attempts(), *ue, s.content()));
            Json row = ExamViews::report(s.attempts(), *ue, s.content(), *first);
            row["exam_name"] = s.content().exam(ue->examId)->value("exam_name", "");
            list.push_back(row);
        }
    return list;
}

// Every report of the student, kept per student while nothing changed (a large account has a
// thousand, each ranked against its paper's field).
void allReports(SandboxState& s, QHash<QString, KeptJson>& kept, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    reply::json(r, kept[*uid].get(s, [&] { return allReportsOf(s, *uid); }));
}

// Topic-wise counts of one attempt against the key.
Json topicRows(SandboxState& s, const AttemptBook::UserExam& ue) {
    struct Count { int total = 0, correct = 0, incorrect = 0, skipped = 0, guessed = 0, seconds = 0; };
    QStringList order;
    QHash<QString, Count> byTopic;
    const Json* exam = s.content().exam(ue.examId);
    for (const QString& qid : exam ? s.content().questionIds(*exam) : QStringList()) {
        const Json* q = s.content().question(qid);
        const QString topic = q ? textOf(*q, "topicName") : QString();
        if (!byTopic.contains(topic)) order << topic;
        Count& c = byTopic[topic];
        ++c.total;
        const auto it = ue.answers.constFind(qid);
        if (it != ue.answers.constEnd()) {
            if (!it->guess.isEmpty()) ++c.guessed;
            // "HH:MM:SS" spent on the question; anything unreadable counts as nothing.
            const QTime spent = QTime::fromString(it->timePerQuestion, QStringLiteral("HH:mm:ss"));
            if (spent.isValid()) c.seconds += QTime(0, 0).secsTo(spent);
        }
        if (it == ue.answers.constEnd() || it->selected.isEmpty()) ++c.skipped;
        else if (q && it->selected == textOf(*q, "correct_option")) ++c.correct;
        else ++c.incorrect;
    }
    Json list = Json::array();
    for (const QString& t : order) {
        const Count& c = byTopic[t];
        list.push_back({{"topicName", t.toStdString()}, {"totalQuestions", c.total}, {"correctAnswers", c.correct},
                        {"incorrectAnswers", c.incorrect}, {"skippedAnswers", c.skipped}, {"guessedAnswers", c.guessed},
                        {"totalTime", QTime(0, 0).addSecs(std::min(c.seconds, 86399)).toString(QStringLiteral("HH:mm:ss")).toStdString()},
                        {"percentage", ExamViews::percent(c.correct, c.total).toStdString()},
                        {"correctAnswersPercentage", ExamViews::percent(c.correct, c.total).toStdString()},
                        {"incorrectAnswersPercentage", ExamViews::percent(c.incorrect, c.total).toStdString()}});
    }
    return list;
}

// The three strongest and three weakest topics among topic rows, strongest first / weakest first.
std::pair<Json, Json> strongAndWeak(const Json& rows) {
    std::vector<Json> sorted(rows.begin(), rows.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Json& a, const Json& b) { return a.value("correctAnswers", 0) > b.value("correctAnswers", 0); });
    Json top = Json::array(), last = Json::array();
    const int n = int(sorted.size());
    const auto halfRight = [](const Json& t) { return 2 * t.value("correctAnswers", 0) >= t.value("correctAnswers", 0) + t.value("incorrectAnswers", 0); };
    const StrengthSplit split = StrengthSplit::of(n, n % 2 == 0 || halfRight(sorted[n / 2]));
    for (int i = 0; i < split.strong; ++i) top.push_back(sorted[i]);
    for (int i = 0; i < split.weak; ++i) last.push_back(sorted[n - 1 - i]);
    return {top, last};
}

void topicReport(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r, QStringLiteral("id"));
    if (!ue) return;
    reply::json(r, topicRows(s, *ue));
}

// The three strongest and three weakest topics of an attempt.
void strengthReport(SandboxState& s, const Request& req, Response& r) {
    AttemptBook::UserExam* ue = ownAttempt(s, req, r, QStringLiteral("id"));
    if (!ue) return;
    const auto [top, last] = strongAndWeak(topicRows(s, *ue));
    reply::json(r, Json{{"topThreeCorrect", top}, {"lastThreeIncorrect", last}});
}

// Ranked first attempts of the cohort and of every student, best score first, faster first.
void meritList(SandboxState& s, const Request& req, Response& r) {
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
                        {"totalMarks", total}, {"correct", e.correct}, {"inCorrect", e.incorrect},
                        {"skipped", e.skipped}, {"isMyRank", e.userId == *uid},
                        {"total_attempters", handedIn}, {"avg_score", average}});
    }
    reply::json(r, list);
}

// One mock of the trend: its full report, the topic split with the time spent per topic, the
// strongest and weakest topics, and the predicted rank.
Json trendRow(SandboxState& s, const AttemptBook::UserExam& ue) {
    const auto sc = s.attempts().score(ue, s.content());
    const auto [rank, candidates] = s.attempts().rankOf(ue, sc, s.content());
    Json row = ExamViews::report(s.attempts(), ue, s.content());
    const Json* exam = s.content().exam(ue.examId);
    row["exam_name"] = exam ? exam->value("exam_name", "") : "";
    row["totalUser"] = candidates;
    row["remainingAttempts"] = std::max(0, 3 - static_cast<int>(s.attempts().ofUser(ue.userId, ue.examId).size()));
    row["correctGuessPercentage"] = ExamViews::percent(sc.correctGuess, sc.guessed).toStdString();
    row["wrongGuessPercentage"] = ExamViews::percent(sc.wrongGuess, sc.guessed).toStdString();
    Json topics = topicRows(s, ue);
    const int perQuestion = sc.questions > 0 ? sc.seconds / sc.questions : 0;
    for (Json& t : topics) t["totalTime"] = AttemptBook::hms(perQuestion * t.value("totalQuestions", 0)).toStdString();
    const auto [top, last] = strongAndWeak(topics);
    row["topicWiseReport"] = topics;
    row["topThreeCorrect"] = top;
    row["lastThreeIncorrect"] = last;
    row["isAttempt"] = true;
    for (const auto& [key, field] : ExamReportView::kNationalFields) row[key] = ExamReportView::predictedRange(sc, field).toStdString();
    row["Neet_SS"] = true;
    row["userExam_id"] = ue.id.toStdString();
    row["exam_id"] = ue.examId.toStdString();
    return row;
}

// The user's submitted mocks of one series (mock category) in order with their reports: the
// trend of the series.
void trend(SandboxState& s, const Request& req, Response& r) {
    const auto uid = signedInUser(s, req, r);
    if (!uid) return;
    const QString series = req.params.value(QStringLiteral("id"));
    Json list = Json::array();
    for (const auto* ue : submitted(s, *uid, true))
        if (textOf(*s.content().exam(ue->examId), "category_id") == series) list.push_back(trendRow(s, *ue));
    reply::json(r, list);
}

}  // namespace

SANDBOX_ROUTES(report_lists) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/getreportListByCategory", [s](const Request& q, Response& r) { categoryTree(*s, q, r, false); });
    router.add("GET", "/api/v2/getreportListByCategory", [s](const Request& q, Response& r) { categoryTree(*s, q, r, true); });
    router.add("GET", "/api/getreportListBySubCategory/:id", [s](const Request& q, Response& r) { subcategoryTree(*s, q, r); });
    router.add("GET", "/api/getreportListByTopic/:id", [s](const Request& q, Response& r) { topicTree(*s, q, r); });
    router.add("GET", "/api/getTestlistcategory/:id",
               [s](const Request& q, Response& r) { examsOfLevel(*s, q, r, "category_id", false); });
    router.add("GET", "/api/getTestlistSubcategory/:id",
               [s](const Request& q, Response& r) { examsOfLevel(*s, q, r, "subcategory_id", false); });
    router.add("GET", "/api/getTestlistTopic/:id", [s](const Request& q, Response& r) { examsOfLevel(*s, q, r, "topic_id", false); });
    router.add("GET", "/api/v2/getReportExamList/:id",
               [s](const Request& q, Response& r) { examsOfLevel(*s, q, r, "category_id", true); });
    auto kept = std::make_shared<QHash<QString, KeptJson>>();
    s->onReset([kept] { kept->clear(); });
    router.add("GET", "/api/getreportlist", [s, kept](const Request& q, Response& r) { allReports(*s, *kept, q, r); });
    router.add("GET", "/api/getReportByTopicName/:id", [s](const Request& q, Response& r) { topicReport(*s, q, r); });
    router.add("GET", "/api/getPercentWiseReport/:id", [s](const Request& q, Response& r) { strengthReport(*s, q, r); });
    router.add("GET", "/api/FindMaxScore/:examId", [s](const Request& q, Response& r) { meritList(*s, q, r); });
    router.add("GET", "/api/v2/getMeritList/:examId", [s](const Request& q, Response& r) { meritList(*s, q, r); });
    router.add("GET", "/api/getTrendAnalysis/:id", [s](const Request& q, Response& r) { trend(*s, q, r); });
}

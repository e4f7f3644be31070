// The student's spaced review queue, study analytics, AI study plan, scheduled tutor sessions,
// explanation scripts and answer confidence:
//   GET  /review-queue/due?limit=  the due items (the student's wrong answers of submitted
//        attempts join the queue on first read); GET /review-queue/stats the counters;
//   POST /review-queue/:id/grade {ease 0-5}: moves the due date (a lapse below 3 restarts the
//        interval at one day); POST /review-queue/enroll-from-attempt {user_exam_id};
//   GET  /analytics/calibration?days=, /analytics/topic-strength?days=, /analytics/question-time/:id;
//   GET/POST /duzeri/study-plan, PATCH /duzeri/study-plan/item/:id {status};
//   GET  /duzeri/scheduled-sessions, POST /duzeri/scheduled-session, PATCH/DELETE /duzeri/scheduled-session/:id;
//   POST /duzeri/audio-explain; PATCH /user-answer/confidence.
// Every figure comes from the attempt book (answers, their times) and the ratings sent here.
#include <QDateTime>
#include <QHash>
#include <QTextDocumentFragment>
#include <QTimeZone>
#include <cmath>

#include "sandbox/routes/review_queue_book.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/body_reader.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

namespace {
namespace review_queue_routes {

using sandbox::BodyReader;
using sandbox::Json;
using sandbox::Request;
using sandbox::Response;
using sandbox::SandboxState;
using sandbox::Status;
namespace reply = sandbox::reply;

// One question in one student's queue; addItem keeps questionId unique there. The topic, subtopic
// and difficulty are copied at enrolment, so a later change to the question does not reach the
// item. The interval is in days, and applyGrade alone moves the schedule after enrolment.
struct ReviewQueueItem {
    QString id, questionId, topic, subtopic, difficulty, reason;
    double ease = 2.5;
    int interval = 1, reps = 0, totalReviews = 0, correctReviews = 0, lapses = 0;
    // Empty until the first grade, because 0 is itself a valid grade; itemJson sends null for the
    // empty case.
    std::optional<int> lastGrade;
    QDateTime dueAt, lastReviewedAt, enrolledAt;
    // The code here writes "active" and "mastered"; applyGrade picks between them after each
    // grade.
    QString status = QStringLiteral("active");
};

// The verdict is stored with the rating at the moment it is sent, so calibration can add up the
// ratings without going back to the attempts.
struct Rating {
    QString questionId;
    int confidence = 0;
    bool correct = false;
    QDateTime at;
};

// One student's state for the routes here. It is created empty the first time it is asked for, and
// seededAttempts starts at -1 so that the first userBook call differs from any real count, even
// zero, and runs the seeding.
struct UserBook {
    QList<ReviewQueueItem> items;
    QHash<QString, Rating> ratings;  // by user answer id
    Json plan;                       // null when none
    QList<Json> sessions;
    int seededAttempts = -1;         // how many submitted attempts were read into the queue
};

// The counter is shared by all users and all kinds of id (rq-, spi-, plan-, ss-), so a number is
// not handed out twice until the book is reset.
struct ReviewQueueBook {
    QHash<QString, UserBook> users;
    int nextId = 1;
};

// The book is held in memory for the life of the process, created on first use. Handlers and the
// functions in sandbox::review_queue_book reach the same instance through here.
ReviewQueueBook& reviewQueueBook() {
    static ReviewQueueBook b;
    return b;
}

// Times are kept in UTC so that due dates, time windows and session runs compare directly; only
// nextRun goes through a local zone.
QDateTime reviewQueueNow() { return QDateTime::currentDateTimeUtc(); }
// An invalid time gives an empty string. A caller that wants null in the reply, as itemJson does
// for the last review, has to test validity itself.
std::string reviewQueueIso(const QDateTime& t) { return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs).toStdString() : std::string(); }

// Adds the question unless it is already queued, and tells whether it did. A repeat leaves the
// existing item untouched, with its schedule, counters and first reason, which is what lets
// userBook read the same attempts again without harm.
bool addItem(UserBook& u, const Json& q, const QString& reason) {
    const QString qid = sandbox::textOf(q, "_id");
    for (const ReviewQueueItem& i : u.items)
        if (i.questionId == qid) return false;
    ReviewQueueItem item;
    item.id = QStringLiteral("rq-%1").arg(reviewQueueBook().nextId++);
    item.questionId = qid;
    item.topic = sandbox::textOf(q, "topicName");
    item.subtopic = sandbox::textOf(q, "subtopicName");
    item.difficulty = sandbox::textOf(q, "difficulty");
    item.reason = reason;
    // A new item is due at once: the due route leaves out items whose date is later than now, so
    // this one shows up on the next read. The interval of one day takes no part until the first
    // grade.
    item.dueAt = item.enrolledAt = reviewQueueNow();
    u.items.append(item);
    return true;
}

// Each wrong answer of a submitted attempt joins the queue once.
int enrolAttempt(SandboxState& s, UserBook& u, const sandbox::AttemptBook::UserExam& ue) {
    int enrolled = 0;
    for (const auto& a : ue.answers) {
        const Json* q = s.content().question(a.questionId);
        // Unanswered questions are not treated as wrong, and answers whose question is no longer
        // found in the content are passed over.
        if (!q || a.selected.isEmpty() || a.selected == sandbox::textOf(*q, "correct_option")) continue;
        // Counts new items, not wrong answers: with three wrong answers of which one question is
        // already queued, the result is 2.
        if (addItem(u, *q, QStringLiteral("wrong_answer"))) ++enrolled;
    }
    return enrolled;
}

// The way in for handlers that need the queue up to date. It creates the book if there is none and
// reads in newly submitted attempts before returning. Use the reference within the request and do
// not store it: adding another user may move the hash's entries, and a reset replaces the whole
// book.
UserBook& userBook(SandboxState& s, const QString& uid) {
    UserBook& u = reviewQueueBook().users[uid];
    const auto attempts = s.attempts().ofUser(uid);
    int submitted = 0;
    for (const auto* ue : attempts) submitted += ue->submitted ? 1 : 0;
    // The count serves as a cheap sign of change. If 2 attempts were read and 3 are submitted now,
    // all 3 are read again, and addItem drops the questions that are already queued.
    if (submitted != u.seededAttempts) {
        for (const auto* ue : attempts)
            if (ue->submitted) enrolAttempt(s, u, *ue);
        u.seededAttempts = submitted;
    }
    return u;
}

// The wire form of an item. The ease factor is rounded to two decimals in the reply alone; the
// stored value keeps its precision, so rounding does not build up from one grade to the next.
Json itemJson(const QString& uid, const ReviewQueueItem& i) {
    Json j{{"_id", i.id.toStdString()}, {"user_id", uid.toStdString()}, {"question_id", i.questionId.toStdString()},
           {"topic_name", i.topic.toStdString()}, {"subtopic_name", i.subtopic.toStdString()},
           {"difficulty", i.difficulty.toStdString()}, {"ease_factor", std::round(i.ease * 100) / 100},
           {"interval_days", i.interval}, {"repetition_count", i.reps}, {"enrollment_reason", i.reason.toStdString()},
           {"due_at", reviewQueueIso(i.dueAt)}, {"total_reviews", i.totalReviews}, {"correct_reviews", i.correctReviews},
           {"lapse_count", i.lapses}, {"status", i.status.toStdString()}};
    // Null rather than an empty string marks an item that was never reviewed.
    j["last_reviewed_at"] = i.lastReviewedAt.isValid() ? Json(reviewQueueIso(i.lastReviewedAt)) : Json();
    j["last_grade"] = i.lastGrade ? Json(*i.lastGrade) : Json();
    return j;
}

// The spaced-repetition step: a recall below 3 is a lapse (back to one day), a recall of 3 or
// more lengthens the interval (1, 6, then the interval times the ease factor); 21 days or more
// counts as mastered.
void applyGrade(ReviewQueueItem& i, int ease) {
    // Counted for lapses and recalls alike, so this is the divisor of the accuracy that
    // reviewQueueStats reports.
    i.totalReviews += 1;
    i.lastGrade = ease;
    i.lastReviewedAt = reviewQueueNow();
    // A lapse also clears the repetition count, so the next good recalls go through the 1 and 6
    // day steps again. The ease factor is not reset; it only drops through the formula below.
    if (ease < 3) {
        i.reps = 0;
        i.interval = 1;
        i.lapses += 1;
    } else {
        i.correctReviews += 1;
        i.reps += 1;
        // Uses the ease factor from before this grade, so this line must stay ahead of the update
        // below. With grades of 4 from the start, ease stays at 2.5 and the intervals run 1, 6,
        // 15, then 38 (37.5 rounded).
        i.interval = i.reps == 1 ? 1 : i.reps == 2 ? 6 : int(std::lround(i.interval * i.ease));
    }
    // Grade 5 adds 0.1, 4 changes nothing, 3 takes off 0.14, 2 takes off 0.32 and 0 takes off 0.8.
    // The floor of 1.3 keeps intervals growing even for questions that are often missed.
    i.ease = std::max(1.3, i.ease + (0.1 - (5 - ease) * (0.08 + (5 - ease) * 0.02)));
    i.dueAt = reviewQueueNow().addDays(i.interval);
    // Worked out afresh on each grade, so a mastered item that lapses falls to one day and becomes
    // active again.
    i.status = i.interval >= 21 ? QStringLiteral("mastered") : QStringLiteral("active");
}

// Text that is missing, not a number or too large for an int gives the fallback, while a number
// outside the range is moved to its nearest end. For a limit of 1 to 100 with fallback 20, "500"
// gives 100 and "abc" gives 20.
int reviewQueueBoundedInt(const QString& text, int fallback, int lo, int hi) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::clamp(v, lo, hi) : fallback;
}

// Lists items in the order they were enrolled, not by how long they have been due.
void due(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    UserBook& u = userBook(s, *uid);
    const int limit = reviewQueueBoundedInt(q.queryValue(QStringLiteral("limit")), 20, 1, 100);
    Json items = Json::array();
    int totalDue = 0, totalActive = 0;
    for (const ReviewQueueItem& i : u.items) {
        if (i.status != QLatin1String("active")) continue;
        ++totalActive;
        if (i.dueAt > reviewQueueNow()) continue;
        ++totalDue;
        // The limit cuts the list but not the counters: with 30 due items and a limit of 20 the
        // reply holds 20 items and total_due is 30.
        if (int(items.size()) < limit) items.push_back(itemJson(*uid, i));
    }
    reply::ok(r, Json{{"items", items}, {"total_due", totalDue}, {"total_active", totalActive}});
}

// Reading the counters also goes through userBook, so wrong answers of a newly submitted attempt
// are included even if the due list was never opened.
void reviewQueueStats(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const UserBook& u = userBook(s, *uid);
    int active = 0, mastered = 0, dueToday = 0, reviews = 0, correct = 0;
    // The day ends at the next UTC midnight, not at the student's local one. An item due later
    // today counts here although the due route does not list it yet.
    const QDateTime endOfDay = QDateTime(reviewQueueNow().date().addDays(1), QTime(0, 0), Qt::UTC);
    for (const ReviewQueueItem& i : u.items) {
        active += i.status == QLatin1String("active");
        mastered += i.status == QLatin1String("mastered");
        dueToday += i.status == QLatin1String("active") && i.dueAt < endOfDay;
        reviews += i.totalReviews;
        correct += i.correctReviews;
    }
    // Accuracy is a percentage with one decimal: 2 right of 3 gives round(666.7) / 10 = 66.7. With
    // no reviews it is 0, which avoids dividing by zero.
    reply::ok(r, Json{{"active_count", active}, {"mastered_count", mastered}, {"paused_count", 0}, {"due_today", dueToday},
                      {"total_reviews", reviews}, {"correct_reviews", correct},
                      {"accuracy_pct", reviews ? std::round(1000.0 * correct / reviews) / 10 : 0.0}});
}

// Validates the grade before looking up the item, so a bad ease is answered with 400 even when the
// id is unknown.
void grade(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const std::optional<qint64> given = body.optionalInteger("ease", 0, 5);
    if (!given) return reply::fail(r, Status::BadRequest, QStringLiteral("ease must be a whole number from 0 to 5"));
    const int ease = int(*given);
    // The search covers this student's items alone, so an id from another student's queue gives
    // 404. The loop is by reference because applyGrade changes the stored item.
    for (ReviewQueueItem& i : userBook(s, *uid).items)
        if (i.id == q.params.value(QStringLiteral("id"))) {
            applyGrade(i, ease);
            return reply::ok(r, itemJson(*uid, i));
        }
    reply::fail(r, Status::NotFound, QStringLiteral("Review item not found"));
}

void enrolFromAttempt(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    sandbox::AttemptBook::UserExam* ue = s.attempts().find(q.body.text("user_exam_id"));
    // An attempt of another student gets the same answer as one that does not exist.
    if (!ue || ue->userId != *uid) return reply::fail(r, Status::NotFound, QStringLiteral("Attempt not found"));
    UserBook& u = userBook(s, *uid);
    reply::ok(r, Json{{"enrolled", ue->submitted ? enrolAttempt(s, u, *ue) : 0}});
}

// The student's answers of submitted attempts in the last `days` days.
template <typename Fn>
void eachAnswer(SandboxState& s, const QString& uid, int days, Fn fn) {
    // The window is counted back from the present moment, not from the start of a day.
    const QDateTime since = reviewQueueNow().addDays(-days);
    for (const auto* ue : s.attempts().ofUser(uid)) {
        // An unsubmitted attempt is left out whatever its age. A submitted one with no valid
        // hand-in time cannot be placed in the window and is counted.
        if (!ue->submitted || (ue->submittedAt.isValid() && ue->submittedAt < since)) continue;
        for (const auto& a : ue->answers) {
            const Json* q = s.content().question(a.questionId);
            // The callback gets the answer, its question and whether the chosen option equals the
            // key. Skipped questions are not passed on, so the shares that callers work out are
            // over answers given.
            if (q && !a.selected.isEmpty()) fn(a, *q, a.selected == sandbox::textOf(*q, "correct_option"));
        }
    }
}

// Five buckets of the confidence the student gave (0-100 %), each named by its middle (10, 30,
// 50, 70, 90); the Brier score over every rated answer, the confidence read as the chance of
// being right.
void calibration(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const int days = reviewQueueBoundedInt(q.queryValue(QStringLiteral("days")), 90, 1, 365);
    const UserBook& u = userBook(s, *uid);
    int attempted[5] = {}, correct[5] = {};
    double confidenceSum[5] = {};
    double brier = 0;
    int n = 0;
    for (const Rating& rating : u.ratings) {
        // The window goes by when the rating was sent, not by when the attempt was submitted.
        if (rating.at < reviewQueueNow().addDays(-days)) continue;
        // Each bucket is 20 points wide: 0-19 goes to bucket 0 and 85 to bucket 4. A confidence of
        // 100 would give 5, past the end of the arrays, so it is held at 4 with 80-99.
        const int b = std::min(4, rating.confidence / 20);
        attempted[b] += 1;
        correct[b] += rating.correct;
        confidenceSum[b] += rating.confidence;
        // The squared gap between the stated chance and the outcome. A confidence of 85 adds
        // 0.0225 if the answer was right and 0.7225 if it was wrong, so a lower mean is better.
        brier += std::pow(rating.confidence / 100.0 - (rating.correct ? 1.0 : 0.0), 2);
        ++n;
    }
    Json buckets = Json::array();
    for (int b = 0; b < 5; ++b) {
        // Empty buckets are left out of the reply, which also keeps the divisions below away from
        // zero.
        if (!attempted[b]) continue;
        buckets.push_back({{"bucket", 10 + 20 * b}, {"attempted", attempted[b]}, {"correct", correct[b]},
                           {"avg_confidence", std::round(10.0 * confidenceSum[b] / attempted[b]) / 10},
                           {"accuracy_pct", std::round(1000.0 * correct[b] / attempted[b]) / 10}});
    }
    Json out{{"buckets", buckets}, {"sample_size", n}};
    // Null when nothing was rated in the window, since 0 would read as a perfect score.
    out["brier_score"] = n ? Json(std::round(10000.0 * brier / n) / 10000) : Json();
    reply::ok(r, out);
}

// Counts answers, not distinct questions: a question answered in two submitted attempts within the
// window weighs twice.
void topicStrength(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const int days = reviewQueueBoundedInt(q.queryValue(QStringLiteral("days")), 90, 1, 365);
    // The pair holds answers given, then right answers. An entry is made only when an answer
    // arrives, so the first number is at least 1 and can be divided by.
    QMap<QString, QPair<int, int>> byTopic;
    eachAnswer(s, *uid, days, [&](const auto&, const Json& question, bool right) {
        auto& t = byTopic[sandbox::textOf(question, "topicName")];
        t.first += 1;
        t.second += right;
    });
    Json topics = Json::array();
    for (auto it = byTopic.constBegin(); it != byTopic.constEnd(); ++it)
        topics.push_back({{"topic", it.key().toStdString()}, {"attempted", it->first}, {"correct", it->second},
                          {"accuracy_pct", std::round(1000.0 * it->second / it->first) / 10}});
    // Weakest topic first, compared on the rounded percentage that the reply shows.
    std::sort(topics.begin(), topics.end(), [](const Json& a, const Json& b) { return a["accuracy_pct"] < b["accuracy_pct"]; });
    reply::ok(r, Json{{"topics", topics}});
}

// The cohort's time: the question's estimated time spread ±40 % by its id, over the attempts
// of every student that answered it.
void questionTime(SandboxState& s, const Request& q, Response& r) {
    if (!sandbox::signedInUser(s, q, r)) return;
    const Json* question = s.content().question(q.params.value(QStringLiteral("id")));
    if (!question) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    const QString id = sandbox::textOf(*question, "_id");
    int n = 40 + sandbox::question_cohort::spread(id, 160);
    // A missing or non-numeric estimate reads as 0 and is raised to 20 seconds, so the average
    // does not come out as zero.
    const int estimate = std::max(20, sandbox::textOf(*question, "estimated_time_seconds").toInt());
    // The factor is a percentage: an estimate of 60 seconds with a spread of 40 gives 60000 * 100
    // / 100 = 60000 ms. The added "t" gives the time a key of its own, apart from the one used for
    // the number of students. The same question gives the same figures on each call.
    const qint64 avgMs = qint64(estimate) * 1000 * (60 + sandbox::question_cohort::spread(id + QStringLiteral("t"), 80)) / 100;
    reply::ok(r, Json{{"question_id", id.toStdString()}, {"n", n}, {"avg_ms", avgMs}});
}

// The plan: a day per week of preparation up to 14 days, weakest topics first, a review day and
// a rest day in each week and a mock before the exam.
Json buildPlan(SandboxState& s, const QString& uid, const QDateTime& examDate, int dailyMinutes) {
    QStringList weak;
    QMap<QString, QPair<int, int>> byTopic;
    eachAnswer(s, uid, 365, [&](const auto&, const Json& question, bool right) {
        auto& t = byTopic[sandbox::textOf(question, "topicName")];
        t.first += 1;
        t.second += right;
    });
    // Pairs sort by share of right answers and then by name: a topic at 1 of 4 (0.25) comes before
    // one at 3 of 5 (0.6), and equal shares fall in alphabetical order.
    QList<QPair<double, QString>> ranked;
    for (auto it = byTopic.constBegin(); it != byTopic.constEnd(); ++it) ranked.append({double(it->second) / it->first, it.key()});
    std::sort(ranked.begin(), ranked.end());
    for (const auto& p : ranked) weak << p.second;
    // Topics the student has not answered follow the ranked ones, in the order of the question
    // content, until the list holds at least eight or the questions run out. A student with no
    // history therefore still gets a plan with varied topics.
    for (const auto& question : s.content().questions()) {
        const QString t = sandbox::textOf(question, "topicName");
        if (!t.isEmpty() && !weak.contains(t)) weak << t;
        if (weak.size() >= 8) break;
    }
    // daysTo counts calendar days, so an exam later today gives 0; it is raised to 1 so that the
    // plan holds at least one item.
    const qint64 untilExam = std::max<qint64>(1, reviewQueueNow().daysTo(examDate));
    const int days = int(std::min<qint64>(14, untilExam));
    Json items = Json::array();
    for (int d = 0; d < days; ++d) {
        // Topics are dealt out by day number and start over at the end of the list: with 8 topics,
        // day 8 returns to the weakest. Rest, review and mock days use up a turn too, and carry
        // the topic in their item although the title does not name it.
        const QString topic = weak.isEmpty() ? QStringLiteral("General medicine") : weak[d % weak.size()];
        // The order of the tests matters, as the weekly rest and review days win over the odd and
        // even alternation. Days 0 to 7 run deep dive, practice, deep dive, review, deep dive,
        // practice, rest, practice.
        QString kind = d % 7 == 6 ? "rest" : d % 7 == 3 ? "review_queue" : d % 2 ? "mcq_practice" : "deep_dive";
        // The mock replaces whatever the last day would have been: in a 14-day plan, day 13 would
        // be a rest day. Plans of one or two days have no mock.
        if (d == days - 1 && days > 2) kind = "mock_exam";
        QString title = kind == "rest" ? QStringLiteral("Rest and light revision")
                      : kind == "review_queue" ? QStringLiteral("Clear your review queue")
                      : kind == "mock_exam" ? QStringLiteral("Full mock under exam conditions")
                      : kind == "mcq_practice" ? QStringLiteral("MCQ practice: %1").arg(topic)
                                               : QStringLiteral("Deep dive: %1").arg(topic);
        items.push_back({{"_id", QStringLiteral("spi-%1").arg(reviewQueueBook().nextId++).toStdString()}, {"day_offset", d},
                         {"date", reviewQueueIso(reviewQueueNow().addDays(d))}, {"kind", kind.toStdString()}, {"title", title.toStdString()},
                         {"description", kind == "rest" ? "" : QStringLiteral("Focus on %1, your weakest area lately.").arg(topic).toStdString()},
                         {"topic", topic.toStdString()}, {"estimated_minutes", kind == "rest" ? 15 : dailyMinutes}, {"status", "pending"}});
    }
    return Json{{"_id", QStringLiteral("plan-%1").arg(reviewQueueBook().nextId++).toStdString()}, {"exam_date", reviewQueueIso(examDate)},
                {"daily_time_budget_minutes", dailyMinutes}, {"total_days", days}, {"items", items},
                {"completed_count", 0}, {"pending_count", days}, {"status", "active"}};
}

// Both counters are derived from the items again rather than adjusted by one, so marking the same
// item completed twice does not count it twice.
void reviewQueueRecount(Json& plan) {
    int done = 0;
    for (const Json& i : plan["items"]) done += i.value("status", "") == "completed";
    plan["completed_count"] = done;
    plan["pending_count"] = int(plan["items"].size()) - done;
}

// A student without a plan gets an empty object rather than null or an error.
void getPlan(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const Json& plan = userBook(s, *uid).plan;
    reply::ok(r, plan.is_object() ? plan : Json::object());
}

// A new plan replaces the former one whole, progress included, and its items get fresh ids. The
// exam date is checked first, so a refused request leaves the old plan in place.
void generatePlan(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QDateTime exam = QDateTime::fromString(body.text("exam_date"), Qt::ISODateWithMs);
    if (!exam.isValid() || exam < reviewQueueNow() || exam > reviewQueueNow().addDays(400))
        return reply::fail(r, Status::BadRequest, QStringLiteral("exam_date must be a date within the next year"));
    int minutes = 60;
    minutes = int(body.clampedInteger("daily_minutes", minutes, 15, 600));
    UserBook& u = userBook(s, *uid);
    u.plan = buildPlan(s, *uid, exam, minutes);
    // Also passes the date to the shared exam calendar, so the effect of this request goes beyond
    // the plan. The day is taken in UTC.
    s.examCalendar().choose(*uid, exam.toUTC().date());  // the student's exam day from now on
    reply::json(r, Json{{"success", true}, {"data", u.plan}}, Status::Created);
}

// Sets an item to completed or back to pending and returns the whole plan, so the client gets the
// new counters along with the item.
void patchPlanItem(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const QString status = q.body.text("status");
    if (status != QLatin1String("completed") && status != QLatin1String("pending"))
        return reply::fail(r, Status::BadRequest, QStringLiteral("status must be completed or pending"));
    // Must be a reference: both the item and the counters are changed in the stored plan.
    Json& plan = userBook(s, *uid).plan;
    if (!plan.is_object()) return reply::fail(r, Status::NotFound, QStringLiteral("No active plan"));
    for (Json& item : plan["items"])
        if (item.value("_id", "") == q.params.value(QStringLiteral("id")).toStdString()) {
            item["status"] = status.toStdString();
            reviewQueueRecount(plan);
            return reply::ok(r, plan);
        }
    reply::fail(r, Status::NotFound, QStringLiteral("Plan item not found"));
}

// The next run of a session after `from`: its time of day (India time) on the next listed day
// of the week; a one-time session runs once, at the next such time.
QDateTime nextRun(const QList<int>& days, const QString& timeOfDay, const QDateTime& from) {
    // The time of day is read in this zone and the result goes back to UTC. For example, 19:00 in
    // India is 13:30 UTC.
    const QTimeZone zone("Asia/Kolkata");
    const QTime at = QTime::fromString(timeOfDay, QStringLiteral("HH:mm"));
    const QDateTime local = from.toTimeZone(zone);
    // Eight days, both ends included: for a session on Mondays at 19:00 asked about on a Monday at
    // 20:00, today's run has passed and the match is found at add = 7.
    for (int add = 0; add <= 7; ++add) {
        const QDate day = local.date().addDays(add);
        const QDateTime candidate(day, at, zone);
        // Strictly later than `from`, so a run falling exactly on that moment is not given again.
        if (candidate <= from) continue;
        // Qt numbers Monday 1 to Sunday 7, while the stored days run from 0 for Sunday to 6 for
        // Saturday; the remainder turns 7 into 0 and leaves the rest as they are.
        if (days.isEmpty() || days.contains(day.dayOfWeek() % 7)) return candidate.toUTC();
    }
    // With a valid time and days from 0 to 6 the loop has already returned, since its eight days
    // reach every weekday after `from`.
    return from.addDays(1);
}

void listSessions(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    Json list = Json::array();
    for (const Json& session : userBook(s, *uid).sessions) list.push_back(session);
    reply::ok(r, Json{{"sessions", list}});
}

// Checks the whole request before touching the book, so a refusal stores nothing. An empty day
// list is accepted and means a one-time session.
void createSession(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    static const QStringList kinds{"topic_deep_dive", "osce_viva", "review_queue", "mock_exam"};
    const QString kind = body.text("kind");
    const QString time = body.text("time_of_day");
    if (!kinds.contains(kind)) return reply::fail(r, Status::BadRequest, QStringLiteral("Unknown kind"));
    if (!QTime::fromString(time, QStringLiteral("HH:mm")).isValid()) return reply::fail(r, Status::BadRequest, QStringLiteral("time_of_day must be HH:MM"));
    // A topic of spaces alone counts as missing. The other two kinds may come without one.
    if ((kind == QLatin1String("topic_deep_dive") || kind == QLatin1String("osce_viva")) && body.text("topic").trimmed().isEmpty())
        return reply::fail(r, Status::BadRequest, QStringLiteral("topic is required for this kind"));
    QList<int> days;
    for (const Json& d : body.list("days_of_week")) {
        if (!d.is_number_integer() || d.get<int>() < 0 || d.get<int>() > 6) return reply::fail(r, Status::BadRequest, QStringLiteral("days_of_week holds 0-6"));
        // Repeated days are dropped and the order sent is kept: 1, 3, 1 is stored as 1, 3.
        if (!days.contains(d.get<int>())) days << d.get<int>();
    }
    UserBook& u = userBook(s, *uid);
    // Paused sessions count towards the limit too; deleting one makes room.
    if (u.sessions.size() >= 20) return reply::fail(r, Status::BadRequest, QStringLiteral("At most 20 sessions"));
    Json dayList = Json::array();
    for (int d : days) dayList.push_back(d);
    int minutes = 15;
    minutes = int(body.clampedInteger("estimated_minutes", minutes, 5, 180));
    Json session{{"_id", QStringLiteral("ss-%1").arg(reviewQueueBook().nextId++).toStdString()}, {"kind", kind.toStdString()},
                 {"topic", body.text("topic").left(120).toStdString()}, {"days_of_week", dayList},
                 {"time_of_day", time.toStdString()}, {"timezone", "Asia/Kolkata"}, {"next_run_at", reviewQueueIso(nextRun(days, time, reviewQueueNow()))},
                 {"last_run_at", nullptr}, {"total_runs", 0}, {"estimated_minutes", minutes}, {"notify_via_push", true},
                 {"status", "active"}};
    u.sessions.append(session);
    reply::json(r, Json{{"success", true}, {"data", session}}, Status::Created);
}

// Pauses or resumes a session; its kind, topic, days and time stay as they were created.
void patchSession(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const QString status = q.body.text("status");
    if (status != QLatin1String("active") && status != QLatin1String("paused"))
        return reply::fail(r, Status::BadRequest, QStringLiteral("status must be active or paused"));
    for (Json& session : userBook(s, *uid).sessions)
        if (session.value("_id", "") == q.params.value(QStringLiteral("id")).toStdString()) {
            session["status"] = status.toStdString();
            // The stored run time may have passed during a pause, so resuming works it out again
            // from now. Pausing leaves the old value in place.
            if (status == QLatin1String("active")) {
                QList<int> days;
                for (const Json& d : session["days_of_week"]) days << d.get<int>();
                session["next_run_at"] = reviewQueueIso(nextRun(days, QString::fromStdString(session.value("time_of_day", "19:00")), reviewQueueNow()));
            }
            return reply::ok(r, session);
        }
    reply::fail(r, Status::NotFound, QStringLiteral("Session not found"));
}

// Removes the session for good, which frees a place under the limit in createSession; a second
// call with the same id gets 404.
void deleteSession(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    QList<Json>& sessions = userBook(s, *uid).sessions;
    for (int i = 0; i < sessions.size(); ++i)
        if (sessions[i].value("_id", "") == q.params.value(QStringLiteral("id")).toStdString()) {
            // The function returns straight after the removal, so the shifted indexes do not
            // disturb the loop.
            sessions.removeAt(i);
            return reply::ok(r, Json{{"deleted", true}});
        }
    reply::fail(r, Status::NotFound, QStringLiteral("Session not found"));
}

// The script a tutor would read: the stem, the key and the brief explanation, about 2.5 words a second.
void audioExplain(SandboxState& s, const Request& q, Response& r) {
    if (!sandbox::signedInUser(s, q, r)) return;
    const BodyReader& body = q.body;
    // Markup is removed before the cut, so the 2000 characters are spent on readable text and a
    // tag is not split. Text that holds nothing but markup can end up empty and is then refused.
    const QString stem = sandbox::plainText(body.text("question_text")).left(2000);
    if (stem.isEmpty()) return reply::fail(r, Status::BadRequest, QStringLiteral("question_text is required"));
    const QString key = body.text("correct_option").left(20);
    const QString brief = sandbox::plainText(body.text("brief_explanation")).left(2000);
    // Both values go in through one arg call, which fills the places in a single pass: a "%2"
    // inside the stem stays as text and is not replaced by the key.
    QString script = QStringLiteral("Let's walk through this one. %1 The answer is option %2. ").arg(stem, key);
    script += brief.isEmpty() ? QStringLiteral("Look for the finding in the stem that rules the others out.")
                              : QStringLiteral("Here is why: %1").arg(brief);
    script += QStringLiteral(" Remember this pattern next time you see it.");
    // Skipping empty parts keeps double spaces from counting as words. At 2.5 words a second, 100
    // words give 40 seconds; very short scripts are held at 5.
    const int words = int(script.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    reply::ok(r, Json{{"script", script.toStdString()}, {"estimated_seconds", std::max(5, int(std::lround(words / 2.5)))}});
}

// Works with the student's unsubmitted attempts as well, so a rating can be sent while a paper is
// still open. It goes straight to the book without userBook, since the review queue plays no part.
void confidence(SandboxState& s, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString answerId = body.text("user_answer_id");
    const std::optional<qint64> confidence = body.optionalInteger("confidence", 0, 100);
    if (!confidence) return reply::fail(r, Status::BadRequest, QStringLiteral("confidence must be 0 to 100"));
    // The answer is looked for in this student's attempts alone, so another student's answer id
    // gives 404.
    for (const auto* ue : s.attempts().ofUser(*uid))
        for (const auto& a : ue->answers)
            if (a.id == answerId) {
                const Json* question = s.content().question(a.questionId);
                const bool right = question && a.selected == sandbox::textOf(*question, "correct_option");
                // Keyed by answer id: rating the same answer again replaces the former rating and
                // its time, so calibration counts that answer once.
                reviewQueueBook().users[*uid].ratings.insert(answerId, Rating{a.questionId, int(*confidence), right, reviewQueueNow()});
                // Until a timed attempt is submitted its answers are not judged: the reply says
                // nothing of this one's verdict.
                const Json verdict = sandbox::AttemptBook::judged(*ue) ? Json(right) : Json(nullptr);
                return reply::ok(r, Json{{"user_answer_id", answerId.toStdString()}, {"confidence", *confidence}, {"is_correct", verdict}});
            }
    reply::fail(r, Status::NotFound, QStringLiteral("Answer not found"));
}

}  // namespace review_queue_routes
}  // namespace

namespace sandbox::review_queue_book {
// Writes to the book without reading in the attempts. That is still done later, because
// seededAttempts is left alone. Returns false when the question is already queued, whatever the
// reason it was queued for.
bool enrol(const QString& userId, const Json& question, const QString& reason) {
    return review_queue_routes::addItem(review_queue_routes::reviewQueueBook().users[userId], question, reason);
}

// Finds the items whose reason is exactly "manual", so a caller of enrol has to pass that text for
// its items to appear here. A question that was already queued as a wrong answer keeps that reason
// and is not listed.
QList<ManualEnrolment> manualEnrolments(const QString& userId) {
    QList<ManualEnrolment> out;
    // constFind rather than the index operator, so asking about a student with no book does not
    // create an empty one.
    const auto user = review_queue_routes::reviewQueueBook().users.constFind(userId);
    if (user == review_queue_routes::reviewQueueBook().users.constEnd()) return out;
    for (const review_queue_routes::ReviewQueueItem& i : user->items)
        if (i.reason == QLatin1String("manual")) out.append({i.questionId, i.enrolledAt});
    return out;
}
}  // namespace sandbox::review_queue_book

// Binds the paths to the handlers above. The lambdas hold a plain pointer to the server's state,
// so that state has to outlive the router's use of them.
SANDBOX_ROUTES(review_queue) {
    using namespace review_queue_routes;
    sandbox::Router& router = server.router();
    SandboxState* s = &server.state();
    // The book lives outside SandboxState, so a reset of the state would otherwise leave old
    // queues, plans and sessions behind. Replacing it whole also starts the ids again from 1.
    s->onReset([] { reviewQueueBook() = ReviewQueueBook(); });
    router.add("GET", "/api/review-queue/due", [s](const Request& q, Response& r) { due(*s, q, r); });
    router.add("GET", "/api/review-queue/stats", [s](const Request& q, Response& r) { reviewQueueStats(*s, q, r); });
    router.add("POST", "/api/review-queue/:id/grade", [s](const Request& q, Response& r) { grade(*s, q, r); });
    router.add("POST", "/api/review-queue/enroll-from-attempt", [s](const Request& q, Response& r) { enrolFromAttempt(*s, q, r); });
    router.add("GET", "/api/analytics/calibration", [s](const Request& q, Response& r) { calibration(*s, q, r); });
    router.add("GET", "/api/analytics/topic-strength", [s](const Request& q, Response& r) { topicStrength(*s, q, r); });
    router.add("GET", "/api/analytics/question-time/:id", [s](const Request& q, Response& r) { questionTime(*s, q, r); });
    router.add("GET", "/api/duzeri/study-plan", [s](const Request& q, Response& r) { getPlan(*s, q, r); });
    router.add("POST", "/api/duzeri/study-plan", [s](const Request& q, Response& r) { generatePlan(*s, q, r); });
    router.add("PATCH", "/api/duzeri/study-plan/item/:id", [s](const Request& q, Response& r) { patchPlanItem(*s, q, r); });
    router.add("GET", "/api/duzeri/scheduled-sessions", [s](const Request& q, Response& r) { listSessions(*s, q, r); });
    router.add("POST", "/api/duzeri/scheduled-session", [s](const Request& q, Response& r) { createSession(*s, q, r); });
    router.add("PATCH", "/api/duzeri/scheduled-session/:id", [s](const Request& q, Response& r) { patchSession(*s, q, r); });
    router.add("DELETE", "/api/duzeri/scheduled-session/:id", [s](const Request& q, Response& r) { deleteSession(*s, q, r); });
    router.add("POST", "/api/duzeri/audio-explain", [s](const Request& q, Response& r) { audioExplain(*s, q, r); });
    router.add("PATCH", "/api/user-answer/confidence", [s](const Request& q, Response& r) { confidence(*s, q, r); });
}

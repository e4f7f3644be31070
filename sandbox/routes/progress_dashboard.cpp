// The progress dashboard's sections and the student-insight endpoints, every figure read from
// what the student did in this sandbox: the answers of the attempt book (dated by their last
// change), the submitted mocks with their place in the paper's field, and the question bank's
// topics. A new account starts at zero everywhere, and the weekly
// summary of a week without activity is the light-week template.
//
// The AI weekly summary has a small life of its own per student: a refresh answers "generating"
// and the summary is ready a few seconds later; "/__sandbox/weekly-summary" {"state": "ready" |
// "generating" | "failed"} pins its state for the tests and the demo. A slow section is made
// with the fault switch ("/__sandbox/faults" with mode "timeout" on one path).
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "sandbox/src/auth.h"
#include "sandbox/src/daily_target.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/lecture_watch_book.h"
#include "sandbox/src/mock_tracks.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/study_record.h"

using namespace sandbox;

namespace {
namespace progress_routes {

constexpr qint64 kGenerateMs = 3000;  // how long a refreshed weekly summary takes to write
constexpr int kMaxTopicScores = 100;
constexpr int kMaxQuizLimit = 50;

struct SummaryState {
    QString pinned;          // "ready", "generating" or "failed" from the switch; empty: none
    qint64 readyAtMs = 0;    // a refresh running until then
};

QHash<QString, SummaryState>& dashboardSummaries() {
    static QHash<QString, SummaryState> s;
    return s;
}

QDate today() { return QDateTime::currentDateTimeUtc().date(); }

// One answer the student chose, with what the reports know of it.
struct Given {
    QString questionId;
    QString topicId;
    QString topicName;
    QDate day;
    bool judged = false;
    bool right = false;
    int seconds = 0;
};

QList<Given> dashboardAnswersOf(SandboxState& s, const QString& uid) {
    QList<Given> out;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) {
        if (!AttemptBook::judged(*ue)) continue;  // a paused timed test counts once handed in
        for (const AttemptBook::Answer& a : ue->answers) {
            if (a.selected.isEmpty()) continue;
            const Json* q = s.content().question(a.questionId);
            const QDateTime at = QDateTime::fromString(a.updatedAt, Qt::ISODateWithMs);
            out.push_back({a.questionId, q ? textOf(*q, "topic_id") : QString(), q ? textOf(*q, "topicName") : QString(),
                           at.isValid() ? at.toUTC().date() : QDate(), AttemptBook::judged(*ue),
                           AttemptBook::isRight(*ue, a, s.content()), AttemptBook::seconds(a.time)});
        }
    }
    return out;
}

// The mocks taken (not tests, not practice): handed in, oldest first. `scoredOnly` keeps those
// with marks: one handed in too thin to be scored is a mock taken (of the week, of the totals) but
// no point of the trajectory, which plots marks.
std::vector<const AttemptBook::UserExam*> mocksOf(SandboxState& s, const QString& uid, bool scoredOnly = false) {
    std::vector<const AttemptBook::UserExam*> out;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) {
        const Json* exam = ue->kind.isEmpty() ? s.content().exam(ue->examId) : nullptr;
        if (!ue->submitted || ue->practice || !exam || textOf(*exam, "kind") == QLatin1String("test")) continue;
        if (!scoredOnly || AttemptBook::ranks(*ue, s.attempts().score(*ue, s.content()), s.content())) out.push_back(ue);
    }
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->submittedAt < b->submittedAt; });
    return out;
}

int pct(int part, int whole) { return whole > 0 ? int(std::lround(100.0 * part / whole)) : 0; }

// Change against last week in whole percent; from nothing to something counts as +100.
// The change against the week before in whole percent; from nothing to something is no
// percentage at all (null), and nothing to nothing is no change.
Json delta(int now, int before) {
    if (before == 0) return now > 0 ? Json() : Json(0);
    return int(std::lround(100.0 * (now - before) / before));
}

// One stretch of days. Its MCQs are the answers given in it (a question answered twice counts
// twice), as the home counts the day's MCQs and the week's recap says "You answered": a week
// never counts fewer than a day of it.
struct Bucket {
    int answers = 0;
    int seconds = 0, mocks = 0, videos = 0;
    Json json() const {
        return Json{{"questions_answered", answers}, {"time_spent_minutes", seconds / 60}, {"mocks_taken", mocks}, {"videos_watched", videos}};
    }
};

Json activity(SandboxState& s, const QString& uid) {
    const QDate t = today();
    Bucket week, last;
    std::map<QDate, Bucket> days;
    const auto bucketOf = [&](QDate day) -> Bucket* {
        const qint64 ago = day.isValid() ? day.daysTo(t) : -1;
        return ago >= 0 && ago < 7 ? &week : ago >= 7 && ago < 14 ? &last : nullptr;
    };
    for (const Given& g : dashboardAnswersOf(s, uid)) {
        Bucket* b = bucketOf(g.day);
        if (!b) continue;
        ++b->answers;
        if (b == &week) ++days[g.day].answers;
    }
    // A challenge run's picks are questions answered on the day it was handed in, as the home
    // counts them.
    for (const AttemptBook::RunPicks* run : s.attempts().runPicksOf(uid)) {
        const QDate day = run->at.toUTC().date();
        Bucket* b = bucketOf(day);
        if (!b) continue;
        b->answers += run->answered;
        if (b == &week) days[day].answers += run->answered;
    }
    // Time spent is the student's study time: reading, watching and each attempt's own time.
    const StudyTime& time = s.studyTime();
    week.seconds = 60 * time.between(s.attempts(), s.content(), uid, t.addDays(-6), t).total();
    last.seconds = 60 * time.between(s.attempts(), s.content(), uid, t.addDays(-13), t.addDays(-7)).total();
    for (int i = 0; i < 7; ++i) days[t.addDays(-i)].seconds = 60 * time.on(s.attempts(), s.content(), uid, t.addDays(-i)).total();
    for (const auto* ue : mocksOf(s, uid)) {
        Bucket* b = bucketOf(ue->submittedAt.toUTC().date());
        if (b) ++b->mocks;
        if (b == &week) ++days[ue->submittedAt.toUTC().date()].mocks;
    }
    // A lecture counts in the week the player last reported on it.
    const QHash<QDate, int> watched = LectureWatchBook::of(s).watchedByDay(uid);
    for (auto it = watched.begin(); it != watched.end(); ++it) {
        Bucket* b = bucketOf(it.key());
        if (b) b->videos += it.value();
        if (b == &week) days[it.key()].videos += it.value();
    }
    Json series = Json::array();
    for (int i = 6; i >= 0; --i) {
        const QDate d = t.addDays(-i);
        const Bucket b = days.count(d) ? days[d] : Bucket{};
        series.push_back({{"date", d.toString(Qt::ISODate).toStdString()}, {"questions_answered", b.answers},
                          {"mocks_taken", b.mocks}, {"videos_watched", b.videos}, {"time_spent_minutes", b.seconds / 60}});
    }
    const StudyRecord record(s.attempts(), s.content(), uid);
    // "week" is the rolling week, today and the six days before; "last_week" is what the
    // monthly report heads "Last 7d": the last seven days, today included, the same days. The
    // deltas compare the week with the seven days before it.
    return Json{{"week", week.json()}, {"last_week", week.json()},
                {"deltas", {{"questions_answered_pct", delta(week.answers, last.answers)},
                            {"time_spent_minutes_pct", delta(week.seconds / 60, last.seconds / 60)},
                            {"mocks_taken_pct", delta(week.mocks, last.mocks)},
                            {"videos_watched_pct", delta(week.videos, last.videos)}}},
                {"daily_series", series}, {"streak_days", record.currentStreak()}};
}

struct TopicFigures {
    QString id, name;
    int total = 0;
    QSet<QString> attempted;
    int judged = 0, right = 0;
    int accuracy() const { return pct(right, judged); }
    int coverage() const { return pct(int(attempted.size()), total); }
    QString status() const {
        if (attempted.isEmpty()) return QStringLiteral("untouched");
        if (accuracy() >= 85 && coverage() >= 60) return QStringLiteral("mastered");
        if (accuracy() >= 70) return QStringLiteral("strong");
        if (accuracy() >= 50) return QStringLiteral("practising");
        return QStringLiteral("weak");
    }
};

// Every topic of the student's course (the subjects the bank offers for their exam) and every other
// topic they answered, with their answers in it, weakest first (untouched last).
std::vector<TopicFigures> topicsOf(SandboxState& s, const QString& uid) {
    const QString exam = s.examCalendar().examOf(uid);
    QSet<QString> course;
    for (const Json& c : MockTracks::categories(s))
        if (MockTracks::offersSubject(exam, c)) course.insert(textOf(c, "_id"));
    const PractisedQuestions practised(s.attempts(), s.content(), uid);
    QSet<QString> answered;
    for (auto it = practised.verdicts().cbegin(); it != practised.verdicts().cend(); ++it)
        if (const Json* q = s.content().question(it.key())) answered.insert(textOf(*q, "topic_id"));
    std::map<QString, TopicFigures> byId;
    for (const Json& q : s.content().questions()) {
        if (!course.contains(textOf(q, "subject_id")) && !answered.contains(textOf(q, "topic_id"))) continue;
        TopicFigures& t = byId[textOf(q, "topic_id")];
        t.id = textOf(q, "topic_id");
        t.name = textOf(q, "topicName");
        ++t.total;
    }
    // A topic's accuracy is the chapter's: the right answers over every judged answer given to
    // its questions, so a topic answered wrong and later right is not "mastered" on the strength
    // of the last answer alone (a running timed test judges none, so it makes no topic weak or
    // strong).
    for (const Json& q : s.content().questions()) {
        const QString id = textOf(q, "_id");
        if (!practised.contains(id)) continue;
        auto it = byId.find(textOf(q, "topic_id"));
        if (it == byId.end()) continue;
        it->second.attempted.insert(id);
        it->second.judged += practised.answersTo(id);
        it->second.right += practised.rightAnswersTo(id);
    }
    std::vector<TopicFigures> out;
    for (auto& [id, t] : byId)
        if (!id.isEmpty()) out.push_back(t);
    static const QStringList order{"weak", "practising", "strong", "mastered", "untouched"};
    std::stable_sort(out.begin(), out.end(), [](const TopicFigures& a, const TopicFigures& b) {
        const int ra = order.indexOf(a.status()), rb = order.indexOf(b.status());
        return ra != rb ? ra < rb : a.accuracy() < b.accuracy();
    });
    return out;
}

Json dashboardTopicMastery(SandboxState& s, const QString& uid) {
    Json counts{{"mastered", 0}, {"strong", 0}, {"practising", 0}, {"weak", 0}, {"untouched", 0}};
    Json rows = Json::array();
    const auto topics = topicsOf(s, uid);
    for (const TopicFigures& t : topics) {
        const std::string status = t.status().toStdString();
        counts[status] = counts[status].get<int>() + 1;
        rows.push_back({{"topic_id", t.id.toStdString()}, {"topic_name", t.name.toStdString()}, {"total_questions", t.total},
                        {"attempted", int(t.attempted.size())}, {"correct", t.right}, {"accuracy_pct", t.accuracy()},
                        {"coverage_pct", t.coverage()}, {"status", status}});
    }
    // No answers at all: no rows, so the card shows its first-steps placeholder.
    const bool any = std::any_of(topics.begin(), topics.end(), [](const TopicFigures& t) { return !t.attempted.isEmpty(); });
    return Json{{"summary", counts}, {"total_topics", int(topics.size())}, {"topics", any ? rows : Json::array()}};
}

// The student's mocks in the paper's field: accuracy and place of each, oldest first.
struct MockPoint {
    int score = 0, accuracy = 0, rank = 0, candidates = 0;
    double percentile = 0;
    int answered = 0;
    std::vector<int> fieldAnswered;  // how many the others answered
    QString title, date;
};

std::vector<MockPoint> mockPoints(SandboxState& s, const QString& uid) {
    std::vector<MockPoint> out;
    for (const auto* ue : mocksOf(s, uid, true)) {
        const AttemptBook::Score sc = s.attempts().score(*ue, s.content());
        const CohortStanding standing(s.attempts(), *ue, sc, s.content());
        MockPoint p;
        p.score = int(std::lround(sc.marks));
        p.accuracy = pct(sc.correct, sc.attempted);
        p.rank = standing.rank();
        p.candidates = standing.candidates();
        p.percentile = standing.percentile();
        p.answered = sc.attempted;
        for (const auto& e : CohortStanding::field(s.attempts(), ue->examId, s.content()))
            if (e.attemptId != ue->id) p.fieldAnswered.push_back(e.correct + e.incorrect);
        const Json* exam = s.content().exam(ue->examId);
        p.title = exam ? textOf(*exam, "title") : QString();
        p.date = ue->submittedAt.toUTC().toString(Qt::ISODate);
        out.push_back(p);
    }
    return out;
}

double slopeOf(const std::vector<MockPoint>& points) {
    const int n = int(points.size());
    if (n < 2) return 0;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int i = 0; i < n; ++i) sx += i, sy += points[i].accuracy, sxy += i * points[i].accuracy, sxx += i * i;
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

Json mockTrajectory(SandboxState& s, const QString& uid) {
    const auto points = mockPoints(s, uid);
    Json series = Json::array();
    for (const MockPoint& p : points)
        series.push_back({{"score", p.score}, {"accuracy_pct", p.accuracy}, {"date", p.date.toStdString()},
                          {"exam_title", p.title.toStdString()}, {"predicted_rank", p.rank}});
    if (points.empty()) return Json{{"series", series}, {"trajectory", {{"direction", "flat"}, {"slope", 0.0}}}, {"total_attempts", 0}};
    const double slope = std::round(slopeOf(points) * 10) / 10;
    const MockPoint& last = points.back();
    const char* direction = slope >= 1 ? "improving" : slope <= -1 ? "declining" : "flat";
    Json shape{{"direction", direction}, {"slope", slope}};
    if (points.size() >= 2) shape["projected_next"] = std::clamp(int(std::lround(last.accuracy + slope)), 0, 100);
    const char* tone = last.accuracy >= 75 ? "celebrate" : last.accuracy >= 55 ? "encourage" : last.accuracy >= 40 ? "nudge" : "concern";
    Json prediction{{"stored_rank", QStringLiteral("%1 of %2").arg(last.rank).arg(last.candidates).toStdString()},
                    {"band", ""}, {"tone", tone}, {"accuracy_pct", last.accuracy}};
    return Json{{"series", series}, {"trajectory", shape}, {"prediction", prediction}, {"latest", series.back()},
                {"total_attempts", int(points.size())}};
}

// Share of the others below `mine`, 0 … 100.
int percentileAmong(const std::vector<int>& others, int mine) {
    if (others.empty()) return 0;
    const auto below = std::count_if(others.begin(), others.end(), [mine](int v) { return v < mine; });
    return int(std::lround(100.0 * below / double(others.size())));
}

// Every other entrant's share of right answers on the mock papers, one point per sitting: the one
// field the accuracy place reads, whichever papers the student sat, so a higher accuracy never
// ranks lower.
std::vector<int> accuracyField(SandboxState& s, const QString& uid) {
    std::vector<int> out;
    for (const Json& exam : s.content().exams()) {
        if (textOf(exam, "kind") == QLatin1String("test")) continue;
        for (const auto& e : CohortStanding::field(s.attempts(), textOf(exam, "_id"), s.content()))
            if (e.userId != uid && e.correct + e.incorrect > 0) out.push_back(pct(e.correct, e.correct + e.incorrect));
    }
    return out;
}

Json peers(SandboxState& s, const QString& uid) {
    const auto points = mockPoints(s, uid);
    int size = 0;
    double volume = 0;
    for (const MockPoint& p : points) {
        size = std::max(size, p.candidates);
        volume += percentileAmong(p.fieldAnswered, p.answered);
    }
    const int n = std::max<int>(1, int(points.size()));
    // The accuracy placed is the one the progress page shows beside it: every judged answer.
    const StudyRecord record(s.attempts(), s.content(), uid);
    const int accuracy = record.judgedAll() ? percentileAmong(accuracyField(s, uid), pct(record.correctAll(), record.judgedAll())) : 0;
    // The cohort rows carry scores only, so streaks and mock counts have no peers to rank against.
    return Json{{"cohort_label", "NEET SS aspirants"}, {"cohort_size", size}, {"sampled", false},
                {"percentiles", {{"questions_attempted", int(std::lround(volume / n))}, {"accuracy_percent", accuracy},
                                 {"current_streak_days", 0}, {"mocks_attempted", 0}}}};
}

Json correlation(SandboxState& s, const QString& uid) {
    Json topics = Json::array();
    std::vector<const TopicFigures*> read;
    const auto all = topicsOf(s, uid);
    for (const TopicFigures& t : all) {
        if (t.attempted.isEmpty()) continue;
        topics.push_back({{"topic_id", t.id.toStdString()}, {"topic_name", t.name.toStdString()}, {"mcq_attempted", int(t.attempted.size())},
                          {"mcq_total", t.total}, {"mcq_accuracy_pct", t.accuracy()}, {"reading_coverage_pct", 0},
                          {"pages_read", 0}, {"total_pages", 0}, {"has_notes_available", true}});
        if (t.attempted.size() >= 3) read.push_back(&t);
    }
    Json toRead = Json::array();
    for (std::size_t i = 0; i < read.size() && i < 3; ++i)
        toRead.push_back({{"topic_id", read[i]->id.toStdString()}, {"topic_name", read[i]->name.toStdString()},
                          {"mcq_accuracy_pct", read[i]->accuracy()}, {"reading_coverage_pct", 0}});
    // Nothing is read in the sandbox yet, so reading shows no effect either way.
    return Json{{"topics", topics},
                {"overall", {{"delta_pct", 0}, {"correlation_r", 0.0},
                             {"recommendation", read.empty() ? "Practise a few topics to compare reading with MCQs."
                                                             : "Read the notes of your weakest topics, then retry their MCQs."}}},
                {"top_to_read", toRead}, {"top_helped", Json::array()}};
}

// The minutes of the first full-length mock of the catalogue: the paper the "take a full mock"
// step leads to, timed by its own clock.
int fullMockMinutes(SandboxState& s) {
    for (const Json& e : s.content().exams())
        if (isMockExam(e) && textOf(e, "kind") != QLatin1String("sectioned")) return AttemptBook::seconds(textOf(e, "time_duration")) / 60;
    return 0;
}

Json actionPlan(SandboxState& s, const QString& uid) {
    Json steps = Json::array();
    const auto topics = topicsOf(s, uid);
    for (const TopicFigures& t : topics) {
        if (steps.size() >= 2 || t.attempted.isEmpty() || t.status() == QLatin1String("mastered")) continue;
        steps.push_back({{"id", ("drill-" + t.id).toStdString()}, {"title", ("Drill " + t.name).toStdString()},
                         {"rationale", QStringLiteral("%1% accuracy over %2 answers.").arg(t.accuracy()).arg(t.judged).toStdString()},
                         {"kind", "mcq"}, {"deep_link", ("morventazqd://notes/topic/" + t.id).toStdString()},
                         {"estimated_minutes", 20}, {"priority", int(steps.size()) + 1}});
    }
    if (steps.empty()) return Json{{"tone", "encourage"}, {"headline", ""}, {"steps", Json::array()}};
    if (mocksOf(s, uid, true).empty())
        steps.push_back({{"id", "first-mock"}, {"title", "Take a full mock"}, {"rationale", "Sets your first score on the trajectory."},
                         {"kind", "mock"}, {"deep_link", "morventazqd://mocks"}, {"estimated_minutes", fullMockMinutes(s)}, {"priority", 3}});
    return Json{{"tone", "nudge"}, {"headline", "Your next moves"}, {"steps", steps},
                {"generated_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
}

// The week's recap, written from the same figures as the activity card.
Json weeklySummary(SandboxState& s, const QString& uid) {
    const QDate t = today();
    Json base{{"week_start_iso", t.addDays(-6).toString(Qt::ISODate).toStdString()}, {"week_end_iso", t.toString(Qt::ISODate).toStdString()},
              {"model_used", "sandbox-template"}};
    SummaryState state = dashboardSummaries().value(uid);
    if (state.pinned.isEmpty()) state.pinned = dashboardSummaries().value(QStringLiteral("*")).pinned;
    const QString status = !state.pinned.isEmpty() ? state.pinned : state.readyAtMs > nowMs() ? QStringLiteral("generating") : QString();
    if (status == QLatin1String("generating") || status == QLatin1String("failed")) {
        base["status"] = status.toStdString();
        return base;
    }
    const Json a = activity(s, uid);
    const int questions = a["week"]["questions_answered"].get<int>();
    const int mocks = a["week"]["mocks_taken"].get<int>();
    // A light week is one the activity card calls empty too: nothing answered, taken, watched or
    // studied. A week of reading and lectures alone is a week with data.
    if (questions + mocks + a["week"]["videos_watched"].get<int>() + a["week"]["time_spent_minutes"].get<int>() == 0) {
        // The day's work it asks for is the student's one daily target, the coach's MCQs a day.
        const int target = dailyMcqTarget(uid);
        // A streak is restarted only by a student who once had one; a student who never
        // answered a day's question starts their first.
        const bool hadStreak = StudyRecord(s.attempts(), s.content(), uid).longestStreak() > 0;
        base.update({{"status", "skipped"}, {"headline", "A quiet week"}, {"mood", "nudge"},
                     {"summary_text", QStringLiteral("No MCQs or mocks this week yet. Your plan's %1 questions a day keep your recall alive.")
                                          .arg(target).toStdString()},
                     {"action_plan", Json::array({{{"title", QStringLiteral("Answer %1 MCQs today").arg(target).toStdString()},
                                                   {"rationale", hadStreak ? "Restarts your streak." : "Starts your first streak."}, {"kind", "mcq"}}})}});
        return base;
    }
    const Json& change = a["deltas"]["questions_answered_pct"];
    const int delta = change.is_number() ? change.get<int>() : 0;
    const auto topics = topicsOf(s, uid);
    const TopicFigures* weakest = nullptr;
    int answered = 0;
    for (const TopicFigures& tf : topics) {
        if (tf.attempted.isEmpty()) continue;
        if (!weakest) weakest = &tf;
        ++answered;
    }
    Json plan = Json::array();
    // A topic is the weakest only beside others: the one topic answered so far is named as such.
    if (weakest)
        plan.push_back({{"title", ("Revise " + weakest->name).toStdString()},
                        {"rationale", (answered > 1 ? QStringLiteral("Your weakest topic at %1%.") : QStringLiteral("The one topic you have answered so far, at %1%."))
                                          .arg(weakest->accuracy()).toStdString()},
                        {"kind", "notes"}});
    plan.push_back({{"title", mocks ? "Review your mock's wrong answers" : "Take a mock"}, {"rationale", ""}, {"kind", "mock"}});
    base.update({{"status", "ready"}, {"mood", delta >= 0 ? "celebrate" : "encourage"},
                 {"headline", QStringLiteral("%1 question%2 this week").arg(questions).arg(questions == 1 ? "" : "s").toStdString()},
                 {"summary_text", (QStringLiteral("You answered %1 MCQ%2").arg(questions).arg(questions == 1 ? "" : "s") +
                                   (change.is_number() ? QStringLiteral(" (%1%2% on last week)").arg(delta >= 0 ? "+" : "").arg(delta)
                                                       : QStringLiteral(", none the week before,")) +
                                   QStringLiteral(" and took %1 mock%2.").arg(mocks).arg(mocks == 1 ? "" : "s")).toStdString()},
                 {"action_plan", plan}});
    return base;
}

Json whatHelps(SandboxState& s, const QString& uid) {
    const StudyRecord record(s.attempts(), s.content(), uid);
    const auto topics = topicsOf(s, uid);
    const int withData = int(std::count_if(topics.begin(), topics.end(), [](const TopicFigures& t) { return t.judged > 0; }));
    if (record.judgedAll() == 0) return Json{{"my_stats", nullptr}, {"global_insights", nullptr}, {"insight_strings", Json::array()}};
    const int mine = pct(record.correctAll(), record.judgedAll());
    Json insights = Json::array();
    for (const TopicFigures& t : topics)
        if (t.judged > 0 && t.accuracy() < mine) {
            insights.push_back(QStringLiteral("%1 sits at %2%, below your %3% average — read its notes before the next drill.")
                                   .arg(t.name).arg(t.accuracy()).arg(mine).toStdString());
            break;
        }
    // No record here says which mix of questions, notes and lectures anyone studied before a mock,
    // so there is no best combination to name and no average of it.
    const Json global = Json::object();
    if (record.currentStreak() >= 3) insights.push_back(QStringLiteral("A %1-day streak: steady days lift accuracy more than long ones.").arg(record.currentStreak()).toStdString());
    return Json{{"my_stats", {{"avg_accuracy", mine}, {"topics_with_data", withData}}}, {"global_insights", global}, {"insight_strings", insights}};
}

void mockCoaching(const Request& q, Response& r) {
    const BodyReader& body = q.body;
    if (!body.value("topicScores").is_array()) return reply::json(r, Json{{"success", false}, {"message", "topicScores must be a list"}}, Status::BadRequest);
    const std::vector<BodyReader> scores = body.objects("topicScores");
    if (scores.size() > kMaxTopicScores) return reply::json(r, Json{{"success", false}, {"message", "too many topics"}}, Status::BadRequest);
    Json coaching = Json::array();
    for (const BodyReader& t : scores) {
        const std::optional<double> score = t.optionalNumber("mock_accuracy", -1e6, 1e6);
        if (!score) continue;
        const int accuracy = int(*score);
        if (accuracy >= 60) continue;
        const std::string name = t.text("topic_name").left(200).toStdString();
        coaching.push_back({{"topic_name", name}, {"mock_accuracy", accuracy},
                            {"tips", Json::array({{{"action", "read_notes"}, {"message", "Read the chapter summary before the next mock."}, {"expected_boost", 8}},
                                                  {{"action", "drill_mcq"}, {"message", "Drill 20 MCQs of this topic."}, {"expected_boost", 6}}})}});
    }
    reply::json(r, Json{{"success", true}, {"data", {{"coaching", coaching}}}});
}

// Every other student's accuracy on the topic, one figure per student who has a judged answer
// on it in a paper the student also sat: the peers the topic's place is read among.
std::vector<int> topicPeerField(SandboxState& s, const QString& uid, const QString& topicId) {
    QSet<QString> papers;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) papers.insert(ue->examId);
    std::map<QString, std::pair<int, int>> byPeer;  // judged, right
    for (const QString& paper : papers)
        for (const AttemptBook::UserExam* ue : s.attempts().allOf(paper)) {
            if (ue->userId == uid || !AttemptBook::judged(*ue)) continue;
            for (const AttemptBook::Answer& a : ue->answers) {
                const Json* q = a.selected.isEmpty() ? nullptr : s.content().question(a.questionId);
                if (!q || textOf(*q, "topic_id") != topicId) continue;
                auto& [judged, right] = byPeer[ue->userId];
                ++judged;
                right += AttemptBook::isRight(*ue, a, s.content()) ? 1 : 0;
            }
        }
    std::vector<int> field;
    for (const auto& [peer, tally] : byPeer) field.push_back(pct(tally.second, tally.first));
    return field;
}

Json peerComparison(SandboxState& s, const QString& uid, const QString& topicId) {
    for (const TopicFigures& t : topicsOf(s, uid)) {
        if (t.id != topicId) continue;
        if (t.judged == 0) return Json{{"percentile", nullptr}, {"summary", "Answer a few questions here to compare with peers."}, {"mastery", {{"overall", 0}}}};
        // No place among peers when no one else has answered the topic.
        const std::vector<int> field = topicPeerField(s, uid, topicId);
        if (field.empty())
            return Json{{"percentile", nullptr}, {"summary", "No peers have answered this topic yet."}, {"mastery", {{"overall", t.accuracy()}}}};
        return Json{{"percentile", percentileAmong(field, t.accuracy())},
                    {"summary", QStringLiteral("%1% accuracy on %2, against %3 peers.").arg(t.accuracy()).arg(t.name).arg(field.size()).toStdString()},
                    {"mastery", {{"overall", t.accuracy()}}}};
    }
    return Json{{"percentile", nullptr}, {"summary", ""}, {"mastery", {{"overall", 0}}}};
}

// The topics the student practised most in the last 7 days, with the week's answers and their
// accuracy; the change is against the 7 days before, and absent when those days had no answer
// on the topic (a new student's first week still has its focus, without a comparison).
Json recentChanges(SandboxState& s, const QString& uid) {
    struct Split { int beforeJudged = 0, beforeRight = 0, nowJudged = 0, nowRight = 0; QString id, name; };
    static constexpr int kFocusTopics = 5;
    std::map<QString, Split> byTopic;
    const QDate t = today();
    for (const Given& g : dashboardAnswersOf(s, uid)) {
        if (!g.judged || g.topicId.isEmpty() || !g.day.isValid()) continue;
        const qint64 ago = g.day.daysTo(t);
        if (ago < 0 || ago >= 14) continue;
        Split& sp = byTopic[g.topicId];
        sp.id = g.topicId;
        sp.name = g.topicName;
        const bool recent = ago < 7;
        (recent ? sp.nowJudged : sp.beforeJudged) += 1;
        (recent ? sp.nowRight : sp.beforeRight) += g.right ? 1 : 0;
    }
    std::vector<Split> practised;
    for (const auto& [id, sp] : byTopic)
        if (sp.nowJudged > 0) practised.push_back(sp);
    std::stable_sort(practised.begin(), practised.end(), [](const Split& a, const Split& b) { return a.nowJudged > b.nowJudged; });
    if (int(practised.size()) > kFocusTopics) practised.resize(kFocusTopics);
    Json topics = Json::array();
    for (const Split& sp : practised) {
        const int now = pct(sp.nowRight, sp.nowJudged);
        Json topic{{"topic_id", sp.id.toStdString()}, {"topic_name", sp.name.toStdString()}, {"after_pct", now},
                   {"recent_attempts", sp.nowJudged}, {"recent_accuracy", now}};
        if (sp.beforeJudged > 0) {
            const int before = pct(sp.beforeRight, sp.beforeJudged);
            topic["before_pct"] = before;
            topic["delta_pct"] = now - before;
        }
        topics.push_back(std::move(topic));
    }
    return Json{{"topics", topics}};
}

// The questions the student answered wrong, newest answers first, up to `limit`.
Json trapQuiz(SandboxState& s, const QString& uid, int limit) {
    Json questions = Json::array();
    QSet<QString> seen;
    const auto given = dashboardAnswersOf(s, uid);
    for (auto it = given.crbegin(); it != given.crend() && int(questions.size()) < limit; ++it) {
        if (!it->judged || it->right || seen.contains(it->questionId)) continue;
        seen.insert(it->questionId);
        const Json* q = s.content().question(it->questionId);
        if (!q) continue;
        questions.push_back({{"question_id", it->questionId.toStdString()}, {"topic_name", it->topicName.toStdString()},
                             {"question_text", q->value("question_text", Json(""))}, {"options", q->value("options", Json::array())},
                             {"correct_option", q->value("correct_option", Json(""))}});
    }
    return Json{{"questions", questions}, {"count", int(questions.size())}, {"limit", limit}};
}

void pinSummary(const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString state = body.text("state");
    static const QStringList allowed{"ready", "generating", "failed", ""};
    if (!allowed.contains(state)) return reply::json(r, Json{{"error", "state must be ready, generating, failed or empty"}}, Status::BadRequest);
    const QString user = body.text("user_id");
    const QString pinned = state == QLatin1String("ready") ? QString() : state;
    if (user.isEmpty()) {
        // Every student's summary, and those who sign in later; "ready" also ends every refresh.
        dashboardSummaries()[QStringLiteral("*")].pinned = pinned;
        if (pinned.isEmpty())
            for (SummaryState& one : dashboardSummaries()) one.readyAtMs = 0;
    } else {
        dashboardSummaries()[user].pinned = pinned;
        if (pinned.isEmpty()) dashboardSummaries()[user].readyAtMs = 0;
    }
    reply::json(r, Json{{"success", true}});
}

}  // namespace progress_routes
}  // namespace

SANDBOX_ROUTES(progress_dashboard) {
    SandboxState* s = &server.state();
    Router& router = server.router();
    s->onReset([] { progress_routes::dashboardSummaries().clear(); });
    // A signed-in GET whose "data" is `make(state, user)`.
    const auto data = [s, &router](const char* path, Json (*make)(SandboxState&, const QString&)) {
        router.add("GET", path, [s, make](const Request& q, Response& r) {
            const auto uid = signedInUser(*s, q, r);
            if (uid) reply::json(r, Json{{"success", true}, {"data", make(*s, *uid)}});
        });
    };
    data("/api/user/activity-summary", progress_routes::activity);
    data("/api/user/mock-trajectory", progress_routes::mockTrajectory);
    data("/api/user/topic-mastery", progress_routes::dashboardTopicMastery);
    data("/api/user/peers", progress_routes::peers);
    data("/api/user/correlation", progress_routes::correlation);
    data("/api/user/action-plan", progress_routes::actionPlan);
    data("/api/user/weekly-summary", progress_routes::weeklySummary);
    data("/api/student/insights/what-helps-you-most", progress_routes::whatHelps);
    data("/api/student/insights/recent-changes", progress_routes::recentChanges);
    router.add("POST", "/api/user/weekly-summary/refresh", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        progress_routes::dashboardSummaries()[*uid].readyAtMs = nowMs() + progress_routes::kGenerateMs;
        reply::json(r, Json{{"success", true}, {"data", progress_routes::weeklySummary(*s, *uid)}});
    });
    router.add("POST", "/api/student/insights/mock-coaching", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) progress_routes::mockCoaching(q, r);
    });
    // The topic id may itself hold "/" once decoded, so the id is everything between the prefix
    // and the last segment.
    router.add("GET", "/api/student/insights/topic/*", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString rest = q.params.value(QStringLiteral("*"));
        const QString suffix = QStringLiteral("/peer-comparison");
        if (!rest.endsWith(suffix) || rest.size() == suffix.size())
            return reply::json(r, Json{{"success", false}, {"message", "not found"}}, Status::NotFound);
        reply::json(r, Json{{"success", true}, {"data", progress_routes::peerComparison(*s, *uid, rest.chopped(suffix.size()))}});
    });
    router.add("GET", "/api/student/insights/trap-quiz", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        bool ok = false;
        const int limit = q.queryValue(QStringLiteral("limit")).toInt(&ok);
        if (!ok || limit < 1 || limit > progress_routes::kMaxQuizLimit)
            return reply::json(r, Json{{"success", false}, {"message", "limit must be 1 to 50"}}, Status::BadRequest);
        reply::json(r, Json{{"success", true}, {"data", progress_routes::trapQuiz(*s, *uid, limit)}});
    });
    router.add("POST", "/__sandbox/weekly-summary", [](const Request& q, Response& r) { progress_routes::pinSummary(q, r); });
}

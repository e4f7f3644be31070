// The AI study coach ("/api/brain/..."): every figure comes from the student's own attempts (the
// answers given against the key, by topic) and due work (attempts left unfinished). Per student it
// keeps the day's plan and the ticks and statuses set on it, custom tasks, finished content, the
// smart planner's inputs, the Lite setup (which switches the coach to the standalone mode), the
// study log and the day's learning techniques. Inputs are bounded; replies carry "success": true
// at the top level beside their data.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

#include "sandbox/src/auth.h"
#include "sandbox/src/daily_target.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/exam_readiness.h"
#include "sandbox/src/practised_questions.h"
#include "sandbox/src/question_topic.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// "1 question" / "6 questions": the coach's lines count in English.
QString questionsText(int n) { return QString::number(n) + (n == 1 ? QStringLiteral(" question") : QStringLiteral(" questions")); }
namespace brain_detail {

constexpr int kMaxText = 2000;
constexpr int kMaxLog = 500;
constexpr int kDrillStep = 5;  // practice answers in a topic that tick its drill task
constexpr int kDayDrills = 3;  // the weakest topics the day's plan drills

std::string brainStd(const QString& s) { return s.toStdString(); }

struct PlanTask {
    QString id, kind, title, description, deepLink, ref;  // ref: attempt id or topic id
    int minutes = 15;
    int baseline = 0;  // answers in the topic when the plan was made (`TopicStat::answers`)
    int practiceBaseline = 0;  // of them, the practice answers (`TopicStat::practiceAnswers`)
};

struct LogEntry {
    QString day, activity, topicId, topicName, selfRating, source, taskId;
    int minutes = 0, mcqs = 0, mcqsCorrect = 0;
};

struct Techniques {
    QString day, mood, reflection, recallResponse, recallAt;
    int pomodoros = 0, recallRating = -1;
    Json blocks = Json::array();
    QSet<int> reviewed;
};

struct Student {
    QString uid;
    const ExamCalendar* calendar = nullptr;  // the student's one exam day
    QString planDay;
    QList<PlanTask> plan;
    QHash<QString, QString> statuses;  // task id -> status set by the client
    QHash<QString, QString> deferTo;
    QSet<QString> contentDone;
    Json plannerInputs;  // null until the smart planner was asked
    int plannerNo = 0;
    QDate plannerCreated;
    Json liteSetup;         // null until the Lite setup was saved
    QHash<QString, QString> skipped;  // topic id -> day skipped
    QList<LogEntry> log;
    Techniques techniques;
};

QHash<QString, Student>& students() {
    static QHash<QString, Student> s;
    return s;
}

// A topic's record: its practised questions (each once) and every judged answer given in it,
// right or wrong (what ticks a drill). Its accuracy is the right answers over the answers, the
// reading the progress page's topic mastery and the chapter pages use, so the coach names the
// same weak topic at the same accuracy.
struct TopicStat {
    QString id, name;
    int attempted = 0;  // distinct questions
    int answers = 0, correct = 0;  // judged answers, and the right ones
    // Of them, the answers given in a practice: a drill of the topic is practice, so a timed test
    // or a mock that happens to hold the topic's questions drills nothing.
    int practiceAnswers = 0;
    double accuracy() const { return answers ? double(correct) / answers : 0.0; }
};

struct Record {
    QMap<QString, TopicStat> topics;  // every topic of the bank, answered or not
    QList<const AttemptBook::UserExam*> unfinished;
    int attempted = 0, correct = 0, submitted = 0;
    // The plan's week (the seven days that end today, in the platform's days): the answers given
    // in it, a challenge run's picks included, and the papers handed in.
    int weekAnswers = 0, weekSubmitted = 0;
    QStringList wrongQuestions;
    int accuracyPct() const { return attempted ? int(std::lround(100.0 * correct / attempted)) : 0; }
    int touched() const {
        int n = 0;
        for (const TopicStat& t : topics) n += t.attempted > 0 ? 1 : 0;
        return n;
    }
    // Answered topics from the weakest up, then the untouched ones.
    QList<TopicStat> weakest() const {
        QList<TopicStat> out = topics.values();
        std::stable_sort(out.begin(), out.end(), [](const TopicStat& a, const TopicStat& b) {
            if ((a.attempted > 0) != (b.attempted > 0)) return a.attempted > 0;
            return a.accuracy() < b.accuracy();
        });
        return out;
    }
};

Record recordOf(SandboxState& s, const QString& uid) {
    Record rec;
    for (const Json& q : s.content().questions()) {
        const QString id = QString::fromStdString(q.value("topic_id", std::string()));
        if (!id.isEmpty()) rec.topics[id] = TopicStat{id, QString::fromStdString(q.value("topicName", std::string()))};
    }
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const auto inWeek = [today](const QDateTime& at) { return at.isValid() && at.toUTC().date().daysTo(today) >= 0 && at.toUTC().date().daysTo(today) < 7; };
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) {
        if (ue->submitted) ++rec.submitted, rec.weekSubmitted += inWeek(ue->submittedAt) ? 1 : 0;
        else if (!ue->closed && !AttemptBook::finished(*ue, s.content())) rec.unfinished.append(ue);
        // A running timed test is not judged yet: its answers count once it is submitted, so no
        // figure of the coach tells how it is going.
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            const Json* q = s.content().question(a.questionId);
            if (!q || a.selected.isEmpty()) continue;
            const bool right = AttemptBook::isRight(*ue, a, s.content());
            TopicStat& topic = rec.topics[QString::fromStdString(q->value("topic_id", std::string()))];
            ++topic.answers;
            topic.correct += right ? 1 : 0;
            topic.practiceAnswers += ue->practice ? 1 : 0;
            ++rec.attempted;
            rec.weekAnswers += inWeek(QDateTime::fromString(a.updatedAt.isEmpty() ? a.createdAt : a.updatedAt, Qt::ISODateWithMs)) ? 1 : 0;
            if (right) ++rec.correct;
            else if (!rec.wrongQuestions.contains(a.questionId)) rec.wrongQuestions.append(a.questionId);
        }
    }
    for (const AttemptBook::RunPicks* run : s.attempts().runPicksOf(uid)) rec.weekAnswers += inWeek(run->at) ? run->answered : 0;
    const PractisedQuestions practised(s.attempts(), s.content(), uid);
    // A mistake to review is a question whose latest answer is wrong: one answered right since
    // (in any mode, an error-book retry too) is no longer one.
    rec.wrongQuestions.removeIf([&practised](const QString& id) { return practised.verdict(id) != PractisedQuestions::Verdict::wrong; });
    for (auto it = practised.verdicts().begin(); it != practised.verdicts().end(); ++it) {
        const Json* q = s.content().question(it.key());
        if (!q) continue;
        ++rec.topics[QString::fromStdString(q->value("topic_id", std::string()))].attempted;
    }
    return rec;
}

QString examName(SandboxState& s, const AttemptBook::UserExam& ue) {
    const Json* exam = s.content().exam(ue.examId);
    return exam ? QString::fromStdString(exam->value("exam_name", std::string())) : ue.title;
}

// What a "Finish …" card calls an unfinished attempt: its kind and its paper, so that a test
// and a practice of the same paper are two cards that say which is which.
QString finishHeadline(SandboxState& s, const AttemptBook::UserExam& ue) {
    return (ue.practice ? QStringLiteral("Finish your practice of ") : QStringLiteral("Finish ")) + examName(s, ue);
}

// Where an unfinished attempt stands, paper first: two cards cut to the same headline still say
// which paper each is ("Cardiology Test 1: … · 3 of 10 answered").
QString stoppedLine(SandboxState& s, const AttemptBook::UserExam& ue) {
    int answered = 0;
    for (const auto& a : ue.answers) answered += a.selected.isEmpty() ? 0 : 1;
    const Json* exam = s.content().exam(ue.examId);
    const int total = exam ? int(s.content().questionIds(*exam).size()) : 0;
    const QString where = total > 0 ? QStringLiteral("%1 of %2 answered").arg(answered).arg(total) : QStringLiteral("%1 answered").arg(answered);
    return QStringLiteral("%1 · %2").arg(examName(s, ue), where);
}

// Where an unfinished attempt is taken up again: the attempt itself, whatever its kind (a bank
// test or its practice, a mock, a practice of bookmarks, a paper of the student's own). The
// program takes such a link up as it takes up the paused session from its home: at its question,
// with its answers and clock, rather than on a list or a series where the student must find it
// again. The link also names the attempt's paper, for a device that keeps no session of it (a
// fresh home, another computer): there it opens the paper's own page, which offers to go on with
// the attempt from this record. The quiz of the day is sat in one go and goes back to the home.
QString resumeLink(SandboxState& s, const AttemptBook::UserExam& ue) {
    if (ue.kind == QLatin1String("quiz")) return QStringLiteral("morventazqd://daily-quiz");
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("resume"), ue.id);
    if (const Json* exam = s.content().exam(ue.examId)) {
        const QString series = QString::fromStdString(exam->value("category_id", std::string()));
        const bool mock = isMockExam(*exam);
        q.addQueryItem(QStringLiteral("paper"), mock ? QStringLiteral("mock") : QStringLiteral("test"));
        q.addQueryItem(QStringLiteral("id"), mock && !series.isEmpty() ? series : ue.examId);
    } else if (ue.examId == QLatin1String("bookmarks")) {
        q.addQueryItem(QStringLiteral("paper"), QStringLiteral("bookmarks"));
    } else if (const Json* test = CustomTestBook::shared().find(ue.userId, ue.examId)) {
        if (!CustomTestBook::isModule(*test)) {
            q.addQueryItem(QStringLiteral("paper"), QStringLiteral("bookmarks"));
        } else {
            q.addQueryItem(QStringLiteral("paper"), QStringLiteral("module"));
            q.addQueryItem(QStringLiteral("id"), ue.examId);
            q.addQueryItem(QStringLiteral("name"), ue.title);
            q.addQueryItem(QStringLiteral("count"), QString::number(ue.paper.size()));
            q.addQueryItem(QStringLiteral("duration"), ue.duration);
        }
    } else if (ue.kind == QLatin1String("custom")) {
        q.addQueryItem(QStringLiteral("paper"), QStringLiteral("custom"));
    }
    return QStringLiteral("morventazqd://mcq/custom?") + q.toString(QUrl::FullyEncoded);
}

// The student's one exam day: the one they gave the Lite setup or the smart planner (the latest
// of the two), else the track's, as every other reply counts to.
QDate examDate(const Student& st) { return st.calendar ? st.calendar->dayOf(st.uid) : ExamCalendar::trackDay(QDate::currentDate()); }

// Days from today to the exam day, never below zero.
int daysToExam(const Student& st) { return int(std::max<qint64>(0, QDate::currentDate().daysTo(examDate(st)))); }

// A day the student typed ("2027-04-14", "2027-04-14T00:00:00.000"); invalid when it names none.
QDate chosenDay(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

// A drill's line: the topic's accuracy as it stands, over every answer given in it (as the
// chapter pages read it), and how many answers that is.
QString drillLine(const TopicStat& t) {
    if (!t.answers) return QStringLiteral("Not started yet.");
    return QStringLiteral("%1% so far on %2.")
        .arg(int(std::lround(100 * t.accuracy())))
        .arg(t.answers == 1 ? QStringLiteral("1 answer") : QStringLiteral("%1 answers").arg(t.answers));
}

// The review task's line: the questions whose latest answer is wrong, as they stand.
QString reviewLine(const Record& rec) { return questionsText(int(rec.wrongQuestions.size())) + QStringLiteral(" answered wrongly."); }

// Whether a "Finish …" task's paper has been finished since the plan was made.
bool resumedToTheEnd(SandboxState& s, const PlanTask& t) {
    if (t.kind != QLatin1String("resume")) return false;
    const AttemptBook::UserExam* ue = s.attempts().find(t.ref);
    return ue && AttemptBook::finished(*ue, s.content());
}

// What a task says now: the plan's topics are chosen once a day, but a drill's figure, the
// mistakes to review and a paper finished follow the student's answers since, so none
// contradicts the page beside it.
QString descriptionNow(SandboxState& s, const PlanTask& t, const Record& rec) {
    if (t.kind == QLatin1String("drill")) return drillLine(rec.topics.value(t.ref));
    if (t.kind == QLatin1String("review")) return reviewLine(rec);
    if (resumedToTheEnd(s, t)) return QStringLiteral("You finished this paper; its report is complete.");
    return t.description;
}

// The day's plan is made once per day from the due work and the weakest topics; what the
// student does afterwards ticks it.
void makePlan(SandboxState& s, Student& st, const Record& rec) {
    if (st.planDay == localDateText()) return;
    st.planDay = localDateText();
    st.plan.clear();
    st.statuses.clear();
    st.deferTo.clear();
    for (const AttemptBook::UserExam* ue : rec.unfinished.mid(0, 1))
        st.plan.append({QStringLiteral("resume-") + ue->id, QStringLiteral("resume"), finishHeadline(s, *ue),
                        QStringLiteral("You left this paper part-way; finishing it keeps your report complete."),
                        resumeLink(s, *ue), ue->id, 20, 0});
    for (const TopicStat& t : rec.weakest().mid(0, kDayDrills))
        st.plan.append({QStringLiteral("drill-") + t.id, QStringLiteral("drill"), QStringLiteral("Drill ") + t.name,
                        drillLine(t),
                        QStringLiteral("morventazqd://mcq/topic/") + t.id, t.id, 15, t.answers, t.practiceAnswers});
    if (!rec.wrongQuestions.isEmpty())
        st.plan.append({QStringLiteral("review-mistakes"), QStringLiteral("review"), QStringLiteral("Review your mistakes"),
                        reviewLine(rec), QStringLiteral("morventazqd://bookmarks"),
                        QString(), 10, 0});
}

// Whether the day's drill of a topic is done: ticked on either screen that shows the day's plan
// (the coach's list or the smart planner's today), or practised enough in its topic since.
bool drillDone(const Student& st, const PlanTask& t, const Record& rec) {
    return st.statuses.value(t.id) == QLatin1String("completed") || rec.topics.value(t.ref).practiceAnswers >= t.practiceBaseline + kDrillStep;
}

QString statusOf(const Student& st, const PlanTask& t, const Record& rec, SandboxState& s) {
    if (resumedToTheEnd(s, t)) return QStringLiteral("completed");
    if (t.kind == QLatin1String("drill") && drillDone(st, t, rec)) return QStringLiteral("completed");
    if (t.kind == QLatin1String("review") && rec.wrongQuestions.isEmpty()) return QStringLiteral("completed");
    return st.statuses.value(t.id, QStringLiteral("pending"));
}

// The day's drills, in the plan's order: the one list of topics both plan screens show.
QList<const PlanTask*> dayDrills(const Student& st) {
    QList<const PlanTask*> out;
    for (const PlanTask& t : st.plan)
        if (t.kind == QLatin1String("drill")) out << &t;
    return out;
}

// The minutes a drill still asks for: the plan's minutes for its questions not yet practised
// since the plan was made (two of five done leave 9 of 15), never below one while it is open. A
// drill done keeps the minutes it took.
int drillMinutesLeft(const PlanTask& t, const Record& rec) {
    const int practised = std::clamp(rec.topics.value(t.ref).practiceAnswers - t.practiceBaseline, 0, kDrillStep);
    if (practised == kDrillStep) return t.minutes;
    return std::max(1, (t.minutes * (kDrillStep - practised) + kDrillStep - 1) / kDrillStep);
}

// The minutes a task asks for now: what is left of it, read afresh as the student goes on with
// it. An unfinished paper's are the time left on a timed attempt's clock, or a minute for each
// question still open in a practice or an untimed paper; a drill's are its questions still to
// practise; a review's are the plan's.
int taskMinutes(SandboxState& s, const PlanTask& t, const Record& rec) {
    if (t.kind == QLatin1String("drill")) return drillMinutesLeft(t, rec);
    if (t.kind != QLatin1String("resume")) return t.minutes;
    const AttemptBook::UserExam* ue = s.attempts().find(t.ref);
    if (!ue) return t.minutes;
    if (!ue->practice) {
        const Json* exam = s.content().exam(ue->examId);
        const int duration = AttemptBook::seconds(exam ? QString::fromStdString(exam->value("time_duration", std::string())) : ue->duration);
        if (duration > 0) return std::max(1, (std::max(0, duration - s.attempts().score(*ue, s.content()).seconds) + 59) / 60);
    }
    int open = 0;
    for (const QString& id : AttemptBook::questionIds(*ue, s.content())) {
        const auto a = ue->answers.constFind(id);
        open += a == ue->answers.constEnd() || a->selected.isEmpty() ? 1 : 0;
    }
    return std::max(1, open);
}

// Why the coach chose a task, from the same figures the plan was made from.
Json rationaleOf(const PlanTask& t, const Record& rec, int minutes) {
    if (t.kind == QLatin1String("drill")) {
        const TopicStat topic = rec.topics.value(t.ref);
        Json out{{"reason", t.baseline ? "Your weakest answered topic" : "A topic you have not started"}};
        if (topic.answers) out["accuracy_pct"] = 100.0 * topic.accuracy();
        out["answers_so_far"] = topic.answers;
        out["is_due"] = true;
        out["rule"] = "weakest accuracy first, untouched topics next";
        out["evidence"] = brainStd(QStringLiteral("%1 of %2 correct").arg(topic.correct).arg(topic.answers));
        return out;
    }
    if (t.kind == QLatin1String("review"))
        return Json{{"reason", "Mistakes fade fastest in the first days"}, {"wrong_answers", rec.wrongQuestions.size()},
                    {"rule", "review every wrong answer within a week"}};
    return Json{{"reason", "An unfinished paper leaves your report incomplete"}, {"estimated_minutes", minutes}};
}

Json planJson(SandboxState& s, Student& st, const Record& rec) {
    Json tasks = Json::array();
    int minutes = 0, order = 1;
    for (const PlanTask& t : st.plan) {
        const int taskTime = taskMinutes(s, t, rec);
        Json task{{"order", order++},
                  {"title", brainStd(t.title)},
                  {"description", brainStd(descriptionNow(s, t, rec))},
                  {"estimated_minutes", taskTime},
                  {"deep_link", brainStd(t.deepLink)},
                  {"rationale", rationaleOf(t, rec, taskTime)},
                  {"task_id", brainStd(t.id)},
                  {"status", brainStd(statusOf(st, t, rec, s))}};
        if (st.deferTo.contains(t.id)) task["defer_to"] = brainStd(st.deferTo.value(t.id));
        tasks.push_back(task);
        minutes += taskTime;
    }
    return Json{{"total_time_minutes", minutes}, {"total_questions", kDrillStep * int(dayDrills(st).size())}, {"message", tasks.empty() ? "Nothing due today." : "Today's plan from your answers."}, {"tasks", tasks}};
}

// The student's readiness for their exam: the one reading the exam pages and the progress
// figures serve too (the bank's accuracy over every judged answer on its papers), so the coach
// never names a readiness another screen contradicts.
int readinessScore(SandboxState& s, const QString& uid) { return ExamReadiness::ofWholeBank(s.attempts(), s.content(), uid).overallPct(); }

QString band(int score) { return score >= 70 ? QStringLiteral("green") : score >= 45 ? QStringLiteral("yellow") : QStringLiteral("red"); }


// The days the runway names. A readiness the card calls "Behind" is never on track, so a pace
// that would reach the target in time is no forecast for it (its topics are barely answered, and
// the projection's prior alone says a few answers each): the runway then names no days rather
// than "needs 1d … behind". A pace too slow for the days left is named beside "behind" as it is.
Json runwayDays(int score, int daysRequired, int daysRemaining) {
    return band(score) == QLatin1String("red") && daysRequired <= daysRemaining ? Json() : Json(daysRequired);
}

// Handlers get the student, their record and their state.
using BrainHandler = std::function<void(SandboxState&, Student&, const Record&, const Request&, Response&, const QString& uid)>;

Handler withStudent(SandboxState* s, BrainHandler handler) {
    return [s, handler](const Request& req, Response& r) {
        const std::optional<QString> uid = signedInUser(*s, req, r);
        if (!uid) return;
        Student& st = students()[*uid];
        st.uid = *uid;
        st.calendar = &s->examCalendar();
        const Record rec = recordOf(*s, *uid);
        makePlan(*s, st, rec);
        handler(*s, st, rec, req, r, *uid);
    };
}

void success(Response& r, Json body = Json::object(), Status status = Status::Ok) {
    Json out{{"success", true}};
    for (auto it = body.begin(); it != body.end(); ++it) out[it.key()] = it.value();
    reply::json(r, out, status);
}

void refuse(Response& r, const char* message, Status status = Status::BadRequest) {
    reply::json(r, Json{{"success", false}, {"message", message}}, status);
}

// A number of the body brought within [lo, hi]; `otherwise` when it is missing.
int boundedInt(const BodyReader& body, const char* key, int lo, int hi, int otherwise) {
    const std::optional<double> v = body.optionalNumber(key, -1e15, 1e15);
    return v ? int(std::clamp(*v, double(lo), double(hi))) : otherwise;
}

QString boundedText(const BodyReader& body, const char* key, int max = kMaxText) { return body.text(key).trimmed().left(max); }

// ---- the coach home

bool seededStandalone(SandboxState& s, const QString& uid) {
    const Json* user = s.accounts().user(uid);
    return user && user->value("coach_mode", std::string()) == "standalone";
}

void mode(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString& uid) {
    if (st.liteSetup.is_object()) return success(r, {{"mode", "standalone"}, {"reason", "Lite setup saved: you log your own study"}});
    if (seededStandalone(s, uid)) return success(r, {{"mode", "standalone"}, {"reason", "You study outside the app and log it here"}});
    success(r, {{"mode", "integrated"}, {"reason", rec.attempted ? "Planned from your answers in the app" : "Planned from the question bank"}});
}

// How far each topic is from the target share of right answers, in answers and in days at the
// student's pace: the one projection the readiness runway and the projections page both read.
struct Projection {
    struct Topic {
        QString id, name;
        double pKnown = 0;
        int needed = 0, days = 0;
    };
    QList<Topic> topics;
    int throughput = 10;  // answers a day: per submitted paper so far, at least ten
    int worstDays = 0;
    QString bottleneck;
    double averagePKnown = 0;
};

Projection projectionOf(const Record& rec, double target) {
    Projection out;
    out.throughput = std::max(10, rec.submitted ? rec.attempted / rec.submitted : 10);
    double sum = 0;
    for (const TopicStat& t : rec.topics) {
        const double p = (t.correct + 1.0) / (t.answers + 2.0);  // a prior of one right and one wrong
        const int needed = p >= target ? 0 : int(std::ceil((target * (t.answers + 2) - (t.correct + 1)) / (1 - target)));
        const int days = int(std::ceil(double(needed) / out.throughput));
        if (days > out.worstDays) out.worstDays = days, out.bottleneck = t.id;
        sum += p;
        out.topics.append({t.id, t.name, p, needed, days});
    }
    out.averagePKnown = rec.topics.isEmpty() ? 0.0 : sum / rec.topics.size();
    return out;
}

// Where the coach says the student stands, read once for every card: the readiness, whether
// enough MCQ bank answers stand behind it to show one at all (a ring of 100 after one right
// answer tells nothing), the readiness carried to the exam day at the pace of the submitted
// papers, and the days the slowest topic needs to reach the target.
struct Standing {
    static constexpr int kTarget = 80;  // the readiness the countdown aims at
    int score = 0;
    bool enoughData = false;
    double slope = 0;  // points a week
    int predicted = 0;
    int daysRequired = 0, daysRemaining = 0;
    // On track is the coach's one judgement of the whole, read by the countdown's pill and the
    // record: enough answers to judge, the readiness predicted for the exam day reaches
    // the target, the slowest topic gets there before the exam, and the readiness is not already
    // in the band the card calls "Behind". So no card says "On track" beside a prediction 30
    // points under its target, or beside "Behind".
    bool onTrack() const {
        return enoughData && predicted >= kTarget && runwayFeasible() && band(score) != QLatin1String("red");
    }
    // The runway's own verdict, the one the projections page gives: the slowest topic reaches the
    // target at the current pace before the exam. The runway line says how many days it needs, so
    // its word follows those days ("needs 1d" with 100 left is on track); whether the readiness
    // predicted for the exam reaches the target is the countdown's pill.
    bool runwayFeasible() const { return daysRequired <= daysRemaining; }
};

Standing standingOf(SandboxState& s, const Record& rec, const Student& st, const QString& uid) {
    const ExamReadiness ready = ExamReadiness::ofWholeBank(s.attempts(), s.content(), uid);
    Standing out;
    out.score = ready.overallPct();
    out.enoughData = !ready.insufficient();
    out.daysRemaining = daysToExam(st);
    out.daysRequired = projectionOf(rec, Standing::kTarget / 100.0).worstDays;
    out.slope = rec.submitted ? std::min(3.0, 0.5 * rec.submitted) : 0.0;
    out.predicted = int(std::lround(std::min(100.0, out.score + out.slope * out.daysRemaining / 7.0)));
    return out;
}

void readiness(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString& uid) {
    const Standing standing = standingOf(s, rec, st, uid);
    // Too few MCQ bank answers: no score and no verdict yet (the coach home then shows no
    // readiness card), rather than a ring the next answer turns upside down.
    if (!standing.enoughData) return refuse(r, "Answer at least 5 MCQ bank questions to see your readiness", Status::NotFound);
    const int score = standing.score;
    const int remaining = standing.daysRemaining;
    const int required = standing.daysRequired;
    const QList<TopicStat> weak = rec.weakest();
    Json factors = Json::array({{{"name", "mastery"}, {"value", score / 100.0}},
                                {{"name", "coverage"}, {"value", rec.topics.isEmpty() ? 0.0 : double(rec.touched()) / rec.topics.size()}},
                                {{"name", "consistency"}, {"value", std::min(1.0, rec.submitted / 5.0)}}});
    success(r, {{"readiness",
                 {{"score", score},
                  {"band", brainStd(band(score))},
                  {"factors", factors},
                  {"weakest_factor", rec.touched() * 2 < rec.topics.size() ? "coverage" : "mastery"},
                  {"recommendation", weak.isEmpty() ? "" : brainStd(QStringLiteral("Work on ") + weak.first().name)}}},
                {"runway", {{"days_remaining", remaining}, {"days_required", runwayDays(score, required, remaining)}, {"feasible", standing.runwayFeasible()}}}});
}

void briefing(SandboxState& s, Student&, const Record& rec, const Request&, Response& r, const QString& uid) {
    const Json* user = s.accounts().user(uid);
    const QString name = user ? QString::fromStdString(user->value("fullname", std::string())) : QString();
    const QList<TopicStat> weak = rec.weakest();
    success(r, {{"briefing",
                 {{"greeting", brainStd(QStringLiteral("Hello, ") + (name.isEmpty() ? QStringLiteral("doctor") : name))},
                  {"headline", brainStd(rec.attempted ? questionsText(int(rec.attempted)) + QStringLiteral(" answered, %1% correct").arg(rec.accuracyPct())
                                                      : QStringLiteral("No questions answered yet"))},
                  {"focus", weak.isEmpty() ? "" : brainStd(weak.first().name)},
                  {"encouragement", rec.attempted ? "Steady work shows in your accuracy." : "Start with one short test today."},
                  {"source", "attempts"},
                  {"blocks", Json::array()}}}});
}

void nudges(SandboxState& s, Student&, const Record& rec, const Request&, Response& r, const QString&) {
    Json out = Json::array();
    // Every attempt left part-way has its own "Finish …": none is hidden behind another.
    for (const AttemptBook::UserExam* ue : rec.unfinished)
        out.push_back({{"kind", "mock_overdue"}, {"headline", brainStd(finishHeadline(s, *ue))}, {"body", brainStd(stoppedLine(s, *ue))},
                       {"severity", "medium"}, {"cta", {{"label", "Resume"}, {"deeplink", brainStd(resumeLink(s, *ue))}}}});
    for (const TopicStat& t : rec.weakest())
        if (t.attempted && t.accuracy() < 0.5) {
            out.push_back({{"kind", "recall_decay"}, {"headline", brainStd(t.name)},
                           {"body", brainStd(QStringLiteral("%1 of %2 correct").arg(t.correct).arg(t.answers))}, {"severity", "high"},
                           {"cta", {{"label", "Drill"}, {"deeplink", brainStd(QStringLiteral("morventazqd://mcq/topic/") + t.id)}}}});
            break;
        }
    success(r, {{"nudges", out}});
}

// What to do now: the pending tasks of today's plan, the mistakes as an error-book action with
// their question ids, and the notes of the weakest topic.
void now(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString&) {
    Json decisions = Json::array();
    for (const PlanTask& t : st.plan) {
        if (statusOf(st, t, rec, s) != QLatin1String("pending") || decisions.size() >= 2) continue;
        Json d{{"type", t.kind == QLatin1String("review") ? "error_book" : t.kind == QLatin1String("resume") ? "mock_due" : brainStd(t.kind)},
               {"title", brainStd(t.title)}, {"message", brainStd(descriptionNow(s, t, rec))},
               {"cta", "Start"}, {"deep_link", brainStd(t.deepLink)}, {"estimated_minutes", taskMinutes(s, t, rec)}};
        if (t.kind == QLatin1String("review")) {
            Json ids = Json::array();
            for (const QString& q : rec.wrongQuestions.mid(0, 20)) ids.push_back(brainStd(q));
            d["route"] = {{"name", "errors_clear"}, {"args", {{"item_ids", ids}}}};
        }
        decisions.push_back(d);
    }
    const QList<TopicStat> weak = rec.weakest();
    if (!weak.isEmpty())
        decisions.push_back({{"type", "notes"}, {"title", brainStd(QStringLiteral("Read the notes of ") + weak.first().name)},
                             {"message", "Ten minutes of reading before the next drill."}, {"cta", "Read"},
                             {"estimated_minutes", 10},
                             {"route", {{"name", "read_notes"}, {"args", {{"topic_id", brainStd(weak.first().id)}, {"topic_name", brainStd(weak.first().name)}}}}}});
    success(r, {{"decisions", decisions}});
}

void dailyPlan(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString&) {
    success(r, {{"plan", planJson(s, st, rec)}});
}

// The plan's week is the platform's one week: the seven days that end today, the days the
// progress page's weekly recap counts, in the platform's days (UTC).
void weeklyPlan(SandboxState&, Student&, const Record& rec, const Request&, Response& r, const QString&) {
    const QDate d = QDateTime::currentDateTimeUtc().date();
    Json topics = Json::array();
    for (const TopicStat& t : rec.weakest().mid(0, 3))
        topics.push_back({{"topic_id", brainStd(t.id)}, {"topic_name", brainStd(t.name)}, {"accuracy", int(std::lround(100 * t.accuracy()))}});
    success(r, {{"plan",
                 {{"week_of", brainStd(d.addDays(-6).toString(Qt::ISODate))},
                  {"weekly_goals", Json::array({{{"title", "Answer 150 questions"}, {"description", brainStd(QStringLiteral("Answer 150 questions (%1 so far)").arg(rec.weekAnswers))},
                                                 {"target", 150}, {"done", rec.weekAnswers}},
                                                {{"title", "Finish two tests"}, {"description", brainStd(QStringLiteral("Finish two tests (%1 submitted)").arg(rec.weekSubmitted))},
                                                 {"target", 2}, {"done", rec.weekSubmitted}}})},
                  {"focus_topics", topics}}}});
}

// The countdown's prediction: today's readiness carried to the exam day at the pace of the
// submitted papers, with a band that narrows as more papers are submitted.
void examPlan(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString& uid) {
    const Standing standing = standingOf(s, rec, st, uid);
    const int days = standing.daysRemaining;
    const int now = standing.score;
    const double slope = standing.slope;
    // One predicted figure in whole points: the band is centred on it, so the card's "Predicted"
    // and its band's midpoint read the same number (the band narrows at the scale's ends).
    const int predicted = standing.predicted;
    const int spread = std::min({int(std::lround(12.0 / std::sqrt(1.0 + rec.submitted))), predicted, 100 - predicted});
    Json prediction{{"target_readiness", Standing::kTarget},
                    {"on_track", standing.onTrack()},
                    {"predicted_confidence", rec.submitted >= 5 ? "high" : rec.submitted >= 2 ? "medium" : "low"},
                    {"readiness_trend", slope > 0 ? "rising" : "flat"},
                    {"readiness_slope_pp_per_week", slope},
                    {"readiness_n_mocks_used", rec.submitted}};
    // Before enough MCQ bank answers there is no readiness to read (the readiness card is not
    // answered at all), so the countdown names none either: a "Now 0%" beside a mock scored at
    // 84 % would be a reading of nothing, and a prediction carried from it no better.
    if (standing.enoughData) {
        prediction["current_readiness"] = now;
        prediction["predicted_readiness_at_exam"] = predicted;
        prediction["predicted_band_pct"] = Json::array({predicted - spread, predicted + spread});
    }
    success(r, {{"plan", {{"message", brainStd(QStringLiteral("%1 days to go.").arg(days))}, {"days_to_exam", days}, {"prediction", prediction}}}});
}

// What the coach says to a question: about the topic the question names (its teaching point and
// the student's record of it), else about the student's weakest answered topic. A student with no
// answers is told so, never an accuracy of nothing.
QString coachAnswer(const std::optional<QuestionTopic>& asked, const QuestionTopic::Record& topicRecord, const Record& rec,
                    const QString& weakest) {
    if (asked) {
        QString advice = topicRecord.answered == 0 ? QStringLiteral("Start with a short drill of %1.").arg(asked->name())
                         : topicRecord.percent() < 60 ? QStringLiteral("Drill %1 next: it is below your target.").arg(asked->name())
                                                      : QStringLiteral("Keep %1 warm with a few questions a week.").arg(asked->name());
        return QStringLiteral("%1 %2 %3").arg(asked->teachingPoint(), asked->recordSentence(topicRecord), advice).trimmed();
    }
    if (rec.attempted == 0)
        return QStringLiteral("You have no answers yet to mark correct or wrong. Take one short test, then ask me about a topic.");
    return QStringLiteral("From your %1 answers so far (%2% correct), spend the next session on %3.").arg(rec.attempted).arg(rec.accuracyPct()).arg(weakest);
}

void ask(SandboxState& s, Student&, const Record& rec, const Request& req, Response& r, const QString& uid) {
    const QString question = boundedText(req.body, "question");
    const QList<TopicStat> weak = rec.weakest();
    const std::optional<QuestionTopic> asked = question.isEmpty() ? std::nullopt : QuestionTopic::of(s.content(), question);
    const QuestionTopic::Record topicRecord = asked ? asked->recordOf(s.attempts(), s.content(), uid) : QuestionTopic::Record{};
    // The topic to act on: the one asked about, else the weakest answered one.
    const bool anyAnswered = !weak.isEmpty() && weak.first().attempted > 0;
    const QString topicId = asked ? asked->id() : anyAnswered ? weak.first().id : QString();
    const QString topic = asked ? asked->name() : anyAnswered ? weak.first().name : QString();
    const QString answer = question.isEmpty() ? QStringLiteral("Ask me anything about your preparation.") : coachAnswer(asked, topicRecord, rec, topic);
    Json actions = Json::array();
    if (!topicId.isEmpty())
        actions.push_back({{"title", brainStd(QStringLiteral("Drill ") + topic)}, {"cta", "Start"},
                           {"deep_link", brainStd(QStringLiteral("morventazqd://mcq/topic/") + topicId)},
                           {"route", {{"name", "practice"}, {"args", {{"topic_id", brainStd(topicId)}}}}}});
    Json summary = Json::object();
    if (rec.attempted > 0) summary["accuracy_pct"] = rec.accuracyPct();
    success(r, {{"answer", brainStd(answer)}, {"suggested_actions", actions}, {"profile_summary", summary}});
}

const PlanTask* findTask(const Student& st, const QString& id) {
    for (const PlanTask& t : st.plan)
        if (t.id == id) return &t;
    return nullptr;
}

void completeDailyTask(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const QString id = boundedText(req.body, "task_id", 200);
    if (!findTask(st, id)) return refuse(r, "No such task today", Status::NotFound);
    st.statuses.insert(id, QStringLiteral("completed"));
    success(r);
}

void taskStatus(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const BodyReader& body = req.body;
    const QString id = boundedText(body, "task_id", 200);
    const QString status = boundedText(body, "status", 40);
    if (!findTask(st, id)) return refuse(r, "No such task today", Status::NotFound);
    if (status != QLatin1String("in_progress") && status != QLatin1String("skipped") && status != QLatin1String("deferred"))
        return refuse(r, "Invalid status");
    st.statuses.insert(id, status);
    const QDateTime deferTo = QDateTime::fromString(boundedText(body, "defer_to", 40), Qt::ISODateWithMs);
    if (status == QLatin1String("deferred") && deferTo.isValid()) st.deferTo.insert(id, deferTo.toString(Qt::ISODateWithMs));
    else st.deferTo.remove(id);
    success(r);
}

void addCustomTask(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const BodyReader& body = req.body;
    const QString description = boundedText(body, "description", 500);
    if (description.isEmpty()) return refuse(r, "description is required");
    if (st.plan.size() >= 20) return refuse(r, "Too many tasks today");
    st.plan.append({QStringLiteral("custom-%1").arg(st.plan.size() + 1), QStringLiteral("custom"), description, QString(), QString(), QString(),
                    boundedInt(body, "estimated_minutes", 1, 240, 15), 0});
    success(r);
}

void markContentDone(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const QString id = boundedText(req.body, "content_id", 200);
    if (id.isEmpty()) return refuse(r, "content_id is required");
    if (st.contentDone.size() < kMaxLog) st.contentDone.insert(id);
    success(r);
}

// ---- smart planner, projections, digest, debrief

// The smart plan: phases over the days to the exam, today's drills on the weakest topics (each
// ticked by the student or by answering in its topic), the next seven days with the off days
// and the mock days, and the adaptations made from the mistakes.
Json smartPlan(const Student& st, const Record& rec) {
    const Json& in = st.plannerInputs;
    const int mcqs = in.value("mcqs_per_day", kFirstDailyMcqTarget);
    const int hours = in.value("hours_per_day", 3);
    const int mocks = in.value("total_mocks", 4);
    QSet<int> off;
    for (const Json& d : in.value("off_days", Json::array()))
        if (d.is_number_integer()) off.insert(d.get<int>());
    const int total = std::max(1, int(st.plannerCreated.daysTo(examDate(st))));
    const int day = std::clamp(int(st.plannerCreated.daysTo(QDate::currentDate())) + 1, 1, total);
    const QString phase = day * 3 <= total ? QStringLiteral("Foundation") : day * 3 <= 2 * total ? QStringLiteral("Consolidation") : QStringLiteral("Final revision");
    const int mockEvery = std::max(1, total / std::max(1, mocks));
    Json tasks = Json::array();
    // Today's tasks are the day plan's drills, so a tick here is a tick on the coach's list too;
    // the minutes and questions are the planner's own, from its inputs.
    for (const PlanTask* drill : dayDrills(st)) {
        const TopicStat t = rec.topics.value(drill->ref);
        const bool done = drillDone(st, *drill, rec);
        tasks.push_back({{"title", brainStd(QStringLiteral("%1 questions: %2").arg(mcqs / 3).arg(t.name))},
                         {"description", t.attempted ? brainStd(QStringLiteral("%1% so far").arg(int(std::lround(100 * t.accuracy())))) : "Not started yet"},
                         {"estimated_minutes", std::max(10, hours * 60 / 3)}, {"mcq_count", mcqs / 3},
                         {"deep_link", brainStd(QStringLiteral("morventazqd://mcq/topic/") + t.id)},
                         {"topic_id", brainStd(t.id)}, {"completed", done}, {"is_adaptation", t.attempted > 0 && t.accuracy() < 0.5},
                         {"rationale", {{"reason", t.attempted ? "Weakest of your answered topics" : "Not started yet"},
                                        {"weak_topic_accuracy", 100.0 * t.accuracy()}, {"rule", "weakest topics first"}}}});
    }
    Json week = Json::array();
    for (int i = 1; i <= 7; ++i) {
        const QDate d = QDate::currentDate().addDays(i);
        const bool isOff = off.contains(d.dayOfWeek() % 7);
        const bool isMock = !isOff && (day + i) % mockEvery == 0;
        week.push_back({{"date", brainStd(d.toString(Qt::ISODate))}, {"is_off_day", isOff}, {"is_mock_day", isMock},
                        {"tasks", isOff ? Json::array() : Json::array({"drill", "drill", "review"})},
                        {"total_minutes", isOff ? 0 : hours * 60}, {"total_mcqs", isOff ? 0 : mcqs}});
    }
    Json adaptations = Json::array();
    if (!rec.wrongQuestions.isEmpty())
        adaptations.push_back({{"date", brainStd(localDateText())},
                               {"changes", Json::array({{{"message", brainStd(QStringLiteral("More review time for %1 wrongly answered questions").arg(rec.wrongQuestions.size()))}}})}});
    const int doneCount = int(std::count_if(tasks.begin(), tasks.end(), [](const Json& t) { return t["completed"] == true; }));
    return Json{{"plan_id", brainStd(QStringLiteral("sp-%1").arg(st.plannerNo))},
                {"overview", {{"exam_date", in.value("exam_date", "")}, {"total_days", total}, {"mocks_scheduled", mocks},
                              {"days_left", daysToExam(st)}, {"hours_per_day", hours}, {"mcqs_per_day", mcqs},
                              {"total_hours_planned", total * hours * (7 - int(off.size())) / 7}}},
                {"progress", {{"day", day}, {"percentage", std::round(1000.0 * (day - 1) / total) / 10}, {"tasks_done", doneCount},
                              {"mcqs_answered", rec.attempted}}},
                {"today", {{"date", brainStd(localDateText())}, {"phase", {{"name", brainStd(phase)}}}, {"tasks", tasks}}},
                {"adaptations", adaptations},
                {"upcoming_week", week}};
}

void smartToday(SandboxState&, Student& st, const Record& rec, const Request&, Response& r, const QString&) {
    if (!st.plannerInputs.is_object()) return success(r);  // no plan until the student asks for one
    success(r, {{"plan", smartPlan(st, rec)}});
}

void smartGenerate(SandboxState& s, Student& st, const Record& rec, const Request& req, Response& r, const QString& uid) {
    const BodyReader& body = req.body;
    if (!body.value("inputs").is_object()) return refuse(r, "inputs are required");
    const BodyReader in = body.object("inputs");
    Json books = Json::array();
    for (const QString& b : in.texts("include_textbooks"))
        if (books.size() < 20) books.push_back(b.left(40).toStdString());
    Json off = Json::array();
    for (const Json& d : in.list("off_days"))
        if (d.is_number_integer() && d.get<int>() >= 0 && d.get<int>() <= 7 && off.size() < 7) off.push_back(d);
    // A week of off days leaves nothing to plan.
    QSet<int> offWeekdays;
    for (const Json& d : off) offWeekdays.insert(d.get<int>() % 7);
    if (offWeekdays.size() == 7) return refuse(r, "Every day of the week is an off day");
    st.plannerInputs = Json{{"exam_date", brainStd(boundedText(in, "exam_date", 40))},
                            {"hours_per_day", boundedInt(in, "hours_per_day", 1, 16, 4)},
                            {"mcqs_per_day", boundedInt(in, "mcqs_per_day", 10, 500, kFirstDailyMcqTarget)},
                            {"total_mocks", boundedInt(in, "total_mocks", 0, 100, 4)},
                            {"study_days_per_week", boundedInt(in, "study_days_per_week", 1, 7, 6)},
                            {"off_days", off},
                            {"include_textbooks", books}};
    s.examCalendar().choose(uid, chosenDay(textOf(st.plannerInputs, "exam_date")));
    ++st.plannerNo;
    st.plannerCreated = QDate::currentDate();
    success(r, {{"plan", smartPlan(st, rec)}});
}

void smartComplete(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const BodyReader& body = req.body;
    if (!st.plannerInputs.is_object() || body.text("plan_id") != QStringLiteral("sp-%1").arg(st.plannerNo))
        return refuse(r, "No such plan", Status::NotFound);
    const int index = boundedInt(body, "task_index", -1, 100, -1);
    const QList<const PlanTask*> drills = dayDrills(st);
    if (index < 0 || index >= drills.size()) return refuse(r, "No such task");
    st.statuses.insert(drills[index]->id, QStringLiteral("completed"));
    success(r);
}

void textbooks(SandboxState& s, Student&, const Record&, const Request&, Response& r, const QString&) {
    QMap<QString, QPair<QSet<QString>, QSet<QString>>> books;  // name -> chapters, topics
    for (const Json& q : s.content().questions())
        for (const Json& ref : q.value("textbook_refs", Json::array())) {
            if (!ref.is_object()) continue;
            auto& b = books[QString::fromStdString(ref.value("book", std::string()))];
            b.first.insert(QString::fromStdString(ref.value("chapter", std::string())));
            b.second.insert(QString::fromStdString(q.value("topic_id", std::string())));
        }
    Json items = Json::array();
    for (auto it = books.cbegin(); it != books.cend(); ++it) {
        if (it.key().isEmpty()) continue;
        QString code = it.key().toUpper();
        code.replace(QRegularExpression(QStringLiteral("[^A-Z0-9]+")), QStringLiteral("_"));
        items.push_back({{"textbook_code", brainStd(code)}, {"textbook_name", brainStd(it.key())},
                         {"chapter_count", it.value().first.size()}, {"matched_topics_count", it.value().second.size()}});
    }
    success(r, {{"items", items}});
}

void projections(SandboxState&, Student& st, const Record& rec, const Request& req, Response& r, const QString&) {
    bool ok = false;
    double target = req.queryValue(QStringLiteral("target")).toDouble(&ok);
    target = ok ? qBound(0.5, target, 0.99) : 0.8;
    const int remaining = daysToExam(st);
    const Projection p = projectionOf(rec, target);
    Json topics = Json::array();
    for (const Projection::Topic& t : p.topics)
        topics.push_back({{"topic_id", brainStd(t.id)}, {"topic_name", brainStd(t.name)}, {"p_known", t.pKnown}, {"attempts_needed", t.needed},
                          {"days_to_target", t.days}, {"p_correct_next", t.pKnown}});
    success(r, {{"target", target}, {"daily_mcq_throughput", p.throughput}, {"days_remaining", remaining},
                {"days_required_bottleneck", p.worstDays}, {"feasible", p.worstDays <= remaining},
                {"bottleneck_topic_id", brainStd(p.bottleneck)}, {"average_p_known", p.averagePKnown},
                {"projections", topics}});
}

// The look back over the last weeks: per day the answers given (the day's score is its accuracy),
// the study log's minutes, the techniques' focus blocks and moods, accuracy against the window
// before, the topics answered most, and what went well or needs watching.
void digest(SandboxState& s, Student& st, const Record& rec, const Request& req, Response& r, const QString& uid) {
    const int weeks = qBound(1, req.queryValue(QStringLiteral("weeks")).toInt(), 12);
    const int days = 7 * weeks;
    const QDate end = QDate::currentDate(), start = end.addDays(-days + 1), priorStart = start.addDays(-days);
    QMap<QString, QPair<int, int>> perDay;  // day -> answered, correct
    QMap<QString, int> topicHits;
    int priorAnswered = 0, priorCorrect = 0;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) {
        if (!AttemptBook::judged(*ue)) continue;  // a running test's answers are not judged yet
        for (const AttemptBook::Answer& a : ue->answers) {
            const QDate day = QDateTime::fromString(a.updatedAt.isEmpty() ? a.createdAt : a.updatedAt, Qt::ISODateWithMs).toLocalTime().date();
            const Json* q = s.content().question(a.questionId);
            if (!day.isValid() || !q || a.selected.isEmpty()) continue;
            const bool right = AttemptBook::isRight(*ue, a, s.content());
            if (day >= priorStart && day < start) ++priorAnswered, priorCorrect += right ? 1 : 0;
            if (day < start || day > end) continue;
            auto& d = perDay[day.toString(Qt::ISODate)];
            ++d.first;
            d.second += right ? 1 : 0;
            ++topicHits[QString::fromStdString(q->value("topicName", std::string()))];
        }
    }
    QMap<QString, int> logMinutes;
    for (const LogEntry& e : st.log) logMinutes[e.day] += e.minutes;
    Json daily = Json::array();
    int answered = 0, correct = 0, run = 0, best = 0, studyDays = 0, minutes = 0, highDays = 0;
    static const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        const QString ymd = d.toString(Qt::ISODate);
        const auto v = perDay.value(ymd);
        const int dayMinutes = logMinutes.value(ymd) + v.first;  // about a minute per answer
        answered += v.first, correct += v.second, minutes += dayMinutes;
        const bool studied = dayMinutes > 0;
        studyDays += studied ? 1 : 0;
        run = studied ? run + 1 : 0;
        best = std::max(best, run);
        const int score = v.first ? int(std::lround(100.0 * v.second / v.first)) : 0;
        highDays += score >= 80 ? 1 : 0;
        if (weeks == 1 || d > end.addDays(-14)) daily.push_back({{"ymd", brainStd(ymd)}, {"composite_score", score}, {"day_of_week", names[d.dayOfWeek() - 1]}});
    }
    // The current run ends today, or yesterday while today has nothing yet, as the home's streak.
    const auto studiedOn = [&](QDate d) { return logMinutes.value(d.toString(Qt::ISODate)) + perDay.value(d.toString(Qt::ISODate)).first > 0; };
    run = 0;
    for (QDate d = studiedOn(end) ? end : end.addDays(-1); d >= start && studiedOn(d); d = d.addDays(-1)) ++run;
    Json moodCounts = Json::object();
    if (!st.techniques.mood.isEmpty() && QDate::fromString(st.techniques.day, Qt::ISODate) >= start) moodCounts[brainStd(st.techniques.mood)] = 1;
    Json accuracy = Json::object();
    if (answered) {
        accuracy["this_week_pct"] = int(std::lround(100.0 * correct / answered));
        accuracy["questions_attempted"] = answered;
        if (priorAnswered) {
            accuracy["prior_week_pct"] = int(std::lround(100.0 * priorCorrect / priorAnswered));
            accuracy["delta_pp"] = accuracy["this_week_pct"].get<int>() - accuracy["prior_week_pct"].get<int>();
        }
    }
    Json top = Json::array(), highlights = Json::array(), watch = Json::array();
    QList<QPair<int, QString>> hits;
    for (auto it = topicHits.cbegin(); it != topicHits.cend(); ++it) hits.append({it.value(), it.key()});
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, name] : hits.mid(0, 5)) top.push_back({{"name", brainStd(name)}, {"hits", n}});
    if (answered) highlights.push_back(brainStd(questionsText(int(answered)) + QStringLiteral(" answered")));
    if (best >= 3) highlights.push_back(brainStd(QStringLiteral("A %1-day study run").arg(best)));
    const QList<TopicStat> weak = rec.weakest();
    if (!weak.isEmpty() && weak.first().attempted && weak.first().accuracy() < 0.6) watch.push_back(brainStd(weak.first().name + QStringLiteral(" is below 60%")));
    const int pomodoros = QDate::fromString(st.techniques.day, Qt::ISODate) >= start ? st.techniques.pomodoros : 0;
    success(r, {{"digest",
                 {{"window", {{"start_ymd", brainStd(start.toString(Qt::ISODate))}, {"end_ymd", brainStd(end.toString(Qt::ISODate))}, {"days", days}}},
                  {"totals", {{"total_minutes", minutes}, {"study_days", studyDays}, {"avg_minutes_per_study_day", studyDays ? minutes / studyDays : 0},
                              {"total_pomodoros", pomodoros}, {"avg_completion_pct", st.plan.isEmpty() ? 0 : 100 * int(st.statuses.keys(QStringLiteral("completed")).size()) / int(st.plan.size())},
                              {"days_hit_high_score", highDays}}},
                  {"accuracy", accuracy},
                  {"daily", daily}, {"mood_counts", moodCounts}, {"top_topics", top},
                  {"streak", run}, {"best_streak", best}, {"highlights", highlights}, {"watch_outs", watch},
                  {"next_focus", weak.isEmpty() ? "" : brainStd(weak.first().name)}}}});
}

void debrief(SandboxState& s, Student&, const Record&, const Request& req, Response& r, const QString& uid) {
    const QString id = boundedText(req.body, "mock_id", 200);
    const AttemptBook::UserExam* found = nullptr;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid))
        if (ue->submitted && (ue->id == id || ue->examId == id) && (!found || ue->attemptNo > found->attemptNo)) found = ue;
    if (!found) return refuse(r, "No submitted attempt of this mock", Status::NotFound);
    const AttemptBook::Score score = s.attempts().score(*found, s.content());
    QMap<QString, TopicStat> topics;
    for (const AttemptBook::Answer& a : found->answers) {
        const Json* q = s.content().question(a.questionId);
        if (!q || a.selected.isEmpty()) continue;
        TopicStat& t = topics[QString::fromStdString(q->value("topicName", std::string()))];
        t.name = QString::fromStdString(q->value("topicName", std::string()));
        ++t.attempted;
        ++t.answers;
        t.correct += a.selected == QString::fromStdString(q->value("correct_option", std::string())) ? 1 : 0;
    }
    Json breakdown = Json::array(), five = Json::array();
    for (const TopicStat& t : topics) {
        const double pct = 100 * t.accuracy();
        breakdown.push_back({{"topic_name", brainStd(t.name)}, {"attempted", t.attempted}, {"correct", t.correct}, {"accuracy_pct", pct},
                             {"severity", pct < 50 ? "high" : pct < 75 ? "medium" : "low"}});
        if (pct < 75 && five.size() < 5) five.push_back(brainStd(QStringLiteral("Revisit %1 (%2 of %3)").arg(t.name).arg(t.correct).arg(t.attempted)));
    }
    const std::pair<int, int> rank = s.attempts().rankOf(*found, score, s.content());
    success(r, {{"debrief",
                 {{"score", {{"raw", int(score.marks)}, {"attempted", score.attempted},
                             {"accuracy_pct", score.attempted ? 100.0 * score.correct / score.attempted : 0.0}, {"time_min", score.seconds / 60.0}}},
                  {"topic_breakdown", breakdown},
                  {"rank_estimate", brainStd(QStringLiteral("%1 of %2").arg(rank.first).arg(rank.second))},
                  {"five_things", five},
                  {"next_72_hours", five.empty() ? "Keep your pace with one mock." : "Drill the topics above before your next mock."},
                  {"long_term_pattern", score.incorrect > score.correct ? "More wrong than right: slow down on long stems." : "Accuracy holds; build speed."},
                  {"source", "attempt"}}}});
}

// ---- Lite mode

// The Lite plan's study phase by the days left, on the bands the setup wizard shows.
const char* litePhase(int daysLeft) {
    if (daysLeft <= 14) return "peak";
    if (daysLeft <= 30) return "sharpen";
    if (daysLeft <= 60) return "strengthen";
    if (daysLeft <= 120) return "build";
    return "foundation";
}

// The answered topics counted by their accuracy: below 30 % critical, 30-49 weak, 50-69
// developing, 70-84 strong, 85 and above mastered; the rest untouched.
Json liteReadinessBuckets(const Record& rec) {
    int critical = 0, weak = 0, developing = 0, strong = 0, mastered = 0;
    for (const TopicStat& t : rec.topics) {
        if (!t.attempted) continue;
        const double a = t.accuracy();
        ++(a < 0.30 ? critical : a < 0.50 ? weak : a < 0.70 ? developing : a < 0.85 ? strong : mastered);
    }
    return {{"topics_mastered", mastered}, {"topics_strong", strong}, {"topics_developing", developing},
            {"topics_weak", weak},         {"topics_critical", critical}};
}

void liteToday(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString& uid) {
    if (!st.liteSetup.is_object()) return success(r, {{"needs_setup", true}});
    const Json& exam = st.liteSetup["exam"];
    const int session = st.liteSetup["preferences"].value("session_length_minutes", 30);
    Json tasks = Json::array();
    int total = 0, priority = 1;
    for (const TopicStat& t : rec.weakest()) {
        const QString taskId = QStringLiteral("lite-") + t.id;
        // A task logged today (done, timed or logged by hand) leaves today's plan.
        const bool logged = std::any_of(st.log.cbegin(), st.log.cend(), [&taskId](const LogEntry& e) { return e.taskId == taskId && e.day == localDateText(); });
        if (logged || st.skipped.value(t.id) == localDateText() || tasks.size() >= 3) continue;
        // The second task of the day is a block of questions, scored by hand.
        const bool mcq = priority == 2;
        const char* type = mcq ? "mcq_practice" : t.attempted ? "revision" : "reading";
        tasks.push_back({{"task_id", brainStd(taskId)}, {"type", type},
                         {"topic_id", brainStd(t.id)}, {"topic_name", brainStd(t.name)},
                         {"reason", mcq ? "Questions fix what you read" : t.attempted ? "Weakest of your answered topics" : "Not studied yet"},
                         {"priority", priority++},
                         {"estimated_minutes", session}, {"composite", int(std::lround(100 * (1 - t.accuracy())))},
                         {"standalone_instructions", brainStd(mcq ? QStringLiteral("Answer 20 questions on %1 from your question bank, then log the score.").arg(t.name)
                                                                  : QStringLiteral("Read %1 in your own notes, then log it.").arg(t.name))}});
        total += session;
    }
    int streak = 0;
    for (QDate d = QDate::currentDate();; d = d.addDays(-1)) {
        const QString day = d.toString(Qt::ISODate);
        if (std::none_of(st.log.cbegin(), st.log.cend(), [&day](const LogEntry& e) { return e.day == day; })) break;
        ++streak;
    }
    const int touched = rec.touched(), n = int(rec.topics.size());
    Json readiness = liteReadinessBuckets(rec);
    readiness["overall_percentage"] = readinessScore(s, uid);
    readiness["topics_untouched"] = n - touched;
    readiness["coverage_percentage"] = n ? 100 * touched / n : 0;
    readiness["universe_size"] = n;
    success(r, {{"needs_setup", false}, {"date", brainStd(localDateText())}, {"phase", litePhase(daysToExam(st))},
                {"days_remaining", daysToExam(st)},
                {"daily_minutes", int(std::lround(60 * st.liteSetup["preferences"].value("daily_hours", 2.0)))},
                {"total_estimated_minutes", total}, {"plan_version_hash", brainStd(QStringLiteral("v%1-%2").arg(localDateText()).arg(st.log.size()))},
                {"exam", exam},
                {"readiness", readiness},
                {"streak", {{"current", streak}, {"at_risk", streak > 0 && std::none_of(st.log.cbegin(), st.log.cend(), [](const LogEntry& e) { return e.day == localDateText(); })}}},
                {"tasks", tasks}});
}

void liteWeekly(SandboxState&, Student& st, const Record&, const Request&, Response& r, const QString&) {
    const QDate end = QDate::currentDate(), start = end.addDays(-6);
    QSet<QString> days, touched;
    QMap<QString, LogEntry> perTopic;  // minutes and sessions summed; the last rating kept
    QMap<QString, int> sessions;
    Json mix = Json::object();
    int minutes = 0, count = 0, mcqs = 0, correct = 0;
    for (const LogEntry& e : st.log) {
        const QDate day = QDate::fromString(e.day, Qt::ISODate);
        if (day < start || day > end) continue;
        days.insert(e.day);
        minutes += e.minutes, ++count, mcqs += e.mcqs, correct += e.mcqsCorrect;
        mix[brainStd(e.activity)] = mix.value(brainStd(e.activity), 0) + e.minutes;
        if (e.topicName.isEmpty()) continue;
        touched.insert(e.topicName);
        LogEntry& t = perTopic[e.topicName];
        t.minutes += e.minutes;
        if (!e.selfRating.isEmpty()) t.selfRating = e.selfRating;
        ++sessions[e.topicName];
    }
    // The topics that took the most time, longest first.
    QStringList byTime = perTopic.keys();
    std::stable_sort(byTime.begin(), byTime.end(), [&perTopic](const QString& a, const QString& b) { return perTopic[a].minutes > perTopic[b].minutes; });
    Json top = Json::array();
    for (const QString& name : byTime.mid(0, 5)) {
        const LogEntry& t = perTopic[name];
        top.push_back({{"topic_name", brainStd(name)}, {"minutes", t.minutes}, {"sessions", sessions.value(name)},
                       {"last_self_rating", t.selfRating.isEmpty() ? Json() : Json(brainStd(t.selfRating))}});
    }
    Json stats{{"days_studied", days.size()}, {"total_minutes", minutes}, {"sessions_count", count}, {"topics_touched", touched.size()},
               {"mcqs_attempted", mcqs}, {"mcq_accuracy", mcqs ? Json(int(std::lround(100.0 * correct / mcqs))) : Json()}};
    success(r, {{"week_start", brainStd(start.toString(Qt::ISODate))}, {"week_end", brainStd(end.toString(Qt::ISODate))},
                {"stats", stats}, {"top_topics", top}, {"activity_mix", mix},
                {"ai_summary", brainStd(QStringLiteral("%1 minutes over %2 %3.").arg(minutes).arg(days.size()).arg(days.size() == 1 ? QStringLiteral("day") : QStringLiteral("days")))},
                {"ai_encouragement", days.size() >= 4 ? "A steady week." : "A little every day beats a long session once a week."},
                {"ai_next_week_focus", Json::array({"Log every session", "Add questions after reading"})}});
}

void skipTopic(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const QString topic = boundedText(req.body, "topic_id", 200);
    if (topic.isEmpty()) return refuse(r, "topic_id is required");
    if (st.skipped.size() < kMaxLog) st.skipped.insert(topic, localDateText());
    success(r);
}

void appendLog(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const BodyReader& body = req.body;
    LogEntry e;
    e.activity = boundedText(body, "activity_type", 40);
    e.minutes = boundedInt(body, "duration_minutes", 0, 720, -1);
    if (e.activity.isEmpty() || e.minutes < 1) return refuse(r, "activity_type and duration_minutes are required");
    const QDateTime started = QDateTime::fromString(boundedText(body, "started_at", 40), Qt::ISODateWithMs);
    e.day = started.isValid() ? started.toLocalTime().date().toString(Qt::ISODate) : localDateText();
    e.topicId = boundedText(body, "topic_id", 200);
    e.topicName = boundedText(body, "topic_name", 200);
    e.selfRating = boundedText(body, "self_rating", 40);
    e.source = boundedText(body, "source", 200);
    e.taskId = boundedText(body, "brain_task_id", 200);
    const BodyReader mcq = body.object("mcq_data");
    e.mcqs = boundedInt(mcq, "questions_attempted", 0, 1000, 0);
    e.mcqsCorrect = boundedInt(mcq, "questions_correct", 0, e.mcqs, 0);
    if (st.log.size() >= kMaxLog) st.log.removeFirst();
    st.log.append(e);
    success(r, {{"entry", {{"day", brainStd(e.day)}, {"activity_type", brainStd(e.activity)}, {"duration_minutes", e.minutes}}}}, Status::Created);
}

void liteSetup(SandboxState& s, Student& st, const Record&, const Request& req, Response& r, const QString& uid) {
    const BodyReader& body = req.body;
    if (!body.value("exam").is_object() || !body.value("preferences").is_object()) return refuse(r, "exam and preferences are required");
    const BodyReader exam = body.object("exam");
    const BodyReader prefs = body.object("preferences");
    Json sources = Json::array();
    for (const QString& src : body.object("standalone").texts("study_sources"))
        if (sources.size() < 20) sources.push_back(src.left(80).toStdString());
    const double hours = prefs.number("daily_hours", 2.0, -1e9, 1e9);
    st.liteSetup = Json{{"exam", {{"type", brainStd(boundedText(exam, "type", 80))}, {"name", brainStd(boundedText(exam, "name", 120))},
                                  {"date", brainStd(boundedText(exam, "date", 40))}, {"subject", brainStd(boundedText(exam, "subject", 120))}}},
                        {"preferences", {{"daily_hours", qBound(0.5, hours, 16.0)}, {"study_days_per_week", boundedInt(prefs, "study_days_per_week", 1, 7, 6)},
                                         {"session_length_minutes", boundedInt(prefs, "session_length_minutes", 10, 180, 30)},
                                         {"notification_time", brainStd(boundedText(prefs, "notification_time", 10))}}},
                        {"standalone", {{"study_sources", sources}}}};
    s.examCalendar().choose(uid, chosenDay(textOf(st.liteSetup["exam"], "date")));
    success(r);
}

// ---- learning techniques of the day

Techniques& techniquesOf(Student& st) {
    if (st.techniques.day != localDateText()) {
        st.techniques = Techniques();
        st.techniques.day = localDateText();
    }
    return st.techniques;
}

Json recallPromptOf(SandboxState& s, Student& st, const Record& rec) {
    const Techniques& t = techniquesOf(st);
    const QString qid = rec.wrongQuestions.isEmpty() ? QString() : rec.wrongQuestions.first();
    const Json* q = qid.isEmpty() ? nullptr : s.content().question(qid);
    const QString topic = q ? QString::fromStdString(q->value("topicName", std::string())) : (rec.weakest().isEmpty() ? QString() : rec.weakest().first().name);
    if (topic.isEmpty()) return Json();
    Json out{{"prompt", brainStd(QStringLiteral("Without looking: what is the key point of %1 you got wrong last time?").arg(topic))},
             {"topic_name", brainStd(topic)}, {"response", brainStd(t.recallResponse)}};
    if (t.recallRating >= 0) out["self_rating"] = t.recallRating;
    if (!t.recallAt.isEmpty()) out["responded_at"] = brainStd(t.recallAt);
    return out;
}

Json preSleepQueue(SandboxState& s, Student& st, const Record& rec) {
    const Techniques& t = techniquesOf(st);
    Json queue = Json::array();
    for (const QString& qid : rec.wrongQuestions.mid(0, 5)) {
        const Json* q = s.content().question(qid);
        if (!q) continue;
        const int index = int(queue.size());
        queue.push_back({{"hint", q->value("concise_explanation", std::string()).substr(0, 200)},
                         {"topic_name", q->value("topicName", std::string())}, {"reviewed", t.reviewed.contains(index)}});
    }
    return queue;
}

Json scoreOf(SandboxState& s, Student& st, const Record& rec) {
    const Techniques& t = techniquesOf(st);
    const int recall = t.recallResponse.isEmpty() ? 0 : 25;
    const int focus = std::min(t.pomodoros, 4) * 10;
    const int queueSize = int(preSleepQueue(s, st, rec).size());
    const int sleep = queueSize ? 20 * int(t.reviewed.size()) / queueSize : 0;
    const int reflect = t.reflection.isEmpty() ? 0 : 15;
    return Json{{"total", recall + focus + sleep + reflect}, {"active_recall", recall}, {"pomodoro", focus}, {"pre_sleep", sleep}, {"reflection", reflect}};
}

void techToday(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString&) {
    const Techniques& t = techniquesOf(st);
    success(r, {{"session",
                 {{"mood", brainStd(t.mood)}, {"pomodoro_completed", t.pomodoros}, {"pomodoro_blocks", t.blocks},
                  {"active_recall", recallPromptOf(s, st, rec)}, {"pre_sleep_queue", preSleepQueue(s, st, rec)},
                  {"reflection", brainStd(t.reflection)}, {"daily_score", scoreOf(s, st, rec)}}}});
}

void techRecallPrompt(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString&) {
    success(r, {{"prompt", recallPromptOf(s, st, rec)}});
}

void techMood(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const QString mood = boundedText(req.body, "mood", 40);
    if (mood.isEmpty()) return refuse(r, "mood is required");
    techniquesOf(st).mood = mood;
    success(r);
}

void techRecallRespond(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    const BodyReader& body = req.body;
    Techniques& t = techniquesOf(st);
    t.recallResponse = boundedText(body, "response");
    t.recallRating = boundedInt(body, "self_rating", 0, 5, -1);
    t.recallAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    success(r);
}

void techPomodoroStart(SandboxState&, Student& st, const Record&, const Request&, Response& r, const QString&) {
    Techniques& t = techniquesOf(st);
    if (t.blocks.size() < 48) t.blocks.push_back({{"started_at", brainStd(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))}});
    success(r);
}

void techPomodoroComplete(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    Techniques& t = techniquesOf(st);
    const BodyReader& body = req.body;
    const bool interrupted = body.flag("was_interrupted");
    if (!t.blocks.empty()) t.blocks.back()["was_interrupted"] = interrupted;
    if (!interrupted) ++t.pomodoros;
    success(r);
}

void techPreSleepBuild(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString&) {
    success(r, {{"queue", preSleepQueue(s, st, rec)}});
}

void techPreSleepReviewed(SandboxState& s, Student& st, const Record& rec, const Request& req, Response& r, const QString&) {
    const int index = boundedInt(req.body, "item_index", -1, 100, -1);
    if (index < 0 || index >= int(preSleepQueue(s, st, rec).size())) return refuse(r, "No such item");
    techniquesOf(st).reviewed.insert(index);
    success(r);
}

void techReflection(SandboxState&, Student& st, const Record&, const Request& req, Response& r, const QString&) {
    techniquesOf(st).reflection = boundedText(req.body, "reflection");
    success(r);
}

void techScore(SandboxState& s, Student& st, const Record& rec, const Request&, Response& r, const QString&) {
    success(r, {{"score", scoreOf(s, st, rec)}});
}

}  // namespace brain_detail
}  // namespace

int sandbox::dailyMcqTarget(const QString& userId) {
    const auto it = brain_detail::students().constFind(userId);
    if (it == brain_detail::students().cend() || !it->plannerInputs.is_object()) return kFirstDailyMcqTarget;
    const Json& n = it->plannerInputs.value("mcqs_per_day", Json());
    return n.is_number_integer() ? n.get<int>() : kFirstDailyMcqTarget;
}

SANDBOX_ROUTES(brain) {
    using namespace brain_detail;
    Router& router = server.router();
    SandboxState* s = &server.state();
    s->onReset([] { students().clear(); });
    // The student's record (/__sandbox/figures) carries the coach's one verdict: the readiness
    // band, whether the runway is on track, and the weak topic every coach card names.
    s->addFigures("coach", [s](const QString& uid) {
        Student& st = students()[uid];
        st.uid = uid;
        st.calendar = &s->examCalendar();
        const Record rec = recordOf(*s, uid);
        const Standing standing = standingOf(*s, rec, st, uid);
        const QList<TopicStat> weak = rec.weakest();
        return Json{{"band", brainStd(band(standing.score))},
                    {"readiness_shown", standing.enoughData},
                    {"on_track", standing.onTrack()},
                    {"runway_on_track", standing.runwayFeasible()},
                    {"runway_named", !runwayDays(standing.score, standing.daysRequired, standing.daysRemaining).is_null()},
                    {"focus", weak.isEmpty() ? "" : brainStd(weak.first().name)}};
    });
    const QList<std::tuple<const char*, const char*, BrainHandler>> routes{
        {"GET", "mode", mode},
        {"GET", "readiness", readiness},
        {"GET", "daily-briefing", briefing},
        {"GET", "nudges", nudges},
        {"GET", "now", now},
        {"GET", "daily-plan", dailyPlan},
        {"GET", "weekly-plan", weeklyPlan},
        {"GET", "exam-plan", examPlan},
        {"POST", "ask", ask},
        {"POST", "complete-task", completeDailyTask},
        {"POST", "task-status", taskStatus},
        {"POST", "smart-planner/add-custom-task", addCustomTask},
        {"POST", "smart-planner/mark-content-done", markContentDone},
        {"GET", "smart-planner/today", smartToday},
        {"POST", "smart-planner/generate", smartGenerate},
        {"POST", "smart-planner/complete-task", smartComplete},
        {"GET", "available-textbooks", textbooks},
        {"GET", "projections", projections},
        {"GET", "weekly-digest", digest},
        {"POST", "mock-debrief", debrief},
        {"GET", "lite/today", liteToday},
        {"GET", "lite/weekly", liteWeekly},
        {"POST", "lite/topic/skip", skipTopic},
        {"POST", "log/append", appendLog},
        {"POST", "lite/setup", liteSetup},
        {"GET", "techniques/today", techToday},
        {"POST", "techniques/mood", techMood},
        {"GET", "techniques/recall-prompt", techRecallPrompt},
        {"POST", "techniques/recall-respond", techRecallRespond},
        {"POST", "techniques/pomodoro/start", techPomodoroStart},
        {"POST", "techniques/pomodoro/complete", techPomodoroComplete},
        {"POST", "techniques/pre-sleep/build", techPreSleepBuild},
        {"POST", "techniques/pre-sleep/reviewed", techPreSleepReviewed},
        {"POST", "techniques/reflection", techReflection},
        {"POST", "techniques/compute-score", techScore},
    };
    for (const auto& [method, path, handler] : routes)
        router.add(QString::fromLatin1(method), QStringLiteral("/api/brain/") + QLatin1String(path), withStudent(s, handler));
}

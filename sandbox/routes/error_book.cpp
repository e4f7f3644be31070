// The student's error book, kept from the attempt book: every judged answer of every submitted
// (or practice) attempt that was wrong, a lucky guess, slow or changed from the key becomes one
// entry per question (the latest attempt decides its type). What the student does to the book
// (retries, graduations, snoozes) is kept beside it, so every read below is derived from the same
// entries and no two views disagree. A lucky guess or a slow answer that was right is kept under
// its type for the student to confirm, yet it is no error: only a read filtered to its type, or by
// its id, sees it, and no count of errors holds it:
//   GET  /student/error-book            the list (status, sort, limit, offset, scope+id, filters)
//   GET  /student/error-book/summary    counts; /grouped, /hotspots, /vs-toppers, /decay,
//        /heatmap, /reading, /by-concept, /impact, /scopes-tree, /daily-drill, /topic-mastery,
//        /warmup, /patterns (POST /patterns/refresh) the derived views
//   POST /student/error-book/:id/retry  {is_correct, time_spent_seconds}: a correct retry adds
//        one to the streak, a wrong one resets it; three in a row graduate the entry. A retry is
//        an answer of the student's too: it joins the attempt book as a one-question practice of
//        its own, so every figure that counts answers (the day's questions, a topic's accuracy,
//        a bookmark's latest verdict) counts it, while the entry keeps the answer that made it
//   POST /student/error-book/bulk-graduate {entry_ids}, /bulk-snooze {entry_ids, days},
//        /build-custom-set {scopes, count}, /check-batch {question_ids}
//   GET/PATCH /student/review-progress  where review mode stopped, per attempt, filter and order
#include <QDateTime>
#include <limits>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

#include "sandbox/routes/error_book_entries.h"
#include "sandbox/routes/review_queue_book.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace error_book_routes {

constexpr int kSlowSeconds = 90;
constexpr int kGraduateStreak = 3;
constexpr int kMaxIds = 500;

// What the student did to one entry.
struct ErrorBookProgress {
    int streak = 0;
    bool graduated = false;
    QDateTime lastRetriedAt, graduatedAt, snoozedUntil;
};

// The attempts a retry books its answer in.
const QLatin1String kRetryKind("error_book");

// The student's latest chosen option of one question over every judged attempt, and when.
struct LatestAnswer {
    QString selected;
    QDateTime at;
};

struct Entry {
    QString id, questionId, type, studentAnswer, sourceType, examId, categoryId;
    LatestAnswer answered;  // the latest option chosen in an attempt, which the error's own may predate
    QStringList attempts;  // every attempt the question went wrong in
    int seconds = 0;
    QDateTime createdAt;
    const Json* question = nullptr;
    ErrorBookProgress progress;
    int priority() const {
        static const QHash<QString, int> base{{"changed_to_wrong", 90}, {"slow_wrong", 85}, {"incorrect", 75},
                                              {"lucky_guess", 62}, {"slow_correct", 45}};
        return std::clamp(base.value(type, 60) + 5 * (int(attempts.size()) - 1) - 15 * progress.streak, 0, 100);
    }
    bool snoozed(const QDateTime& now) const { return progress.snoozedUntil.isValid() && progress.snoozedUntil > now; }
    bool active(const QDateTime& now) const { return !progress.graduated && !snoozed(now); }
    bool manual = false;  // the student added it ("Add to Error Book")
    // A lucky guess or a slow correct answer was right: it is kept for the student to confirm,
    // listed under its own type, and counted in no figure of errors, unless the student added it
    // by hand, which makes it an entry like any other.
    bool rightAnswer() const { return !manual && (type == QLatin1String("lucky_guess") || type == QLatin1String("slow_correct")); }
    QString topic() const { return textOf(*question, "topicName"); }
    // What "last time" names: the latest option the student chose for the question, in any
    // judged attempt, a retry of this entry's included.
    QString lastAnswer() const { return answered.selected; }
};

QHash<QString, QHash<QString, ErrorBookProgress>>& progressBook() {  // user → entry id → progress
    static QHash<QString, QHash<QString, ErrorBookProgress>> book;
    return book;
}

QString sourceOf(const Json* exam, const AttemptBook::UserExam& ue) {
    if (ue.kind == QLatin1String("quiz")) return QStringLiteral("quiz");
    if (exam && textOf(*exam, "kind") == QLatin1String("mock")) return QStringLiteral("mock");
    return QStringLiteral("mcq_bank");
}

// The entry type of one judged answer, or "" when the answer was right in good time.
QString typeOf(const AttemptBook::Answer& a, const QString& key, int seconds) {
    if (a.selected.isEmpty()) return {};
    const bool right = a.selected == key;
    if (!right && a.history.contains(key)) return QStringLiteral("changed_to_wrong");
    if (!right) return seconds > kSlowSeconds ? QStringLiteral("slow_wrong") : QStringLiteral("incorrect");
    if (!a.guess.isEmpty()) return QStringLiteral("lucky_guess");
    if (seconds > kSlowSeconds) return QStringLiteral("slow_correct");
    return {};
}

// Which entries a read covers: the errors alone (every count and derived view), or the right
// answers kept beside them too (a read by id, or the list filtered to a right answer's type).
enum class Kept { errors, withRightAnswers };

QDateTime answeredAt(const AttemptBook::Answer& a) {
    return QDateTime::fromString(a.updatedAt.isEmpty() ? a.createdAt : a.updatedAt, Qt::ISODateWithMs);
}

// The questions the student added by hand are entries too: one answered wrongly keeps the entry
// its answer made, any other (answered right, or not yet answered) is kept as the student's own
// pick, from the moment it was added.
void addManualEntries(SandboxState& s, const QString& uid, std::map<QString, Entry>& byQuestion) {
    for (const review_queue_book::ManualEnrolment& m : review_queue_book::manualEnrolments(uid)) {
        const Json* q = s.content().question(m.questionId);
        if (!q) continue;
        Entry& e = byQuestion[m.questionId];
        e.manual = true;
        if (!e.id.isEmpty()) continue;
        e.id = QStringLiteral("eb-") + m.questionId;
        e.questionId = m.questionId;
        e.question = q;
        e.type = QStringLiteral("bookmarked");
        e.sourceType = QStringLiteral("manual");
        e.categoryId = textOf(*q, "subject_id");
        e.createdAt = m.at;
    }
}

std::vector<Entry> entriesOf(SandboxState& s, const QString& uid, Kept kept = Kept::errors) {
    std::map<QString, Entry> byQuestion;
    std::map<QString, LatestAnswer> latest;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(uid)) {
        if (!AttemptBook::judged(*ue)) continue;
        const Json* exam = s.content().exam(ue->examId);
        for (const AttemptBook::Answer& a : ue->answers) {
            const Json* q = s.content().question(a.questionId);
            if (!q) continue;
            if (!a.selected.isEmpty()) {
                LatestAnswer& last = latest[a.questionId];
                const QDateTime at = answeredAt(a);
                if (last.selected.isEmpty() || !at.isValid() || !last.at.isValid() || at >= last.at) last = {a.selected, at};
            }
            // A retry answers the entry; it does not make one, nor change the answer that made it.
            if (ue->kind == kRetryKind) continue;
            const int secs = AttemptBook::secondsOn(*ue, a);
            const QString type = typeOf(a, textOf(*q, "correct_option"), secs);
            if (type.isEmpty()) continue;
            Entry& e = byQuestion[a.questionId];
            e.id = QStringLiteral("eb-") + a.questionId;
            e.questionId = a.questionId;
            e.question = q;
            e.type = type;
            e.studentAnswer = a.selected;
            e.seconds = secs;
            e.sourceType = sourceOf(exam, *ue);
            e.examId = ue->examId;
            e.categoryId = exam ? textOf(*exam, "category_id") : textOf(*q, "subject_id");
            if (!e.attempts.contains(ue->id)) e.attempts << ue->id;
            if (!e.createdAt.isValid()) e.createdAt = ue->submittedAt.isValid() ? ue->submittedAt : ue->createdAt;
        }
    }
    addManualEntries(s, uid, byQuestion);
    std::vector<Entry> out;
    const QHash<QString, ErrorBookProgress>& mine = progressBook()[uid];
    for (auto& [id, e] : byQuestion) {
        if (kept == Kept::errors && e.rightAnswer()) continue;
        e.progress = mine.value(e.id);
        e.answered = latest[id];
        if (e.studentAnswer.isEmpty()) e.studentAnswer = e.answered.selected;  // one added by hand
        out.push_back(e);
    }
    return out;
}

std::string iso(const QDateTime& d) { return d.isValid() ? d.toUTC().toString(Qt::ISODateWithMs).toStdString() : std::string(); }
Json isoOrNull(const QDateTime& d) { return d.isValid() ? Json(iso(d)) : Json(); }

Json entryJson(const Entry& e) {
    const Json& q = *e.question;
    // The cohort's share of each option comes from the one cohort model of the seeded questions,
    // as the practice and the question insights tell it.
    Json options = Json::array(), pct = Json::array();
    const Json optionList = q.value("options", Json::array());
    const QList<int> shares = question_cohort::cohortShares(e.questionId, int(optionList.size()), question_cohort::correctIndexOf(q));
    for (const Json& o : optionList) {
        options.push_back(textOf(o, "answer_title").toStdString());
        pct.push_back(shares.value(int(pct.size())));
    }
    // The server's note on the earlier answer and the first sentence of the explanation.
    const QString key = textOf(q, "correct_option");
    QString chosenText, keyText;
    for (const Json& o : q.value("options", Json::array())) {
        if (textOf(o, "value") == e.studentAnswer) chosenText = textOf(o, "answer_title");
        if (textOf(o, "value") == key) keyText = textOf(o, "answer_title");
    }
    const QString analysis = e.studentAnswer.isEmpty() || e.studentAnswer == key ? QString()
                                                    : QStringLiteral("You picked %1 (%2) where the answer is %3 (%4).").arg(e.studentAnswer, chosenText, key, keyText);
    // The trap is the wrong option most of the cohort picked (from the seeded option shares);
    // the first try is the student's own time on the attempt that put the entry in the book.
    QString trap, trapText;
    int trapPct = 0, keyPct = 0, at = 0;
    for (const Json& o : optionList) {
        const int share = shares.value(at++);
        if (textOf(o, "value") == key) keyPct = share;
        else if (share > trapPct) {
            trapPct = share;
            trap = textOf(o, "value");
            trapText = textOf(o, "answer_title");
        }
    }
    const QString trapHint = trap.isEmpty() ? QString() : QStringLiteral("%1 (%2) looks right at a glance; check it against %3 (%4).").arg(trap, trapText, key, keyText);
    const QString explanation = textOf(q, "explanation");
    const qsizetype stop = explanation.indexOf(QLatin1String(". "));
    const QString concise = stop > 0 ? explanation.left(stop + 1) : QString();
    return Json{{"_id", e.id.toStdString()},
                {"ai_analysis", analysis.toStdString()},
                {"concise_explanation", concise.toStdString()},
                {"question_id", e.questionId.toStdString()},
                {"question_text", textOf(q, "question_text").toStdString()},
                {"question_options", options},
                {"correct_option", textOf(q, "correct_option").toStdString()},
                {"student_answer", e.lastAnswer().toStdString()},
                {"error_type", e.type.toStdString()},
                {"topic_name", e.topic().toStdString()},
                {"subtopic_name", textOf(q, "subtopicName").toStdString()},
                {"time_spent_seconds", e.seconds},
                {"cohort_avg_time_seconds", (question_cohort::averageMs(e.questionId) + 500) / 1000},
                {"priority_score", e.priority()},
                {"retry_streak", e.progress.streak},
                {"is_graduated", e.progress.graduated},
                {"source_type", e.sourceType.toStdString()},
                {"mcq_display_id", textOf(q, "mcq_display_id").toStdString()},
                {"last_retried_at", isoOrNull(e.progress.lastRetriedAt)},
                {"created_at", iso(e.createdAt)},
                {"graduated_at", isoOrNull(e.progress.graduatedAt)},
                {"explanation", textOf(q, "explanation").toStdString()},
                {"question_tables", q.value("question_tables", Json::array())},
                {"option_percentages", pct},
                {"cohort_first_try_time_seconds", e.seconds},
                {"cohort_ideal_time_seconds", q.value("estimated_time_seconds", 60)},
                {"cohort_correct_rate_pct", keyPct},
                {"cohort_attempts", question_cohort::attempts(e.questionId)},
                {"dominant_trap_option", trap.toStdString()},
                {"dominant_trap_hint", trapHint.toStdString()}};
}

bool errorBookInScope(const Entry& e, const Request& q) {
    const QString scope = q.queryValue(QStringLiteral("scope")), id = q.queryValue(QStringLiteral("id"));
    if (scope == QLatin1String("mock")) return e.attempts.contains(id);
    if (scope == QLatin1String("series")) return e.categoryId == id;
    return true;
}

bool statusMatches(const Entry& e, const QString& status, const QDateTime& now) {
    if (status == QLatin1String("graduated")) return e.progress.graduated;
    if (status == QLatin1String("all")) return true;
    return e.active(now);
}

QString priorityBand(int score) { return score >= 80 ? QStringLiteral("high") : score >= 60 ? QStringLiteral("medium") : QStringLiteral("low"); }

// The entries a read covers, after its scope, status and filters, in its sort.
std::vector<Entry> selected(SandboxState& s, const QString& uid, const Request& q) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString status = q.queryValue(QStringLiteral("status"));
    const QString type = q.queryValue(QStringLiteral("filter_type"));
    const QString topic = q.queryValue(QStringLiteral("filter_topic")) + q.queryValue(QStringLiteral("topic"));
    const QString source = q.queryValue(QStringLiteral("source_type"));
    const QString priority = q.queryValue(QStringLiteral("priority"));
    const bool rightType = type == QLatin1String("lucky_guess") || type == QLatin1String("slow_correct");
    std::vector<Entry> out;
    for (const Entry& e : entriesOf(s, uid, rightType ? Kept::withRightAnswers : Kept::errors)) {
        if (!errorBookInScope(e, q) || !statusMatches(e, status, now)) continue;
        if (!type.isEmpty() && e.type != type) continue;
        if (!topic.isEmpty() && e.topic() != topic) continue;
        if (!source.isEmpty() && e.sourceType != source) continue;
        if (!priority.isEmpty() && priorityBand(e.priority()) != priority) continue;
        out.push_back(e);
    }
    const bool recency = q.queryValue(QStringLiteral("sort")) == QLatin1String("recency");
    std::stable_sort(out.begin(), out.end(), [recency](const Entry& a, const Entry& b) {
        return recency ? a.createdAt > b.createdAt : a.priority() > b.priority();
    });
    return out;
}

int boundedLimit(const Request& q, int fallback) {
    bool ok = false;
    const int n = q.queryValue(QStringLiteral("limit")).toInt(&ok);
    return ok ? std::clamp(n, 0, kMaxIds) : fallback;
}

void list(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const std::vector<Entry> all = selected(s, *uid, q);
    const int offset = std::max(0, q.queryValue(QStringLiteral("offset")).toInt());
    const int limit = boundedLimit(q, 100);
    Json items = Json::array();
    for (int i = offset; i < int(all.size()) && int(items.size()) < limit; ++i) items.push_back(entryJson(all[i]));
    reply::json(r, Json{{"success", true}, {"items", items}, {"total", all.size()}});
}

void summary(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int total = 0, active = 0, graduated = 0;
    Json byType = Json::object();
    for (const Entry& e : entriesOf(s, *uid, Kept::withRightAnswers)) {
        if (!errorBookInScope(e, q)) continue;
        // The type counts name the right answers too, so their filter shows what it holds.
        if (!e.progress.graduated) byType[e.type.toStdString()] = byType.value(e.type.toStdString(), 0) + 1;
        if (e.rightAnswer()) continue;
        ++total;
        if (e.progress.graduated) ++graduated;
        else if (e.active(now)) ++active;
    }
    reply::json(r, Json{{"success", true}, {"summary", {{"total", total}, {"active", active}, {"graduated", graduated}, {"by_type", byType}}}});
}

// Books a retry in the attempt book as a practice of the one question, answered. A right retry
// is the key picked; a wrong one names no option (the retry carries only whether it was right),
// so the wrong answer on record stands for it. The option booked.
QString bookRetry(SandboxState& s, const QString& uid, const Entry& e, bool correct, qint64 seconds) {
    const QString key = textOf(*e.question, "correct_option");
    QString picked = correct ? key : e.studentAnswer;
    if (!correct && picked == key) {
        picked.clear();
        for (const Json& o : e.question->value("options", Json::array()))
            if (picked.isEmpty() && textOf(o, "value") != key) picked = textOf(o, "value");
    }
    AttemptBook::UserExam& ue = s.attempts().createForPaper(uid, QStringLiteral("error-book-retry"), {e.questionId}, BodyReader::none());
    ue.kind = kRetryKind;
    ue.title = QStringLiteral("Error book retry");
    ue.practice = true;
    ue.duration = AttemptBook::hms(int(seconds));
    const std::string spent = AttemptBook::hms(int(seconds)).toStdString();
    const Json answer{{"selected_option", picked.toStdString()}, {"attempted", true}, {"time", spent}, {"timePerQuestion", spent}};
    s.attempts().saveAnswer(ue, e.questionId, BodyReader(answer, QString()), s.content());
    return picked;
}

void retry(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const BodyReader& body = q.body;
    const std::optional<bool> correct = body.optionalFlag("is_correct");
    if (!correct) return reply::fail(r, Status::BadRequest, QStringLiteral("is_correct must be true or false"));
    const qint64 seconds = body.integer("time_spent_seconds", 0, 0, 24 * 3600);
    for (const Entry& e : entriesOf(s, *uid, Kept::withRightAnswers)) {
        if (e.id != id) continue;
        const QString picked = bookRetry(s, *uid, e, *correct, seconds);
        ErrorBookProgress& p = progressBook()[*uid][id];
        p.lastRetriedAt = QDateTime::currentDateTimeUtc();
        p.streak = *correct ? p.streak + 1 : 0;
        if (p.streak >= kGraduateStreak && !p.graduated) {
            p.graduated = true;
            p.graduatedAt = p.lastRetriedAt;
        }
        Entry updated = e;
        updated.progress = p;
        updated.answered = {picked, p.lastRetriedAt};
        return reply::json(r, Json{{"success", true}, {"entry", entryJson(updated)}});
    }
    reply::fail(r, Status::NotFound, QStringLiteral("Entry not found"));
}

QStringList errorBookIdsOf(const BodyReader& body, const char* key, Response& r, bool& ok) {
    ok = false;
    const QStringList ids = body.value(key).is_array() ? body.texts(key) : QStringList();
    if (!body.value(key).is_array() || ids.size() > kMaxIds) {
        reply::fail(r, Status::BadRequest, QStringLiteral("%1 must be a list of at most %2 ids").arg(QLatin1String(key)).arg(kMaxIds));
        return {};
    }
    ok = true;
    return ids;
}

void bulk(SandboxState& s, const Request& q, Response& r, bool graduate) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    bool ok = false;
    const QStringList ids = errorBookIdsOf(body, "entry_ids", r, ok);
    if (!ok) return;
    int days = 0;
    if (!graduate) {
        days = int(body.integer("days", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (days < 1 || days > 90) return reply::fail(r, Status::BadRequest, QStringLiteral("days must be 1 to 90"));
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int updated = 0;
    for (const Entry& e : entriesOf(s, *uid, Kept::withRightAnswers)) {
        if (!ids.contains(e.id)) continue;
        ErrorBookProgress& p = progressBook()[*uid][e.id];
        if (graduate) {
            if (p.graduated) continue;
            p.graduated = true;
            p.graduatedAt = now;
        } else {
            p.snoozedUntil = now.addDays(days);
        }
        ++updated;
    }
    reply::json(r, Json{{"success", true}, {"updated", updated}});
}

void checkBatch(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    bool ok = false;
    const QStringList ids = errorBookIdsOf(q.body, "question_ids", r, ok);
    if (!ok) return;
    Json items = Json::object();
    for (const QString& id : ids) items[id.toStdString()] = nullptr;
    for (const Entry& e : entriesOf(s, *uid, Kept::withRightAnswers))
        if (ids.contains(e.questionId))
            items[e.questionId.toStdString()] = {{"last_answer", e.lastAnswer().toStdString()},
                                                 {"last_answer_correct", e.lastAnswer() == textOf(*e.question, "correct_option")},
                                                 {"error_type", e.type.toStdString()},
                                                 {"retry_streak", e.progress.streak}, {"is_graduated", e.progress.graduated}};
    reply::json(r, Json{{"success", true}, {"items", items}});
}

void warmup(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString category = q.queryValue(QStringLiteral("category_id"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const int limit = boundedLimit(q, 5);
    std::vector<Entry> pool;
    for (const Entry& e : entriesOf(s, *uid))
        if (e.active(now) && (category.isEmpty() || e.categoryId == category)) pool.push_back(e);
    std::stable_sort(pool.begin(), pool.end(), [](const Entry& a, const Entry& b) { return a.priority() > b.priority(); });
    Json items = Json::array();
    for (const Entry& e : pool)
        if (int(items.size()) < limit) items.push_back(entryJson(e));
    reply::json(r, Json{{"success", true}, {"warmup", items}});
}

// The topics of the active entries, worst first: count, high-priority and stale counts.
void hotspots(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::map<QString, Json> byTopic;
    for (const Entry& e : selected(s, *uid, q)) {
        Json& t = byTopic[e.topic()];
        if (t.is_null()) t = {{"topic", e.topic().toStdString()}, {"count", 0}, {"high", 0}, {"stale", 0}};
        t["count"] = t["count"].get<int>() + 1;
        if (e.priority() >= 80) t["high"] = t["high"].get<int>() + 1;
        const QDateTime seen = e.progress.lastRetriedAt.isValid() ? e.progress.lastRetriedAt : e.createdAt;
        if (seen.daysTo(now) >= 14) t["stale"] = t["stale"].get<int>() + 1;
    }
    std::vector<Json> rows;
    for (auto& [name, row] : byTopic) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) { return a["count"].get<int>() > b["count"].get<int>(); });
    Json items = Json::array();
    for (const Json& row : rows)
        if (items.size() < 10) items.push_back(row);
    reply::json(r, Json{{"success", true}, {"items", items}});
}

// The active entries of a read's scope counted by a key of their question (topic or subtopic).
std::map<QString, int> activeCountsBy(SandboxState& s, const QString& uid, const Request& q, const char* key) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::map<QString, int> counts;
    for (const Entry& e : entriesOf(s, uid)) {
        if (!errorBookInScope(e, q) || !e.active(now)) continue;
        const QString name = textOf(*e.question, key);
        if (!name.isEmpty()) ++counts[name];
    }
    return counts;
}

std::vector<std::pair<QString, int>> largestFirst(const std::map<QString, int>& counts) {
    std::vector<std::pair<QString, int>> rows(counts.begin(), counts.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return rows;
}

// Errors by concept: the subtopic of each active entry's question stands for its concept.
void byConcept(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json groups = Json::array();
    for (const auto& [name, count] : largestFirst(activeCountsBy(s, *uid, q, "subtopicName")))
        groups.push_back({{"concept_name", name.toStdString()}, {"error_count", count}});
    reply::json(r, Json{{"success", true}, {"groups", groups}});
}

// Reading that fixes the most errors: the chapter of each subtopic with active errors, the
// subtopics with most errors first.
void reading(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json recs = Json::array();
    for (const auto& [name, count] : largestFirst(activeCountsBy(s, *uid, q, "subtopicName")))
        recs.push_back({{"title", (QStringLiteral("Chapter review: ") + name).toStdString()}, {"addresses_concept_count", count}});
    reply::json(r, Json{{"success", true}, {"recommendations", recs}});
}

// The gap against the top quarter of the cohort: per topic, the student's active errors less the
// share a top performer keeps (a third of them, more or less by topic), where that leaves any.
void vsToppers(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json gap = Json::object();
    for (const auto& [topic, count] : activeCountsBy(s, *uid, q, "topicName")) {
        const int toppers = count / (3 + question_cohort::spread(topic, 2));
        if (count - toppers > 0) gap[topic.toStdString()] = count - toppers;
    }
    reply::json(r, Json{{"success", true}, {"gap", gap}});
}

void impact(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int wrong = 0, changed = 0, lucky = 0;
    for (const Entry& e : entriesOf(s, *uid)) {
        if (!errorBookInScope(e, q) || !e.active(now)) continue;
        if (e.type == QLatin1String("changed_to_wrong")) changed += 5;
        else if (e.type == QLatin1String("lucky_guess")) lucky += 4;
        // A question added by hand after a right answer lost no marks.
        else if (e.type != QLatin1String("slow_correct") && e.type != QLatin1String("bookmarked")) wrong += 5;
    }
    reply::json(r, Json{{"success", true},
                        {"impact", {{"wrong_marks_lost", wrong}, {"changed_marks_lost", changed}, {"lucky_marks_at_risk", lucky},
                                    {"total_recoverable", wrong + changed + lucky}}}});
}

// Review-mode reading positions: user → "scope|filter|mode" → the last saved body.
QHash<QString, QHash<QString, Json>>& reviewPositions() {
    static QHash<QString, QHash<QString, Json>> positions;
    return positions;
}

QString reviewKey(const QString& scope, const QString& filter, const QString& mode) { return scope + QLatin1Char('|') + filter + QLatin1Char('|') + mode; }

void reviewProgressGet(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString key = reviewKey(q.queryValue(QStringLiteral("scope_id")), q.queryValue(QStringLiteral("filter")), q.queryValue(QStringLiteral("mode")));
    const Json saved = reviewPositions()[*uid].value(key, Json());
    reply::json(r, Json{{"success", true}, {"progress", saved}});
}

void reviewProgressSave(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString scope = body.text("scope_id");
    if (scope.isEmpty() || !body.has("last_question_index"))
        return reply::fail(r, Status::BadRequest, QStringLiteral("scope_id and last_question_index are required"));
    const int index = int(body.integer("last_question_index", 0, 0, 10000));
    const Json lastId = body.has("last_question_id") ? Json(body.text("last_question_id").left(200).toStdString()) : Json();
    const Json saved{{"last_question_index", index}, {"last_question_id", lastId},
                     {"total_questions", body.integer("total_questions", 0, 0, 1'000'000)}};
    reviewPositions()[*uid].insert(reviewKey(scope, body.text("filter"), body.text("mode")), saved);
    reply::json(r, Json{{"success", true}, {"progress", saved}});
}

std::vector<Entry> activeByPriority(SandboxState& s, const QString& uid) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<Entry> out;
    for (const Entry& e : entriesOf(s, uid))
        if (e.active(now)) out.push_back(e);
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.priority() > b.priority(); });
    return out;
}

Json setEntry(const Entry& e) {
    return Json{{"entry_id", e.id.toStdString()}, {"question_id", e.questionId.toStdString()}, {"topic_name", e.topic().toStdString()}};
}

// Today's drill: the five most urgent active entries; one never retried is due since it was
// added (due days below 0 once a day has passed), one retried is due a day after its retry.
void dailyDrill(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Json entries = Json::array();
    for (const Entry& e : activeByPriority(s, *uid)) {
        if (entries.size() >= 5) break;
        Json row = setEntry(e);
        const QDateTime due = e.progress.lastRetriedAt.isValid() ? e.progress.lastRetriedAt.addDays(1) : e.createdAt;
        row["due_days"] = int(now.daysTo(due));
        entries.push_back(row);
    }
    reply::json(r, Json{{"success", true}, {"entries", entries}});
}

// Per topic: active and graduated entries and the share graduated.
void topicMastery(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::map<QString, std::pair<int, int>> byTopic;  // active, graduated
    std::map<QString, QString> ids;
    for (const Entry& e : entriesOf(s, *uid)) {
        auto& [active, graduated] = byTopic[e.topic()];
        if (e.progress.graduated) ++graduated;
        else if (e.active(now)) ++active;
        ids[e.topic()] = textOf(*e.question, "topic_id");
    }
    Json topics = Json::array();
    for (const auto& [name, counts] : byTopic) {
        if (int(topics.size()) >= boundedLimit(q, 10)) break;
        const int total = counts.first + counts.second;
        topics.push_back({{"topic_name", name.toStdString()}, {"topic_id", ids[name].toStdString()}, {"active", counts.first},
                          {"graduated", counts.second}, {"recovery_pct", total ? counts.second * 100.0 / total : 0.0}});
    }
    reply::json(r, Json{{"success", true}, {"topics", topics}});
}

// A drill set of active entries within the scopes asked for (topic, category or paper ids).
void buildCustomSet(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("body must be an object"));
    const int count = int(body.clampedInteger("count", 20, 1, 100));
    const BodyReader scopes = body.object("scopes");
    const auto ids = [&scopes](const char* key) {
        QSet<QString> out;
        for (const QString& v : scopes.texts(key))
            if (out.size() < kMaxIds) out.insert(v);
        return out;
    };
    const QSet<QString> topics = ids("topic_ids"), categories = ids("category_ids"), exams = ids("exam_ids");
    Json entries = Json::array();
    for (const Entry& e : activeByPriority(s, *uid)) {
        if (int(entries.size()) >= count) break;
        if (!topics.isEmpty() && !topics.contains(textOf(*e.question, "topic_id")) && !topics.contains(e.topic())) continue;
        if (!categories.isEmpty() && !categories.contains(e.categoryId)) continue;
        if (!exams.isEmpty() && !exams.contains(e.examId)) continue;
        entries.push_back(setEntry(e));
    }
    reply::json(r, Json{{"success", true}, {"entries", entries}});
}

// A pattern per topic with two or more active errors, worst first.
void patterns(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    std::map<QString, int> byTopic;
    for (const Entry& e : activeByPriority(s, *uid)) ++byTopic[e.topic()];
    std::vector<std::pair<QString, int>> worst(byTopic.begin(), byTopic.end());
    std::stable_sort(worst.begin(), worst.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Json cards = Json::array();
    for (const auto& [topic, n] : worst) {
        if (n < 2) continue;
        // The headline counts errors: the topic with the most misses still open is not always
        // the one of lowest accuracy that the coach names weakest, and says which it is.
        cards.push_back({{"headline", QStringLiteral("Repeated misses in %1 · %2 active errors").arg(topic).arg(n).toStdString()},
                         {"description", QStringLiteral("%1 of your active errors are in %2. Re-read the core facts before the next mock.").arg(n).arg(topic).toStdString()},
                         {"affected_topics", {topic.toStdString()}},
                         {"suggested_action", "Drill this topic"},
                         {"severity", n >= 3 ? "high" : "medium"}});
    }
    reply::json(r, Json{{"success", true}, {"patterns", cards}, {"source", cards.empty() ? "empty" : "rules"},
                        {"generated_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
}

// The group an entry falls in for a two-level grouping: its priority band, its source, how close
// it is to graduating, its paper (for "mock", mock errors only) or its topic (for "subtopic").
QString groupKeyOf(const Entry& e, const QString& groupBy) {
    if (groupBy == QLatin1String("priority")) return priorityBand(e.priority());
    if (groupBy == QLatin1String("source")) return e.sourceType;
    if (groupBy == QLatin1String("graduation"))
        return e.progress.graduated ? QStringLiteral("Graduated")
               : e.progress.streak >= 2 ? QStringLiteral("Almost there")
               : e.progress.streak >= 1 ? QStringLiteral("Started")
                                        : QStringLiteral("Not started");
    if (groupBy == QLatin1String("mock")) return e.examId;
    return e.topic();
}

// Adds an entry to a group object's counts ("total" for groups, "count" for topics).
void countInto(Json& node, const Entry& e, const char* totalKey, const QDateTime& now) {
    if (node.is_null()) node = {{totalKey, 0}, {"high_priority", 0}, {"stale_count", 0}};
    node[totalKey] = node[totalKey].get<int>() + 1;
    if (e.priority() >= 80) node["high_priority"] = node["high_priority"].get<int>() + 1;
    const QDateTime seen = e.progress.lastRetriedAt.isValid() ? e.progress.lastRetriedAt : e.createdAt;
    if (seen.daysTo(now) >= 14) node["stale_count"] = node["stale_count"].get<int>() + 1;
}

Json& topicInto(Json& children, const QString& key, const Entry& e, int perGroup, const QDateTime& now) {
    Json& topic = children[key.toStdString()];
    countInto(topic, e, "count", now);
    if (!topic.contains("preview")) topic["preview"] = Json::array();
    if (int(topic["preview"].size()) < perGroup) topic["preview"].push_back(entryJson(e));
    return topic;
}

// The book grouped: by topic a list of topic rows; by "hierarchy" categories, subcategories
// (the questions' topics) and topics (their subtopics); any other grouping a two-level tree of
// groups and their topics (subtopics for "subtopic").
void grouped(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString groupBy = q.queryValue(QStringLiteral("group_by")).isEmpty() ? QStringLiteral("topic") : q.queryValue(QStringLiteral("group_by"));
    const int perGroup = std::clamp(q.queryValue(QStringLiteral("limit_per_group")).toInt(), 1, 20);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<Entry> all = selected(s, *uid, q);
    if (groupBy == QLatin1String("mock"))
        all.erase(std::remove_if(all.begin(), all.end(), [](const Entry& e) { return e.sourceType != QLatin1String("mock"); }), all.end());
    if (groupBy == QLatin1String("topic")) {
        std::map<QString, Json> rows;
        for (const Entry& e : all) {
            Json& row = rows[e.topic()];
            if (row.is_null()) row = {{"topic", e.topic().toStdString()}, {"count", 0}, {"high_priority", 0}, {"almost_graduated", 0}, {"preview", Json::array()}};
            row["count"] = row["count"].get<int>() + 1;
            if (e.priority() >= 80) row["high_priority"] = row["high_priority"].get<int>() + 1;
            if (!e.progress.graduated && e.progress.streak >= 2) row["almost_graduated"] = row["almost_graduated"].get<int>() + 1;
            if (int(row["preview"].size()) < perGroup) row["preview"].push_back(entryJson(e));
        }
        Json tree = Json::array();
        for (auto& [key, row] : rows) tree.push_back(row);
        return reply::json(r, Json{{"success", true}, {"group_by", "topic"}, {"total_entries", all.size()}, {"tree", tree}});
    }
    Json tree = Json::object();
    for (const Entry& e : all) {
        if (groupBy == QLatin1String("hierarchy")) {
            Json& category = tree[e.categoryId.toStdString()];
            countInto(category, e, "total", now);
            Json& sub = category["subcategories"][e.topic().toStdString()];
            countInto(sub, e, "total", now);
            topicInto(sub["topics"], textOf(*e.question, "subtopicName"), e, perGroup, now);
            continue;
        }
        const QString key = groupKeyOf(e, groupBy);
        Json& group = tree[key.toStdString()];
        countInto(group, e, "total", now);
        if (groupBy == QLatin1String("mock"))
            if (const Json* exam = s.content().exam(e.examId)) group["name"] = textOf(*exam, "exam_name").toStdString();
        const bool subtopics = groupBy == QLatin1String("subtopic");
        topicInto(group[subtopics ? "subtopics" : "topics"], subtopics ? textOf(*e.question, "subtopicName") : e.topic(), e, perGroup, now);
    }
    reply::json(r, Json{{"success", true}, {"group_by", groupBy.toStdString()}, {"total_entries", all.size()}, {"tree", tree}});
}

// A subject's name from the seeded subject tree; its id when the tree does not hold it.
QString errorBookCategoryName(SandboxState& s, const QString& id) {
    const Json& doc = s.seed().get("subjects");
    const auto list = doc.find("categories");
    if (list != doc.end() && list->is_array())
        for (const Json& c : *list)
            if (textOf(c, "_id") == id && !textOf(c, "category_name").isEmpty()) return textOf(c, "category_name");
    return id;
}

// Categories → subcategories → topics → papers that hold active errors.
void scopesTree(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    Json tree = Json::array();
    const auto child = [](Json& list, const char* idKey, const char* nameKey, const QString& id, const QString& name) -> Json& {
        for (Json& n : list)
            if (n.value(idKey, std::string()) == id.toStdString()) return n;
        list.push_back({{idKey, id.toStdString()}, {nameKey, name.toStdString()}, {"count", 0}});
        return list.back();
    };
    const std::vector<Entry> active = activeByPriority(s, *uid);
    for (const Entry& e : active) {
        const Json& qj = *e.question;
        Json& cat = child(tree, "category_id", "category_name", e.categoryId, errorBookCategoryName(s, e.categoryId));
        cat["count"] = cat["count"].get<int>() + 1;
        if (!cat.contains("subcategories")) cat["subcategories"] = Json::array();
        Json& sub = child(cat["subcategories"], "subcategory_id", "subcategory_name", textOf(qj, "chapter_id"), textOf(qj, "subtopicName"));
        sub["count"] = sub["count"].get<int>() + 1;
        if (!sub.contains("topics")) sub["topics"] = Json::array();
        Json& topic = child(sub["topics"], "topic_id", "topic_name", textOf(qj, "topic_id"), e.topic());
        topic["count"] = topic["count"].get<int>() + 1;
        if (!topic.contains("exams")) topic["exams"] = Json::array();
        const Json* exam = s.content().exam(e.examId);
        Json& paper = child(topic["exams"], "source_id", "source_name", e.examId, exam ? textOf(*exam, "exam_name") : e.examId);
        paper["count"] = paper["count"].get<int>() + 1;
    }
    reply::json(r, Json{{"success", true}, {"tree", tree}, {"total_active", active.size()}});
}

// Per day of the last `days` (at most 90): entries added and entries graduated.
void heatmap(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    bool ok = false;
    const int span = std::clamp(q.queryValue(QStringLiteral("days")).toInt(&ok), 1, 90);
    const QDate today = QDateTime::currentDateTimeUtc().date();
    std::map<QString, std::pair<int, int>> byDay;
    for (const Entry& e : entriesOf(s, *uid)) {
        if (e.createdAt.isValid() && e.createdAt.date().daysTo(today) < span) ++byDay[e.createdAt.date().toString(Qt::ISODate)].first;
        if (e.progress.graduatedAt.isValid() && e.progress.graduatedAt.date().daysTo(today) < span)
            ++byDay[e.progress.graduatedAt.date().toString(Qt::ISODate)].second;
    }
    Json days = Json::array();
    for (const auto& [day, counts] : byDay) days.push_back({{"day", day.toStdString()}, {"created", counts.first}, {"graduated", counts.second}});
    reply::json(r, Json{{"success", true}, {"days", days}});
}

// Graduated entries whose graduation lies `decay_days` or more back: due for a retest.
void decay(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const int after = std::clamp(q.queryValue(QStringLiteral("decay_days")).toInt(), 1, 365);
    const int limit = boundedLimit(q, 5);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Json candidates = Json::array();
    for (const Entry& e : entriesOf(s, *uid))
        if (e.progress.graduated && e.progress.graduatedAt.daysTo(now) >= after && int(candidates.size()) < limit) candidates.push_back(entryJson(e));
    reply::json(r, Json{{"success", true}, {"candidates", candidates}});
}

}  // namespace error_book_routes
}  // namespace

QStringList sandbox::error_book_entries::activeQuestionIds(SandboxState& state, const QString& userId) {
    std::vector<error_book_routes::Entry> entries = error_book_routes::entriesOf(state, userId);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.createdAt > b.createdAt; });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList out;
    for (const auto& e : entries)
        if (e.active(now)) out << e.questionId;
    return out;
}

sandbox::error_book_entries::RetryStanding sandbox::error_book_entries::retryStandingOf(const QString& userId, const QString& questionId) {
    const error_book_routes::ErrorBookProgress p = error_book_routes::progressBook().value(userId).value(QStringLiteral("eb-") + questionId);
    return {p.streak, p.graduated};
}

SANDBOX_ROUTES(error_book) {
    using namespace error_book_routes;
    SandboxState* s = &server.state();
    s->onReset([] {
        progressBook().clear();
        reviewPositions().clear();
    });
    Router& router = server.router();
    const QString base = QStringLiteral("/api/student/error-book");
    router.add("GET", base, [s](const Request& q, Response& r) { list(*s, q, r); });
    router.add("GET", base + QStringLiteral("/summary"), [s](const Request& q, Response& r) { summary(*s, q, r); });
    router.add("GET", base + QStringLiteral("/hotspots"), [s](const Request& q, Response& r) { hotspots(*s, q, r); });
    router.add("GET", base + QStringLiteral("/impact"), [s](const Request& q, Response& r) { impact(*s, q, r); });
    router.add("GET", base + QStringLiteral("/warmup"), [s](const Request& q, Response& r) { warmup(*s, q, r); });
    router.add("POST", base + QStringLiteral("/check-batch"), [s](const Request& q, Response& r) { checkBatch(*s, q, r); });
    router.add("POST", base + QStringLiteral("/bulk-graduate"), [s](const Request& q, Response& r) { bulk(*s, q, r, true); });
    router.add("POST", base + QStringLiteral("/bulk-snooze"), [s](const Request& q, Response& r) { bulk(*s, q, r, false); });
    router.add("POST", base + QStringLiteral("/:id/retry"), [s](const Request& q, Response& r) { retry(*s, q, r); });
    router.add("GET", QStringLiteral("/api/student/review-progress"), [s](const Request& q, Response& r) { reviewProgressGet(*s, q, r); });
    router.add("PATCH", QStringLiteral("/api/student/review-progress"), [s](const Request& q, Response& r) { reviewProgressSave(*s, q, r); });
    router.add("GET", base + QStringLiteral("/decay"), [s](const Request& q, Response& r) { decay(*s, q, r); });
    router.add("GET", base + QStringLiteral("/heatmap"), [s](const Request& q, Response& r) { heatmap(*s, q, r); });
    router.add("GET", base + QStringLiteral("/reading"), [s](const Request& q, Response& r) { reading(*s, q, r); });
    router.add("GET", base + QStringLiteral("/by-concept"), [s](const Request& q, Response& r) { byConcept(*s, q, r); });
    router.add("GET", base + QStringLiteral("/patterns"), [s](const Request& q, Response& r) { patterns(*s, q, r); });
    router.add("POST", base + QStringLiteral("/patterns/refresh"), [s](const Request& q, Response& r) { patterns(*s, q, r); });
    router.add("GET", base + QStringLiteral("/daily-drill"), [s](const Request& q, Response& r) { dailyDrill(*s, q, r); });
    router.add("GET", base + QStringLiteral("/topic-mastery"), [s](const Request& q, Response& r) { topicMastery(*s, q, r); });
    router.add("POST", base + QStringLiteral("/build-custom-set"), [s](const Request& q, Response& r) { buildCustomSet(*s, q, r); });
    router.add("GET", base + QStringLiteral("/grouped"), [s](const Request& q, Response& r) { grouped(*s, q, r); });
    router.add("GET", base + QStringLiteral("/scopes-tree"), [s](const Request& q, Response& r) { scopesTree(*s, q, r); });
    router.add("GET", base + QStringLiteral("/vs-toppers"), [s](const Request& q, Response& r) { vsToppers(*s, q, r); });
}

/*
 * Reads the "data" object of each insight reply into plain structs, through small helpers that
 * give absent values a default. The fromData functions are handed to QuestionInsightClient as its
 * readers, so an exception thrown here ends in fetch as an empty result. Flags, times and the
 * distribution are lenient: an unexpected type there reads as false, absent or left out instead of
 * failing the reply. Optional fields keep "not sent" apart from zero, which the defaulted numbers
 * cannot do.
 */
#include "app/services/question_insights/question_insight_models.h"

namespace question_insights {

namespace {

using json_kit::ModelReadError;
using json_kit::valueAt;

QString insightText(const Json& object, const char* key, const QString& fallback = {}) {
    return json_kit::text(object, key).value_or(fallback);
}

// Never throws for a wrong type: 1, "true" and an absent key all read as false.
bool insightFlag(const Json& object, const char* key) { return valueAt(object, key) == true; }

qint64 insightInt(const Json& object, const char* key, qint64 fallback) { return json_kit::integer(object, key).value_or(fallback); }

double insightReal(const Json& object, const char* key, double fallback) { return json_kit::real(object, key).value_or(fallback); }

// Text in ISO-8601 form; anything else (or text that is no date) is no time.
std::optional<QDateTime> insightTime(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (!v.is_string()) return std::nullopt;
    const QDateTime at = QDateTime::fromString(json_kit::toQString(v.get<std::string>()), Qt::ISODateWithMs);
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

// A list of objects read by X::fromJson; other elements are skipped, a non-list fails the reply.
template <typename X>
QList<X> insightList(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    QList<X> out;
    // An absent or null list is an empty one, not an error.
    if (v.is_null()) return out;
    if (!v.is_array()) throw ModelReadError(key, "array", json_kit::kindName(v));
    for (const Json& e : v)
        if (e.is_object()) out.append(X::fromJson(e));
    return out;
}

// Numbers and numeric text become percentages; anything else is left out. The keys are also
// kept in the order the reply lists them.
void readDistribution(const Json& value, QMap<QString, double>& shares, QStringList& order) {
    if (!value.is_object()) return;
    for (const auto& [key, share] : value.items()) {
        double parsed = 0;
        bool ok = share.is_number();
        if (ok) parsed = share.get<double>();
        else if (share.is_string()) parsed = json_kit::toQString(share.get<std::string>()).trimmed().toDouble(&ok);
        if (!ok) continue;
        const QString k = json_kit::toQString(key);
        // Must come before the insert, or the key would already be found and order would stay
        // empty. Keys listed as B then A give order B, A, while the map sorts them A, B.
        if (!shares.contains(k)) order.append(k);
        shares.insert(k, parsed);
    }
}

}  // namespace

TextbookRef TextbookRef::fromJson(const Json& json) {
    // Filled by position, so this order must match the member order in the struct. All four are
    // strings, so the compiler would not notice a swap.
    return {insightText(json, "book"), insightText(json, "chapter"), insightText(json, "edition"), insightText(json, "page")};
}

std::optional<QuestionInsights> QuestionInsights::fromData(const Json& data) {
    QuestionInsights out;
    out.correctOption = json_kit::text(data, "correct_option");
    // Unlike insightList, a value that is no array is passed over here, so the statistics can
    // still be read.
    if (const Json& refs = valueAt(data, "textbook_references"); refs.is_array())
        for (const Json& ref : refs)
            if (ref.is_object()) out.textbookReferences.append(TextbookRef::fromJson(ref));
    const Json& insights = valueAt(data, "insights");
    if (!insights.is_object()) {
        // Citations alone still make a card; with neither there is nothing to show.
        if (out.textbookReferences.isEmpty()) return std::nullopt;
        // totalAttempts is still 0 here, so isEmpty() is true although there are citations to
        // show; hasTextbookRefs() tells the two cases apart.
        return out;
    }
    out.totalAttempts = insightInt(insights, "total_attempts", 0);
    out.accuracyPct = insightReal(insights, "accuracy_pct", 0);
    out.difficultyActual = json_kit::text(insights, "difficulty_actual");
    out.avgTimeMs = json_kit::integer(insights, "avg_time_ms");
    readDistribution(valueAt(insights, "distribution"), out.distribution, out.distributionOrder);
    out.trapOption = json_kit::text(insights, "trap_option");
    out.trapPercentage = json_kit::real(insights, "trap_percentage");
    // Called for its exception on a wrong type; dropping the line would accept replies that are
    // refused now.
    json_kit::integer(insights, "sample_size");  // checked, not kept
    out.skipRate = json_kit::real(insights, "skip_rate");
    out.guessRate = json_kit::real(insights, "guess_rate");
    out.guessAccuracyPct = json_kit::real(insights, "guess_accuracy_pct");
    out.discriminationIndex = json_kit::real(insights, "discrimination_index");
    return out;
}

HistoryAttempt HistoryAttempt::fromJson(const Json& json) {
    HistoryAttempt a;
    a.source = insightText(json, "source");
    a.selectedOption = json_kit::text(json, "selected_option");
    a.isCorrect = insightFlag(json, "is_correct");
    a.timeSpentMs = json_kit::integer(json, "time_spent_ms");
    a.wasGuessed = insightFlag(json, "was_guessed");
    a.createdAt = insightTime(json, "created_at");
    return a;
}

std::optional<MyQuestionHistory> MyQuestionHistory::fromData(const Json& data) {
    MyQuestionHistory h;
    h.attempts = insightList<HistoryAttempt>(data, "attempts");
    // The list must be read first because its size is the fallback. Three attempts without
    // "attempt_count" give 3; a sent count of 12 beside three listed attempts stays 12.
    h.attemptCount = insightInt(data, "attempt_count", h.attempts.size());
    h.repeatWrongOption = json_kit::text(data, "repeat_wrong_option");
    h.improving = insightFlag(data, "improving");
    return h;
}

DiscussionTopPost DiscussionTopPost::fromJson(const Json& json) {
    // Filled by position, in member order. A post without "author_type" counts as a student's, so
    // isAi() and isFaculty() are both false.
    return {insightText(json, "author_type", QStringLiteral("student")), insightText(json, "author_name"), insightInt(json, "upvotes", 0),
            insightText(json, "body_preview")};
}

std::optional<DiscussionPreview> DiscussionPreview::fromData(const Json& data) {
    DiscussionPreview p;
    // A question without a thread still gives a value; isEmpty() is what tells, and it is also
    // true for a thread with 0 posts.
    p.hasThread = insightFlag(data, "has_thread");
    json_kit::text(data, "thread_id");  // checked, not kept
    p.postCount = insightInt(data, "post_count", 0);
    p.hasAiAnswer = insightFlag(data, "has_ai_answer");
    p.hasFacultyAnswer = insightFlag(data, "has_faculty_answer");
    p.topPosts = insightList<DiscussionTopPost>(data, "top_posts");
    return p;
}

std::optional<PeerComparison> PeerComparison::fromData(const Json& data) {
    PeerComparison p;
    p.topic = json_kit::text(data, "topic");
    // Kept as a field, so a reply without data is still a result, unlike in
    // TopicMasterySnapshot::fromData.
    p.hasData = insightFlag(data, "has_data");
    p.userAccuracyPct = json_kit::real(data, "user_accuracy_pct");
    json_kit::integer(data, "user_total_attempts");  // checked, not kept
    p.platformAvgPct = json_kit::real(data, "platform_avg_pct");
    p.top10PctThreshold = json_kit::real(data, "top_10pct_threshold");
    p.cohortSize = insightInt(data, "cohort_size", 0);
    return p;
}

RecentWrong RecentWrong::fromJson(const Json& json) {
    // A missing or unreadable time leaves attemptedAt empty but keeps the entry.
    return {insightText(json, "mcq_display_id"), insightText(json, "question_preview"), insightTime(json, "attempted_at")};
}

std::optional<WrongPatterns> WrongPatterns::fromData(const Json& data) {
    WrongPatterns w;
    w.recentWrongQuestions = insightList<RecentWrong>(data, "recent_wrong_questions");
    w.topic = json_kit::text(data, "topic");
    w.hasPattern = insightFlag(data, "has_pattern");
    // Repeats the member's default in the header; change both together.
    w.windowDays = insightInt(data, "window_days", 14);
    w.wrongCountOnTopic = insightInt(data, "wrong_count_on_topic", 0);
    w.wrongCountOnSubtopic = insightInt(data, "wrong_count_on_subtopic", 0);
    return w;
}

std::optional<TopicMasterySnapshot> TopicMasterySnapshot::fromData(const Json& data) {
    // Tested before anything else is read, so a wrong type elsewhere in a reply without data does
    // not throw.
    if (!insightFlag(data, "has_data")) return std::nullopt;
    TopicMasterySnapshot t;
    t.topic = insightText(data, "topic");
    t.attemptedTotal = insightInt(data, "attempted_total", 0);
    t.accuracyPct = insightReal(data, "accuracy_pct", 0);
    t.mcqAccuracyPct = json_kit::real(data, "mcq_accuracy_pct");
    t.mcqTotal = insightInt(data, "mcq_total", 0);
    t.mockAccuracyPct = json_kit::real(data, "mock_accuracy_pct");
    t.mockTotal = insightInt(data, "mock_total", 0);
    t.lastPracticedAt = insightTime(data, "last_practiced_at");
    t.targetPct = insightInt(data, "target_pct", 75);
    // Taken from the reply, not worked out: accuracy 60 and target 75 without "gap_to_target" give
    // 0, not 15.
    t.gapToTarget = insightReal(data, "gap_to_target", 0);
    return t;
}

RelatedMcq RelatedMcq::fromJson(const Json& json) {
    // A wrong type in one of these unused fields throws out of insightList too, so a single bad
    // entry fails the whole list.
    json_kit::text(json, "id");  // checked, not kept
    json_kit::text(json, "topic");
    json_kit::text(json, "subtopic");
    return {insightText(json, "mcq_display_id"), insightText(json, "question_preview")};
}

// The optional is there to fit the client's Reader type.
std::optional<QList<RelatedMcq>> relatedMcqsFromData(const Json& data) { return insightList<RelatedMcq>(data, "related"); }

}  // namespace question_insights

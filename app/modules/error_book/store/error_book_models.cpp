/*
 * Turns the JSON replies of the error book into value types, and maps error types, scopes and sort
 * orders to their wire keys and display texts. The fromJson readers look values up through the
 * small typed helpers at the top, which turn null into an empty text, 0 or false and throw when a
 * value that must be a list or an object is something else. Nested rows go through
 * error_book_read::objectList, and the scopes tree through a recursive reader driven by a table of
 * key names. Apart from constant tables, nothing is kept between calls.
 */
#include "app/modules/error_book/store/error_book_models.h"

#include <cmath>

namespace {
namespace error_book_models_read {

using json_kit::valueAt;

QString text(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    return v.is_null() ? QString() : json_kit::textForm(v);
}

// Unlike `text`, this keeps "no value" apart from an empty text, which matters for ids.
std::optional<QString> optionalText(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    return json_kit::textForm(v);
}

// Fractions are cut toward zero, not rounded: 12.9 gives 12 and -12.9 gives -12. Anything that is
// not a number, numeric texts included, gives 0.
qint64 wholeOf(const Json& v) {
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? static_cast<qint64>(std::trunc(d)) : 0;
    }
    return 0;
}

qint64 whole(const Json& j, const char* key) { return wholeOf(valueAt(j, key)); }

// As `whole`, but a numeric text counts too (the grouped rows send counts as texts).
qint64 lenientWhole(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_string()) {
        bool ok = false;
        // The whole trimmed text must be an integer that fits: " 12 " gives 12, while "12.5", "12
        // errors" or an overflowing number gives 0.
        const qint64 n = QString::fromStdString(v.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return wholeOf(v);
}

double real(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    return v.is_number() ? v.get<double>() : 0.0;
}

// Strict on purpose of the comparison: only a JSON true counts, so 1 or "true" reads as false.
bool flag(const Json& j, const char* key) { return valueAt(j, key) == true; }

QDateTime date(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return {};
    QDateTime d = QDateTime::fromString(json_kit::textForm(v), Qt::ISODateWithMs);
    // A text that does not parse as an ISO date becomes a null date instead of failing the entry.
    return d.isValid() ? d : QDateTime();
}

// Returns the very value it was given, so callers can loop over the result without a copy. The key
// is passed along only to name the culprit in the error.
const Json& expectList(const Json& v, const char* key) {
    if (!v.is_array()) throw json_kit::ModelReadError(key, "list", json_kit::kindName(v));
    return v;
}

QStringList textListOf(const Json& v, const char* key) {
    QStringList out;
    if (v.is_null()) return out;
    for (const Json& item : expectList(v, key)) out << json_kit::textForm(item);
    return out;
}

// Null gives an empty list and items that are not objects are dropped, so the result can be
// shorter than the list sent; a value that is no list at all throws.
QList<Json> objectsOf(const Json& v, const char* key) {
    QList<Json> out;
    if (v.is_null()) return out;
    for (const Json& item : expectList(v, key))
        if (item.is_object()) out.append(item);
    return out;
}

const Json& expectObject(const Json& v, const char* key) {
    if (!v.is_object()) throw json_kit::ModelReadError(key, "object", json_kit::kindName(v));
    return v;
}

// The fallback depends on emptiness, not on null, so a formatted text sent as "" still yields the
// plain question text.
QString stemOf(const Json& j) {
    const QString formatted = text(j, "question_text_formatted");
    return formatted.isEmpty() ? text(j, "question_text") : formatted;
}

// The enriched copy of a value when it holds one, else the entry's own.
struct Enriched {
    // Both members are references, so the JSON they point to must outlive this object; it is meant
    // for use inside a single read.
    const Json& item;
    const Json& extra;
    const Json& at(const char* key) const {
        const Json& v = valueAt(extra, key);
        // Only null falls back to the entry. An empty text or empty list in the enriched copy
        // still wins over the entry's own value.
        return v.is_null() ? valueAt(item, key) : v;
    }
    QString text(const char* key) const {
        const Json& v = at(key);
        return v.is_null() ? QString() : json_kit::textForm(v);
    }
};

}  // namespace error_book_models_read
}  // namespace

namespace error_type {

namespace {
struct ErrorTypeRow {
    ErrorType type;
    const char* key;
    const char* label;
    const char* emoji;
    const char* icon;
};
// Rows must stay in the declaration order of ErrorType, because rowOf uses the enum value as the
// index: luckyGuess is 3 and picks the fourth row. A new type needs its row at the same place.
const ErrorTypeRow kErrorTypeRows[] = {
    {ErrorType::incorrect, "incorrect", "Wrong", "✗", "close"},
    {ErrorType::slowWrong, "slow_wrong", "Slow + wrong", "🐢", "hourglass_bottom"},
    {ErrorType::changedToWrong, "changed_to_wrong", "Changed answer", "🔄", "sync"},
    {ErrorType::luckyGuess, "lucky_guess", "Lucky guess", "🎲", "casino"},
    {ErrorType::slowCorrect, "slow_correct", "Slow correct", "🐌", "slow_motion_video"},
    {ErrorType::bookmarked, "bookmarked", "Bookmarked", "🔖", "bookmark"},
    {ErrorType::all, "all", "All", "📋", "list_alt"},
};
const ErrorTypeRow& rowOf(ErrorType type) { return kErrorTypeRows[static_cast<int>(type)]; }
}  // namespace

QString key(ErrorType type) { return QString::fromUtf8(rowOf(type).key); }
QString label(ErrorType type) { return QString::fromUtf8(rowOf(type).label); }

QString lastTimeText(const QString& answer, ErrorType type, bool answeredRight) {
    // A lucky guess or a slow right answer already names a right answer.
    const bool rightType = type == ErrorType::luckyGuess || type == ErrorType::slowCorrect;
    // With a right latest answer, `incorrect` gives "Correct", while `luckyGuess` keeps "Lucky
    // guess", since that label says more and does not contradict the answer.
    const QString why = answeredRight && !rightType ? QStringLiteral("Correct") : label(type);
    // Both values go into one arg call, which fills the places in a single pass, so a "%2" inside
    // the answer text is left as it is.
    return QStringLiteral("Last time you chose %1 (%2)").arg(answer.isEmpty() ? QStringLiteral("—") : answer, why);
}
QString emoji(ErrorType type) { return QString::fromUtf8(rowOf(type).emoji); }
QString icon(ErrorType type) { return QString::fromUtf8(rowOf(type).icon); }

ErrorType fromKey(const QString& key) {
    for (const ErrorTypeRow& row : kErrorTypeRows)
        if (row.type != ErrorType::all && key == QLatin1String(row.key)) return row.type;
    return ErrorType::incorrect;
}

const QList<ErrorType>& allTypes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<ErrorType> types{ErrorType::incorrect,  ErrorType::slowWrong,  ErrorType::changedToWrong, ErrorType::luckyGuess,
                                        ErrorType::slowCorrect, ErrorType::bookmarked, ErrorType::all};
    return types;
}

}  // namespace error_type

QString scope_kind::wire(ScopeKind kind) {
    switch (kind) {
    case ScopeKind::singleMock: return QStringLiteral("mock");
    case ScopeKind::series: return QStringLiteral("series");
    case ScopeKind::all: break;
    }
    // `all` leaves the switch to end here, which also gives the function a result on every path.
    return QStringLiteral("all");
}

QString sort_kind::wire(SortKind kind) { return kind == SortKind::priority ? QStringLiteral("priority") : QStringLiteral("recency"); }

ErrorBookEntry ErrorBookEntry::fromJson(const Json& j) {
    using namespace error_book_models_read;
    ErrorBookEntry e;
    e.id = text(j, "_id");
    e.questionId = text(j, "question_id");
    e.questionText = stemOf(j);
    e.questionOptions = textListOf(valueAt(j, "question_options"), "question_options");
    e.correctOption = text(j, "correct_option");
    e.studentAnswer = text(j, "student_answer");
    // A missing or unknown key matches no row in fromKey, so the entry counts as `incorrect`.
    e.errorType = error_type::fromKey(text(j, "error_type"));
    e.topicName = text(j, "topic_name");
    e.subtopicName = text(j, "subtopic_name");
    e.timeSpentSeconds = whole(j, "time_spent_seconds");
    e.cohortAvgTimeSeconds = whole(j, "cohort_avg_time_seconds");
    e.priorityScore = whole(j, "priority_score");
    e.retryStreak = whole(j, "retry_streak");
    e.isGraduated = flag(j, "is_graduated");
    e.aiAnalysis = text(j, "ai_analysis");
    e.sourceType = text(j, "source_type");
    e.mcqDisplayId = text(j, "mcq_display_id");
    e.lastRetriedAt = date(j, "last_retried_at");
    e.createdAt = date(j, "created_at");
    e.graduatedAt = date(j, "graduated_at");

    const Json& enrichedValue = valueAt(j, "_enriched");
    // An "_enriched" that is not an object is set aside here instead of raising a read error.
    const Enriched x{j, enrichedValue.is_object() ? enrichedValue : json_kit::asObject(Json())};
    e.explanation = x.text("explanation");
    e.conciseExplanation = x.text("concise_explanation");
    // Stays unset unless the chosen value is an object. A non-null value of another kind in the
    // enriched copy still hides the entry's own, because `at` looks only for null.
    if (const Json& se = x.at("solution_enrichment"); se.is_object()) e.solutionEnrichment = se;
    e.explanationImage = textListOf(x.at("explanation_image"), "explanation_image");
    e.questionImage = textListOf(x.at("question_image"), "question_image");
    e.explanationTables = objectsOf(x.at("explanation_tables"), "explanation_tables");
    e.questionTables = objectsOf(x.at("question_tables"), "question_tables");
    e.difficulty = x.text("difficulty");
    e.calibratedDifficultyLabel = x.text("calibrated_difficulty_label");
    e.discussionThreadId = x.text("discussion_thread_id");
    e.sourceTextbook = x.text("source_textbook");
    e.sourceReference = x.text("source_reference");
    // Assigned only when a value was sent, so that the default "mcq" survives a missing key.
    if (const Json& qt = x.at("question_type"); !qt.is_null()) e.questionType = json_kit::textForm(qt);

    // Items that are not numbers become 0 instead of being skipped, which keeps each percentage at
    // its option's position: [40, null, 60] is read as 40, 0, 60.
    if (const Json& pct = valueAt(j, "option_percentages"); !pct.is_null())
        for (const Json& p : expectList(pct, "option_percentages")) e.optionPercentages << wholeOf(p);
    e.cohortIdealTimeSeconds = whole(j, "cohort_ideal_time_seconds");
    e.cohortFirstTryTimeSeconds = whole(j, "cohort_first_try_time_seconds");
    e.cohortCorrectRatePct = whole(j, "cohort_correct_rate_pct");
    e.cohortAttempts = whole(j, "cohort_attempts");
    e.dominantTrapOption = text(j, "dominant_trap_option");
    e.dominantTrapHint = text(j, "dominant_trap_hint");
    return e;
}

// Counts up from the code of "A", so 0 gives "A" and 5 gives "F". The position is not checked
// against the number of options.
QString ErrorBookEntry::letterAt(int position) { return QString(QChar(QLatin1Char('A').unicode() + position)); }

int ErrorBookEntry::correctPosition() const {
    const QString key = correctOption.trimmed();
    // Without this exit an empty key would equal the first blank option in the text pass below and
    // mark it as correct.
    if (key.isEmpty()) return -1;
    // Letters are tried before texts, and the order decides ties: with options "B" and "A" and the
    // key "A", the result is 0, the option lettered A, not 1, the one that reads "A". Case is
    // ignored here, so "b" gives 1, and a letter beyond the last option matches nothing.
    for (int i = 0; i < questionOptions.size(); ++i)
        if (key.compare(letterAt(i), Qt::CaseInsensitive) == 0) return i;
    // The text pass trims both sides but respects case; among options with the same text the first
    // one wins.
    for (int i = 0; i < questionOptions.size(); ++i)
        if (questionOptions.at(i).trimmed() == key) return i;
    return -1;
}

ErrorBookListResult ErrorBookListResult::fromJson(const Json& j) {
    ErrorBookListResult r;
    r.entries = error_book_read::objectList<ErrorBookEntry>(j, "items");
    // Taken from the reply rather than from the number of entries, and the two can differ:
    // objectList skips items that are not objects.
    r.total = error_book_models_read::whole(j, "total");
    return r;
}

ErrorBookSummary ErrorBookSummary::fromJson(const Json& j) {
    using namespace error_book_models_read;
    ErrorBookSummary s;
    s.total = whole(j, "total");
    s.active = whole(j, "active");
    s.graduated = whole(j, "graduated");
    // expectObject hands back the same object, so its begin and byType.end() belong to one
    // container. Types absent from the reply get no entry in the map, so a lookup needs a default.
    if (const Json& byType = valueAt(j, "by_type"); !byType.is_null())
        for (auto it = expectObject(byType, "by_type").begin(); it != byType.end(); ++it)
            s.byType.insert(error_type::fromKey(QString::fromStdString(it.key())), wholeOf(it.value()));
    return s;
}

GroupedErrorPreview GroupedErrorPreview::fromJson(const Json& j) {
    using namespace error_book_models_read;
    GroupedErrorPreview p;
    p.questionId = text(j, "question_id");
    p.mcqDisplayId = text(j, "mcq_display_id");
    p.questionText = stemOf(j);
    p.priorityScore = whole(j, "priority_score");
    p.retryStreak = whole(j, "retry_streak");
    p.isGraduated = flag(j, "is_graduated");
    p.correctOption = text(j, "correct_option");
    return p;
}

TopicGroupRow TopicGroupRow::fromJson(const Json& j) {
    using namespace error_book_models_read;
    TopicGroupRow r;
    // Null keeps the default "Untagged", so errors without a topic still have a heading.
    if (const Json& t = valueAt(j, "topic"); !t.is_null()) r.topic = json_kit::textForm(t);
    r.count = lenientWhole(j, "count");
    r.highPriority = lenientWhole(j, "high_priority");
    r.staleCount = lenientWhole(j, "stale_count");
    r.almostGraduated = lenientWhole(j, "almost_graduated");
    r.wrongCount = lenientWhole(j, "wrong_count");
    r.changedWrongCount = lenientWhole(j, "changed_wrong_count");
    r.fromMock = lenientWhole(j, "from_mock");
    r.preview = error_book_read::objectList<GroupedErrorPreview>(j, "preview");
    return r;
}

ErrorBookGroupedResult ErrorBookGroupedResult::fromJson(const Json& j) {
    using namespace error_book_models_read;
    ErrorBookGroupedResult g;
    // The grouping must be known before the tree is read, since it decides the shape expected
    // there. A missing key keeps the default "topic" and so selects the row form.
    if (const Json& by = valueAt(j, "group_by"); !by.is_null()) g.groupBy = json_kit::textForm(by);
    g.totalEntries = whole(j, "total_entries");
    const Json& tree = valueAt(j, "tree");
    if (g.groupBy == QLatin1String("topic")) {
        // The topic grouping sends rows; any other shape there is read as no rows.
        if (tree.is_array()) g.rows = error_book_read::objectList<TopicGroupRow>(j, "tree");
    } else if (tree.is_object()) {
        // Other groupings are kept as raw JSON for the caller to interpret. If the value is no
        // object, `tree` remains the empty object it starts as.
        g.tree = tree;
    }
    return g;
}

ErrorPatternCard ErrorPatternCard::fromJson(const Json& j) {
    using namespace error_book_models_read;
    ErrorPatternCard c;
    c.headline = text(j, "headline");
    c.description = text(j, "description");
    c.affectedTopics = textListOf(valueAt(j, "affected_topics"), "affected_topics");
    c.suggestedAction = text(j, "suggested_action");
    // A missing severity leaves the default "medium" in place.
    if (const Json& s = valueAt(j, "severity"); !s.is_null()) c.severity = json_kit::textForm(s);
    return c;
}

PatternsPayload PatternsPayload::fromJson(const Json& j) {
    using namespace error_book_models_read;
    PatternsPayload p;
    p.cards = error_book_read::objectList<ErrorPatternCard>(j, "patterns");
    // Without a source the payload keeps "empty", the same value that PatternsPayload::empty()
    // carries.
    if (const Json& s = valueAt(j, "source"); !s.is_null()) p.source = json_kit::textForm(s);
    p.generatedAt = text(j, "generated_at");
    return p;
}

TopicHotspot TopicHotspot::fromJson(const Json& j) {
    using namespace error_book_models_read;
    TopicHotspot h;
    if (const Json& t = valueAt(j, "topic"); !t.is_null()) h.topic = json_kit::textForm(t);
    h.count = whole(j, "count");
    h.high = whole(j, "high");
    h.stale = whole(j, "stale");
    return h;
}

TopperGap TopperGap::fromJson(const Json& j) {
    TopperGap t;
    const Json& gap = json_kit::valueAt(j, "gap");
    // More lenient than the summary's "by_type": a gap of another kind gives an empty map instead
    // of throwing, and values that are not numbers are left out rather than stored as 0.
    if (gap.is_object())
        for (auto it = gap.begin(); it != gap.end(); ++it)
            if (it.value().is_number()) t.gap.insert(QString::fromStdString(it.key()), error_book_models_read::wholeOf(it.value()));
    return t;
}

HeatmapDay HeatmapDay::fromJson(const Json& j) {
    using namespace error_book_models_read;
    return HeatmapDay{text(j, "day"), whole(j, "created"), whole(j, "graduated")};
}

ReadingRecommendation ReadingRecommendation::fromJson(const Json& j) {
    using namespace error_book_models_read;
    return ReadingRecommendation{text(j, "title"), whole(j, "addresses_concept_count")};
}

ConceptErrorGroup ConceptErrorGroup::fromJson(const Json& j) {
    using namespace error_book_models_read;
    return ConceptErrorGroup{text(j, "concept_name"), whole(j, "error_count")};
}

ImpactSummary ImpactSummary::fromJson(const Json& j) {
    using namespace error_book_models_read;
    // Filled by position, so the order must follow the member declarations. All four are qint64,
    // and a swapped pair would compile without a warning.
    return ImpactSummary{whole(j, "wrong_marks_lost"), whole(j, "changed_marks_lost"), whole(j, "lucky_marks_at_risk"),
                         whole(j, "total_recoverable")};
}

CustomSetEntry CustomSetEntry::fromJson(const Json& j) {
    using namespace error_book_models_read;
    return CustomSetEntry{text(j, "entry_id"), optionalText(j, "question_id"), text(j, "topic_name")};
}

DailyDrillEntry DailyDrillEntry::fromJson(const Json& j) {
    DailyDrillEntry d;
    // Assigns just the base part, so the fields shared with CustomSetEntry are read in one place
    // and a field added there arrives here too.
    static_cast<CustomSetEntry&>(d) = CustomSetEntry::fromJson(j);
    d.dueDays = error_book_models_read::whole(j, "due_days");
    return d;
}

namespace {

struct ErrorTreeLevel {
    const char* idKey;
    const char* nameKey;
    const char* childrenKey;  // null at the last level
};
// The index is the depth in the tree, in the same order as CustomDrillSelection::Level: category
// 0, subcategory 1, topic 2, paper 3. Both must change together, since the drill's total walks the
// nodes by these levels.
const ErrorTreeLevel kErrorTreeLevels[] = {{"category_id", "category_name", "subcategories"},
                                           {"subcategory_id", "subcategory_name", "topics"},
                                           {"topic_id", "topic_name", "exams"},
                                           {"source_id", "source_name", nullptr}};

ErrorScopeTreeNode errorTreeNodeFromJson(const Json& j, int level) {
    using namespace error_book_models_read;
    const ErrorTreeLevel& keys = kErrorTreeLevels[level];
    ErrorScopeTreeNode n;
    // A node without an id stays unset here; CustomDrillSelection::total later treats it as an
    // empty id.
    n.sourceId = optionalText(j, keys.idKey);
    n.sourceName = text(j, keys.nameKey);
    n.count = whole(j, "count");
    // The null childrenKey of the last row ends the recursion, so `level` never runs past the
    // table: from 0 it reaches 3 at most, and anything nested deeper in the reply is ignored.
    if (keys.childrenKey)
        for (const Json& child : objectsOf(valueAt(j, keys.childrenKey), keys.childrenKey))
            n.children.append(errorTreeNodeFromJson(child, level + 1));
    return n;
}

}  // namespace

ScopesTreeResult ScopesTreeResult::fromJson(const Json& j) {
    using namespace error_book_models_read;
    ScopesTreeResult r;
    for (const Json& node : objectsOf(valueAt(j, "tree"), "tree")) r.nodes.append(errorTreeNodeFromJson(node, 0));
    // Sent separately rather than summed from the nodes; the custom drill falls back to it when
    // its selection adds up to 0.
    r.totalActive = whole(j, "total_active");
    return r;
}

ErrorContext ErrorContext::fromJson(const Json& j) {
    using namespace error_book_models_read;
    ErrorContext c;
    c.lastAnswer = text(j, "last_answer");
    c.lastAnswerCorrect = flag(j, "last_answer_correct");
    const Json& type = valueAt(j, "error_type");
    // A type that is missing or not a text gives `incorrect`, as an unknown key does.
    c.errorType = type.is_string() ? error_type::fromKey(QString::fromStdString(type.get<std::string>())) : ErrorType::incorrect;
    c.retryStreak = whole(j, "retry_streak");
    c.isGraduated = flag(j, "is_graduated");
    return c;
}

TopicMasteryRow TopicMasteryRow::fromJson(const Json& j) {
    using namespace error_book_models_read;
    // Also filled by position. The recovery percentage goes through `real` and keeps its fraction,
    // while the two counts are cut to whole numbers: 62.5 stays 62.5.
    return TopicMasteryRow{text(j, "topic_name"), optionalText(j, "topic_id"), whole(j, "active"), whole(j, "graduated"),
                           real(j, "recovery_pct")};
}

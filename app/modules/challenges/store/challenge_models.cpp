/*
 * Converts between the server's JSON and the value types of a challenge. Small helpers at the top
 * settle the common questions (which of several key spellings to take, what a null becomes, when a
 * wrong type is an error), and the fromJson readers build on them, from options up to a whole
 * session. In the other direction, answers are turned into JSON one by one and gathered by
 * challengeSubmitBody. Modes pass through challenge_type, which maps unknown names to rapid fire.
 */
#include "app/modules/challenges/store/challenge_models.h"

// The header declares these metatypes extern, so they are instantiated once, here. They let a
// summary or a session travel inside a QVariant, as the result route's argument does.
QT_IMPL_METATYPE_EXTERN(ChallengeResultSummary)
QT_IMPL_METATYPE_EXTERN(ChallengeSessionStart)

namespace {

using json_kit::valueAt;

// The first key whose value is present and not null.
const Json& firstOf(const Json& object, std::initializer_list<const char*> keys) {
    // Order is preference: {"_id": null, "id": "q7"} yields "q7". An empty string or an empty list
    // is not null, so it wins over a later key.
    for (const char* key : keys) {
        const Json& v = valueAt(object, key);
        if (!v.is_null()) return v;
    }
    // The function returns a reference, so the "nothing found" value must outlive the call; a
    // plain local would dangle.
    static const Json null;
    return null;
}

QString textOf(const Json& object, std::initializer_list<const char*> keys) { return json_kit::textForm(firstOf(object, keys)); }

// The key serves only to name the field in the error. A fraction is cut toward zero, so 1.9 reads
// as 1, while a numeric string such as "20" throws.
qint64 integerOf(const Json& value, const char* key, qint64 fallback) {
    if (value.is_null()) return fallback;
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number()) return qint64(value.get<double>());
    throw json_kit::ModelReadError(key, "number", json_kit::kindName(value));
}

double realOf(const Json& value, const char* key) {
    if (value.is_null()) return 0;
    if (value.is_number()) return value.get<double>();
    throw json_kit::ModelReadError(key, "number", json_kit::kindName(value));
}

// Null reads as an empty list, so callers can loop without a check; any other non-array throws.
// The result refers to the caller's JSON and is valid only as long as that is.
const Json& listOf(const Json& value, const char* key) {
    if (value.is_null()) return json_kit::asArray(value);
    if (!value.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(value));
    return value;
}

}  // namespace

QList<ChallengeType> challenge_type::all() {
    return {ChallengeType::rapidFire, ChallengeType::survival, ChallengeType::sprint, ChallengeType::streakMaster, ChallengeType::versus};
}

// A value that is not a string counts as an unknown mode and does not fail the read.
ChallengeType challenge_type::fromWire(const Json& value) {
    return value.is_string() ? fromWireName(json_kit::toQString(value.get<std::string>())) : ChallengeType::rapidFire;
}

// The match is exact, including case: "Sprint" is not "sprint" and falls through to rapid fire, as
// "rapid_fire" itself does.
ChallengeType challenge_type::fromWireName(const QString& name) {
    if (name == QLatin1String("survival")) return ChallengeType::survival;
    if (name == QLatin1String("sprint")) return ChallengeType::sprint;
    if (name == QLatin1String("streak_master")) return ChallengeType::streakMaster;
    if (name == QLatin1String("versus")) return ChallengeType::versus;
    return ChallengeType::rapidFire;
}

// Must stay the inverse of fromWireName: a new mode needs its name in both, or it reads back as
// rapid fire.
QString challenge_type::wireName(ChallengeType type) {
    switch (type) {
    case ChallengeType::rapidFire: return QStringLiteral("rapid_fire");
    case ChallengeType::survival: return QStringLiteral("survival");
    case ChallengeType::sprint: return QStringLiteral("sprint");
    case ChallengeType::streakMaster: return QStringLiteral("streak_master");
    case ChallengeType::versus: return QStringLiteral("versus");
    }
    // Reached only by a value outside the enum. With no default label in the switch, compilers can
    // warn when a new mode is left out.
    return QStringLiteral("rapid_fire");
}

QString challenge_type::title(ChallengeType type) {
    switch (type) {
    case ChallengeType::rapidFire: return QStringLiteral("Rapid Fire");
    case ChallengeType::survival: return QStringLiteral("Survival");
    case ChallengeType::sprint: return QStringLiteral("Sprint");
    case ChallengeType::streakMaster: return QStringLiteral("Streak Master");
    case ChallengeType::versus: return QStringLiteral("Versus Self");
    }
    return {};
}

QString challenge_type::emoji(ChallengeType type) {
    switch (type) {
    case ChallengeType::rapidFire: return QStringLiteral("🔥");
    case ChallengeType::survival: return QStringLiteral("💀");
    case ChallengeType::sprint: return QStringLiteral("⚡");
    case ChallengeType::streakMaster: return QStringLiteral("🎯");
    case ChallengeType::versus: return QStringLiteral("📊");
    }
    return {};
}

QString challenge_type::label(ChallengeType type) { return emoji(type) + QLatin1Char(' ') + title(type); }

// Defaults replace only a missing or null value; a sent 0 is kept, so "lives": 0 stays 0. The
// defaults repeat the member initialisers in the header and must change together with them.
ChallengeConfig ChallengeConfig::fromJson(const Json& object) {
    ChallengeConfig c;
    c.questionCount = integerOf(valueAt(object, "question_count"), "question_count", 20);
    c.secondsPerQuestion = integerOf(valueAt(object, "seconds_per_question"), "seconds_per_question", 30);
    c.globalSeconds = integerOf(valueAt(object, "global_seconds"), "global_seconds", 0);
    c.lives = integerOf(valueAt(object, "lives"), "lives", 3);
    return c;
}

ChallengeOption ChallengeOption::fromJson(int position, const Json& object) {
    ChallengeOption o;
    // 65 is the code of "A", so position 2 gives 67, "C".
    o.label = QString(QChar(65 + position));
    o.text = textOf(object, {"answer_title", "answerTitle", "value"});
    o.imageUrl = textOf(object, {"answer_image", "answerImage"});
    return o;
}

ChallengeQuestion ChallengeQuestion::fromJson(const Json& object) {
    ChallengeQuestion q;
    q.id = textOf(object, {"_id", "id"});
    q.questionText = textOf(object, {"question_text", "questionText"});
    q.questionTextFormatted = textOf(object, {"question_text_formatted", "questionTextFormatted"});
    const Json& options = listOf(firstOf(object, {"options", "optionsData"}), "options");
    // The position in the received array is passed on, not the count of options kept. If the
    // second of three entries is not an object, the other two are labelled A and C, so a skipped
    // entry does not shift the letters after it.
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].is_object()) q.options.append(ChallengeOption::fromJson(int(i), options[i]));
    q.correctOption = textOf(object, {"correct_option", "correctOption"});
    q.mcqDisplayId = textOf(object, {"mcq_display_id", "mcqDisplayId"});
    q.topicName = textOf(object, {"topicName", "topic_name"});
    // Empty strings are dropped, so each kept entry has some text. A value that is not an array,
    // such as a single string, throws.
    for (const Json& url : listOf(firstOf(object, {"question_image", "questionImages", "questionImg"}), "question_image"))
        if (url.is_string() && !url.get<std::string>().empty()) q.images.append(json_kit::toQString(url.get<std::string>()));
    // Tables are read more leniently than options and images: a value that is not an array is
    // ignored and the question still loads.
    const Json& tables = firstOf(object, {"question_tables", "questionTables"});
    if (tables.is_array())
        for (const Json& t : tables)
            if (t.is_object()) q.tables.append(t);
    return q;
}

ChallengeSessionStart ChallengeSessionStart::fromJson(const Json& object) {
    ChallengeSessionStart s;
    s.sessionId = json_kit::textForm(valueAt(object, "session_id"));
    s.type = challenge_type::fromWire(valueAt(object, "challenge_type"));
    const Json& config = valueAt(object, "config");
    // Without a config object the member defaults stand, the same figures that
    // ChallengeConfig::fromJson uses.
    if (config.is_object()) s.config = ChallengeConfig::fromJson(config);
    for (const Json& q : listOf(valueAt(object, "questions"), "questions"))
        if (q.is_object()) s.questions.append(ChallengeQuestion::fromJson(q));
    return s;
}

// The time is clamped on the way out: 12000 s is sent as 9999 and a negative time as 0.
Json ChallengeAnswer::toJson() const {
    return Json{{"question_id", json_kit::toStd(questionId)},
                {"selected_option", json_kit::toStd(selectedOption)},
                {"correct_option", json_kit::toStd(correctOption)},
                {"is_correct", isCorrect},
                {"time_used_seconds", challengeClamp(0, timeUsedSeconds, 9999)},
                {"timed_out", timedOut},
                {"skipped", skipped}};
}

ChallengeAnswer ChallengeAnswer::fromJson(const Json& object) {
    ChallengeAnswer a;
    a.questionId = json_kit::textForm(valueAt(object, "question_id"));
    a.selectedOption = json_kit::textForm(valueAt(object, "selected_option"));
    a.correctOption = json_kit::textForm(valueAt(object, "correct_option"));
    // Only a JSON true counts. A missing key, 1 or "true" reads as false, and none of them throws;
    // the other flags follow the same rule.
    a.isCorrect = valueAt(object, "is_correct") == Json(true);
    // Not clamped here; toJson applies the range when the answer is written again.
    a.timeUsedSeconds = integerOf(valueAt(object, "time_used_seconds"), "time_used_seconds", 0);
    a.timedOut = valueAt(object, "timed_out") == Json(true);
    a.skipped = valueAt(object, "skipped") == Json(true);
    return a;
}

ChallengeResultSummary ChallengeResultSummary::fromJson(const Json& reply) {
    const Json& inner = valueAt(reply, "result");
    // The figures may sit under "result" or directly in the reply. Whichever holds them becomes r,
    // while the personal-best flag and the achievements are read from the outer reply in both
    // cases.
    const Json& r = inner.is_object() ? inner : reply;
    ChallengeResultSummary s;
    s.id = json_kit::textForm(valueAt(r, "_id"));
    s.score = integerOf(valueAt(r, "score"), "score", 0);
    s.totalCorrect = integerOf(valueAt(r, "total_correct"), "total_correct", 0);
    s.totalAttempted = integerOf(valueAt(r, "total_attempted"), "total_attempted", 0);
    s.accuracy = realOf(valueAt(r, "accuracy"), "accuracy");
    s.bestStreak = integerOf(valueAt(r, "best_streak"), "best_streak", 0);
    s.averageTimePerQuestion = realOf(valueAt(r, "average_time_per_question"), "average_time_per_question");
    s.personalBestBroken = valueAt(reply, "personal_best_broken") == Json(true);
    for (const Json& a : listOf(valueAt(reply, "achievements_earned"), "achievements_earned"))
        if (a.is_string()) s.achievementsEarned.append(json_kit::toQString(a.get<std::string>()));
    s.type = challenge_type::fromWire(valueAt(r, "challenge_type"));
    return s;
}

ChallengeRecommendation ChallengeRecommendation::fromJson(const Json& object) {
    ChallengeRecommendation r;
    r.type = challenge_type::fromWire(valueAt(object, "type"));
    r.reason = json_kit::textForm(valueAt(object, "reason"));
    const Json& topic = valueAt(object, "topic");
    // Null leaves the optional empty, so "no topic" stays distinct from an empty topic; the
    // question count below keeps the same distinction from 0.
    if (!topic.is_null()) r.topic = json_kit::textForm(topic);
    const Json& count = valueAt(object, "question_count");
    if (!count.is_null()) r.questionCount = integerOf(count, "question_count", 0);
    return r;
}

GhostAnswer GhostAnswer::fromJson(const Json& object) {
    GhostAnswer a;
    a.timeUsed = integerOf(valueAt(object, "time_used"), "time_used", 0);
    a.isCorrect = valueAt(object, "is_correct") == Json(true);
    return a;
}

GhostOpponentData GhostOpponentData::fromJson(const Json& object) {
    GhostOpponentData g;
    const Json& name = valueAt(object, "ghost_name");
    // The default name "Ghost" gives way to any value that is not null, even an empty string.
    if (!name.is_null()) g.ghostName = json_kit::textForm(name);
    for (const Json& a : listOf(valueAt(object, "answers"), "answers"))
        if (a.is_object()) g.answers.append(GhostAnswer::fromJson(a));
    return g;
}

// what_ is built by toString() from the members, not from the moved-from parameters. It must stay
// declared last in the class, since members are initialised in declaration order. Holding the text
// as a member keeps the pointer returned by what() valid for the life of the exception.
ChallengeException::ChallengeException(int statusCode, QString message, std::optional<QString> reason)
    : statusCode_(statusCode), message_(std::move(message)), reason_(std::move(reason)), what_(toString().toStdString()) {}

QString ChallengeException::toString() const {
    // The message goes in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("ChallengeException(%1): %2").arg(statusCode_).arg(message_);
}

Json challengeSubmitBody(const QList<ChallengeAnswer>& answers, qint64 bestStreak, const QString& endReason) {
    // Starting from an explicit array makes a run without answers send [] and not null.
    Json list = Json::array();
    for (const ChallengeAnswer& a : answers) list.push_back(a.toJson());
    return Json{{"answers", list}, {"best_streak", bestStreak}, {"end_reason", json_kit::toStd(endReason)}};
}

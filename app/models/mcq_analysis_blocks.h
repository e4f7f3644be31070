#pragma once
#include "app/core/app_export.h"
// The optional detail blocks of an MCQ analysis and the records nested in them. Like the
// analysis itself they are read leniently: a value of an unexpected form falls back to its
// kind's default (0, 0.0, "", false, an empty list) and never fails the read.
#include <concepts>
#include <tuple>

#include "app/models/json_kit.h"
#include "app/models/model_fields.h"

namespace mcq_analysis_blocks {

// The reading kinds of the analysis models. Missing or null gives the kind's default.
namespace kinds {

APP_EXPORT qint64 integer(const Json& object, const char* key);  // json_kit::lenientInt
APP_EXPORT double real(const Json& object, const char* key);     // json_kit::lenientDouble
APP_EXPORT QString text(const Json& object, const char* key);    // the value's text form
APP_EXPORT bool flag(const Json& object, const char* key);       // only the JSON boolean true is true
// Every element through json_kit::lenientInt, in order; nothing dropped.
APP_EXPORT QList<qint64> integerList(const Json& object, const char* key);
APP_EXPORT Json writeIntegers(const QList<qint64>& values);

// Every element read as a row, in order; an element that is no object becomes a default row.
template <typename R>
QList<R> rows(const Json& object, const char* key) {
    const Json& list = json_kit::asArray(json_kit::valueAt(object, key));
    QList<R> out;
    out.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& element : list) out.append(R::fromJson(json_kit::asObject(element)));
    return out;
}

// A block: read only when the value is an object, else null.
template <typename R>
std::optional<R> block(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    if (!value.is_object()) return std::nullopt;
    return R::fromJson(value);
}

// A record: always present, read from an empty object when the value is no object.
template <typename R>
R record(const Json& object, const char* key) {
    return R::fromJson(json_kit::asObject(json_kit::valueAt(object, key)));
}

template <typename R>
Json writeRows(const QList<R>& rows) {
    Json out = Json::array();
    for (const R& row : rows) out.push_back(row.toJson());
    return out;
}

// ---- one table of model_fields::Field per model ----
// Each model lists its members once; the member's type picks its reading kind above and its
// writer, so a model's reader and writer cannot drift apart. Keys are written in table order.

// A nested model with its own reader and writer.
template <typename R>
concept Record = requires(const Json& json, const R& r) {
    { R::fromJson(json) } -> std::same_as<R>;
    { r.toJson() } -> std::same_as<Json>;
};

inline void readKind(qint64& out, const Json& object, const char* key) { out = integer(object, key); }
inline void readKind(double& out, const Json& object, const char* key) { out = real(object, key); }
inline void readKind(QString& out, const Json& object, const char* key) { out = text(object, key); }
inline void readKind(bool& out, const Json& object, const char* key) { out = flag(object, key); }
inline void readKind(QList<qint64>& out, const Json& object, const char* key) { out = integerList(object, key); }
// An optional text: null unless the value is a string.
inline void readKind(std::optional<QString>& out, const Json& object, const char* key) {
    out = json_kit::lenientText(object, key);
}
template <Record R>
void readKind(QList<R>& out, const Json& object, const char* key) { out = rows<R>(object, key); }
template <Record R>
void readKind(std::optional<R>& out, const Json& object, const char* key) { out = block<R>(object, key); }
template <Record R>
void readKind(R& out, const Json& object, const char* key) { out = record<R>(object, key); }

inline Json writeKind(qint64 v) { return v; }
inline Json writeKind(double v) { return v; }
inline Json writeKind(const QString& v) { return v.toStdString(); }
inline Json writeKind(bool v) { return v; }
inline Json writeKind(const QList<qint64>& v) { return writeIntegers(v); }
inline Json writeKind(const std::optional<QString>& v) { return json_kit::write(v); }
template <Record R>
Json writeKind(const QList<R>& v) { return writeRows(v); }
template <Record R>
Json writeKind(const std::optional<R>& v) { return json_kit::write(v); }
template <Record R>
Json writeKind(const R& v) { return v.toJson(); }

// Reads every field of `fields` (a tuple of Field) from `json` into a default model.
template <typename M, typename Fields>
M readFields(const Json& json, const Fields& fields) {
    M m;
    std::apply([&](const auto&... f) { (readKind(m.*(f.member), json, f.key), ...); }, fields);
    return m;
}

template <typename M, typename Fields>
Json writeFields(const M& m, const Fields& fields) {
    Json json = Json::object();
    std::apply([&](const auto&... f) { ((json[f.key] = writeKind(m.*(f.member))), ...); }, fields);
    return json;
}

}  // namespace kinds

// How the attempt compares with peers who took the same set.
struct APP_EXPORT PeerComparison {
    qint64 peerCount = 0;
    double yourScorePct = 0.0;
    double peerAveragePct = 0.0;
    qint64 percentile = 0;
    qint64 yourScore = 0;
    qint64 totalMarks = 0;

    static PeerComparison fromJson(const Json& json);
    Json toJson() const;
};

// What the attempt added to the error book.
struct APP_EXPORT ErrorBookUpdate {
    qint64 addedNow = 0;
    qint64 totalInThisSet = 0;
    qint64 wrongInAttempt = 0;
    qint64 guessedInAttempt = 0;

    static ErrorBookUpdate fromJson(const Json& json);
    Json toJson() const;
};

// A time-behaviour tag ("rushed", "stuck", "perfect_pace" …) with its question count.
struct APP_EXPORT TimeBehaviorTag {
    QString key;
    QString label;
    qint64 count = 0;
    QString hint;

    static TimeBehaviorTag fromJson(const Json& json);
    Json toJson() const;
};

// Timing figures of the attempt, in seconds, and its time-behaviour tags.
struct APP_EXPORT TimeAnalysis {
    qint64 avgCorrectSeconds = 0;
    qint64 avgWrongSeconds = 0;
    qint64 fastestCorrectSeconds = 0;
    qint64 slowestWrongSeconds = 0;
    qint64 totalTimeSeconds = 0;
    QList<TimeBehaviorTag> tags;

    static TimeAnalysis fromJson(const Json& json);
    Json toJson() const;
};

// Skips of one topic with the positions of the skipped questions.
struct APP_EXPORT SkipTopicRow {
    QString topicId;
    QString topicName;
    qint64 count = 0;
    QList<qint64> sequences;  // positions in the attempt

    static SkipTopicRow fromJson(const Json& json);
    Json toJson() const;
};

// Skip figures of the attempt.
struct APP_EXPORT SkipAnalysis {
    qint64 totalSkipped = 0;
    bool ranOutOfTime = false;
    qint64 tailSkipRun = 0;  // skips in a row just before submitting
    QList<SkipTopicRow> byTopic;

    static SkipAnalysis fromJson(const Json& json);
    Json toJson() const;
};

// One recent attempt of the same module.
struct APP_EXPORT ModuleProgressRecent {
    qint64 score = 0;
    double scorePct = 0.0;
    QString at;  // as the server sends it

    static ModuleProgressRecent fromJson(const Json& json);
    Json toJson() const;
};

// Progress over the student's attempts of the same module.
struct APP_EXPORT ModuleProgress {
    qint64 attemptCount = 0;
    qint64 bestScore = 0;
    double bestScorePct = 0.0;
    qint64 thisRankAmongMine = 0;
    QList<ModuleProgressRecent> recentAttempts;  // oldest first
    bool improving = false;

    static ModuleProgress fromJson(const Json& json);
    Json toJson() const;
};

// The score under one marking scheme.
struct APP_EXPORT NegativeMarkingScheme {
    double score = 0.0;
    QString label;

    static NegativeMarkingScheme fromJson(const Json& json);
    Json toJson() const;
};

// The score under three marking schemes and what wrong answers cost.
struct APP_EXPORT NegativeMarkingImpact {
    NegativeMarkingScheme noNegative;
    NegativeMarkingScheme neetStyle;
    NegativeMarkingScheme strict;
    double lostToWrongNeet = 0.0;
    qint64 lostToWrongStrict = 0;
    QString message;

    static NegativeMarkingImpact fromJson(const Json& json);
    Json toJson() const;
};

// Accuracy within one confidence range.
struct APP_EXPORT ConfidenceBucket {
    QString range;
    qint64 count = 0;
    double accuracyPct = 0.0;

    static ConfidenceBucket fromJson(const Json& json);
    Json toJson() const;
};

// Confidence ratings against accuracy.
struct APP_EXPORT ConfidenceCalibration {
    qint64 sampleCount = 0;
    QList<ConfidenceBucket> buckets;
    QString verdict;  // "Overconfident", "Underconfident" …

    static ConfidenceCalibration fromJson(const Json& json);
    Json toJson() const;
};

// One what-if scenario of the analysis.
struct APP_EXPORT WhatIfScenario {
    QString key;
    QString label;
    qint64 deltaCorrect = 0;
    qint64 wouldBeCorrect = 0;
    qint64 wouldSaveSeconds = 0;
    QString hint;

    static WhatIfScenario fromJson(const Json& json);
    Json toJson() const;
};

// What-if scenarios of the attempt.
struct APP_EXPORT WhatIfSimulator {
    QList<WhatIfScenario> scenarios;

    static WhatIfSimulator fromJson(const Json& json);
    Json toJson() const;
};

// Longest runs of correct and of wrong answers.
struct APP_EXPORT Streaks {
    qint64 longestCorrect = 0;
    qint64 longestWrong = 0;
    QString message;

    static Streaks fromJson(const Json& json);
    Json toJson() const;
};

// The one question the analysis singles out.
struct APP_EXPORT QuestionOfConcern {
    QString questionId;
    QString mcqDisplayId;
    qint64 sequence = 0;
    QString topicName;
    QString reason;
    QString selectedOption;
    QString correctOption;
    qint64 timeSeconds = 0;

    static QuestionOfConcern fromJson(const Json& json);
    Json toJson() const;
};

// The parts the effort score is built from.
struct APP_EXPORT EffortComponents {
    qint64 accuracy = 0;
    qint64 completion = 0;
    qint64 consistency = 0;

    static EffortComponents fromJson(const Json& json);
    Json toJson() const;
};

// The effort score with its grade letter and components.
struct APP_EXPORT EffortScore {
    qint64 score = 0;
    QString grade;
    EffortComponents components;

    static EffortScore fromJson(const Json& json);
    Json toJson() const;
};

// The flashcard offer: candidate count, texts and an action.
struct APP_EXPORT FlashcardOffer {
    qint64 candidateCount = 0;
    QString title;
    QString body;
    QString cta;
    QString ctaRoute;  // route the action opens
    bool comingSoon = false;

    static FlashcardOffer fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace mcq_analysis_blocks

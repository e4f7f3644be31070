/*
 * Reads the optional detail blocks of an MCQ analysis from JSON into structs and writes them back.
 * Each struct has a constexpr table pairing its member pointers with JSON keys; fromJson passes
 * that table to kinds::readFields and toJson passes the same table to kinds::writeFields. There
 * the member's type selects the readKind or writeKind overload, which leads to the small readers
 * at the top or, for nested structs, back into another fromJson or toJson here. The tables are
 * constants and nothing else is shared, so calls are independent of each other and need no order.
 */
#include "app/models/mcq_analysis_blocks.h"

namespace mcq_analysis_blocks {

namespace kinds {

// Reached through readKind for qint64 members, so declaring a member as qint64 is what selects
// this conversion.
qint64 integer(const Json& object, const char* key) { return json_kit::lenientInt(json_kit::valueAt(object, key)); }

double real(const Json& object, const char* key) { return json_kit::lenientDouble(json_kit::valueAt(object, key)); }

// Serves plain QString members. A std::optional<QString> member goes through json_kit::lenientText
// instead, which can keep "no text" apart from "".
QString text(const Json& object, const char* key) { return json_kit::textForm(json_kit::valueAt(object, key)); }

// Numbers and strings are not converted: 1 and "true" both read as false.
bool flag(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    // The type test has to come first, because get<bool>() throws on a value that is not a
    // boolean, and a read here must not fail.
    return value.is_boolean() && value.get<bool>();
}

QList<qint64> integerList(const Json& object, const char* key) {
    const Json& list = json_kit::asArray(json_kit::valueAt(object, key));
    QList<qint64> out;
    out.reserve(static_cast<qsizetype>(list.size()));
    // An element that cannot be used still takes its place, so positions and length match the
    // JSON: [3, null, 7] gives 3, 0, 7.
    for (const Json& element : list) out.append(json_kit::lenientInt(element));
    return out;
}

Json writeIntegers(const QList<qint64>& values) {
    // Starting from an explicit array makes an empty list come out as []; a default-constructed
    // Json would be null.
    Json out = Json::array();
    // qint64 is long long, while std::int64_t is plain long on some platforms. The cast settles on
    // the fixed-width type whichever it is.
    for (const qint64 v : values) out.push_back(static_cast<std::int64_t>(v));
    return out;
}

}  // namespace kinds

using model_fields::field;

// The member types decide the conversions: the two _pct averages and scores are doubles, while
// percentile is a whole number. Changing a type in the struct changes how its key is read without
// any edit to this table.
constexpr auto kPeerComparisonFields = std::make_tuple(
    field(&PeerComparison::peerCount, "peer_count"),
    field(&PeerComparison::yourScorePct, "your_score_pct"),
    field(&PeerComparison::peerAveragePct, "peer_average_pct"),
    field(&PeerComparison::percentile, "percentile"),
    field(&PeerComparison::yourScore, "your_score"),
    field(&PeerComparison::totalMarks, "total_marks"));

// readFields assigns every listed member, even when its key is missing, so the kind's default
// replaces the initializer in the struct. Giving peerCount an initializer of -1, for instance,
// would still yield 0 after reading JSON without "peer_count".
PeerComparison PeerComparison::fromJson(const Json& json) {
    return kinds::readFields<PeerComparison>(json, kPeerComparisonFields);
}

// Every listed key is written, zeros included, so the output does not show which keys were missing
// from the input.
Json PeerComparison::toJson() const { return kinds::writeFields(*this, kPeerComparisonFields); }

// A member added to the struct but not listed here still compiles, yet it is neither read nor
// written.
constexpr auto kErrorBookUpdateFields = std::make_tuple(
    field(&ErrorBookUpdate::addedNow, "added_now"),
    field(&ErrorBookUpdate::totalInThisSet, "total_in_this_set"),
    field(&ErrorBookUpdate::wrongInAttempt, "wrong_in_attempt"),
    field(&ErrorBookUpdate::guessedInAttempt, "guessed_in_attempt"));

ErrorBookUpdate ErrorBookUpdate::fromJson(const Json& json) {
    return kinds::readFields<ErrorBookUpdate>(json, kErrorBookUpdateFields);
}

Json ErrorBookUpdate::toJson() const { return kinds::writeFields(*this, kErrorBookUpdateFields); }

constexpr auto kTimeBehaviorTagFields = std::make_tuple(
    field(&TimeBehaviorTag::key, "key"),
    field(&TimeBehaviorTag::label, "label"),
    field(&TimeBehaviorTag::count, "count"),
    field(&TimeBehaviorTag::hint, "hint"));

// This signature, together with toJson, satisfies the Record concept. TimeAnalysis::tags depends
// on that: without it no readKind overload would accept QList<TimeBehaviorTag>.
TimeBehaviorTag TimeBehaviorTag::fromJson(const Json& json) {
    return kinds::readFields<TimeBehaviorTag>(json, kTimeBehaviorTagFields);
}

Json TimeBehaviorTag::toJson() const { return kinds::writeFields(*this, kTimeBehaviorTagFields); }

// The tags go through kinds::rows, which calls TimeBehaviorTag::fromJson per element. The timing
// figures are taken as sent; none is derived from another.
constexpr auto kTimeAnalysisFields = std::make_tuple(
    field(&TimeAnalysis::avgCorrectSeconds, "avg_correct_seconds"),
    field(&TimeAnalysis::avgWrongSeconds, "avg_wrong_seconds"),
    field(&TimeAnalysis::fastestCorrectSeconds, "fastest_correct_seconds"),
    field(&TimeAnalysis::slowestWrongSeconds, "slowest_wrong_seconds"),
    field(&TimeAnalysis::totalTimeSeconds, "total_time_seconds"),
    field(&TimeAnalysis::tags, "tags"));

TimeAnalysis TimeAnalysis::fromJson(const Json& json) {
    return kinds::readFields<TimeAnalysis>(json, kTimeAnalysisFields);
}

Json TimeAnalysis::toJson() const { return kinds::writeFields(*this, kTimeAnalysisFields); }

// sequences is a QList<qint64>, so it uses integerList and writeIntegers rather than the row
// functions. Its length is not checked against count.
constexpr auto kSkipTopicRowFields = std::make_tuple(
    field(&SkipTopicRow::topicId, "topic_id"),
    field(&SkipTopicRow::topicName, "topic_name"),
    field(&SkipTopicRow::count, "count"),
    field(&SkipTopicRow::sequences, "sequences"));

SkipTopicRow SkipTopicRow::fromJson(const Json& json) {
    return kinds::readFields<SkipTopicRow>(json, kSkipTopicRowFields);
}

Json SkipTopicRow::toJson() const { return kinds::writeFields(*this, kSkipTopicRowFields); }

// Reading nests two levels: by_topic builds SkipTopicRow values, and each of those reads its own
// sequences. total_skipped is stored as received and not compared with the sum of the rows'
// counts.
constexpr auto kSkipAnalysisFields = std::make_tuple(
    field(&SkipAnalysis::totalSkipped, "total_skipped"),
    field(&SkipAnalysis::ranOutOfTime, "ran_out_of_time"),
    field(&SkipAnalysis::tailSkipRun, "tail_skip_run"),
    field(&SkipAnalysis::byTopic, "by_topic"));

SkipAnalysis SkipAnalysis::fromJson(const Json& json) {
    return kinds::readFields<SkipAnalysis>(json, kSkipAnalysisFields);
}

Json SkipAnalysis::toJson() const { return kinds::writeFields(*this, kSkipAnalysisFields); }

// The at value stays text; no date is parsed, so an unusual format passes through unchanged.
constexpr auto kModuleProgressRecentFields = std::make_tuple(
    field(&ModuleProgressRecent::score, "score"),
    field(&ModuleProgressRecent::scorePct, "score_pct"),
    field(&ModuleProgressRecent::at, "at"));

ModuleProgressRecent ModuleProgressRecent::fromJson(const Json& json) {
    return kinds::readFields<ModuleProgressRecent>(json, kModuleProgressRecentFields);
}

Json ModuleProgressRecent::toJson() const { return kinds::writeFields(*this, kModuleProgressRecentFields); }

// recent_attempts keeps the order of the JSON array, as nothing sorts it here. improving is
// likewise read from its key, not worked out from the attempts.
constexpr auto kModuleProgressFields = std::make_tuple(
    field(&ModuleProgress::attemptCount, "attempt_count"),
    field(&ModuleProgress::bestScore, "best_score"),
    field(&ModuleProgress::bestScorePct, "best_score_pct"),
    field(&ModuleProgress::thisRankAmongMine, "this_rank_among_mine"),
    field(&ModuleProgress::recentAttempts, "recent_attempts"),
    field(&ModuleProgress::improving, "improving"));

ModuleProgress ModuleProgress::fromJson(const Json& json) {
    return kinds::readFields<ModuleProgress>(json, kModuleProgressFields);
}

Json ModuleProgress::toJson() const { return kinds::writeFields(*this, kModuleProgressFields); }

// score is a double here, unlike the whole-number scores of the other blocks, so a fractional
// score survives.
constexpr auto kNegativeMarkingSchemeFields = std::make_tuple(
    field(&NegativeMarkingScheme::score, "score"),
    field(&NegativeMarkingScheme::label, "label"));

NegativeMarkingScheme NegativeMarkingScheme::fromJson(const Json& json) {
    return kinds::readFields<NegativeMarkingScheme>(json, kNegativeMarkingSchemeFields);
}

Json NegativeMarkingScheme::toJson() const { return kinds::writeFields(*this, kNegativeMarkingSchemeFields); }

// The three schemes are plain members, not optionals, so they are read as records. If "strict" is
// missing, it becomes a scheme with score 0.0 and an empty label. Note the differing types:
// lost_to_wrong_neet is a double, lost_to_wrong_strict a qint64.
constexpr auto kNegativeMarkingImpactFields = std::make_tuple(
    field(&NegativeMarkingImpact::noNegative, "no_negative"),
    field(&NegativeMarkingImpact::neetStyle, "neet_style"),
    field(&NegativeMarkingImpact::strict, "strict"),
    field(&NegativeMarkingImpact::lostToWrongNeet, "lost_to_wrong_neet"),
    field(&NegativeMarkingImpact::lostToWrongStrict, "lost_to_wrong_strict"),
    field(&NegativeMarkingImpact::message, "message"));

NegativeMarkingImpact NegativeMarkingImpact::fromJson(const Json& json) {
    return kinds::readFields<NegativeMarkingImpact>(json, kNegativeMarkingImpactFields);
}

// A scheme that was missing on reading is written as a full object with default values, since a
// record has no absent state.
Json NegativeMarkingImpact::toJson() const { return kinds::writeFields(*this, kNegativeMarkingImpactFields); }

// range is carried as text and not split into numeric bounds.
constexpr auto kConfidenceBucketFields = std::make_tuple(
    field(&ConfidenceBucket::range, "range"),
    field(&ConfidenceBucket::count, "count"),
    field(&ConfidenceBucket::accuracyPct, "accuracy_pct"));

ConfidenceBucket ConfidenceBucket::fromJson(const Json& json) {
    return kinds::readFields<ConfidenceBucket>(json, kConfidenceBucketFields);
}

Json ConfidenceBucket::toJson() const { return kinds::writeFields(*this, kConfidenceBucketFields); }

// sample_count and the buckets are independent inputs; their counts are not added up or checked
// against it.
constexpr auto kConfidenceCalibrationFields = std::make_tuple(
    field(&ConfidenceCalibration::sampleCount, "sample_count"),
    field(&ConfidenceCalibration::buckets, "buckets"),
    field(&ConfidenceCalibration::verdict, "verdict"));

ConfidenceCalibration ConfidenceCalibration::fromJson(const Json& json) {
    return kinds::readFields<ConfidenceCalibration>(json, kConfidenceCalibrationFields);
}

Json ConfidenceCalibration::toJson() const { return kinds::writeFields(*this, kConfidenceCalibrationFields); }

// The integers are signed, so a negative delta_correct is kept as it is.
constexpr auto kWhatIfScenarioFields = std::make_tuple(
    field(&WhatIfScenario::key, "key"),
    field(&WhatIfScenario::label, "label"),
    field(&WhatIfScenario::deltaCorrect, "delta_correct"),
    field(&WhatIfScenario::wouldBeCorrect, "would_be_correct"),
    field(&WhatIfScenario::wouldSaveSeconds, "would_save_seconds"),
    field(&WhatIfScenario::hint, "hint"));

WhatIfScenario WhatIfScenario::fromJson(const Json& json) {
    return kinds::readFields<WhatIfScenario>(json, kWhatIfScenarioFields);
}

Json WhatIfScenario::toJson() const { return kinds::writeFields(*this, kWhatIfScenarioFields); }

// Even a single field needs the tuple, because readFields and writeFields unpack the table with
// std::apply.
constexpr auto kWhatIfSimulatorFields = std::make_tuple(
    field(&WhatIfSimulator::scenarios, "scenarios"));

WhatIfSimulator WhatIfSimulator::fromJson(const Json& json) {
    return kinds::readFields<WhatIfSimulator>(json, kWhatIfSimulatorFields);
}

// With no scenarios the result is an object holding an empty array, not an empty object.
Json WhatIfSimulator::toJson() const { return kinds::writeFields(*this, kWhatIfSimulatorFields); }

constexpr auto kStreaksFields = std::make_tuple(
    field(&Streaks::longestCorrect, "longest_correct"),
    field(&Streaks::longestWrong, "longest_wrong"),
    field(&Streaks::message, "message"));

Streaks Streaks::fromJson(const Json& json) {
    return kinds::readFields<Streaks>(json, kStreaksFields);
}

Json Streaks::toJson() const { return kinds::writeFields(*this, kStreaksFields); }

// The options are plain QStrings, so a missing selected_option and an empty one both become "" and
// are written back as "". Code that must tell them apart would need an optional member.
constexpr auto kQuestionOfConcernFields = std::make_tuple(
    field(&QuestionOfConcern::questionId, "question_id"),
    field(&QuestionOfConcern::mcqDisplayId, "mcq_display_id"),
    field(&QuestionOfConcern::sequence, "sequence"),
    field(&QuestionOfConcern::topicName, "topic_name"),
    field(&QuestionOfConcern::reason, "reason"),
    field(&QuestionOfConcern::selectedOption, "selected_option"),
    field(&QuestionOfConcern::correctOption, "correct_option"),
    field(&QuestionOfConcern::timeSeconds, "time_seconds"));

QuestionOfConcern QuestionOfConcern::fromJson(const Json& json) {
    return kinds::readFields<QuestionOfConcern>(json, kQuestionOfConcernFields);
}

Json QuestionOfConcern::toJson() const { return kinds::writeFields(*this, kQuestionOfConcernFields); }

constexpr auto kEffortComponentsFields = std::make_tuple(
    field(&EffortComponents::accuracy, "accuracy"),
    field(&EffortComponents::completion, "completion"),
    field(&EffortComponents::consistency, "consistency"));

// EffortScore reads this as a record, so it also runs on an empty object when "components" is
// missing and then gives three zeros.
EffortComponents EffortComponents::fromJson(const Json& json) {
    return kinds::readFields<EffortComponents>(json, kEffortComponentsFields);
}

Json EffortComponents::toJson() const { return kinds::writeFields(*this, kEffortComponentsFields); }

// score is not computed from the components. Given only {"score": 70}, the result keeps 70 with an
// empty grade and all components at 0.
constexpr auto kEffortScoreFields = std::make_tuple(
    field(&EffortScore::score, "score"),
    field(&EffortScore::grade, "grade"),
    field(&EffortScore::components, "components"));

EffortScore EffortScore::fromJson(const Json& json) {
    return kinds::readFields<EffortScore>(json, kEffortScoreFields);
}

Json EffortScore::toJson() const { return kinds::writeFields(*this, kEffortScoreFields); }

// coming_soon uses the strict boolean reader, so anything but JSON true leaves comingSoon false.
constexpr auto kFlashcardOfferFields = std::make_tuple(
    field(&FlashcardOffer::candidateCount, "candidate_count"),
    field(&FlashcardOffer::title, "title"),
    field(&FlashcardOffer::body, "body"),
    field(&FlashcardOffer::cta, "cta"),
    field(&FlashcardOffer::ctaRoute, "cta_route"),
    field(&FlashcardOffer::comingSoon, "coming_soon"));

FlashcardOffer FlashcardOffer::fromJson(const Json& json) {
    return kinds::readFields<FlashcardOffer>(json, kFlashcardOfferFields);
}

Json FlashcardOffer::toJson() const { return kinds::writeFields(*this, kFlashcardOfferFields); }

}  // namespace mcq_analysis_blocks

#include "app/models/mcq_analysis_blocks.h"

namespace mcq_analysis_blocks {

namespace kinds {

qint64 integer(const Json& object, const char* key) { return json_kit::lenientInt(json_kit::valueAt(object, key)); }

double real(const Json& object, const char* key) { return json_kit::lenientDouble(json_kit::valueAt(object, key)); }

QString text(const Json& object, const char* key) { return json_kit::textForm(json_kit::valueAt(object, key)); }

bool flag(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    return value.is_boolean() && value.get<bool>();
}

QList<qint64> integerList(const Json& object, const char* key) {
    const Json& list = json_kit::asArray(json_kit::valueAt(object, key));
    QList<qint64> out;
    out.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& element : list) out.append(json_kit::lenientInt(element));
    return out;
}

Json writeIntegers(const QList<qint64>& values) {
    Json out = Json::array();
    for (const qint64 v : values) out.push_back(static_cast<std::int64_t>(v));
    return out;
}

}  // namespace kinds

PeerComparison PeerComparison::fromJson(const Json& json) {
    PeerComparison m;
    m.peerCount = kinds::integer(json, "peer_count");
    m.yourScorePct = kinds::real(json, "your_score_pct");
    m.peerAveragePct = kinds::real(json, "peer_average_pct");
    m.percentile = kinds::integer(json, "percentile");
    m.yourScore = kinds::integer(json, "your_score");
    m.totalMarks = kinds::integer(json, "total_marks");
    return m;
}

Json PeerComparison::toJson() const {
    Json json = Json::object();
    json["peer_count"] = peerCount;
    json["your_score_pct"] = yourScorePct;
    json["peer_average_pct"] = peerAveragePct;
    json["percentile"] = percentile;
    json["your_score"] = yourScore;
    json["total_marks"] = totalMarks;
    return json;
}

ErrorBookUpdate ErrorBookUpdate::fromJson(const Json& json) {
    ErrorBookUpdate m;
    m.addedNow = kinds::integer(json, "added_now");
    m.totalInThisSet = kinds::integer(json, "total_in_this_set");
    m.wrongInAttempt = kinds::integer(json, "wrong_in_attempt");
    m.guessedInAttempt = kinds::integer(json, "guessed_in_attempt");
    return m;
}

Json ErrorBookUpdate::toJson() const {
    Json json = Json::object();
    json["added_now"] = addedNow;
    json["total_in_this_set"] = totalInThisSet;
    json["wrong_in_attempt"] = wrongInAttempt;
    json["guessed_in_attempt"] = guessedInAttempt;
    return json;
}

TimeBehaviorTag TimeBehaviorTag::fromJson(const Json& json) {
    TimeBehaviorTag m;
    m.key = kinds::text(json, "key");
    m.label = kinds::text(json, "label");
    m.count = kinds::integer(json, "count");
    m.hint = kinds::text(json, "hint");
    return m;
}

Json TimeBehaviorTag::toJson() const {
    Json json = Json::object();
    json["key"] = key.toStdString();
    json["label"] = label.toStdString();
    json["count"] = count;
    json["hint"] = hint.toStdString();
    return json;
}

TimeAnalysis TimeAnalysis::fromJson(const Json& json) {
    TimeAnalysis m;
    m.avgCorrectSeconds = kinds::integer(json, "avg_correct_seconds");
    m.avgWrongSeconds = kinds::integer(json, "avg_wrong_seconds");
    m.fastestCorrectSeconds = kinds::integer(json, "fastest_correct_seconds");
    m.slowestWrongSeconds = kinds::integer(json, "slowest_wrong_seconds");
    m.totalTimeSeconds = kinds::integer(json, "total_time_seconds");
    m.tags = kinds::rows<TimeBehaviorTag>(json, "tags");
    return m;
}

Json TimeAnalysis::toJson() const {
    Json json = Json::object();
    json["avg_correct_seconds"] = avgCorrectSeconds;
    json["avg_wrong_seconds"] = avgWrongSeconds;
    json["fastest_correct_seconds"] = fastestCorrectSeconds;
    json["slowest_wrong_seconds"] = slowestWrongSeconds;
    json["total_time_seconds"] = totalTimeSeconds;
    json["tags"] = kinds::writeRows(tags);
    return json;
}

SkipTopicRow SkipTopicRow::fromJson(const Json& json) {
    SkipTopicRow m;
    m.topicId = kinds::text(json, "topic_id");
    m.topicName = kinds::text(json, "topic_name");
    m.count = kinds::integer(json, "count");
    m.sequences = kinds::integerList(json, "sequences");
    return m;
}

Json SkipTopicRow::toJson() const {
    Json json = Json::object();
    json["topic_id"] = topicId.toStdString();
    json["topic_name"] = topicName.toStdString();
    json["count"] = count;
    json["sequences"] = kinds::writeIntegers(sequences);
    return json;
}

SkipAnalysis SkipAnalysis::fromJson(const Json& json) {
    SkipAnalysis m;
    m.totalSkipped = kinds::integer(json, "total_skipped");
    m.ranOutOfTime = kinds::flag(json, "ran_out_of_time");
    m.tailSkipRun = kinds::integer(json, "tail_skip_run");
    m.byTopic = kinds::rows<SkipTopicRow>(json, "by_topic");
    return m;
}

Json SkipAnalysis::toJson() const {
    Json json = Json::object();
    json["total_skipped"] = totalSkipped;
    json["ran_out_of_time"] = ranOutOfTime;
    json["tail_skip_run"] = tailSkipRun;
    json["by_topic"] = kinds::writeRows(byTopic);
    return json;
}

ModuleProgressRecent ModuleProgressRecent::fromJson(const Json& json) {
    ModuleProgressRecent m;
    m.score = kinds::integer(json, "score");
    m.scorePct = kinds::real(json, "score_pct");
    m.at = kinds::text(json, "at");
    return m;
}

Json ModuleProgressRecent::toJson() const {
    Json json = Json::object();
    json["score"] = score;
    json["score_pct"] = scorePct;
    json["at"] = at.toStdString();
    return json;
}

ModuleProgress ModuleProgress::fromJson(const Json& json) {
    ModuleProgress m;
    m.attemptCount = kinds::integer(json, "attempt_count");
    m.bestScore = kinds::integer(json, "best_score");
    m.bestScorePct = kinds::real(json, "best_score_pct");
    m.thisRankAmongMine = kinds::integer(json, "this_rank_among_mine");
    m.recentAttempts = kinds::rows<ModuleProgressRecent>(json, "recent_attempts");
    m.improving = kinds::flag(json, "improving");
    return m;
}

Json ModuleProgress::toJson() const {
    Json json = Json::object();
    json["attempt_count"] = attemptCount;
    json["best_score"] = bestScore;
    json["best_score_pct"] = bestScorePct;
    json["this_rank_among_mine"] = thisRankAmongMine;
    json["recent_attempts"] = kinds::writeRows(recentAttempts);
    json["improving"] = improving;
    return json;
}

NegativeMarkingScheme NegativeMarkingScheme::fromJson(const Json& json) {
    NegativeMarkingScheme m;
    m.score = kinds::real(json, "score");
    m.label = kinds::text(json, "label");
    return m;
}

Json NegativeMarkingScheme::toJson() const {
    Json json = Json::object();
    json["score"] = score;
    json["label"] = label.toStdString();
    return json;
}

NegativeMarkingImpact NegativeMarkingImpact::fromJson(const Json& json) {
    NegativeMarkingImpact m;
    m.noNegative = kinds::record<NegativeMarkingScheme>(json, "no_negative");
    m.neetStyle = kinds::record<NegativeMarkingScheme>(json, "neet_style");
    m.strict = kinds::record<NegativeMarkingScheme>(json, "strict");
    m.lostToWrongNeet = kinds::real(json, "lost_to_wrong_neet");
    m.lostToWrongStrict = kinds::integer(json, "lost_to_wrong_strict");
    m.message = kinds::text(json, "message");
    return m;
}

Json NegativeMarkingImpact::toJson() const {
    Json json = Json::object();
    json["no_negative"] = noNegative.toJson();
    json["neet_style"] = neetStyle.toJson();
    json["strict"] = strict.toJson();
    json["lost_to_wrong_neet"] = lostToWrongNeet;
    json["lost_to_wrong_strict"] = lostToWrongStrict;
    json["message"] = message.toStdString();
    return json;
}

ConfidenceBucket ConfidenceBucket::fromJson(const Json& json) {
    ConfidenceBucket m;
    m.range = kinds::text(json, "range");
    m.count = kinds::integer(json, "count");
    m.accuracyPct = kinds::real(json, "accuracy_pct");
    return m;
}

Json ConfidenceBucket::toJson() const {
    Json json = Json::object();
    json["range"] = range.toStdString();
    json["count"] = count;
    json["accuracy_pct"] = accuracyPct;
    return json;
}

ConfidenceCalibration ConfidenceCalibration::fromJson(const Json& json) {
    ConfidenceCalibration m;
    m.sampleCount = kinds::integer(json, "sample_count");
    m.buckets = kinds::rows<ConfidenceBucket>(json, "buckets");
    m.verdict = kinds::text(json, "verdict");
    return m;
}

Json ConfidenceCalibration::toJson() const {
    Json json = Json::object();
    json["sample_count"] = sampleCount;
    json["buckets"] = kinds::writeRows(buckets);
    json["verdict"] = verdict.toStdString();
    return json;
}

WhatIfScenario WhatIfScenario::fromJson(const Json& json) {
    WhatIfScenario m;
    m.key = kinds::text(json, "key");
    m.label = kinds::text(json, "label");
    m.deltaCorrect = kinds::integer(json, "delta_correct");
    m.wouldBeCorrect = kinds::integer(json, "would_be_correct");
    m.wouldSaveSeconds = kinds::integer(json, "would_save_seconds");
    m.hint = kinds::text(json, "hint");
    return m;
}

Json WhatIfScenario::toJson() const {
    Json json = Json::object();
    json["key"] = key.toStdString();
    json["label"] = label.toStdString();
    json["delta_correct"] = deltaCorrect;
    json["would_be_correct"] = wouldBeCorrect;
    json["would_save_seconds"] = wouldSaveSeconds;
    json["hint"] = hint.toStdString();
    return json;
}

WhatIfSimulator WhatIfSimulator::fromJson(const Json& json) {
    WhatIfSimulator m;
    m.scenarios = kinds::rows<WhatIfScenario>(json, "scenarios");
    return m;
}

Json WhatIfSimulator::toJson() const {
    Json json = Json::object();
    json["scenarios"] = kinds::writeRows(scenarios);
    return json;
}

Streaks Streaks::fromJson(const Json& json) {
    Streaks m;
    m.longestCorrect = kinds::integer(json, "longest_correct");
    m.longestWrong = kinds::integer(json, "longest_wrong");
    m.message = kinds::text(json, "message");
    return m;
}

Json Streaks::toJson() const {
    Json json = Json::object();
    json["longest_correct"] = longestCorrect;
    json["longest_wrong"] = longestWrong;
    json["message"] = message.toStdString();
    return json;
}

QuestionOfConcern QuestionOfConcern::fromJson(const Json& json) {
    QuestionOfConcern m;
    m.questionId = kinds::text(json, "question_id");
    m.mcqDisplayId = kinds::text(json, "mcq_display_id");
    m.sequence = kinds::integer(json, "sequence");
    m.topicName = kinds::text(json, "topic_name");
    m.reason = kinds::text(json, "reason");
    m.selectedOption = kinds::text(json, "selected_option");
    m.correctOption = kinds::text(json, "correct_option");
    m.timeSeconds = kinds::integer(json, "time_seconds");
    return m;
}

Json QuestionOfConcern::toJson() const {
    Json json = Json::object();
    json["question_id"] = questionId.toStdString();
    json["mcq_display_id"] = mcqDisplayId.toStdString();
    json["sequence"] = sequence;
    json["topic_name"] = topicName.toStdString();
    json["reason"] = reason.toStdString();
    json["selected_option"] = selectedOption.toStdString();
    json["correct_option"] = correctOption.toStdString();
    json["time_seconds"] = timeSeconds;
    return json;
}

EffortComponents EffortComponents::fromJson(const Json& json) {
    EffortComponents m;
    m.accuracy = kinds::integer(json, "accuracy");
    m.completion = kinds::integer(json, "completion");
    m.consistency = kinds::integer(json, "consistency");
    return m;
}

Json EffortComponents::toJson() const {
    Json json = Json::object();
    json["accuracy"] = accuracy;
    json["completion"] = completion;
    json["consistency"] = consistency;
    return json;
}

EffortScore EffortScore::fromJson(const Json& json) {
    EffortScore m;
    m.score = kinds::integer(json, "score");
    m.grade = kinds::text(json, "grade");
    m.components = kinds::record<EffortComponents>(json, "components");
    return m;
}

Json EffortScore::toJson() const {
    Json json = Json::object();
    json["score"] = score;
    json["grade"] = grade.toStdString();
    json["components"] = components.toJson();
    return json;
}

FlashcardOffer FlashcardOffer::fromJson(const Json& json) {
    FlashcardOffer m;
    m.candidateCount = kinds::integer(json, "candidate_count");
    m.title = kinds::text(json, "title");
    m.body = kinds::text(json, "body");
    m.cta = kinds::text(json, "cta");
    m.ctaRoute = kinds::text(json, "cta_route");
    m.comingSoon = kinds::flag(json, "coming_soon");
    return m;
}

Json FlashcardOffer::toJson() const {
    Json json = Json::object();
    json["candidate_count"] = candidateCount;
    json["title"] = title.toStdString();
    json["body"] = body.toStdString();
    json["cta"] = cta.toStdString();
    json["cta_route"] = ctaRoute.toStdString();
    json["coming_soon"] = comingSoon;
    return json;
}

}  // namespace mcq_analysis_blocks

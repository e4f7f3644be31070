#pragma once
#include "app/core/app_export.h"
// The post-attempt analysis of an MCQ attempt with its row lists; the detail blocks are in
// mcq_analysis_blocks.h.
#include "app/models/json_kit.h"
#include "app/models/mcq_analysis_blocks.h"

// Per-topic split of the attempt. `notAttempted` is derived from the counts unless sent as a boolean.
struct APP_EXPORT TopicBreakdownRow {
    QString topicId;
    QString topicName;
    qint64 total = 0;
    qint64 correct = 0;
    qint64 incorrect = 0;
    qint64 skipped = 0;
    double accuracyPct = 0.0;
    qint64 avgTimeSeconds = 0;
    bool notAttempted = true;  // no answers given: nothing correct, nothing incorrect

    static TopicBreakdownRow fromJson(const Json& json);
    Json toJson() const;
};

// One of the weakest topics of the attempt.
struct APP_EXPORT WeakTopicRow {
    QString topicId;
    QString topicName;
    double accuracyPct = 0.0;
    qint64 attempted = 0;
    qint64 totalInAttempt = 0;

    static WeakTopicRow fromJson(const Json& json);
    Json toJson() const;
};

// One question of the attempt with how it was answered.
struct APP_EXPORT QuestionReviewItem {
    QString questionId;
    QString mcqDisplayId;
    qint64 sequence = 0;
    QString topicName;
    QString topicId;
    bool isCorrect = false;
    bool isIncorrect = false;
    bool isSkipped = false;
    bool isGuessed = false;
    bool wasChanged = false;
    QString selectedOption;
    QString correctOption;
    qint64 timeSeconds = 0;

    static QuestionReviewItem fromJson(const Json& json);
    Json toJson() const;
};

// A re-attempt choice ("wrong", "guessed", "slow_correct", "weak_topics" …).
struct APP_EXPORT ReAttemptOption {
    QString key;
    QString label;
    qint64 count = 0;
    QString hint;

    static ReAttemptOption fromJson(const Json& json);
    Json toJson() const;
};

// A recommended next step with its action.
struct APP_EXPORT NextStep {
    QString key;
    qint64 priority = 0;
    QString title;
    QString body;
    QString cta;
    QString ctaRoute;  // route the action opens

    static NextStep fromJson(const Json& json);
    Json toJson() const;
};

// One of the strongest topics of the attempt.
struct APP_EXPORT StrengthTopic {
    QString topicId;
    QString topicName;
    double accuracyPct = 0.0;
    qint64 correct = 0;
    qint64 attempted = 0;

    static StrengthTopic fromJson(const Json& json);
    Json toJson() const;
};

// The server's analysis of one MCQ attempt. Read leniently: no value of an unexpected form fails
// the read. Texts and lists are never null; only the blocks and the AI summary can be.
struct APP_EXPORT McqAnalysis {
    qint64 mymark = 0;
    qint64 totalQuestions = 0;
    qint64 mark = 0;
    QString totalTime;  // hours:minutes:seconds
    QString percentage;
    qint64 correctAnswers = 0;
    qint64 incorrectAnswers = 0;
    qint64 skippedAnswers = 0;
    QString correctAnswersPercentage;
    QString incorrectAnswersPercentage;
    QString skippedAnswersPercentage;
    QString accuracyPercentage;
    qint64 guessedAnswersCount = 0;
    qint64 correctGuessCount = 0;
    QString correctGuessPercentage;
    qint64 wrongGuessCount = 0;
    QString wrongGuessPercentage;
    qint64 incorrectCorrect = 0;  // changed from incorrect to correct
    qint64 correctIncorrect = 0;  // changed from correct to incorrect
    qint64 incorrectIncorres = 0;  // changed from one incorrect option to another
    QList<TopicBreakdownRow> topicBreakdown;
    QList<WeakTopicRow> weakTopicsTop;
    std::optional<mcq_analysis_blocks::PeerComparison> peerComparison;
    QList<QuestionReviewItem> questionReview;
    QList<ReAttemptOption> reAttemptOptions;
    std::optional<mcq_analysis_blocks::ErrorBookUpdate> errorBookUpdate;
    std::optional<QString> aiQuickSummary;  // may arrive later, see copyWithAiSummary
    std::optional<mcq_analysis_blocks::TimeAnalysis> timeAnalysis;
    std::optional<mcq_analysis_blocks::SkipAnalysis> skipAnalysis;
    std::optional<mcq_analysis_blocks::ModuleProgress> moduleProgress;
    QList<NextStep> whatToDoNext;
    std::optional<mcq_analysis_blocks::NegativeMarkingImpact> negativeMarkingImpact;
    std::optional<mcq_analysis_blocks::ConfidenceCalibration> confidenceCalibration;
    std::optional<mcq_analysis_blocks::WhatIfSimulator> whatIfSimulator;
    QList<StrengthTopic> strengthRecap;
    std::optional<mcq_analysis_blocks::Streaks> streaks;
    std::optional<mcq_analysis_blocks::QuestionOfConcern> questionOfConcern;
    std::optional<mcq_analysis_blocks::EffortScore> effortScore;
    std::optional<mcq_analysis_blocks::FlashcardOffer> flashcardOffer;

    // A copy that shares every other member (the lists share their data) with the summary replaced.
    McqAnalysis copyWithAiSummary(const QString& summary) const;

    static McqAnalysis fromJson(const Json& json);
    Json toJson() const;
};

#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/services/custom_modules/quick_create_models.h"

// The records of one custom module's hub: the AI follow-up offer, the reattempt counts and the
// module's analytics with its insight. Read by the rules of quick_create_models.h.

// Whether a follow-up module can be generated from the student's attempts.
struct APP_EXPORT RegeneratePreview {
    bool ok = false;
    qint64 attemptCount = 0;
    qint64 firstAccuracy = 0;
    qint64 latestAccuracy = 0;
    qint64 improvement = 0;  // signed, from the first to the latest accuracy
    QString strategy = QStringLiteral("not_yet");  // "harder", "drill_gaps" or "not_yet"
    QString reason;
    bool canRegenerate = false;
    // A mastery follow-up (harder questions) rather than one on the gaps.
    bool isMastery() const { return strategy == QLatin1String("harder"); }
    static RegeneratePreview fromJson(const Json& envelope);
};

// How many of the module's questions each reattempt filter ("wrong", "skipped", …) would take.
struct APP_EXPORT ReattemptPreview {
    bool ok = false;
    bool hasAttempts = false;
    QHash<QString, qint64> counts;
    qint64 countFor(const QString& filter) const { return counts.value(filter, 0); }
    static ReattemptPreview fromJson(const Json& envelope);
};

struct APP_EXPORT TopicBreakdown {
    QString topicName;
    qint64 total = 0;
    qint64 correct = 0;
    qint64 skipped = 0;
    qint64 accuracy = 0;
    static TopicBreakdown fromJson(const Json& json);
};

struct APP_EXPORT ScorePoint {
    qint64 attemptNo = 0;
    qint64 score = 0;
    qint64 accuracy = 0;
    static ScorePoint fromJson(const Json& json);
};

struct APP_EXPORT ModuleInsight {
    QString summary;
    QStringList tips;
    QString nextAction = QStringLiteral("continue");  // "attempt_first", "continue", "review_wrong", "create_followup"
    QString source = QStringLiteral("heuristic");
    static ModuleInsight fromJson(const Json& json);
    // What a failed reply stands for: nothing attempted yet.
    static ModuleInsight empty();
};

// A module's configuration, attempts, per-topic results, score trajectory and suggested next step.
struct APP_EXPORT CustomModuleInsightResponse {
    bool ok = false;
    qint64 numberOfQuestions = 0;
    QString timeDuration;
    QStringList topics;
    QStringList categories;
    QStringList subcategories;
    QStringList exams;
    std::optional<Json> metadataFilters;
    std::optional<QString> difficultyMode;
    bool isChallengeMode = false;
    qint64 attemptsTotal = 0;
    QList<TopicBreakdown> topicBreakdown;
    QList<ScorePoint> scoreTrajectory;
    ModuleInsight insight = ModuleInsight::empty();
    static CustomModuleInsightResponse fromJson(const Json& envelope);
};

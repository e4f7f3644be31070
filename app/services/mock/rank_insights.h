#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The rank-prediction service's answers for one mock score. A present number that is not one,
// a nested object that is not an object or a list that is not a list throws ModelReadError.

// A figure the service sends, with the text it was written as: the card prints 12 as "12" and
// 12.0 as "12.0". Made from a plain number, it has no text of its own.
struct APP_EXPORT ServedFigure {
    double value = 0;
    QString text;
    ServedFigure(double v = 0) : value(v) {}
    ServedFigure(double v, QString written) : value(v), text(std::move(written)) {}
    operator double() const { return value; }
};

struct APP_EXPORT ZoneClassification {
    QString currentZone;  // "SAFE", "MODERATE", "COMPETITIVE"; an em dash when missing
    QString currentZoneDescription;
    QStringList zoneTrend;
    QString recommendation;
    static ZoneClassification fromJson(const Json& json);
};

struct APP_EXPORT ReachableTier {
    QString tier;
    QString status;  // "ACHIEVED", "REACHABLE", …
    ServedFigure gap = 0;
    qint64 extraCorrect = 0;
    static ReachableTier fromJson(const Json& json);
};

struct APP_EXPORT TopperBenchmark {
    qint64 referenceYear = 0;
    ServedFigure gapFromTopper = 0;
    ServedFigure gapFromTop100 = 0;
    ServedFigure gapFromTop1000 = 0;
    QList<ReachableTier> reachableTiers;
    QString keyInsight;
    QString observation;
    static TopperBenchmark fromJson(const Json& json);
};

struct APP_EXPORT DensityImpact {
    qint64 extraMarks = 0;
    ServedFigure rankJump = 0;
    QString newRank;
    static DensityImpact fromJson(const Json& json);
};

struct APP_EXPORT CompetitionDensity {
    double studentsPerMark = 0;
    QString densityInterpretation;
    QString keyInsight;
    QString youVsPeak;
    QList<DensityImpact> impactOfExtraMarks;
    static CompetitionDensity fromJson(const Json& json);
};

struct APP_EXPORT ImprovementMilestone {
    QString target;
    qint64 scoreNeeded = 0;
    qint64 marksGap = 0;
    qint64 extraCorrectNeeded = 0;
    ServedFigure targetPercentile = 0;
    static ImprovementMilestone fromJson(const Json& json);
};

struct APP_EXPORT ImprovementPlan {
    QString predictedRank;
    qint64 referenceYear = 0;
    QList<ImprovementMilestone> milestones;
    static ImprovementPlan fromJson(const Json& json);
};

// The four answers of one report card; a part is absent when its answer could not be had.
struct APP_EXPORT RankInsightsBundle {
    std::optional<ZoneClassification> zone;
    std::optional<TopperBenchmark> topper;
    std::optional<CompetitionDensity> density;
    std::optional<ImprovementPlan> plan;
    bool isEmpty() const { return !zone && !topper && !density && !plan; }
};

/*
 * Holds the video home's data as plain value structs, each built by its own fromJson. They nest:
 * the bundle has four optional parts, three of these carry lists of items, and a review item
 * carries its key moments. The member defaults repeat the fallbacks used by the readers, so a
 * change to one needs the same change in the other.
 */
#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The video home's study planning as the server sends it. Readers are strict about types (a
// wrongly typed member, a numeric text included, throws ModelReadError); the key styles are the
// server's own mix of camel and snake case.

struct APP_EXPORT VideoStudyPlanItem {
    QString kind = QStringLiteral("start");
    QString title;
    QString why;
    qint64 estMinutes = 30;
    std::optional<QString> contentId;   // trimmed
    std::optional<QString> contentUrl;  // trimmed
    // Nothing means that the server named no starting point, which differs from a start at 0.
    std::optional<qint64> startSeconds;
    static VideoStudyPlanItem fromJson(const Json& json);
};

struct APP_EXPORT VideoStudyPlan {
    QString summary;
    QList<VideoStudyPlanItem> items;
    QString source = QStringLiteral("unknown");
    // Added up from the items at each call, so it follows changes to the list.
    qint64 totalEstMinutes() const;
    static VideoStudyPlan fromJson(const Json& json);
};

struct APP_EXPORT VideoRecommendation {
    QString contentId;
    QString title;
    QString contentUrl;
    QString reason;
    QString source = QStringLiteral("heuristic");
    static VideoRecommendation fromJson(const Json& json);
};

struct APP_EXPORT VideoRecommendationSet {
    QList<VideoRecommendation> items;
    bool hasMcqData = false;
    static VideoRecommendationSet fromJson(const Json& json);
};

struct APP_EXPORT VideoReviewKeyMoment {
    qint64 seconds = 0;
    QString title;
    QString whyImportant;
    static VideoReviewKeyMoment fromJson(const Json& json);
};

struct APP_EXPORT VideoReviewDueItem {
    QString contentId;
    QString title;
    QString contentUrl;
    qint64 ageDays = 0;
    QString urgency = QStringLiteral("low");
    QList<VideoReviewKeyMoment> keyMoments;
    qint64 smartReviewSeconds = 0;
    static VideoReviewDueItem fromJson(const Json& json);
};

struct APP_EXPORT VideoReviewDueSet {
    QList<VideoReviewDueItem> items;
    // Both totals are taken from the reply and not summed from the items, so they need not match
    // the list.
    qint64 totalClipSeconds = 0;
    qint64 totalFullSeconds = 0;
    static VideoReviewDueSet fromJson(const Json& json);
};

struct APP_EXPORT VideoMcqCorrelation {
    // Nothing when the reply holds no figure; 0 is a real accuracy.
    std::optional<double> watchedAccuracy;
    std::optional<double> unwatchedAccuracy;
    std::optional<double> delta;
    qint64 watchedAttempted = 0;
    qint64 unwatchedAttempted = 0;
    bool hasData = false;
    // Whole percent; a decimal from the server loses its fraction.
    std::optional<qint64> populationDeltaPct;
    static VideoMcqCorrelation fromJson(const Json& json);
};

// Everything the video home shows, in one reply.
struct APP_EXPORT VideoHomeBundle {
    // Each part can be missing on its own, so test it before use.
    std::optional<VideoStudyPlan> plan;
    std::optional<VideoRecommendationSet> recommendations;
    std::optional<VideoReviewDueSet> reviewDue;
    std::optional<VideoMcqCorrelation> mcqCorrelation;
    static VideoHomeBundle fromJson(const Json& json);
};

#pragma once
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/video_category_model.h"
#include "app/modules/video_catalogue/store/video_home_figures.h"
#include "app/services/enrichment/video_study_plan.h"
#include "app/services/recents/recent_video_entry.h"

// What the video home's cards are drawn from: the screen's state at one rebuild.
struct VideoHomeCardInput {
    QList<RecentVideoEntry> recents;
    video_home_figures::WatchStats stats;
    std::optional<VideoStudyPlan> serverPlan;
    std::optional<VideoRecommendationSet> serverRecs;
    std::optional<VideoReviewDueSet> serverReviewDue;
    std::optional<VideoMcqCorrelation> serverCorrelation;
    QSet<QString> expandedCards;
    // The card opened or closed by the tap that caused this rebuild: it animates.
    QString justToggled;
    QList<VideoCategoryModel> visible;
    int total = 0;
    int done = 0;
    int saved = 0;
    double ratio = 0;
    QDateTime now;
    // The smart review player can be opened (the player's feature is there).
    bool smartReviewAvailable = false;
};

// What the cards' rows do; the screen fills them.
struct VideoHomeCardActions {
    std::function<void(const QString& key)> toggleCard;
    // A recent video's row: the player with the local map (`withSources`: the continue rows).
    std::function<void(const RecentVideoEntry& entry, bool withSources)> openRecent;
    // A server row: the player with the server map; `reloadRecents` after a plan step.
    std::function<void(const QVariantMap& args, bool reloadRecents)> openServer;
    std::function<void(const QString& categoryId)> toggleCategory;
    std::function<void()> playAll;
    std::function<void()> smartReview;
};

// The cards of the video home, each in the collapsible frame; a card with nothing to show is
// null.
namespace video_home_cards {
QWidget* heroCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent);
QWidget* continueCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent);
QWidget* planCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent);
QWidget* reviewCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent);
QWidget* recommendCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent);
QWidget* coverageCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent);
QWidget* correlationCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent);
}  // namespace video_home_cards

#pragma once
#include "app/widgets/screen_tour.h"

// The guided tours of the notes home, a subject's topic list, the daily review and the review
// settings: their steps in tour order.
namespace notes_tours {

inline constexpr const char* kHomeSearch = "notes_home.search";
inline constexpr const char* kHomeProgress = "notes_home.progress";
inline constexpr const char* kHomeFilters = "notes_home.filters";
inline constexpr const char* kHomeSrsBanner = "notes_home.srs_banner";
inline constexpr const char* kHomePlan = "notes_home.plan";
inline constexpr const char* kHomeRetention = "notes_home.retention";
inline constexpr const char* kHomeRecent = "notes_home.recent";
inline constexpr const char* kHomeCoverage = "notes_home.coverage";

inline constexpr const char* kListFilters = "notes_topic_list.filters";
inline constexpr const char* kListSearch = "notes_topic_list.search";
inline constexpr const char* kListCard = "notes_topic_list.card";

inline constexpr const char* kReviewProgress = "daily_review.progress";
inline constexpr const char* kReviewCard = "daily_review.card";
inline constexpr const char* kReviewRating = "daily_review.rating";
inline constexpr const char* kReviewSettings = "daily_review.settings";

inline constexpr const char* kSettingsTarget = "srs_settings.target";
inline constexpr const char* kSettingsReminder = "srs_settings.reminder";
inline constexpr const char* kSettingsTutorials = "srs_settings.tutorials";
inline constexpr const char* kSettingsReset = "srs_settings.reset";

// "notes_home", version 2.
const ScreenTour& home();
// The home's steps: the spaced-review banner only while cards are due or were reviewed today.
QStringList homeOrder(bool reviewActive);
// "notes_topic_list", version 1.
const ScreenTour& topicList();
// The list's steps: the topic card only when some category has topics (before filtering).
QStringList topicListOrder(bool anyTopics);
// "daily_review", version 1: progress, card, rating (these while the queue has cards) and the
// settings button.
const ScreenTour& dailyReview();
// "srs_settings", version 1: target, reminder, tutorials and reset cards.
const ScreenTour& settings();

}  // namespace notes_tours

#pragma once
#include "app/widgets/screen_tour.h"

// The guided tours of the video home and of a subject's lecture list: their steps in tour order.
namespace video_tours {

// Keys of the home's steps.
inline constexpr const char* kSearch = "video_home.search";
inline constexpr const char* kDownloads = "video_home.downloads";
inline constexpr const char* kHero = "video_home.hero";
inline constexpr const char* kContinue = "video_home.continue";
inline constexpr const char* kPlan = "video_home.plan";
inline constexpr const char* kReview = "video_home.review";
inline constexpr const char* kForYou = "video_home.for_you";
inline constexpr const char* kCorrelation = "video_home.correlation";
inline constexpr const char* kSubjects = "video_home.subjects";
// Keys of the lecture list's steps.
inline constexpr const char* kListFilters = "video_topic_list.filters";
inline constexpr const char* kListSearch = "video_topic_list.search";
inline constexpr const char* kListBulk = "video_topic_list.bulk";
inline constexpr const char* kListCard = "video_topic_list.card";

// "video_home", version 2.
const ScreenTour& home();
// The home's steps in the order they are shown: the continue-watching card only when the
// student has recent lectures.
QStringList homeOrder(bool hasRecents);
// "video_topic_list", version 1.
const ScreenTour& topicList();
// The list's steps: the topic card only when some topic has lectures (before filtering).
QStringList topicListOrder(bool anyLectures);

}  // namespace video_tours

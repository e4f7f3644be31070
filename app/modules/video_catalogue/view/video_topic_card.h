#pragma once
#include <QWidget>
#include <functional>

#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_model.h"
#include "app/modules/video_catalogue/store/topic_list_rules.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"

// The views a subject's lecture list is drawn from: the lecture card, the topic block's header
// and the filter chip row. They hold no state: each is built from what the screen passes.
namespace video_topic_views {

struct CardInput {
    VideoTopicModel lecture;
    bool selectMode = false;
    bool selected = false;
    // The download chip of the player's feature; null: no chip.
    std::function<QWidget*(QWidget* parent)> downloadChip;
};
// Tap and long press go to the screen.
VideoTapRow* card(const CardInput& in, std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent);
// The block header; a tap folds or unfolds the block.
VideoTapRow* header(const VideoTopicCategoryModel& c, int shown, qint64 shownSeconds, bool expanded, std::function<void()> onTap,
                    QWidget* parent);
// The five chips: All, In progress, Completed, Bookmarked, Offline.
QWidget* filterChips(topic_list_rules::VFilter active, std::function<void(topic_list_rules::VFilter)> choose, QWidget* parent);
// "Couldn't load videos", the message and "Retry".
QWidget* errorState(const QString& message, std::function<void()> retry, QWidget* parent);

}  // namespace video_topic_views

#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>

#include "app/models/video_category_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/modules/video_catalogue/store/video_home_figures.h"

// The subject tree under the video home's filter chips: one row per category that opens in
// place onto its subcategories (fetched the first time), each leading to its topic list.
struct VideoSubjectTreeInput {
    video_home_figures::VideoFilter filter = video_home_figures::VideoFilter::all;
    QHash<QString, QList<VideoSubCategoryModel>> subcats;
    QSet<QString> expanded;
    QSet<QString> loading;
    // The category opened or closed by the tap that caused this rebuild: its chevron turns.
    QString justToggled;
};

namespace video_subject_tree {
// `toggle` gets the category id; `open` the subcategory and the category's name.
QWidget* categoryRow(const VideoCategoryModel& c, const VideoSubjectTreeInput& in, std::function<void(const QString&)> toggle,
                     std::function<void(const VideoSubCategoryModel&, const QString&)> open, QWidget* parent);
// The subcategory's id: "_id", else "subcategory_id"; empty when neither is set.
QString subcategoryId(const VideoSubCategoryModel& s);
}  // namespace video_subject_tree

/*
 * Fixes the shared catalogue list screen to its topics level and passes chapter, id and store
 * straight through.
 */
#include "app/modules/video_catalogue/view/video_topic_category_screen.h"

VideoTopicCategoryScreen::VideoTopicCategoryScreen(QString chapter, QString subcatId, VideoCategoryStore* store, QWidget* parent)
    : LegacyCatalogueListScreen(Level::topics, std::move(chapter), std::move(subcatId), store, parent) {
    setObjectName(QStringLiteral("videoTopicCategoryScreen"));
}

#pragma once
#include "app/modules/video_catalogue/view/legacy_catalogue_list_screen.h"

// The topics of one chapter in the older browser ("Videotopiccategory"), titled with the
// chapter; a card opens the topic's lecture list, and coming back reloads this chapter's topics.
class VideoTopicCategoryScreen : public LegacyCatalogueListScreen {
    Q_OBJECT
public:
    // `chapter` is the page title, `subcatId` the chapter whose topics are listed.
    VideoTopicCategoryScreen(QString chapter, QString subcatId, VideoCategoryStore* store = nullptr, QWidget* parent = nullptr);
};

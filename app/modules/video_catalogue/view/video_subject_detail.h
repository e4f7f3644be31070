#pragma once
#include "app/modules/video_catalogue/view/legacy_catalogue_list_screen.h"

// The chapters of one subject in the older browser ("videosubjectdetail"), titled with the
// subject; a card opens that chapter's topics, and coming back reloads this subject's chapters.
class VideoSubjectDetail : public LegacyCatalogueListScreen {
    Q_OBJECT
public:
    // `subject` is the page title, `vid` the subject whose chapters are listed.
    VideoSubjectDetail(QString subject, QString vid, VideoCategoryStore* store = nullptr, QWidget* parent = nullptr);
};

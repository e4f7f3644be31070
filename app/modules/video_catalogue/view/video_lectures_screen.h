#pragma once
#include "app/modules/video_catalogue/view/legacy_catalogue_list_screen.h"

// Every video subject of the older browser ("videoLecturesLegacy"), titled "Video lectures"; a
// card opens that subject's chapters.
class VideoLecturesScreen : public LegacyCatalogueListScreen {
    Q_OBJECT
public:
    explicit VideoLecturesScreen(VideoCategoryStore* store = nullptr, QWidget* parent = nullptr);
};

/*
 * Hands the title and subject id to the shared list screen, set to chapters level.
 */
#include "app/modules/video_catalogue/view/video_subject_detail.h"

VideoSubjectDetail::VideoSubjectDetail(QString subject, QString vid, VideoCategoryStore* store, QWidget* parent)
    : LegacyCatalogueListScreen(Level::chapters, std::move(subject), std::move(vid), store, parent) {
    setObjectName(QStringLiteral("videoSubjectDetail"));
}

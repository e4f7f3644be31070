/*
 * Runs the shared catalogue list at its subjects level, with no parent id passed.
 */
#include "app/modules/video_catalogue/view/video_lectures_screen.h"

VideoLecturesScreen::VideoLecturesScreen(VideoCategoryStore* store, QWidget* parent)
    : LegacyCatalogueListScreen(Level::subjects, QStringLiteral("Video lectures"), {}, store, parent) {
    setObjectName(QStringLiteral("videoLecturesScreen"));
}

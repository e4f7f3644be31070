#pragma once
#include "app/core/app_export.h"

class QVBoxLayout;
class QWidget;

// Sections of the UI kit gallery beyond the first ones: the kit's sheets and bars on sample
// content, and the small shared views (feedback bar, skeletons, empty state, images, grid).
namespace kit_gallery {

APP_EXPORT void addSheets(QVBoxLayout* column, QWidget* panel);
APP_EXPORT void addSharedViews(QVBoxLayout* column, QWidget* panel);

}  // namespace kit_gallery

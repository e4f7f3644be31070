#pragma once
#include "app/core/app_export.h"

class QWidget;

// Opens the renderer gallery of the design gallery: the hard cases at once, and every question
// of the platform's seeded bank once the debug question list has arrived (the local sandbox
// serves it; elsewhere only the hard cases show).
APP_EXPORT void openRendererGallery(QWidget* context);

#pragma once

class QWidget;

// Opens the renderer gallery of the design gallery: the hard cases at once, and every question
// of the platform's seeded bank once the debug question list has arrived (the local sandbox
// serves it; elsewhere only the hard cases show).
void openRendererGallery(QWidget* context);

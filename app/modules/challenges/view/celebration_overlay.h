#pragma once
#include <QString>

class QWidget;

// A short burst over the window: a large emoji and a title that fade after 1.8 s. Not drawn on
// the low device tier, while animations are off, or while a mock attempt is in progress.
class CelebrationOverlay {
public:
    static constexpr int kShownMs = 1800;
    // Whether a celebration would be drawn now.
    static bool allowed();
    // The shown overlay's object name is "celebrationOverlay"; nothing when not allowed.
    static void show(QWidget* context, const QString& emoji, const QString& title);
    // Set by the mock attempt while it runs (a celebration would distract).
    static void setMockInProgress(bool running);
};

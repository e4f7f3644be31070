#pragma once
#include "app/core/app_export.h"
#include "app/widgets/sheet_parts.h"

// The app bar's square button that opens the question palette where no palette is on the page
// (a grid icon in an outlined box, read out as "Question palette").
class APP_EXPORT AttemptPaletteButton : public sheet_parts::CtaButton {
    Q_OBJECT
public:
    AttemptPaletteButton(std::function<void()> onTap, QWidget* parent = nullptr);
};

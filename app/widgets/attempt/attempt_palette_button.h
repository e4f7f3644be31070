#pragma once
#include "app/core/app_export.h"
#include "app/widgets/asset_image_button.h"

// The app bar's button that opens the question palette where no palette is on the page: the
// shipped palette picture, 25 wide, read out as "Question palette".
class APP_EXPORT AttemptPaletteButton : public AssetImageButton {
    Q_OBJECT
public:
    AttemptPaletteButton(std::function<void()> onTap, QWidget* parent = nullptr);
};

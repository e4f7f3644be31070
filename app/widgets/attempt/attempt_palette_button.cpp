/*
 * Configures the base image button with the palette picture, 25 wide on a side of 40, and uses one
 * text for both tooltip and accessible name.
 */
#include "app/widgets/attempt/attempt_palette_button.h"

namespace {
constexpr int kPaletteButtonSide = 40;
constexpr int kPalettePictureWidth = 25;
}  // namespace

AttemptPaletteButton::AttemptPaletteButton(std::function<void()> onTap, QWidget* parent)
    : AssetImageButton({QStringLiteral("assets/image/questionplatte.png"), kPaletteButtonSide, kPalettePictureWidth, QColor(), {}},
                       std::move(onTap), parent) {
    setAccessibleName(QStringLiteral("Question palette"));
    setToolTip(QStringLiteral("Question palette"));
}

#include "app/widgets/attempt/attempt_palette_button.h"

AttemptPaletteButton::AttemptPaletteButton(std::function<void()> onTap, QWidget* parent)
    : CtaButton(Kind::outline, QString(), QStringLiteral("grid_view"), std::move(onTap), 36, parent) {
    setAccessibleName(QStringLiteral("Question palette"));
    setFixedWidth(44);
}

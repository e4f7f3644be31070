/*
 * Names the inherited font scale control "Text size" for screen readers.
 */
#include "app/widgets/attempt/attempt_text_size_button.h"

AttemptTextSizeButton::AttemptTextSizeButton(ExamFontScale* scale, QWidget* parent) : FontScaleControlButton(scale, parent) {
    setAccessibleName(QStringLiteral("Text size"));
}

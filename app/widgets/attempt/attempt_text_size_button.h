#pragma once
#include "app/core/app_export.h"
#include "app/widgets/attempt/exam_font_scale_views.h"

// The app bar's "Aa" control of a timed attempt: the question's text size, read out as "Text size".
class APP_EXPORT AttemptTextSizeButton : public FontScaleControlButton {
    Q_OBJECT
public:
    explicit AttemptTextSizeButton(ExamFontScale* scale, QWidget* parent = nullptr);
};

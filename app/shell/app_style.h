#pragma once
#include "app/core/app_export.h"
#include <QProxyStyle>

// The app's widget style under the generated style sheet: draws check boxes, radio buttons and
// a slider's track from the tokens of the widget being drawn (the style sheet leaves them to it),
// so they follow the theme of wherever they sit.
class APP_EXPORT AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();
    // The one instance the window and its styled pages use.
    static AppStyle* shared();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    // A drop-down opens as a list under its box, of at most its visible rows, that scrolls: the
    // menu Fusion would open is sized to the screen and runs far past a smaller window.
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

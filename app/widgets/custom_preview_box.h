#pragma once
#include "app/core/app_export.h"
#include <QRgb>
#include <functional>

#include "app/widgets/kit_color.h"
#include "app/widgets/tappable.h"

// A labelled button box 48 pixels high: the background colour, an outline in the border colour
// and the label centred in bold in the text colour, with the usual hover and press shading.
// The review pagers use a pair of them ("Previous" outlined, "Next" filled).
//
// The plain grey border stands for the theme's border colour (a box drawn in the grey of one
// theme would vanish in the other); an absent text or background colour is the ink or surface
// colour. Without `onTap` the box looks the same and ignores clicks and keys.
class APP_EXPORT CustomPreviewBox : public Tappable {
    Q_OBJECT
public:
    // The plain grey the callers pass for "the usual border".
    static constexpr QRgb kPlainGrey = 0xFF9E9E9E;
    static constexpr int kHeight = 48;

    struct Props {
        QString label;
        ColorRole borderColor;      // the plain grey or absent: the border token
        ColorRole textColor;        // absent: ink
        ColorRole backgroundColor;  // absent: surface
        std::function<void()> onTap;
    };

    explicit CustomPreviewBox(Props props, QWidget* parent = nullptr);

    bool tappable() const override { return bool(props_.onTap); }
    QColor outlineColor() const;
    QColor labelColor() const;
    QColor fillColor() const;

    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Props props_;
};

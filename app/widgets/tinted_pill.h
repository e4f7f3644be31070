#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

// A short label in its tint on a fully rounded pill of the tint at a low opacity, with an
// optional outline and an optional icon before the label. The label is measured in the text
// style of the moment at every size hint (never fixed once at construction): the new text size
// reaches the pill as a font and style change, on which Qt asks its layout again, and a pill
// shown after the change is measured as it shows, so a larger text size never cuts it.
// Takes no room while its label is empty.
class APP_EXPORT TintedPill : public QWidget {
    Q_OBJECT
public:
    struct Style {
        int weight = 800;
        double size = 11;            // type size before the text scale
        double fillOpacity = 0.14;
        double borderOpacity = 0;    // 0: no outline
        int padding = 8;             // each side of the label (and of the icon)
        int minHeight = 20;
        QString icon;                // Material icon name, none when empty
        bool tabularFigures = false; // digits of one width, for ids and counts
        bool monospace = false;      // the label in a fixed-pitch face (codes)
        ColorRole fill;              // a fill of its own; unset: the tint at fillOpacity
        double radius = -1;          // corner radius; below 0: fully rounded
    };

    TintedPill(QString text, ColorRole tint, Style style, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setTint(ColorRole tint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The label's type as drawn, with its font features.
    TextStyle labelStyle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const { return labelStyle().font; }
    double iconRoom() const;

    QString text_;
    ColorRole tint_;
    Style style_;
};

#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"

// A fully rounded label in one colour over that colour's tint: the zone, outcome and trend
// pills of the report cards. The meaning colours of the reports are fixed, the same in light
// and dark themes.
class APP_EXPORT TintPill : public QWidget {
    Q_OBJECT
public:
    struct Style {
        double fontSize = 10.5;
        int weight = 700;
        double fillOpacity = 0.10;
        double borderOpacity = 0.25;
        QString icon;  // a Material icon before the text; empty: none
        QColor ink;    // the text and icon in another shade of the colour; invalid: the colour
        // A token text style in place of the size and weight above (its colour is not used: the
        // text takes the pill's); empty: the size and weight.
        std::function<TextStyle(const QObject*)> textStyle;
        double iconSize = 0;  // 0: two more than the text's size
    };
    TintPill(QString text, QColor color, Style style, QWidget* parent = nullptr);
    TintPill(QString text, QColor color, QWidget* parent = nullptr) : TintPill(std::move(text), color, Style{}, parent) {}

    QString text() const { return text_; }
    QColor color() const { return color_; }
    QColor ink() const { return style_.ink.isValid() ? style_.ink : color_; }
    // The text's font and the icon's size as drawn.
    QFont textFont() const;
    double iconSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
    Style style_;
};

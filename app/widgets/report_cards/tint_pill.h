#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QString>
#include <QWidget>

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
    };
    TintPill(QString text, QColor color, Style style, QWidget* parent = nullptr);
    TintPill(QString text, QColor color, QWidget* parent = nullptr) : TintPill(std::move(text), color, Style{}, parent) {}

    QString text() const { return text_; }
    QColor color() const { return color_; }
    QColor ink() const { return style_.ink.isValid() ? style_.ink : color_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;
    double iconSize() const;
    QString text_;
    QColor color_;
    Style style_;
};

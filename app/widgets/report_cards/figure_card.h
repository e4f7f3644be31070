#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

// A figure of a detailed report: a label over its value, and at the right the figure's icon (or
// picture) in its meaning colour on a tinted square. The border is the theme's hairline, one meaning colour,
// or a gradient from `from` (left) to `to` (right) for a change from one answer state to another.
class APP_EXPORT FigureCard : public QWidget {
    Q_OBJECT
public:
    struct Border {
        std::optional<QColor> from, to;
    };
    struct Look {
        QString icon;
        QColor tone;
        Border border = {};
        bool flippedIcon = false;  // upside down (icon or picture): the wrong-answer cards' accuracy mark
        // A picture named for the square ("assets/image/…"), drawn in the tone; the icon stands
        // in for it where the file is not shipped.
        QString picture = {};
    };
    FigureCard(const QString& label, const QString& value, const Look& look, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Border border_;
};

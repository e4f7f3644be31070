#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QWidget>
#include <optional>

// The small tinted label of a category ("priority_label", "priority_color"): the label in
// 12-pixel semi-bold text in the colour, on the colour at 12 % with a 40 % border, radius 6.
// Nothing at all without a label; the theme's accent when the colour text cannot be read.
class APP_EXPORT PriorityBadge : public QWidget {
    Q_OBJECT
public:
    PriorityBadge(std::optional<QString> label, std::optional<QString> colorHex, QWidget* parent = nullptr);

    // "#RRGGBB" / "RRGGBB" (made opaque) or "AARRGGBB"; nothing when unreadable.
    static std::optional<QColor> parseColorHex(const QString& text);
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;
    QString label_;
    std::optional<QColor> parsed_;
};

#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/helpers/app_tokens.h"

// A container drawn with a token decoration: `card` (surface, border, radius 16, shadow1) or
// `soft` (surface2, border, radius 12). The shadow draws in a margin around the box, so the
// frame's contents margins include it; the box follows the theme at every repaint.
class APP_EXPORT CardFrame : public QWidget {
    Q_OBJECT
public:
    enum class Kind { card, soft };
    explicit CardFrame(Kind kind = Kind::card, QWidget* parent = nullptr);

    // The box inside the shadow margin.
    QRect boxRect() const;
    BoxDecoration decoration() const;
    // Inner padding between the box edge and the children (16 by default).
    void setPadding(int padding);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateMargins();
    Kind kind_;
    int padding_ = 16;
    int shadowMargin_ = 0;
};

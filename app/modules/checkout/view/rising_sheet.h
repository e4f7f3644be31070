#pragma once
#include <QWidget>

#include "app/widgets/kit_color.h"

// The sheet a payment result rises over its gradient band with: a fill with only its top
// corners rounded (its lower edge meets the window's), the colour read at every paint so the
// sheet follows the theme.
class RisingSheet : public QWidget {
    Q_OBJECT
public:
    RisingSheet(ColorRole fill, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole fill_;
    double radius_;
};

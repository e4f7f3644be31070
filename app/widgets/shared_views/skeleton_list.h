#pragma once
#include "app/core/app_export.h"
#include <QMargins>
#include <QWidget>

// Placeholder cards shown while a list loads: `count` cards of `itemHeight`, 12 apart, each a
// surface card (0.5 px border, radius 16, padding 12) with a shimmering 44 px circle and two
// shimmering bars (180 × 12 and 120 × 10).
class APP_EXPORT SkeletonList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;
    SkeletonList(int count, double itemHeight, QMargins padding = QMargins(16, 16, 16, 16), QWidget* parent = nullptr);
    int count() const { return count_; }

private:
    int count_;
};

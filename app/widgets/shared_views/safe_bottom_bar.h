#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// A bottom bar that keeps clear of the system insets at the left, right and bottom (a desktop
// window has none, so the child fills the bar).
class APP_EXPORT SafeBottomBar : public QWidget {
    Q_OBJECT
public:
    explicit SafeBottomBar(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

private:
    QWidget* child_;
};

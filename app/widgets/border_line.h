#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// A 1-pixel line in the border token across the width, inset `indent` at both ends: the divider
// between rows and sections.
class APP_EXPORT BorderLine : public QWidget {
public:
    explicit BorderLine(QWidget* parent, int indent = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int indent_;
};

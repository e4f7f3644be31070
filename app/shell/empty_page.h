#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// A blank page with no content, painted in the scaffold colour of its theme.
class APP_EXPORT EmptyPage : public QWidget {
    Q_OBJECT
public:
    explicit EmptyPage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

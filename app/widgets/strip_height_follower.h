#pragma once
#include "app/core/app_export.h"
#include <QObject>

class QScrollArea;
class QWidget;

// Keeps a horizontal strip's scroll area as tall as the row it scrolls (plus `extra`), and
// never below `least`: the row's cards grow with a larger text size, and an area of fixed
// height would cut them or let their text run onto their buttons.
class APP_EXPORT StripHeightFollower : public QObject {
public:
    StripHeightFollower(QScrollArea* area, QWidget* strip, int least, int extra = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QScrollArea* area_;
    QWidget* strip_;
    int least_;
    int extra_;
};

#pragma once
#include "app/core/app_export.h"
#include <QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The scrolling body of a page: a frameless scroll area that grows its content to its width,
// never scrolls sideways, and lets the page's own background show behind the column laid out
// inside it. Page Down, Page Up, Home and End scroll it from anywhere on its page
// (PageScrollKeys).
struct APP_EXPORT PageScroll {
    QScrollArea* area = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;

    static PageScroll make(QWidget* parent, const QMargins& margins, int spacing);
};

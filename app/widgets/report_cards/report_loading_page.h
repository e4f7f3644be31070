#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// What a report page shows while its data loads: a spinner over "Getting everything ready for
// you... Just a moment!", in the middle of the page.
class APP_EXPORT ReportLoadingPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Getting everything ready for you... Just a moment!");

    // The arc of the kit, or twelve ticks (radius 20, one turn a second, the accent over a light
    // grey) where a page asks for them.
    enum class Indicator { arc, ticks };

    explicit ReportLoadingPage(QWidget* parent = nullptr, Indicator indicator = Indicator::arc);
};

#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "app/core/app_export.h"

// What a report page shows instead of a report without figures: "Couldn't load your report",
// why, and "Retry", which asks for the report again. A report page never draws an attempt card
// from nothing.
class APP_EXPORT ReportErrorPage : public QWidget {
    Q_OBJECT
public:
    static QString title() { return QStringLiteral("Couldn't load your report"); }

    ReportErrorPage(QString message, std::function<void()> onRetry, QWidget* parent = nullptr);
};

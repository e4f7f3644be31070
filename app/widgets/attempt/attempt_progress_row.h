#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class AttemptFeed;

// The thin progress line under a timed attempt's app bar, inset like the bar's contents.
class APP_EXPORT AttemptProgressRow : public QWidget {
    Q_OBJECT
public:
    explicit AttemptProgressRow(AttemptFeed* feed, QWidget* parent = nullptr);
};

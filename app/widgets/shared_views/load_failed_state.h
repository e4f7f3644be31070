#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "app/core/app_export.h"

// What a list shows when its own load failed: the reason and "Retry", which loads it again. A
// list that could not be read never shows its empty state, which would tell the student there is
// nothing there.
class APP_EXPORT LoadFailedState : public QWidget {
    Q_OBJECT
public:
    static QString retryText() { return QStringLiteral("Retry"); }
    static QString defaultMessage() { return QStringLiteral("Check your connection and try again."); }

    LoadFailedState(QString title, QString message, std::function<void()> onRetry, QWidget* parent = nullptr);
    QString title() const { return title_; }

private:
    QString title_;
};

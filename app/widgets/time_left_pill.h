#pragma once
#include "app/core/app_export.h"
#include <QWidget>

// What is left of a lecture: a replay icon and "4:05 left" (compact: "4:05") in the warning
// colour on a fully rounded pill of it at 10 % with a 30 % outline. Takes no space when
// nothing is left or there is no length.
class APP_EXPORT TimeLeftPill : public QWidget {
    Q_OBJECT
public:
    TimeLeftPill(qint64 totalSeconds, qint64 watchedSeconds, bool compact, QWidget* parent = nullptr);

    // "45s", "1:30", "1h 00m"; clamped to one week.
    static QString format(qint64 seconds);
    QString text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont pillFont() const;
    QString text_;
};

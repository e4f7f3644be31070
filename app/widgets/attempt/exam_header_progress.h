#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>

class AttemptFeed;

// The 28-unit strip under the exam's app bar: how much of the current section is answered
// ("Sec B · 3 / 10 answered", the percentage, and a thin bar). Empty when no attempt runs or
// the section has no questions. Follows the attempt's changes and ticks while shown.
class APP_EXPORT ExamHeaderProgress : public QWidget {
    Q_OBJECT
public:
    explicit ExamHeaderProgress(AttemptFeed* feed, QWidget* parent = nullptr);

    // The line as shown ("" when empty), and the percentage text.
    QString lineText() const;
    QString percentText() const;

    QSize sizeHint() const override { return {360, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Model {
        bool empty = true;
        QString prefix;
        QString count;
        QString percent;
        double fraction = 0;
        bool operator==(const Model&) const = default;
    };
    Model model() const;

    QPointer<AttemptFeed> feed_;
    Model painted_;  // what the last frame showed
};

#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// The chip of the solution review's active topic filter: "Topic: …" between a filter icon and
// a close mark; a press clears the filter.
class SolutionTopicChip : public Tappable {
    Q_OBJECT
public:
    SolutionTopicChip(QString topic, std::function<void()> onClose, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont chipFont() const;

    QString text_;
    std::function<void()> onClose_;
};

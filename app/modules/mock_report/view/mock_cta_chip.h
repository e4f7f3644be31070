#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// A shortcut chip of the mock report: a bolt and the label (one line, cut with an ellipsis) in
// the accent over a 10 % tint of it with a 35 % border; the whole chip is the target.
class MockCtaChip : public Tappable {
    Q_OBJECT
public:
    MockCtaChip(QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    QString label() const { return label_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QString label_;
    std::function<void()> onTap_;
};

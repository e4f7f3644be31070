#pragma once
#include <QColor>
#include <functional>

#include "app/widgets/tappable.h"

// One question of the timed test's side palette: a circle in the question's state colour with
// its number in the state's number colour. The circle is at most 50 across and shrinks with its
// column when the panel is narrow; the current question is ringed in the accent.
class PalletCircleCell : public Tappable {
    Q_OBJECT
public:
    static constexpr int kMaxSide = 50;

    PalletCircleCell(int position, QColor fill, QColor number, QString spokenState, std::function<void(int)> onTap, QWidget* parent);
    int position() const { return position_; }
    QColor fill() const { return fill_; }
    QColor numberColor() const { return number_; }
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override { onTap_(position_); }
    void paintEvent(QPaintEvent* event) override;

private:
    int position_;
    QColor fill_;
    QColor number_;
    bool current_ = false;
    std::function<void(int)> onTap_;
};

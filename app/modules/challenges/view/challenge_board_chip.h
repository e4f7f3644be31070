#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// One filter chip of the challenge boards: a chosen chip is tinted with the accent (its fill at
// 15 %, its border and text in it); the others stand on surface2 with the border colour and ink.
// The small kind is the period row's.
class ChallengeBoardChip : public Tappable {
    Q_OBJECT
public:
    ChallengeBoardChip(QString label, bool selected, bool small, std::function<void()> onTap, QWidget* parent = nullptr);

    bool selected() const { return selected_; }
    void setSelected(bool selected);
    QColor fillColour() const;
    QColor edgeColour() const;
    QColor textColour() const;
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QString label_;
    bool selected_;
    bool small_;
    std::function<void()> onTap_;
};

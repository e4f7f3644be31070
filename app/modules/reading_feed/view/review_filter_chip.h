#pragma once
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

// One chip of the reviews' filter row: its label and, when reviews pass its filter, a small
// badge with how many; the chosen chip is filled with the accent.
class ReviewFilterChip : public Tappable {
    Q_OBJECT
public:
    ReviewFilterChip(QString label, int count, bool chosen, std::function<void()> onTap, QWidget* parent = nullptr);
    QString label() const { return label_; }
    int count() const { return count_; }
    bool chosen() const { return chosen_; }
    // The badge's text ("" when the chip shows none).
    QString badgeText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF badgeSize() const;

    QString label_;
    int count_;
    bool chosen_;
    std::function<void()> onTap_;
};

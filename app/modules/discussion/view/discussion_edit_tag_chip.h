#pragma once
#include "app/widgets/tappable.h"

class QVariantAnimation;

// One tag of the edit dialog: a rounded pill whose selected look (the accent tone on accent-soft,
// a 1.2-pixel outline) and plain look (muted on surface 2, a 0.8-pixel outline) blend into each
// other over 120 ms when the selection moves, so the student sees which tag took the tap.
class DiscussionEditTagChip : public Tappable {
    Q_OBJECT
public:
    DiscussionEditTagChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QString label() const { return label_; }
    // How far the look stands towards the selected one: 0 plain, 1 selected.
    double blend() const { return blend_; }
    QColor fill() const;
    QColor outline() const;
    double outlineWidth() const;
    QColor labelColor() const;
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    bool selected_;
    double blend_;
    std::function<void()> onTap_;
    QVariantAnimation* fade_ = nullptr;
};

#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// One round button of the review's floating action row: an icon on the surface, in the accent
// colours while its mode is on, with an optional small warning dot (the question is bookmarked).
// Its label is its tooltip and accessible name.
class FabTile : public Tappable {
    Q_OBJECT
public:
    FabTile(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    void setHighlighted(bool on);
    void setDot(bool on);
    void setLabel(const QString& label);
    bool highlighted() const { return highlighted_; }
    bool hasDot() const { return dot_; }
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    std::function<void()> onTap_;
    bool highlighted_ = false;
    bool dot_ = false;
};

#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// One square tile of a floating action row over an attempt or solution page: an accent icon on a
// soft accent fill, outlined while its mode is on (`highlighted`), with an optional warning dot
// (the question is bookmarked). Its label is its tooltip and accessible name.
class AttemptFabTile : public Tappable {
    Q_OBJECT
public:
    static constexpr int kSide = 52;
    AttemptFabTile(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    void setIcon(const QString& icon);
    void setLabel(const QString& label);
    void setHighlighted(bool on);
    void setShowDot(bool on);
    QString iconName() const { return icon_; }
    bool highlighted() const { return highlighted_; }
    bool showsDot() const { return dot_; }
    QSize sizeHint() const override { return {kSide + 4, kSide + 4}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    std::function<void()> onTap_;
    bool highlighted_ = false;
    bool dot_ = false;
};

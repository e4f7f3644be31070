#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// One entry of the review's error-book menu: a soft-coloured square holding the icon in the
// strong colour, then a one-line title over a muted subtitle of at most two lines.
class MoreMenuTile : public Tappable {
    Q_OBJECT
public:
    using ColorFor = QColor (*)(const QObject*);
    struct Props {
        QString value, icon, title, subtitle;
        ColorFor soft = nullptr, strong = nullptr;
    };
    static constexpr int kWidth = 288, kHeight = 64;

    MoreMenuTile(Props props, std::function<void()> onTap, QWidget* parent = nullptr);
    const Props& props() const { return props_; }
    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Props props_;
    std::function<void()> onTap_;
};

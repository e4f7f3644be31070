#pragma once
#include <QColor>
#include <QRect>
#include <functional>
#include <initializer_list>

#include "app/core/app_export.h"
#include "app/widgets/tappable.h"

class QVariantAnimation;

// The large floating previous/next button, placed by its page at a bottom corner over the page:
// practice moves with a pair of them, and an empty review keeps the pair in its place. A disabled
// one is drawn flat and ignores input. Its colours ease into each state (pressed, released) over
// 150 ms.
class APP_EXPORT AttemptPrevNextFab : public Tappable {
    Q_OBJECT
public:
    static constexpr int kSide = 56;
    // Room round the button for its shadow; the widget is that much larger than the button.
    static constexpr int kShadowMargin = 8;
    static constexpr int kColourMs = 150;

    // How the button is drawn in a state.
    struct Look {
        QColor fill, icon, border;
        bool shadow = false;
        bool operator==(const Look&) const = default;
    };

    AttemptPrevNextFab(bool isPrevious, bool enabled, QString tooltip, std::function<void()> onTap, QWidget* parent = nullptr);
    bool tappable() const override { return enabled_; }
    bool available() const { return enabled_; }
    // Turns the button on or off where it stands (a frame whose first step comes and goes).
    void setAvailable(bool enabled);
    bool isPrevious() const { return previous_; }
    // Where the widget sits over a page of `size` so that the button is 16 from its side and
    // 16 + `bottomOffset` above the bottom edge.
    QRect placeIn(QSize size, int bottomOffset) const;
    // Puts each of `fabs` (a pair, any of them gone) at its corner over `page`, above the page's
    // other children: for a page that places them on each of its resizes.
    static void placeOver(QWidget* page, std::initializer_list<AttemptPrevNextFab*> fabs, int bottomOffset = 0);
    // The 56 × 56 button inside the widget.
    QRectF buttonRect() const;
    // The look the state asks for, and the look drawn now (the same once the easing is over).
    Look targetLook() const;
    Look shownLook() const;

protected:
    void tap() override;
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void easeToState();

    bool previous_;
    bool enabled_;
    std::function<void()> onTap_;
    Look from_, to_;
    double progress_ = 1;
    QVariantAnimation* easing_ = nullptr;
};

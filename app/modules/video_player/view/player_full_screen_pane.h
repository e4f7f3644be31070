#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

// The full-screen layout's pane: the picture on black filling it, the dimming layer while the
// controls show, and the gestures of the whole pane. A tap toggles the controls, a double tap
// seeks (the side is decided against half the window), a downward swipe faster than 320 px/s
// leaves for the scroll mode. The controls' own buttons take their clicks first.
//   ┌───────────────────────────────┐
//   │ ✕ ▤ ?          ⤓ ☆ 🔖 ⛶ ⚙   │  chrome (controls visible)
//   │        ⟲10   ▶   10⟳          │
//   │ Ch. 2: Valve murmurs           │
//   │ 01:35 ━━━━●━━━○━━━━━ -03:25    │
//   │ [Info] [Chapters]        [1x]  │
//   └───────────────────────────────┘
class PlayerFullScreenPane : public QWidget {
    Q_OBJECT
public:
    struct Gestures {
        std::function<void()> tap;
        // The tap's x inside the pane and the whole window's width.
        std::function<void(double x, double windowWidth)> doubleTap;
        // A vertical swipe's speed, px per second (downwards positive).
        std::function<void(double velocity)> swipe;
        // The mouse pointer moved over the pane or anything drawn on it.
        std::function<void()> pointerMoved;
    };

    explicit PlayerFullScreenPane(Gestures gestures, QWidget* parent = nullptr);

    // Takes the picture (it fills the pane, under everything else).
    void holdPicture(QWidget* picture);
    QWidget* dimLayer() const { return dim_; }
    // The dimming layer: 30 % black while the controls show and the picture is not audio only.
    void setDimmed(bool dimmed);
    // The dimming layer's black, 0…1 (30 % unless told).
    void setDimStrength(double opacity);
    // The layer eases in and out over `ms` instead of coming and going at once (0: at once).
    void setDimFade(int ms) { dimFadeMs_ = ms; }
    // The black the layer draws now, 0…1.
    double shownDim() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchPointerOn(QObject* object);

    Gestures gestures_;
    QPointer<QWidget> picture_;
    QWidget* dim_ = nullptr;
    int dimFadeMs_ = 0;
    QVariantAnimation dimFade_;
    QTimer singleTap_;
    QPointF pressAt_;
    quint64 pressMs_ = 0;
    bool pressed_ = false;
    bool afterDoubleTap_ = false;
    QElapsedTimer pointerMovedAt_;
    QPointF pointerAt_;
};

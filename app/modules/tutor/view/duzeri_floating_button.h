#pragma once
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <optional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/shadow_underlay.h"
#include "app/widgets/tappable.h"

class QPainter;
class QTimer;
class QVariantAnimation;

// The round Ask button: a first tap widens it to show "Ask Duzeri" for 1.6 s, a tap while it is
// wide opens the Ask sheet (at once when it is always wide). Reached by the keys it widens and
// stays wide while it holds them, so the label is read before a press and Enter asks at once.
class DuzeriFloatingButton : public Tappable {
    Q_OBJECT
public:
    static constexpr int kSide = 52;
    static constexpr int kExpandedWidth = 150;

    explicit DuzeriFloatingButton(bool alwaysExpanded = false, QWidget* parent = nullptr);
    static constexpr double kDraggedOpacity = 0.85;
    // How far the widening has run, 0 collapsed … 1 expanded (linear in time; a tap at 0.5 or
    // less widens, a later one asks).
    double expansion() const { return expansion_; }
    // The width at that point of the run (easing out) towards `expanded`, and the label's
    // opacity (the last 45 %).
    static int widthAt(double progress, int expanded = kExpandedWidth);
    // The wide pill's width: kExpandedWidth, or more where the label at the text size in force
    // needs it, so "Ask Duzeri" is always read whole.
    int expandedWidth() const;
    static double labelOpacityAt(double progress);
    // While the student carries it the button is drawn at kDraggedOpacity.
    void setDragged(bool dragged);
    bool isDragged() const { return dragged_; }
    // While it travels to another screen a picture of it flies in its place: the button itself
    // and its shadow are not drawn.
    void setInFlight(bool inFlight);
    bool inFlight() const { return inFlight_; }
    // Its soft shadow (none where shadows are off), how far past the pill it reaches, and the
    // shadow drawn under a pill of `box`.
    static QList<BoxShadow> shadows(const QObject* context);
    static constexpr int kShadowReach = 24;
    static void paintShadow(QPainter& painter, const QRectF& box, const QObject* context);
    // The widget that casts its shadow (the holder over a screen, else the button itself).
    ShadowUnderlay* shadow() const { return shadow_; }

signals:
    void askRequested();

protected:
    void tap() override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void castShadow();
    void setExpansion(double value);
    void widen();
    bool alwaysExpanded_;
    bool dragged_ = false;
    bool inFlight_ = false;
    QPointer<ShadowUnderlay> shadow_;
    bool widenedByKeys_ = false;  // the keys reached it and it widened for them
    double expansion_ = 0;
    QVariantAnimation* animation_ = nullptr;
    QTimer* collapse_ = nullptr;
};

// Lays the Ask button over a screen, where the student dragged it (one place for the whole app,
// kept in the preferences) or at the screen's default distance from the bottom right corner.
// A double click puts it back. It follows its screen's size and never leaves it.
class DuzeriAware : public QWidget {
    Q_OBJECT
public:
    // The allowed top-left corners of the button in a screen of this size.
    static QRect allowedRange(const QSize& screen, int topInset = 0, int bottomInset = 0);
    // `wanted` clamped into the allowed range.
    static QPoint clamp(QPoint wanted, const QSize& screen, int topInset = 0, int bottomInset = 0);

    // Puts the button over `screen` (it becomes a child of it) with the default offsets.
    static DuzeriAware* attach(QWidget* screen, int initialBottom, int initialRight);
    DuzeriAware(int initialBottom, int initialRight, QWidget* parent = nullptr);
    DuzeriFloatingButton* button() const { return button_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void place();
    // The screen's left edge in its window once any page sliding in stands in its place.
    static int restingLeftInWindow(const QWidget* screen);
    void standLastInTabOrder();
    QRect asideOf(QRect at) const;
    QPoint defaultCorner() const;
    void watchParent();

    int initialBottom_;
    int initialRight_;
    std::optional<QPoint> saved_;
    bool dragging_ = false;
    QPoint pressAt_;
    QPoint startCorner_;
    DuzeriFloatingButton* button_ = nullptr;
    QPointer<QWidget> watched_;
    bool reordering_ = false;  // while it hands the focus on after moving to the end of the Tab order
};

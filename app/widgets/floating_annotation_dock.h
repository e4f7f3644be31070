#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/annotations/ink_stroke.h"

class FloatingDockFab;
class FloatingDockFanButton;
class FloatingDockStripHolder;
class QVariantAnimation;

// The ink tools floating over a screen. Collapsed it is a round button (the active tool's icon
// in the purpose colour, the stroke count as a badge) that can be dragged anywhere and keeps its
// place under a position key; expanded it is the host's tool strip with a drag handle. Holding
// the button opens a fan of four quick picks (Highlight, Draw, Eraser, Lasso); with a mouse the
// pick is made by releasing over it. The dock only draws and positions: every action is the
// host's.
//
// It fills the widget it is laid over and takes pointer input only on the button, the strip and,
// while the fan is open, the whole area (a mask follows what it shows).
class APP_EXPORT FloatingAnnotationDock : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFabSize = 56;
    static constexpr int kFanButtonSize = 44;
    static constexpr int kFabMargin = 12;
    static constexpr double kFanRadius = 76;

    struct Inputs {
        ink::InkPurpose purpose = ink::InkPurpose::highlight;
        bool eraser = false;
        bool lasso = false;
        bool highlight = true;
        int strokeCount = 0;
        std::function<void()> onOpen;
        std::function<void()> onPickHighlight, onPickDraw, onPickEraser, onPickLasso;
        QString positionKey;
        bool expanded = false;
        // Escape in the open strip (folds it back to the button).
        std::function<void()> onFold;
    };

    // `strip` (owned from now on) is shown while expanded; the dock covers `over`.
    FloatingAnnotationDock(QWidget* strip, QWidget* over);
    // Everything the host decides, given again on every change.
    void setInputs(Inputs inputs);
    const Inputs& inputs() const { return in_; }

    // The preference key of a position key: "anno_dock_fab_" + key.
    static QString prefsKey(const QString& positionKey);
    // "1212.0,334.5": each number in its shortest form, an integral one with ".0".
    static QString formatPos(const QPointF& pos);
    // Two decimal numbers separated by one ","; anything else is none.
    static std::optional<QPointF> parsePos(const QString& text);
    // At the right edge, vertically centred.
    static QPointF defaultPos(const QSizeF& screen);
    // The stored (or default) position clamped to the margins.
    static QPointF resolvedPos(const std::optional<QPointF>& stored, const QSizeF& screen);
    static QString activeIcon(bool eraser, bool lasso, bool highlight);
    static quint32 fabColor(ink::InkPurpose purpose, bool eraser, bool lasso);
    // The badge: the number below 100, else "99+"; empty for 0.
    static QString badgeText(int count);
    // The top-left corners of the four fan buttons for a button at `fabPos`.
    static QList<QPointF> fanTopLefts(const QPointF& fabPos, const QSizeF& screen);
    static QPointF defaultStripPos(const QSizeF& screen);
    static QPointF clampedStripPos(const QPointF& pos, const QSizeF& screen);

    // What is shown (tests).
    QWidget* fab() const;
    QWidget* stripHolder() const;
    QWidget* strip() const { return strip_; }
    bool fanOpen() const { return fanOpen_; }
    QList<QWidget*> fanButtons() const;
    std::optional<QPointF> buttonPosition() const { return fabPos_; }
    QPointF shownFabPos() const;
    QPointF shownStripPos() const;

    // The fan (a long press opens it; releasing closes it).
    void openFan();
    void closeFan();
    // Runs fan pick `index` (0 Highlight … 3 Lasso) and closes the fan.
    void pickFan(int index);
    // Drag of the button: the moves add up; the end stores the position.
    void beginFabDrag();
    void moveFabBy(const QPointF& delta);
    void endFabDrag();
    void moveStripBy(const QPointF& delta);
    // The fan button under a point of this widget, or -1.
    int fanIndexAt(const QPoint& at) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadPos();
    void savePos();
    void relayout();
    void applyMask();
    void revealStrip();
    QPointF clearOfFloaters(QPointF at) const;

    Inputs in_;
    QWidget* strip_ = nullptr;
    FloatingDockFab* fab_ = nullptr;
    FloatingDockStripHolder* holder_ = nullptr;
    QList<FloatingDockFanButton*> fan_;
    std::optional<QPointF> fabPos_;
    std::optional<QPointF> stripPos_;
    bool fanOpen_ = false;
    bool loaded_ = false;
    bool wasExpanded_ = false;
};

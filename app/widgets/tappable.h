#pragma once
#include "app/core/app_export.h"
#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>

class QPainter;

// The base of the kit's hand-drawn clickable controls (buttons, rows, pills, tiles, chips). Being
// a QAbstractButton, it brings what a desktop user expects: Tab reaches it, a click, Enter, Return
// or Space presses it, and assistive tools see a button named by its accessible name. The
// subclass draws it (paintEvent) and says what a press does (`tap`); while `tappable()` is false
// presses do nothing and the control stays where it is in the Tab order.
class APP_EXPORT Tappable : public QAbstractButton {
    Q_OBJECT
public:
    explicit Tappable(QWidget* parent = nullptr);

    // Whether a press acts now.
    virtual bool tappable() const { return true; }
    // Whether the pointer is over the control.
    bool hovered() const { return hovered_; }
    // Whether Enter, Return and Space press the control only while its focus ring shows: for a
    // control whose press changes the student's answer, so that no key acts on it unseen (after
    // a click on it, those keys go on to the page instead).
    void setPressKeysNeedRing(bool need) { pressKeysNeedRing_ = need; }

    // Whether `widget` draws its focus ring: it has the focus and got it from the keyboard (Tab,
    // Backtab or a shortcut). A control focused by a click, or by a sheet that hands the focus to
    // its first control when it opens, stays plain, so the ring never passes for a selection.
    static bool focusRingShown(const QWidget* widget);
    // Strokes the kit's ring along `ring`: the accent with a line of the surface colour on either
    // side, so it shows on a white card and on a dark page alike. Where the ring crosses a
    // control's own fill (`fill`, painted over `fillShape`), the line between the accent and that
    // fill is the one of the surface, white or near black that stands out from the fill: the
    // ring reads on an accent, orange or any other filled control, not only on a plain one.
    static void strokeFocusRing(QPainter& painter, const QPainterPath& ring, const QObject* context,
                                const QPainterPath& fillShape = QPainterPath(), const QColor& fill = QColor());
    // The kit's ring of `control` (when shown), for a control not built on this class: just
    // outside `box` (a negative `inset`) or `inset` pixels inside it, pulled inside the control's
    // edge where it would be cut off; `fill` is the control's fill inside `box` (invalid when the
    // control is not filled).
    static void paintFocusRingOf(QPainter& painter, const QWidget* control, const QRectF& box, double radius, double inset = -1,
                                 const QColor& fill = QColor());

protected:
    // What a click, Enter, Return or Space does (only while `tappable()`).
    virtual void tap() = 0;
    // The kit's focus ring (strokeFocusRing) just outside `box`, when it is shown; where that
    // would pass the control's own edge, just inside the edge. `fill` is the control's fill
    // inside `box`, when it has one.
    void paintFocusRing(QPainter& painter, const QRectF& box, double radius, const QColor& fill = QColor()) const;
    // The same ring `inset` pixels inside `box`, clear of a border drawn on its edge (a card
    // whose own border already means something, such as a chosen answer's).
    void paintInnerFocusRing(QPainter& painter, const QRectF& box, double radius, double inset, const QColor& fill = QColor()) const;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // A new text size (the root re-polishes its pages) asks the layouts to measure again.
    void changeEvent(QEvent* event) override;

private:
    bool hovered_ = false;
    bool pressKeysNeedRing_ = false;
};

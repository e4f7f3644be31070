#pragma once
#include "app/core/app_export.h"
#include <QEasingCurve>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

// The folding part of a card: holds one content widget and shows all of it (open) or none of it
// (closed, the content hidden, not removed). Opening or closing on the student's tap runs over a
// set time: the box grows from nothing to the content's height (or shrinks back), anchored at
// the top, the content keeping its full size and being clipped by the box, and, with
// `fade`, its opacity follows, so the change cross-fades. Any other change (a saved state
// read, the first drawing) is at once.
class APP_EXPORT FoldBox : public QWidget {
    Q_OBJECT
public:
    struct Motion {
        int durationMs = 220;
        QEasingCurve curve = QEasingCurve::OutCubic;
        bool fade = false;
        // An open box whose content grows or shrinks (rows loaded in) moves to the new height
        // over the same time instead of jumping to it.
        bool followsContent = false;
    };
    // The standard ease-out: a cubic from (0, 0) through (0.58, 1), quick at first and slowing
    // to rest (Qt's OutQuad and OutCubic start steeper or end later).
    static QEasingCurve easeOut();

    // Takes `content` as its child.
    FoldBox(QWidget* content, bool open, Motion motion, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    bool isOpen() const { return open_; }
    void setOpen(bool open, bool animate);
    // Whether a fold runs now; the share of the content shown (0 to 1).
    bool folding() const;
    // Whether an open box is moving to its content's new height now (`followsContent`).
    bool following() const;
    double shown() const { return shown_; }
    const Motion& motion() const { return motion_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // A fold has ended, at its open or closed end.
    void settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight(int width) const;
    void apply(double shown);
    void settle();
    void follow(int from, int to);

    QWidget* content_;
    bool open_;
    Motion motion_;
    double shown_;
    QVariantAnimation* fold_;
    QVariantAnimation* follow_ = nullptr;
    int followHeight_ = -1;  // the height shown while following, -1 otherwise
    QGraphicsOpacityEffect* opacity_ = nullptr;
};

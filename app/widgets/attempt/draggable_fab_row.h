#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/fab_row_geometry.h"

class Preferences;
class QVariantAnimation;
class ShadowUnderlay;

// A small floating row of buttons over the question that the student can drag anywhere on the
// screen; on release it snaps to a near edge and remembers its place (as fractions of the
// screen, per screen kind) across sessions. The first time it shows a "Drag me anywhere" hint,
// for three seconds, on the row itself above its buttons: the room the screen keeps clear beside
// the row holds it too, so the hint never lies over an answer (a bar along the window's bottom
// would). It lives in the screen's top layer: its parent is the screen.
class APP_EXPORT DraggableFabRow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kMigrationMarker = "mF9lY.v2";

    struct Props {
        QList<QWidget*> buttons;  // ownership passes to the row
        QString storageKey;
        FabRowGeometry::Anchor anchor = FabRowGeometry::Anchor::bottomRight;
        QMarginsF margin{16, 16, 16, 16};
        double bottomReserve = 96;
        double gap = 8;
        // Where the hint is shown; none: on the row.
        std::function<void(const QString&)> showHint;
    };

    DraggableFabRow(Props props, Preferences& preferences, QWidget* screen);

    FabRowGeometry geometryModel() const;
    std::optional<QPointF> storedFraction() const { return stored_; }
    bool isDragging() const { return dragging_; }
    bool hintShown() const { return hintShown_; }
    // The hint drawn on the row (hidden once its three seconds are over).
    QWidget* hintLabel() const { return hintLabel_; }
    static constexpr int kHintMs = 3000;
    // The shadows cast under the row now: the resting one, the deeper one while dragged, and
    // both, faded into each other, while it changes between them.
    QList<BoxShadow> shownShadows() const;
    // Moves by `delta` as a drag would, then releases (tests drive drags with it).
    void dragBy(QPointF delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void loadFraction();
    void maybeShowHint();
    void place();
    QPoint clearOfFloaters(QPoint at, const FabRowGeometry& g) const;
    void beginDrag();
    void dragTo(QPointF topLeft);
    void endDrag();
    void persist();

    Props props_;
    Preferences& preferences_;
    std::optional<QPointF> stored_;
    bool dragging_ = false;
    bool hintShown_ = false;
    QPointF pressGlobal_;
    QPointF pressTopLeft_;
    bool pressed_ = false;
    double shadow_ = 0;  // 0 resting … 1 dragging
    QVariantAnimation* lift_;
    ShadowUnderlay* underlay_ = nullptr;
    QWidget* hintLabel_ = nullptr;
};

#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/attempt/fab_row_geometry.h"

class Preferences;
class QVariantAnimation;

// A small floating row of buttons over the question that the student can drag anywhere on the
// screen; on release it snaps to a near edge and remembers its place (as fractions of the
// screen, per screen kind) across sessions. The first time it shows a "Drag me anywhere" hint.
// It lives in the screen's top layer: its parent is the screen.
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
        std::function<void(const QString&)> showHint;  // the screen's bar host; none: no hint
    };

    DraggableFabRow(Props props, Preferences& preferences, QWidget* screen);

    FabRowGeometry geometryModel() const;
    std::optional<QPointF> storedFraction() const { return stored_; }
    bool isDragging() const { return dragging_; }
    bool hintShown() const { return hintShown_; }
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
};

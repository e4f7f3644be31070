#pragma once
#include "app/core/app_export.h"
#include <QPointer>
#include <QWidget>

class DesktopAIRail;
class QVariantAnimation;

// Content on the left, the AI rail on the right, and a 6-pixel divider between them that the
// mouse drags. The left share of the width stays within [minFraction, maxFraction], follows
// window resizes as a share, and is remembered per `id` across launches in the preferences
// under "split_view_v1::" + id (read once in the background, written at each drag end).
class APP_EXPORT ResizableSplitView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDividerWidth = 6;

    ResizableSplitView(QWidget* left, DesktopAIRail* right, QString id, double initialFraction = 0.55,
                       double minFraction = 0.3, double maxFraction = 0.78, QWidget* parent = nullptr);

    static QString prefsKey(const QString& id) { return QStringLiteral("split_view_v1::") + id; }

    double leftFraction() const { return leftFraction_; }
    // The left pane's width for the current width (the share clamped to the limits).
    int leftWidth() const;
    QWidget* leftPane() const { return left_; }
    QWidget* rightPane() const { return right_; }
    QWidget* divider() const { return divider_; }
    // Puts `right` in the old rail's place (a rail rebuilt with other tools); the old one goes.
    void setRightPane(DesktopAIRail* right);
    bool dividerHovered() const { return hovered_; }

    // One drag update: the left width moves by `dx` within the limits.
    void dragBy(double dx);
    // The drag ended: a light haptic, then the share is saved.
    void endDrag();
    void setHovered(bool hovered);

signals:
    void leftFractionChanged(double fraction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double available() const { return width() - kDividerWidth; }
    void restore();
    void persist();
    void layoutPanes();

    QWidget* left_;
    QWidget* right_;
    QWidget* divider_;
    QString id_;
    double leftFraction_;
    double minFraction_;
    double maxFraction_;
    bool hovered_ = false;
};

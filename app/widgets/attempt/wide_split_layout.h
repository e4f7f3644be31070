#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class Preferences;

// Two panes side by side with a divider the student drags (or moves with the arrow keys once it
// has the focus). The left pane's share stays within 0.3 … 0.7; a double click returns it to
// half. The share is one preference shared by every such layout and is saved after each drag.
class APP_EXPORT WideSplitLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDividerWidth = 8;
    static constexpr int kMinWindowWidth = 1100;
    static constexpr double kMin = 0.3, kMax = 0.7;
    static constexpr const char* kPreferenceKey = "split_ratio.solution_v4";

    // Whether a window this wide uses the split layout.
    static bool shouldUse(int windowWidth) { return windowWidth >= kMinWindowWidth; }
    // The stored share when it is usable, else half.
    static double storedRatio(const Preferences& preferences);

    WideSplitLayout(QWidget* left, QWidget* right, Preferences& preferences, QWidget* parent = nullptr);

    double ratio() const { return ratio_; }
    // The left pane's width for the layout's width now.
    int leftWidth() const;
    QWidget* divider() const { return divider_; }
    bool dividerActive() const { return hovered_ || dragging_; }

    // A drag of the divider: its start, one move by `dx`, its end (which saves the share).
    void beginDrag();
    void dragBy(double dx);
    void endDrag();
    // Back to half, saved.
    void resetRatio();
    void setHovered(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void save();

    QWidget* left_;
    QWidget* right_;
    QWidget* divider_;
    Preferences& preferences_;
    double ratio_ = 0.5;
    bool hovered_ = false;
    bool dragging_ = false;
};

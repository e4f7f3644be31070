#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/services/device/performance_tier.h"
#include "app/widgets/tappable.h"

class QVariantAnimation;

// One tab of the dashboard's floating bar: its label and its glyph when active and inactive.
struct APP_EXPORT NavTab {
    QString label;
    QString activeIcon;
    QString inactiveIcon;
};

// How long the bar's changes take on a machine of `tier`: the pill's size and colour, the
// glyph's opacity (none on a weak machine), and the fixed label and scale changes.
struct APP_EXPORT NavBarTimings {
    int pillMs = 0;
    int opacityMs = 0;
    int labelMs = 180;
    int scaleMs = 220;
    static NavBarTimings forTier(PerformanceTier tier);
};

// One item of the bar: the glyph in a capsule over a one-line label. Active, the capsule is
// filled faintly with a hairline edge and grows at the sides; the glyph is filled, accent
// coloured and a little larger; the label is bold accent.
class APP_EXPORT NavBarItem : public Tappable {
    Q_OBJECT
public:
    NavBarItem(NavTab tab, int index, QWidget* parent = nullptr);
    void setActive(bool active, const NavBarTimings& timings);
    bool active() const { return active_; }
    // 0 inactive … 1 active, moving while the change animates.
    double progress() const { return progress_; }
    QSize sizeHint() const override;

signals:
    void picked(int index);

protected:
    void tap() override { emit picked(index_); }
    void paintEvent(QPaintEvent* event) override;

private:
    NavTab tab_;
    int index_;
    bool active_ = false;
    double progress_ = 0;
    QPointer<QVariantAnimation> animation_;
};

// The translucent capsule floating at the bottom of the dashboard: one equal-width item per tab.
// Taps are reported through `picked`; the shell decides which tab is current.
class APP_EXPORT LiquidGlassBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 640;
    static constexpr int kHeight = 68;
    // Room around the capsule for its shadows (part of the widget, outside the capsule).
    static constexpr int kShadowRoom = 12;

    LiquidGlassBar(QList<NavTab> tabs, QWidget* parent = nullptr);
    void setCurrent(int index);
    int current() const { return current_; }
    NavBarItem* item(int index) const { return items_.value(index); }

signals:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<NavBarItem*> items_;
    int current_ = -1;
};

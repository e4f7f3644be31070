#pragma once
#include <functional>

#include "app/modules/unified_bookmarks/view/hub_bar_panel.h"

class QHBoxLayout;
struct UnifiedBookmarksStats;

// The hub's foot while nothing is selected: a drill chip per MCQ status (on the all, MCQ and
// mock tabs) that opens practice on that tag, then "Revise".
class HubTagBar : public HubBarPanel {
    Q_OBJECT
public:
    // What its chips ask of the hub.
    struct Actions {
        std::function<void(const QString& tag)> onDrill;
        std::function<void()> onRevise;
    };

    explicit HubTagBar(Actions actions, QWidget* parent = nullptr);
    // Draws the chips again for the tab on screen and its counts.
    void refresh(const QString& tab, const UnifiedBookmarksStats& stats);

private:
    Actions actions_;
    QHBoxLayout* row_ = nullptr;
};

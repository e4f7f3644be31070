#pragma once
#include <functional>

#include "app/modules/unified_bookmarks/view/hub_bar_panel.h"

class KitText;

// The hub's foot while bookmarks are selected: clear, "N selected", tag, practise and remove.
// Its controls are made once; a selection change only updates the count.
class HubBulkBar : public HubBarPanel {
    Q_OBJECT
public:
    // What its controls ask of the hub.
    struct Actions {
        std::function<void()> onClear;
        std::function<void()> onTag;
        std::function<void()> onPractice;
        std::function<void()> onRemove;
    };

    explicit HubBulkBar(Actions actions, QWidget* parent = nullptr);
    // "N selected".
    void setCount(int count);

private:
    Actions actions_;
    KitText* count_ = nullptr;
};

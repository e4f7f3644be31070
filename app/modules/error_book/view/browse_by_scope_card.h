#pragma once
#include <functional>

#include "app/widgets/hover_tap_area.h"

// The error book's way into a custom drill: a card naming the kinds of scope the student can
// mix, which opens the drill sheet on a press.
class BrowseByScopeCard : public HoverTapArea {
    Q_OBJECT
public:
    explicit BrowseByScopeCard(std::function<void()> onOpen, QWidget* parent = nullptr);
};

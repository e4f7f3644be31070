#pragma once
#include "app/widgets/attempt/attempt_feed.h"

// An attempt the tests set directly; signals are emitted by the tests.
class FakeAttemptFeed : public AttemptFeed {
public:
    std::optional<AttemptView> view;
    std::optional<AttemptView> attempt() const override { return view; }
};

#pragma once
// Time for a section-wise attempt in a screen test: the app clock the attempt's sections count
// down on, and the steps that let their time pass.
#include <QTest>
#include <functional>

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/view/sectioned_attempt_page.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"

namespace sectioned_attempt_testing {

// The app clock, from construction to destruction.
struct AttemptClock : VirtualClock {
    AttemptClock() { Clock::setSource(this); }
    ~AttemptClock() override { Clock::setSource(nullptr); }
};

// The sections of `page` from the current one run out in turn on `clock`, all but the last
// `spared` of them (each transition between them passes too).
inline void runOutSections(SectionedAttemptPage* page, VirtualClock& clock, int spared = 0) {
    const int sections = page->screen()->bundle().sectionCount.value_or(1);
    for (int section = page->state().sectionIndex(); section < sections - spared && !page->state().isFinished(); ++section) {
        clock.advance(qint64(page->state().remainingSeconds()) * 1000);
        QTest::qWait(20);
        if (section + 1 < sections) clock.advance(SectionedAttemptState::kTransitionMs);
        QTest::qWait(20);
    }
}

// Lets time pass, as it does while a submission travels (its tries wait on the app clock),
// until `done` or two and a half minutes.
inline bool passUntil(VirtualClock& clock, const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        clock.advance(500);
        QTest::qWait(10);
    }
    return done();
}

}  // namespace sectioned_attempt_testing

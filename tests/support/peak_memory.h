#pragma once
#include <QtGlobal>

namespace testing_support {

// The process's peak resident memory since this was made, above where it was then: what a
// hostile input cost at its worst. The peak is reset at the start where the kernel allows it;
// elsewhere the resident size at the time of reading stands in for it.
class PeakMemory {
public:
    PeakMemory();
    qint64 growthBytes() const;

private:
    bool peakReset_ = false;
    qint64 startBytes_ = 0;
};

}  // namespace testing_support

#pragma once
#include <QtGlobal>

namespace testing_support {

// In the address checker's build a process's memory holds the checker's own as well: freed blocks
// kept back to catch a late use (up to 256 MB) and the shadow of what was touched. Its figures then
// say nothing of the program's, so checks of them hold in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryFiguresAreTheProgramsOwn = false;
#else
inline constexpr bool kMemoryFiguresAreTheProgramsOwn = true;
#endif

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

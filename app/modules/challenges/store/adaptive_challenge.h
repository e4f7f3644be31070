#pragma once
#include <QtGlobal>

// Device-tier pacing of a run: no pause between questions and no haptics on the low tier.
class AdaptiveChallenge {
public:
    static bool isLow();
    // The pause before the next question, in ms.
    static qint64 transition();
};

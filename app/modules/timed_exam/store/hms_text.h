#pragma once
#include <QString>

namespace hms_text {

// "HH:MM:SS" of a span in whole seconds: hours at least two digits and never wrapped at a day
// (100 hours read 100:00:00), minutes and seconds within their unit, two digits each. A negative
// span reads as zero.
QString format(qint64 wholeSeconds);

}  // namespace hms_text

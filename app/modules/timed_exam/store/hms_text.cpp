/*
 * Turns seconds into clock text: 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 5, "01:02:05".
 */
#include "app/modules/timed_exam/store/hms_text.h"

namespace hms_text {

QString format(qint64 wholeSeconds) {
    const qint64 s = qMax<qint64>(0, wholeSeconds);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace hms_text

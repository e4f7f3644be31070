/*
 * Pure functions from plain numbers to the tone, texts and pulse decision, with no state between
 * calls.
 */
#include "app/widgets/attempt/exam_timer_rules.h"

#include <algorithm>
#include <cmath>

namespace exam_timer_rules {

Tone toneFor(qint64 s) {
    if (s > 300) return Tone::normal;
    if (s > 120) return Tone::warn;
    if (s > 60) return Tone::urgent;
    return Tone::critical;
}

QString formatMmSs(qint64 seconds) {
    // Time overrun shows as "00:00", not as a negative time.
    const qint64 s = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Narrower than the critical tone: at exactly 60 and at 0 the chip is critical but still.
bool pulseWanted(qint64 s, bool lowTier) { return s >= 1 && s <= 59 && !lowTier; }

QString percentText(int answered, int questionCount) {
    if (questionCount <= 0) return QStringLiteral("0%");
    // 9 answered of 8 stays at "100%".
    const double fraction = std::clamp(double(answered) / questionCount, 0.0, 1.0);
    return QString::number(int(std::round(fraction * 100))) + QLatin1Char('%');
}

QString sectionLetter(int index) { return QString(QChar(char16_t(u'A' + index))); }

}  // namespace exam_timer_rules

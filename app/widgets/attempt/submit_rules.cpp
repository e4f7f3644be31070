#include "app/widgets/attempt/submit_rules.h"

#include <algorithm>

namespace submit_rules {

Severity severity(int answered, int total, int remainingSeconds, int totalSeconds, bool timeUp) {
    if (timeUp || total <= 0) return Severity::neutral;
    const double timeFraction = totalSeconds < 1 ? 1.0 : double(remainingSeconds) / totalSeconds;
    if (timeFraction < 0.05) return Severity::neutral;
    const double answeredFraction = double(answered) / total;
    if (answeredFraction < 0.25 && timeFraction > 0.3) return Severity::danger;
    if (answeredFraction < 0.75) return Severity::warning;
    return Severity::neutral;
}

QString title(Mode mode, const QString& sectionLabel, bool timeUp) {
    if (timeUp) return QStringLiteral("Time's up \u2014 submit exam?");
    switch (mode) {
    case Mode::mock: return QStringLiteral("Submit mock exam?");
    case Mode::exam: return QStringLiteral("Submit exam?");
    case Mode::section:
        return sectionLabel.isEmpty() ? QStringLiteral("Submit section?") : QStringLiteral("Submit ") + sectionLabel + QLatin1Char('?');
    }
    return {};
}

QString banner(Severity severity, int answered, int total) {
    switch (severity) {
    case Severity::danger:
        return QStringLiteral("Only %1 of %2 answered. Are you sure you want to submit?").arg(answered).arg(total);
    case Severity::warning:
        return QStringLiteral("%1 of %2 answered. Review your unanswered questions before submitting.").arg(answered).arg(total);
    case Severity::neutral: return {};
    }
    return {};
}

QString formatTime(int s) {
    if (s < 0) return QStringLiteral("0s");
    const int h = s / 3600;
    const int m = (s % 3600) / 60;
    if (h > 0) return QStringLiteral("%1h %2m").arg(h).arg(m);
    const int r = s % 60;
    if (m < 1) return QStringLiteral("%1s").arg(r);
    return QStringLiteral("%1m %2s").arg(m).arg(r);
}

QString timeLine(Mode mode, const QString& sectionLabel, bool hasLabel, int remainingSeconds, bool timeUp) {
    QString line;
    if (mode == Mode::section && hasLabel) line = sectionLabel + QLatin1Char(' ');
    line += timeUp ? QStringLiteral("time expired") : formatTime(remainingSeconds) + QStringLiteral(" remaining");
    return line;
}

int unanswered(int answered, int total) { return std::clamp(total - answered, 0, std::max(0, total)); }

}  // namespace submit_rules

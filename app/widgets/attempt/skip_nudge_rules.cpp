#include "app/widgets/attempt/skip_nudge_rules.h"

bool SkipNudgeState::check(const std::optional<AttemptView>& attempt, int threshold) {
    if (!attempt) return false;
    const int s = attempt->currentSection;
    const int q = attempt->currentQuestion;
    if (s < 0 || s >= attempt->sections.size()) return false;
    const AttemptSectionView& section = attempt->sections[s];
    if (q < 0 || q >= section.answers.size()) return false;
    const QString key = QStringLiteral("%1:%2").arg(s).arg(q);
    if (isShown() && shownKey != key) {
        // The student moved on.
        shownKey.clear();
        shownSeconds = 0;
        return true;
    }
    if (dismissed.contains(key)) return false;
    const AttemptQuestionView& answer = section.answers[q];
    if (answer.answered) return false;
    const int t = answer.timeSpentSeconds;
    if (t >= threshold && (shownKey != key || shownSeconds != t)) {
        shownKey = key;
        shownSeconds = t;
        return true;
    }
    return false;
}

void SkipNudgeState::dismiss() {
    if (!isShown()) return;
    dismissed.insert(shownKey);
    shownKey.clear();
    shownSeconds = 0;
}

QString SkipNudgeState::message() const {
    return QStringLiteral("You've spent %1:%2 here.")
        .arg(shownSeconds / 60, 2, 10, QLatin1Char('0'))
        .arg(shownSeconds % 60, 2, 10, QLatin1Char('0'));
}

/*
 * Decides the wording, tones and icons of the review cards from a question's status, times, labels
 * and option shares. Pace is the student's time divided by the cohort's average: below 0.7 is
 * fast, above 1.5 is slow, and anything between, limits included, is unremarkable. The tag, the
 * time tone and the insight each apply these limits themselves, so a change to one limit has to be
 * made in all three. The functions share no changing state and can be called in any order.
 */
#include "app/modules/solutions/store/review_card_rules.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace review_card_rules {

namespace {
namespace review_card_rules_detail {

// A ratio of the student's time to the cohort's, when both are known and the average is above 0.
std::optional<double> paceRatio(const SolutionQuestion& q) {
    // The average must be above 0 because it is the divisor.
    if (!q.timeSpentMs || !q.cohortAvgTimeMs || *q.cohortAvgTimeMs <= 0) return std::nullopt;
    return double(*q.timeSpentMs) / double(*q.cohortAvgTimeMs);
}

}  // namespace review_card_rules_detail
}  // namespace

using namespace review_card_rules_detail;

QString formatTime(std::optional<qint64> ms) {
    if (!ms || *ms <= 0) return QStringLiteral("—");
    // Rounding to whole seconds before splitting keeps the seconds part below 60: 59600 ms becomes
    // 60 seconds and reads "1:00", not "0:60".
    const qint64 seconds = std::llround(double(*ms) / 1000.0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// 30 s against an average of 60 s gives 0.5, so a correct answer is mastered and an incorrect one
// risky. At 100 s the ratio is about 1.67, which gives slowButCorrect or needsConcept.
std::optional<BehaviourTag> behaviourTag(const SolutionQuestion& q) {
    const std::optional<double> r = paceRatio(q);
    if (!r) return std::nullopt;
    const bool correct = q.status == AttemptStatus::correct;
    // A question left unanswered was neither fast nor wrong: a quick skip earns no tag.
    if (*r < 0.7 && q.status == AttemptStatus::skipped) return std::nullopt;
    if (*r < 0.7) return correct ? BehaviourTag::mastered : BehaviourTag::risky;
    // Skipped questions are filtered out only on the fast side, so a slow skip is tagged
    // needsConcept here, while behaviourInsight has no text for it.
    if (*r > 1.5) return correct ? BehaviourTag::slowButCorrect : BehaviourTag::needsConcept;
    return std::nullopt;
}

QString behaviourText(BehaviourTag tag) {
    switch (tag) {
    case BehaviourTag::mastered: return QStringLiteral("Mastered");
    case BehaviourTag::risky: return QStringLiteral("Risky · fast but wrong");
    case BehaviourTag::slowButCorrect: return QStringLiteral("Worked it out");
    case BehaviourTag::needsConcept: return QStringLiteral("Needs concept review");
    }
    return {};
}

// These tones match the ones behaviourInsight gives to the same four cases, so change them
// together.
Tone behaviourTone(BehaviourTag tag) {
    switch (tag) {
    case BehaviourTag::mastered: return Tone::success;
    case BehaviourTag::risky: return Tone::warning;
    case BehaviourTag::slowButCorrect: return Tone::muted;
    case BehaviourTag::needsConcept: return Tone::danger;
    }
    return Tone::muted;
}

bool isInternalSourceTag(const QString& source) {
    static const QStringList tags{"ai-claude", "ai-gpt",  "ai-gpt4", "ai-gpt-4", "ai-gpt-4o", "gpt-4", "gpt-4o", "gpt-3.5",
                                  "claude",    "claude-sonnet", "claude-opus", "manual", "ai", "sonnet", "opus"};
    const QString s = source.trimmed().toLower();
    // The prefixes catch names that the list lacks. They end in a hyphen, so a bare name counts
    // only when it is listed, and a textbook title that merely starts with the same letters does
    // not match.
    return tags.contains(s) || s.startsWith(QLatin1String("ai-")) || s.startsWith(QLatin1String("gpt-")) ||
           s.startsWith(QLatin1String("claude-"));
}

QString resultText(AttemptStatus status) {
    switch (status) {
    case AttemptStatus::correct: return QStringLiteral("You got this correct");
    case AttemptStatus::incorrect: return QStringLiteral("You got this wrong");
    case AttemptStatus::skipped: return QStringLiteral("Skipped");
    }
    return {};
}

QString timeText(const SolutionQuestion& q) {
    QString text = QStringLiteral("⏱ ") + formatTime(q.timeSpentMs);
    if (q.cohortAvgTimeMs && *q.cohortAvgTimeMs > 0) text += QStringLiteral(" · avg ") + formatTime(q.cohortAvgTimeMs);
    return text;
}

Tone timeTone(const SolutionQuestion& q) {
    // An unknown pace counts as 1.0, which lies between both limits and ends in the muted tone.
    const double r = q.timeSpentMs && q.cohortAvgTimeMs && *q.cohortAvgTimeMs >= 1
                         ? double(*q.timeSpentMs) / double(*q.cohortAvgTimeMs)
                         : 1.0;
    // Slowness warns whatever the status, but speed earns the success tone only with a correct
    // answer.
    if (r > 1.5) return Tone::warning;
    if (r < 0.7 && q.status == AttemptStatus::correct) return Tone::success;
    return Tone::muted;
}

QString difficultyText(const SolutionQuestion& q) {
    const QString calibrated = q.calibratedDifficultyLabel.value_or(QString());
    // An empty calibrated label counts as missing, so the plain difficulty is used; without
    // either, the text is empty.
    const QString label = !calibrated.isEmpty() ? calibrated : q.difficulty.value_or(QString());
    return label.toUpper();
}

Tone difficultyTone(const QString& label) {
    // Lowering the case lets this accept the upper-case text from difficultyText. The first match
    // wins, so a label with both "easy" and "hard" is a success.
    const QString l = label.toLower();
    if (l.contains(QLatin1String("easy"))) return Tone::success;
    if (l.contains(QLatin1String("tough")) || l.contains(QLatin1String("hard"))) return Tone::danger;
    if (l.contains(QLatin1String("mixed"))) return Tone::warning;
    return Tone::muted;
}

// Takes a distance from 1 as a fraction: a ratio of 0.5 is passed as 1 - 0.5 and reads "50", and a
// ratio of 2.25 is passed as 1.25 and reads "125".
QString percentText(double x) { return QString::number(std::lround(std::abs(x * 100))); }

// Both statuses are tested by name, so a skipped question gets no insight at either pace.
std::optional<BehaviourInsight> behaviourInsight(const SolutionQuestion& q) {
    if (!q.timeSpentMs || !q.cohortAvgTimeMs || *q.cohortAvgTimeMs < 1) return std::nullopt;
    const double r = double(*q.timeSpentMs) / double(*q.cohortAvgTimeMs);
    if (q.status == AttemptStatus::correct && r < 0.7)
        return BehaviourInsight{QStringLiteral("Mastered"),
                                QStringLiteral("Correct in %1% less time than the cohort. Strong recall.").arg(percentText(1 - r)),
                                QStringLiteral("bolt"), Tone::success};
    if (q.status == AttemptStatus::correct && r > 1.5)
        return BehaviourInsight{QStringLiteral("Worked it out"),
                                QStringLiteral("Correct but %1% slower than avg — concept is settling, not yet automatic.").arg(percentText(r - 1)),
                                QStringLiteral("psychology"), Tone::muted};
    if (q.status == AttemptStatus::incorrect && r < 0.7)
        return BehaviourInsight{QStringLiteral("Risky — fast but wrong"),
                                QStringLiteral("Snap-answered %1% faster than avg. Slow down on similar questions.").arg(percentText(1 - r)),
                                QStringLiteral("flash_on"), Tone::warning};
    if (q.status == AttemptStatus::incorrect && r > 1.5)
        return BehaviourInsight{QStringLiteral("Needs concept review"),
                                QStringLiteral("Wrong AND %1% slower than avg — go back to the foundations on this topic.").arg(percentText(r - 1)),
                                QStringLiteral("menu_book"), Tone::danger};
    return std::nullopt;
}

QString questionTypeLabel(const QString& type) {
    QStringList words;
    // Skipping empty parts guarantees that word[0] exists, even with doubled or leading
    // underscores. "single_best_answer" becomes "Single Best Answer"; letters after the first keep
    // their case.
    for (QString word : QString(type).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        word[0] = word[0].toUpper();
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

QString trapPillText(const TrapAnalysis& trap) {
    // selectionRate is a fraction, so 0.42 for option B reads "42% chose B".
    return QStringLiteral("%1% chose %2").arg(std::lround(trap.selectionRate * 100)).arg(trap.mostSelectedWrongOptionKey);
}

bool hasAiContent(const std::optional<SolutionEnrichment>& e) {
    return e && (!e->tldr.isEmpty() || !e->memoryAid.isEmpty() || !e->keyConcepts.isEmpty() || e->trapAnalysis.has_value());
}

// Returns the position in the full option list, with correct options still counted. With a
// threshold of 0.3 and wrong shares of 20, 45 and 45 at positions 0 to 2, the result is 1: a share
// must be strictly above the best so far, so the earlier of two equals stays.
std::optional<int> dominantWrong(const QList<SolutionOption>& options, double threshold) {
    std::optional<int> found;
    double best = threshold;
    for (int i = 0; i < options.size(); ++i) {
        if (options[i].isCorrect) continue;
        // Shares are percentages while the threshold is a fraction; a missing share counts as 0.
        const double fraction = options[i].percentage.value_or(0) / 100.0;
        if (fraction > best) {
            best = fraction;
            found = i;
        }
    }
    return found;
}

QString sharePercent(double share) {
    return QString::number(std::lround(std::clamp(share, 0.0, 100.0)));
}

std::optional<DistributionCaption> distributionCaption(const SolutionOption& option) {
    if (!option.percentage) return std::nullopt;
    // The limits below test this unrounded share, while the text shows the rounded one: 39.6
    // prints as 40 but takes the wording for under 40.
    const double share = std::clamp(*option.percentage, 0.0, 100.0);
    const QString p = sharePercent(share);
    const QString check = QStringLiteral("check_circle"), bulb = QStringLiteral("lightbulb"), pin = QStringLiteral("person_pin");
    // This case must come before the plain isCorrect one, which would otherwise also take the
    // student's own right answer.
    if (option.isCorrect && option.isSelected) {
        if (share >= 70) return DistributionCaption{QStringLiteral("You got it right — %1% of students did too").arg(p), check, Tone::success};
        if (share >= 40)
            return DistributionCaption{QStringLiteral("Nice — only %1% of students picked the right answer").arg(p), check, Tone::success};
        return DistributionCaption{QStringLiteral("Great call — only %1% picked this correctly").arg(p), check, Tone::success};
    }
    if (option.isCorrect) {
        if (share < 40) return DistributionCaption{QStringLiteral("Only %1% picked this — a tricky one").arg(p), bulb, Tone::success};
        if (share < 70) return DistributionCaption{QStringLiteral("%1% picked this — the right answer").arg(p), bulb, Tone::success};
        return DistributionCaption{QStringLiteral("Most students got this right · %1%").arg(p), bulb, Tone::success};
    }
    if (option.isSelected) {
        if (share >= 40)
            return DistributionCaption{QStringLiteral("You picked this — %1% of students made the same mistake").arg(p), pin, Tone::danger};
        return DistributionCaption{QStringLiteral("You picked this — only %1% of students made this mistake").arg(p), pin, Tone::danger};
    }
    // A wrong option that the student did not pick gets no caption.
    return std::nullopt;
}

QString trapText(bool answered) {
    return answered ? QStringLiteral("Most students chose this — common trap") : QStringLiteral("Most-picked wrong answer");
}

}  // namespace review_card_rules

/*
 * Words the card from the rounded shares of a question's options. The first step finds the right
 * option and the most chosen wrong one; then an unanswered question, a right choice and a wrong
 * choice each get their own set of messages, picked by share bands. withNote works on a finished
 * wording and lays a note over a copy of it, so the local wording can be shown first and the note
 * applied when it is there.
 */
#include "app/modules/shared_attempt/store/distribution_wording.h"

#include <cmath>

namespace {
namespace distribution_wording_detail {

// Shares are shown as whole percents, rounded half away from zero.
int percentOf(const AttemptOption& option) { return int(std::lround(option.selectionPercentage.value_or(0.0))); }

bool isCorrectOption(const AttemptQuestion& q, const AttemptOption& option) {
    return q.correctOption && !q.correctOption->isEmpty() && option.key == *q.correctOption;
}

}  // namespace distribution_wording_detail
}  // namespace

using namespace distribution_wording_detail;

std::optional<DistributionWording> DistributionWording::of(const AttemptQuestion& q) {
    // This test uses the raw shares, so a lone 0.3 is enough to show a card although it is
    // displayed as 0%. It also turns away a question without options, which the calls to first()
    // below depend on.
    const bool anyShare = std::any_of(q.options.begin(), q.options.end(),
                                      [](const AttemptOption& o) { return o.selectionPercentage.value_or(0.0) > 0.0; });
    if (!anyShare) return std::nullopt;

    const AttemptOption* right = &q.options.first();
    for (const AttemptOption& o : q.options)
        if (isCorrectOption(q, o)) {
            right = &o;
            break;
        }
    const int rightShare = percentOf(*right);
    const AttemptOption* trap = nullptr;  // the most chosen wrong option; the earliest wins a tie
    // Shares are compared after rounding: 0.4 becomes 0 and cannot be the trap, while 30.6 and
    // 31.2 both become 31 and count as a tie.
    for (const AttemptOption& o : q.options)
        if (!isCorrectOption(q, o) && percentOf(o) > 0 && (!trap || percentOf(o) > percentOf(*trap))) trap = &o;

    DistributionWording w;
    const QString rightKey = right->key;
    // The code after this branch dereferences selectedOption, so it relies on unanswered questions
    // having returned here.
    if (!q.isAnswered()) {
        // The limit applies to the rounded share: a wrong option at 39.5 becomes 40 and gets the
        // trap warning, while one at 39.4 becomes 39 and leaves the headline to the right answer.
        if (!trap || percentOf(*trap) < 40) {
            w.headline = QStringLiteral("%1% picked the right answer (%2)").arg(rightShare).arg(rightKey);
            w.body = rightShare < 70 ? QStringLiteral("A tougher one — read the explanation closely.")
                                     : QStringLiteral("Most students got this right — make sure you can too.");
            w.tone = Tone::accent;
            w.icon = Icon::sparkle;
        } else {
            w.headline = QStringLiteral("%1% picked %2 — the #1 trap").arg(percentOf(*trap)).arg(trap->key);
            w.body = QStringLiteral("Read why %1 is correct in the explanation below; the distinction is subtle.").arg(rightKey);
            w.tone = Tone::warning;
            w.icon = Icon::warning;
        }
        return w;
    }

    const AttemptOption* chosen = &q.options.first();
    for (const AttemptOption& o : q.options)
        if (o.key == *q.selectedOption) {
            chosen = &o;
            break;
        }
    if (isCorrectOption(q, *chosen)) {
        w.tone = Tone::success;
        w.icon = Icon::lightBulb;
        // Both limits belong to the milder wording: exactly 70 is already the majority, and
        // exactly 40 falls in the middle band with 41 to 69.
        if (rightShare >= 70) {
            w.headline = QStringLiteral("You're with the majority — %1% got this right").arg(rightShare);
            w.body = QStringLiteral("Solid — this concept is well anchored.");
        } else if (rightShare < 40) {
            w.headline = QStringLiteral("Sharp pick — only %1% chose %2").arg(rightShare).arg(rightKey);
            w.body = QStringLiteral("Most students missed this. You're ahead of the curve.");
        } else {
            w.headline = QStringLiteral("Right answer · %1% of students agreed").arg(rightShare);
            w.body = QStringLiteral("Above-average pick. Verify the reasoning in the explanation.");
        }
        return w;
    }
    const int chosenShare = percentOf(*chosen);
    // For a wrong choice the bands are 40 and up, 20 to 39, and below 20. With B chosen at 25% and
    // C right at 61%, the headline is "25% picked B — a near miss" and the body names C with 61%.
    if (chosenShare >= 40) {
        w.headline = QStringLiteral("You picked %1 — the #1 trap (%2%)").arg(chosen->key).arg(chosenShare);
        w.body = QStringLiteral("This is the most common wrong answer. Check the explanation for the specific qualifier that rules it out.");
        w.tone = Tone::warning;
        w.icon = Icon::warning;
    } else if (chosenShare >= 20) {
        w.headline = QStringLiteral("%1% picked %2 — a near miss").arg(chosenShare).arg(chosen->key);
        w.body = QStringLiteral("The right answer (%1) was picked by %2%. Read the explanation to lock in the distinction.")
                     .arg(rightKey)
                     .arg(rightShare);
        w.tone = Tone::danger;
        w.icon = Icon::focus;
    } else {
        w.headline = QStringLiteral("Only %1% picked %2 — not a common trap").arg(chosenShare).arg(chosen->key);
        w.body = QStringLiteral("You may have misread the question. Look for qualifiers like 'EXCEPT', 'NOT', or 'LEAST likely'.");
        w.tone = Tone::danger;
        w.icon = Icon::search;
    }
    return w;
}

DistributionWording DistributionWording::withNote(const QString& noteHeadline, const QString& noteBody,
                                                  const QString& noteTone) const {
    // A blank headline rejects the whole note: its body and tone are ignored too, and fromNote
    // stays as it was.
    if (noteHeadline.trimmed().isEmpty()) return *this;
    DistributionWording w = *this;
    w.fromNote = true;
    w.headline = noteHeadline;
    // An empty note body keeps the local advice under the note's headline.
    if (!noteBody.isEmpty()) w.body = noteBody;
    // The match is case-sensitive. Each branch sets tone and icon together, so nothing of the
    // earlier colour, danger included, survives an accepted note.
    if (noteTone == QLatin1String("success")) {
        w.tone = Tone::success;
        w.icon = Icon::lightBulb;
    } else if (noteTone == QLatin1String("warn")) {
        w.tone = Tone::warning;
        w.icon = Icon::warning;
    } else {
        w.tone = Tone::accent;
        w.icon = Icon::sparkle;
    }
    return w;
}

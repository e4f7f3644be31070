/*
 * Turns an answer's time and correctness into a verdict and the words shown for it. scenario()
 * picks one of four cases by comparing the time with the ideal, and the tone, icon, label and
 * advice all start from that case. Label and advice split the cases further, at fixed seconds when
 * in time and at 30 seconds past the ideal when over it. Nothing is cached, so a changed ideal or
 * stem shows in the next call.
 */
#include "app/modules/shared_attempt/store/time_insight.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

TimeInsight TimeInsight::of(int seconds, bool correct, const QuestionStats& stats) {
    // A negative time counts as 0. The values follow the order of the struct's fields, and the
    // stem after them stays unset.
    return TimeInsight{std::max(seconds, 0), correct, stats, kIdealSeconds};
}

TimeInsight::Scenario TimeInsight::scenario() const {
    // The ideal itself is still in time: with 45, an answer at 45 s is in time and one at 46 s is
    // over.
    const bool inTime = seconds <= ideal;
    if (correct) return inTime ? Scenario::confident : Scenario::slowCorrect;
    return inTime ? Scenario::rushed : Scenario::knowledgeGap;
}

TimeInsight::Tone TimeInsight::tone() const {
    switch (scenario()) {
    case Scenario::confident: return Tone::success;
    case Scenario::knowledgeGap: return Tone::danger;
    // Covers rushed and slowCorrect: one half of the verdict is good, the other is not.
    default: return Tone::warning;
    }
}

QString TimeInsight::icon() const {
    switch (scenario()) {
    case Scenario::confident: return QStringLiteral("bolt");
    case Scenario::rushed: return QStringLiteral("flash_off");
    case Scenario::slowCorrect: return QStringLiteral("hourglass_bottom");
    case Scenario::knowledgeGap: return QStringLiteral("priority_high");
    }
    return {};
}

QString TimeInsight::label() const {
    switch (scenario()) {
    case Scenario::confident:
        // 14 s is instant recall, 15 to 30 s confident, and 31 s up to the ideal on pace. With an
        // ideal of 30 or less the last label cannot occur.
        return seconds < 15 ? QStringLiteral("Instant recall") : seconds <= 30 ? QStringLiteral("Confident") : QStringLiteral("On pace");
    case Scenario::rushed:
        // Up to 5 s is rushed, 6 to 14 s too fast, and from 15 s up to the ideal careless.
        return seconds <= 5 ? QStringLiteral("Rushed") : seconds < 15 ? QStringLiteral("Too fast") : QStringLiteral("Careless");
    case Scenario::slowCorrect:
        // With an ideal of 45, 75 s is still slow retrieval and 76 s a time warning. advice()
        // splits at the same point, so change both together.
        return seconds <= ideal + 30 ? QStringLiteral("Correct · slow retrieval") : QStringLiteral("Correct · time warning");
    case Scenario::knowledgeGap:
        return seconds <= ideal + 30 ? QStringLiteral("Concept gap") : QStringLiteral("Major knowledge gap");
    }
    return {};
}

QString TimeInsight::timeText(qint64 n) {
    if (n < 60) return QStringLiteral("%1s").arg(n);
    // Seconds are padded to two digits: 65 gives "1m 05s". Minutes do not roll over into hours:
    // 3600 gives "60m 00s".
    return QStringLiteral("%1m %2s").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
}

bool TimeInsight::asksWithQualifier() const {
    if (!stem) return true;
    // "NOT" in capitals (a plain "not" belongs to the case's own sentences); "except" and "least"
    // in any case. Markup is read as its text.
    static const QRegularExpression capitalNot(QStringLiteral("\\bNOT\\b"));
    // Whole words only: "LEAST" and "at least" match, "exception" does not.
    static const QRegularExpression anyCase(QStringLiteral("\\b(except|least)\\b"), QRegularExpression::CaseInsensitiveOption);
    // Matching the plain text keeps words inside tag attributes out, and joins a word that markup
    // splits, such as "N<b>OT</b>".
    const QString text = QTextDocumentFragment::fromHtml(*stem).toPlainText();
    return capitalNot.match(text).hasMatch() || anyCase.match(text).hasMatch();
}

QString TimeInsight::advice() const {
    const QString t = timeText(seconds);
    // Same condition as hasStats(). Without it the zeros of empty statistics would be quoted as an
    // average of "0s".
    const bool avgKnown = stats.totalAttempts >= 1 && stats.avgTimeMs >= 1;
    const QString a = timeText(stats.avgTimeSeconds());
    const std::optional<qint64> rank1 = stats.rank1TimeSeconds();
    switch (scenario()) {
    case Scenario::confident:
        if (seconds < 15) {
            QString s = QStringLiteral("Lightning fast and correct (%1). This concept is deeply embedded — exam-day level mastery.").arg(t);
            if (avgKnown) s += QStringLiteral("\nAverage student takes %1.").arg(a);
            return s;
        } else {
            QString s = QStringLiteral("Quick and correct — you answered in %1").arg(t);
            if (avgKnown) s += QStringLiteral(". Average is %1").arg(a);
            // Rank 1 is tested apart from the average, so either may be absent. With both: "…you
            // answered in 22s. Average is 38s, Rank 1 was 12s."
            s += rank1 ? QStringLiteral(", Rank 1 was %1.").arg(timeText(*rank1)) : QStringLiteral(".");
            return s;
        }
    case Scenario::rushed:
        // The same 5 s limit as the "Rushed" label; "Too fast" and "Careless" share the other
        // text.
        if (seconds <= 5)
            return QStringLiteral("You answered in %1 — not enough time to read all 4 options. This is a vozaza error, not a "
                                  "knowledge gap. Always read every option before selecting.")
                .arg(t);
        else {
            QString s = QStringLiteral("Quick but wrong — %1.").arg(t);
            if (avgKnown) s += QStringLiteral(" Average is %1.").arg(a);
            // The qualifier warning only where the question has one to miss; else the general
            // line on reading every option.
            if (asksWithQualifier()) return s + QStringLiteral(" Watch for qualifiers like \"EXCEPT\", \"NOT\", \"LEAST likely\". 10 extra seconds save marks.");
            return s + QStringLiteral(" Always read every option before selecting. 10 extra seconds save marks.");
        }
    case Scenario::slowCorrect:
        // With an ideal of 45, 80 s takes this text, while 60 s falls through to "15s over the 45s
        // ideal".
        if (seconds > ideal + 30)
            return QStringLiteral("Correct but took %1 — way over the ideal %2s. In a 200-Q exam this pace leaves 15+ unanswered. "
                                  "Practice this topic under timed conditions.")
                .arg(t)
                .arg(ideal);
        return QStringLiteral("Right answer at %1 — %2s over the %3s ideal. Slight tax across the full paper; timed practice "
                              "will pull it down.")
            .arg(t)
            .arg(seconds - ideal)
            .arg(ideal);
    case Scenario::knowledgeGap:
        // Splits where label() changes from "Concept gap" to "Major knowledge gap".
        if (seconds > ideal + 30)
            return QStringLiteral("Spent %1 and still wrong — this is a concept gap, not solvable by spending more time. Read the "
                                  "Notes chapter and watch the topic video before attempting more MCQs in this area.")
                .arg(t);
        else {
            QString s = QStringLiteral("Wrong with %1 on the clock").arg(t);
            if (avgKnown) s += QStringLiteral(" (avg %1)").arg(a);
            return s + QStringLiteral(" — understanding needs deepening here. Open the explanation, then drill 3-5 similar MCQs.");
        }
    }
    return {};
}

QString TimeInsight::textOf(Scenario scenario) {
    switch (scenario) {
    case Scenario::confident: return QStringLiteral("TimeScenario.confident");
    case Scenario::rushed: return QStringLiteral("TimeScenario.rushed");
    case Scenario::slowCorrect: return QStringLiteral("TimeScenario.slowCorrect");
    case Scenario::knowledgeGap: return QStringLiteral("TimeScenario.knowledgeGap");
    }
    return {};
}

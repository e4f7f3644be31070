/*
 * Picks the wording and computes the short labels shown before a paper is started, and prepares
 * what its attempt begins with. The functions keep no state, so they can be called in any order.
 * The `sectioned` flag comes from the caller and is not worked out from the paper, so one page
 * must pass the same value throughout or its rules, tips and headings disagree. Time limits are
 * read through ExamDuration, both for the labels and for the attempt's end.
 */
#include "app/modules/timed_exam/store/instruction_rules.h"
#include "app/helpers/exam_duration.h"
#include "app/helpers/fmt.h"

#include <algorithm>
#include <cmath>

namespace instruction_rules {

namespace {
const QString kDot = QStringLiteral(" · ");

// A mark as the paper gives it, in the form every marking scheme shows: a third is "-0.33",
// not a rounded "-0.3" that no answer ever costs.
QString signedNumber(double v) { return Fmt::signedMarks(v); }
}  // namespace

// Both sets hold three cards, and rulesHeading() has that number in its sectioned text, so adding
// or removing a card there means changing the heading too.
QList<RuleCard> rules(bool sectioned) {
    if (sectioned)
        return {
            {QStringLiteral("lock"), RuleTone::danger, QStringLiteral("No going back"),
             QStringLiteral("Once a section's timer ends you CANNOT return to it. Finalise every answer before the section runs out.")},
            {QStringLiteral("timer_off"), RuleTone::warning, QStringLiteral("Auto-submit on timeout"),
             QStringLiteral("When a section's timer hits zero, every answer is auto-submitted. Unanswered questions score 0 marks.")},
            {QStringLiteral("report"), RuleTone::warning, QStringLiteral("Negative marking"),
             QStringLiteral("Wrong answers lose 1 mark. Skipping is safer than guessing randomly — only attempt if you can rule out at "
                            "least 2 options.")},
        };
    return {
        {QStringLiteral("swap_horiz"), RuleTone::success, QStringLiteral("Free navigation"),
         QStringLiteral("Move between any questions at any time. Skip ahead, go back, revisit — no restrictions.")},
        {QStringLiteral("timer_off"), RuleTone::warning, QStringLiteral("Auto-submit on timeout"),
         QStringLiteral("When the timer hits zero, the entire exam auto-submits. Unanswered questions score 0 marks.")},
        {QStringLiteral("report"), RuleTone::warning, QStringLiteral("Negative marking"),
         QStringLiteral("Wrong answers lose 1 mark. Skip if completely unsure rather than guessing randomly.")},
    };
}

namespace {
// The time the linear tips keep for review: the last ten minutes, but on a test of twenty
// minutes or less ten would be half of it or more (the whole of an eight-minute test), so a fifth
// of its time, at least one minute; a test under a minute keeps a fifth of its seconds.
QString reviewReserve(const QString& timeDuration) {
    const std::optional<qint64> total = ExamDuration::limitSeconds(timeDuration);
    // A limit that cannot be read gets the long test's wording. Exactly 20 minutes is not above
    // the bound and goes on to the fifth, 4 minutes, while 20:01 gives 10.
    if (!total || *total > 20 * 60) return QStringLiteral("10 minutes");
    if (*total < 60) {
        // 45 seconds keep 45 / 5 = 9. Under five seconds the division gives 0, which the lower
        // bound lifts to 1.
        const qint64 reserve = std::max<qint64>(1, *total / 5);
        return reserve == 1 ? QStringLiteral("second") : QStringLiteral("%1 seconds").arg(reserve);
    }
    // Both divisions round down: 19:59 is 19 minutes and keeps 3, an eight-minute test keeps 1.
    // One is written without its number because the tip reads "Save the last minute".
    const qint64 reserve = std::max<qint64>(1, *total / 60 / 5);
    return reserve == 1 ? QStringLiteral("minute") : QStringLiteral("%1 minutes").arg(reserve);
}
}  // namespace

// Only the unsectioned tips use the duration; the sectioned ones ignore it.
QStringList tips(bool sectioned, const QString& timeDuration) {
    if (sectioned)
        return {QStringLiteral("Average 1 minute per question. If stuck for 60s, mark and move on."),
                QStringLiteral("Complete each section fully before its timer ends — you can't come back."),
                QStringLiteral("Use \"Mark for Review\" to flag uncertain answers within the same section.")};
    return {QStringLiteral("Pace yourself based on Q count ÷ time. If stuck, mark and skip ahead."),
            QStringLiteral("Save the last %1 for reviewing flagged questions.").arg(reviewReserve(timeDuration)),
            QStringLiteral("Use \"Mark for Review\" to revisit anything uncertain before submitting.")};
}

QString rulesHeading(bool sectioned) { return sectioned ? QStringLiteral("3 RULES YOU MUST KNOW") : QStringLiteral("KEY RULES"); }
QString rulesChip(bool sectioned) { return sectioned ? QStringLiteral("Rules") : QStringLiteral("Key rules"); }

QString humanTime(const QString& text) { return ExamDuration::limitText(text); }

// The dash keeps a section's pill from ending in a bare dot: "45Q · —".
QString shortTime(const QString& text) { return text.isEmpty() ? QStringLiteral("—") : humanTime(text); }

// Parts without a value are left out, so dots stand only between those present: a sectioned paper
// with 200 questions, no time and 4 sections reads "200 Qs · 4 sections". An unsectioned paper has
// at least "Free nav"; a sectioned one can come out empty.
QString compactSummary(const TestExamPaperListModel& paper, bool sectioned) {
    QStringList parts;
    if (paper.totalQuestions.value_or(0) > 0) parts << QStringLiteral("%1 Qs").arg(*paper.totalQuestions);
    const QString time = paper.timeDuration.value_or(QString());
    if (!time.isEmpty()) parts << humanTime(time);
    const int sections = int(paper.sectiondata.value_or(QList<SectionData>()).size());
    if (sectioned) {
        if (sections > 0) parts << QStringLiteral("%1 sections").arg(sections);
    } else {
        parts << QStringLiteral("Free nav");
    }
    return parts.join(kDot);
}

QList<SectionPill> sectionPills(const TestExamPaperListModel& paper) {
    QList<SectionPill> pills;
    const auto sections = paper.sectiondata.value_or(QList<SectionData>());
    for (int i = 0; i < sections.size(); ++i) {
        const QString name = sections[i].section.value_or(QString()).trimmed();
        // The letter follows the position among all sections, named ones included: an unnamed
        // third section is "C" even when the first two have names. A name of blanks counts as
        // none.
        const QString badge = name.isEmpty() ? QString(QChar(u'A' + i)) : name;
        pills << SectionPill{badge, QStringLiteral("%1Q · %2").arg(sections[i].questionCount.value_or(0)).arg(shortTime(sections[i].timeDuration.value_or(QString())))};
    }
    return pills;
}

QList<MarkingPill> markingPills(const TestExamPaperListModel& paper) {
    // A paper that does not say what a correct answer earns is shown with 4 marks.
    const double correct = double(paper.marksAwarded.value_or(4));
    // The deduction may come with either sign: 1 and -1 both end as "-1  wrong", since the minus
    // is put back below.
    const double deduction = std::abs(paper.marksDeducted.value_or(0));
    // Takes both the flag and an amount; negative marking with 0 deducted shows no pill for wrong
    // answers.
    const bool wrong = paper.negativeMarking.value_or(false) && deduction > 0;
    // Reached only by a paper that states 0 marks, as an absent value has become 4 by now.
    if (correct == 0 && !wrong) return {};
    QList<MarkingPill> pills{{signedNumber(correct) + QStringLiteral("  correct"), RuleTone::success}};
    if (wrong) pills << MarkingPill{signedNumber(-deduction) + QStringLiteral("  wrong"), RuleTone::danger};
    pills << MarkingPill{QStringLiteral("0  skipped"), RuleTone::warning, true};
    return pills;
}

// A count of 0 reads as confirmed, since nothing is left to tap.
QString acknowledgement(int confirmed, int count) {
    if (confirmed >= count) return QStringLiteral("All %1 rules confirmed. You're ready to start.").arg(count);
    return QStringLiteral("Tap each rule above (%1 of %2 confirmed)").arg(confirmed).arg(count);
}

// Without a readable limit there is no window at all, so callers must handle nullopt before
// starting an attempt.
std::optional<AttemptWindow> attemptWindow(const QDateTime& now, const QString& duration) {
    const std::optional<qint64> seconds = ExamDuration::limitSeconds(duration);
    if (!seconds) return std::nullopt;
    const QString pattern = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    // Converted before formatting, so both texts are in the device's zone even when `now` is in
    // UTC. A start of 09:05:07.042 with "01:30:00" adds 5400 seconds and ends at 10:35:07.042.
    const QDateTime start = now.toLocalTime();
    return AttemptWindow{start.toString(pattern), start.addSecs(*seconds).toString(pattern)};
}

// Reads the whole question and then clears fields, so a field newly added to TestData goes into
// the attempt unless it is reset here as well.
test_data::TestData paperQuestion(const Json& loaded) {
    test_data::TestData q = test_data::TestData::fromJson(loaded);
    // What the timed attempt does not carry: results, summaries and the formatted stem.
    q.correctPercentage.reset();
    q.conciseExplanation.reset();
    q.conciseSource.reset();
    q.solutionEnrichment.reset();
    q.selectedOption.reset();
    q.isCorrect.reset();
    q.questionTextFormatted.reset();
    return q;
}

}  // namespace instruction_rules

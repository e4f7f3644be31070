/*
 * Works out the outcome cards from the counts in a report, with 4 marks for a right answer and 1
 * lost for a wrong one. `from` reads the counts once, with absent ones as 0, and passes them to
 * the helpers for the what-if scenarios and the yield split. The challenge functions stand apart
 * and build the link and the text to share.
 */
#include "app/modules/exam_report/store/outcome_content.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

QList<OutcomeContent::WhatIf> whatIfsOf(const ExamReport& r, qint64 wrong, qint64 skipped) {
    QList<OutcomeContent::WhatIf> out;
    const QList<AccuracyReport> weak = r.lastThreeIncorrect.value_or(QList<AccuracyReport>());
    if (!weak.isEmpty() && weak.first().incorrectAnswers.value_or(0) >= 1) {
        const qint64 e = weak.first().incorrectAnswers.value_or(0);
        // A wrong answer turned right is worth 5 marks: the 4 gained and the 1 no longer lost. At
        // most two are counted, so 1 error promises +5 and 6 errors promise +10.
        out.append({QStringLiteral("Fix ") + weak.first().topicName.value_or(QStringLiteral("weakest topic")),
                    QStringLiteral("+%1 marks").arg(5 * std::min<qint64>(e, 2)), QStringLiteral("Drill this set before the next mock")});
    }
    if (wrong >= 3)
        out.append({QStringLiteral("Convert 3 wrong → correct"), QStringLiteral("+15 marks"),
                    QStringLiteral("Net swing: 3 wrong lost + 3 correct gained")});
    if (skipped >= 2) {
        const qint64 half = skipped / 2;
        // The short form of 4 × half - (skipped - half). With 5 skipped, half is 2, so 2 right and
        // 3 wrong give 8 - 3 = 5, the same as 5 × 2 - 5. An odd skip counts as wrong.
        const qint64 gain = 5 * half - skipped;
        out.append({QStringLiteral("Educated-guess every skip"), QStringLiteral("%1%2 marks").arg(gain >= 0 ? QStringLiteral("+") : QString()).arg(gain),
                    QStringLiteral("%1 right · %2 wrong (50/50 odds)").arg(half).arg(skipped - half), gain < 0});
    }
    // Keeps the list from being empty, so the card has a line to show.
    if (out.isEmpty())
        out.append({QStringLiteral("No actionable scenario"), QStringLiteral("—"), QStringLiteral("Numbers look stable. Try a tougher mock next.")});
    return out;
}

QString percentOf(double value) {
    // The clamp matters for the projections, which add a boost to the accuracy: 70 + 38 reads
    // "100%". A value that isn't finite reads "0%".
    return QStringLiteral("%1%").arg(std::lround(std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 100.0)));
}

// The timing rows cut by position into thirds: the first third is the high-yield bucket (the
// questions a paper leads with), then medium, then low.
void splitByYield(OutcomeContent& c, const QList<TimeAnalytics>& rows) {
    if (rows.isEmpty()) return;
    const qint64 n = rows.size();
    // Integer division leaves the remainder to the later buckets: 10 rows split 3, 3 and 4, and 2
    // rows split 0, 1 and 1.
    const qint64 a = n / 3, b = 2 * n / 3;
    const auto rightIn = [&rows](qint64 from, qint64 to) {
        qint64 right = 0;
        // A row without a verdict counts as not right but still belongs to its bucket's total.
        for (qint64 i = from; i < to; ++i) right += rows.at(i).correct.value_or(false) ? 1 : 0;
        return right;
    };
    const struct {
        QString label;
        qint64 from, to;
    } buckets[] = {{QStringLiteral("⭐⭐⭐ High Yield"), 0, a}, {QStringLiteral("⭐⭐ Medium"), a, b}, {QStringLiteral("⭐ Low Yield"), b, n}};
    for (const auto& bucket : buckets)
        if (bucket.to > bucket.from)
            c.yieldLines.append({bucket.label, QStringLiteral("%1 / %2").arg(rightIn(bucket.from, bucket.to)).arg(bucket.to - bucket.from)});
    // With fewer than three rows the first third is empty; the check avoids a division by zero and
    // leaves the verdict out. 7 right of 10 just reaches the 0.7 limit.
    if (a >= 1) {
        const double ratio = double(rightIn(0, a)) / double(a);
        c.yieldVerdict = ratio >= 0.7 ? QStringLiteral("💪 High-yield accuracy is strong — exam-relevant fundamentals are solid.")
                                      : QStringLiteral("⚠️ High-yield accuracy lags behind low-yield. Invert your focus — repeated NEET patterns are worth the most marks.");
    }
}

}  // namespace

OutcomeContent OutcomeContent::from(const ExamReport& r) {
    OutcomeContent c;
    const qint64 correct = r.correctAnswers.value_or(0);
    const qint64 wrong = r.incorrectAnswers.value_or(0);
    const qint64 skipped = r.skippedAnswers.value_or(0);
    const qint64 marks = r.mymark.value_or(0);
    const QString accuracy = r.accuracyPercentage.value_or(QStringLiteral("0"));

    c.marking = {{QStringLiteral("Correct"), QStringLiteral("%1 × (+4) = +%2").arg(correct).arg(4 * correct)},
                 {QStringLiteral("Wrong"), QStringLiteral("%1 × (-1) = -%2").arg(wrong).arg(wrong)},
                 {QStringLiteral("Skipped"), QStringLiteral("%1 × (0) = 0").arg(skipped)}};
    // The report's own mark is preferred; when it is missing, 0 or negative, the net comes from
    // the counts: 10 right and 4 wrong give 40 - 4 = 36.
    const qint64 net = marks >= 1 ? marks : 4 * correct - wrong;
    c.net = QStringLiteral("Net: %1").arg(net);
    // Each wrong answer left blank saves the mark it cost, counted for three at most: 4 wrong at a
    // net of 36 give +3 and 39.
    if (const qint64 k = std::min<qint64>(wrong, 3); k >= 1)
        c.skipHint = QStringLiteral("Skip 3 unsure wrongs → +%1 net = %2").arg(k).arg(net + k);

    c.current = QStringLiteral("Current: %1 · Correct: %2").arg(marks).arg(correct);
    c.whatIfs = whatIfsOf(r, wrong, skipped);

    // No rank until the results are declared.
    if (!r.isDeclaration.value_or(false) && r.userRank.value_or(0) >= 1) c.rank = QStringLiteral("#%1").arg(*r.userRank);
    c.scoreLine = QStringLiteral("%1 · %2%").arg(marks).arg(accuracy);

    if (r.Question.value_or(0) >= 1) {
        // Taken from the counts, as the report's accuracy is text. 10 right and 14 wrong give
        // 41.67, so the three projections read "49%", "66%" and "80%".
        const double a = correct + wrong >= 1 ? correct * 100.0 / static_cast<double>(correct + wrong) : 0.0;
        c.projections = {{QStringLiteral("If you retake NOW (no study)"), QStringLiteral("Memory effect"), percentOf(a + 7)},
                         {QStringLiteral("If you read Notes first"), QStringLiteral("Notes boost: +24%"), percentOf(a + 24)},
                         {QStringLiteral("Notes + Orrinval + Error Book"), QStringLiteral("Full prep cycle"), percentOf(a + 38)}};
    }
    splitByYield(c, r.timeAnalytics.value_or(QList<TimeAnalytics>()));
    c.wrong = wrong;
    c.discussionButton = QStringLiteral("Browse %1 discussion(s)").arg(wrong);
    c.challengeSubtitle = QStringLiteral("You: %1 marks · %2%").arg(marks).arg(accuracy);
    return c;
}

QString OutcomeContent::challengeLink(const QString& site, const QString& paperId) {
    if (paperId.isEmpty()) return site;
    // Encoded so that a slash, space or question mark in the id stays inside this one path
    // segment.
    return site + QStringLiteral("/challenge/") + QString::fromLatin1(QUrl::toPercentEncoding(paperId));
}

QString OutcomeContent::challengeText(const ExamReport& r, const QString& link) {
    const qint64 questions = r.Question.value_or(0);
    // The link goes in last because its encoded characters, such as "%20", look like place markers
    // that a later `arg` would replace.
    return QStringLiteral("I scored %1/%2 on this Morventa ZQD mock — think you can beat it? %3")
        .arg(r.mymark.value_or(0))
        .arg(questions >= 1 ? QString::number(questions) : QStringLiteral("?"))
        .arg(link);
}

/*
 * Derives topic statuses, filter counts, progress figures, the tip and the paper cards from models
 * and accuracy records. topicFigures is the base: it settles how many questions count as answered,
 * topicStatus combines that number with the flags, and topicMatches and filterCounts build on the
 * status, while moduleTotals sums the same figures. A change to topicFigures therefore moves the
 * rows, the filter and the module card together. Papers are looked up by a topic's sid but
 * accuracy records by its topicId, and the two ids must not be swapped.
 */
#include "app/modules/mcq_bank/store/chapter_rules.h"
#include "app/helpers/fmt.h"
#include "app/services/practice/answer_accuracy.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

namespace chapter_rules {

namespace chapter_rules_detail {

// An absent count is treated as 0 throughout; where absence itself matters, the code below tests
// the optional directly.
qint64 n(const std::optional<qint64>& value) { return value.value_or(0); }

// Halves away from zero, as every percent on these cards.
int percentOf(qint64 part, qint64 whole) { return int(std::lround(double(part) / double(whole) * 100)); }

}  // namespace chapter_rules_detail

using namespace chapter_rules_detail;

// The match is exact and case-sensitive, on the same strings that mcq_bank_home::chapterTab
// produces; change both together, or a renamed tab silently opens as All.
McqFilter filterFromTab(const QString& tab) {
    if (tab == QLatin1String("in_progress")) return McqFilter::inProgress;
    if (tab == QLatin1String("completed")) return McqFilter::completed;
    if (tab == QLatin1String("not_started")) return McqFilter::notStarted;
    return McqFilter::all;
}

// Completed is tested first because a finished paper may carry both flags.
PaperStatus paperStatus(const TestExamPaperListModel& paper) {
    if (paper.isCompleted.value_or(false)) return PaperStatus::completed;
    if (paper.isAttempt.value_or(false)) return PaperStatus::inProgress;
    return PaperStatus::notStarted;
}

// The topic's own flags and answered count decide first, and its papers can only lift a "not
// started" to "in progress". They never make a topic completed, even when every one of them is.
mcq_bank_home::ChapterStatus topicStatus(const TestTopicModel& topic, const QList<TestExamPaperListModel>& papers,
                                         const std::optional<practice_insights::TopicAccuracy>& accuracy) {
    const mcq_bank_home::ChapterStatus status =
        mcq_bank_home::progressStatus(topic.isAttempt, topic.isCompleted, topicFigures(topic, papers, accuracy).answered);
    if (status != mcq_bank_home::ChapterStatus::notStarted) return status;
    // A paper of the topic begun (a timed attempt left open, which the topic's own flag leaves
    // out until it is handed in) reads "In progress" on its row: the topic counts as begun too,
    // so the filter's counts agree with the rows under them.
    const bool paperBegun = std::any_of(papers.begin(), papers.end(), [](const TestExamPaperListModel& p) {
        // Any one of the three signs is enough, so a paper with a single answer counts as begun
        // even when both of its flags are absent.
        return p.isAttempt.value_or(false) || p.isCompleted.value_or(false) || n(p.answeredCount) >= 1;
    });
    return paperBegun ? mcq_bank_home::ChapterStatus::inProgress : status;
}

bool topicMatches(const TestTopicModel& topic, const QList<TestExamPaperListModel>& papers,
                  const std::optional<practice_insights::TopicAccuracy>& accuracy, McqFilter filter) {
    // This comes before the filter so that a topic without papers is hidden under All too, in step
    // with filterCounts, which skips it.
    if (papers.isEmpty()) return false;
    using mcq_bank_home::ChapterStatus;
    switch (filter) {
    case McqFilter::all: return true;
    case McqFilter::inProgress: return topicStatus(topic, papers, accuracy) == ChapterStatus::inProgress;
    case McqFilter::completed: return topicStatus(topic, papers, accuracy) == ChapterStatus::completed;
    case McqFilter::notStarted: return topicStatus(topic, papers, accuracy) == ChapterStatus::notStarted;
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return true;
}

// Each counted topic adds one to slot 0 and one to exactly one other slot, so the last three
// always sum to the first. Three topics with papers, one of them begun and two untouched, give [3,
// 1, 0, 2].
std::array<int, 4> filterCounts(const QList<TestTopicModel>& topics, const PapersByTopic& papers,
                                const std::optional<practice_insights::TopicAccuracyMap>& accuracy) {
    std::array<int, 4> counts{0, 0, 0, 0};
    for (const TestTopicModel& topic : topics) {
        const QList<TestExamPaperListModel> list = papers.value(topic.sid.value_or(QString()));
        if (list.isEmpty()) continue;
        ++counts[0];
        // Without an accuracy map the record stays empty, and topicFigures falls back on the
        // counts in the topic and its papers.
        std::optional<practice_insights::TopicAccuracy> record;
        if (accuracy) record = accuracy->lookup(topic.topicId.value_or(QString()));
        switch (topicStatus(topic, list, record)) {
        case mcq_bank_home::ChapterStatus::inProgress: ++counts[1]; break;
        case mcq_bank_home::ChapterStatus::completed: ++counts[2]; break;
        case mcq_bank_home::ChapterStatus::notStarted: ++counts[3]; break;
        }
    }
    return counts;
}

// The answered count is chosen in order: the accuracy record if it has at least 1, then the
// papers' sum bounded by the topic's own count, then that own count. The topic's size caps the
// result. With papers summing to 30, an own count of 18, 50 questions and no record, answered is
// 18 and progress 0.36.
TopicFigures topicFigures(const TestTopicModel& topic, const QList<TestExamPaperListModel>& shown,
                          const std::optional<practice_insights::TopicAccuracy>& accuracy) {
    TopicFigures f;
    f.questions = n(topic.questionCount);
    qint64 paperSum = 0;
    for (const auto& paper : shown) {
        // A completed paper without a practice count is taken as fully answered; one that is
        // neither practised nor completed adds nothing.
        if (n(paper.practiceAnswersCount) > 0) paperSum += n(paper.practiceAnswersCount);
        else if (paper.isCompleted.value_or(false)) paperSum += n(paper.totalQuestions);
    }
    // A paper may hold questions of other topics and share questions with its neighbours, so
    // its sum can pass the topic's own count of distinct questions practised: that count, and
    // the topic's size, bound it. A topic that counts none of its own questions practised has
    // none, whatever its papers' other questions met elsewhere (a chapter never opened would
    // otherwise show another chapter's answers as its own).
    const qint64 own = n(topic.practiceAnswersCount);
    // The test is on presence, not value: a count of 0 pulls the sum down to 0, whereas an absent
    // count leaves the sum unbounded here.
    if (topic.practiceAnswersCount) paperSum = std::min(paperSum, own);
    if (accuracy && accuracy->answered >= 1) f.answered = accuracy->answered;
    else f.answered = paperSum >= 1 ? paperSum : own;
    // Without a question total there is nothing to cap against: answered keeps its value, while
    // progress stays 0 and practised false.
    if (f.questions > 0) f.answered = std::min(f.answered, f.questions);
    f.progress = f.questions > 0 ? std::clamp(double(f.answered) / double(f.questions), 0.0, 1.0) : 0.0;
    f.practised = f.questions > 0 && f.answered > 0;
    return f;
}

QString topicName(const TestTopicModel& topic) {
    const QString name = topic.topicName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("(unnamed topic)") : name;
}

// The dash is decided by the question total, so a topic with questions but no answers shows 0%. 3
// of 8 is 0.375 and shows 38%.
QString ringText(const TopicFigures& figures) {
    if (figures.questions <= 0) return QStringLiteral("—");
    return QStringLiteral("%1%").arg(std::lround(figures.progress * 100));
}

// The steps are tested from the top down, so each needs only its lower bound. An unpractised
// topic, which includes one without questions, leaves before them.
Tone progressTone(const TopicFigures& figures) {
    if (!figures.practised) return Tone::muted;
    if (figures.progress >= 1) return Tone::success;
    if (figures.progress >= 0.75) return Tone::accent;
    if (figures.progress >= 0.5) return Tone::warning;
    return Tone::accent;
}

// The clamp matters because a topic without a question count can add to answered but not to total.
double ModuleTotals::progress() const {
    return total > 0 ? std::clamp(double(answered) / double(total), 0.0, 1.0) : 0.0;
}

// Never negative: 55 answered of 40 leaves 0, not -15.
qint64 ModuleTotals::remaining() const { return std::clamp(total - answered, qint64(0), total); }

// Each topic is capped at its own size before it is added, so extra answers in one topic cannot
// hide a gap in another that has a question count.
ModuleTotals moduleTotals(const QList<TestTopicModel>& visible, const PapersByTopic& papers, const AccuracyMap& accuracy) {
    ModuleTotals totals;
    for (const TestTopicModel& topic : visible) {
        totals.total += n(topic.questionCount);
        std::optional<practice_insights::TopicAccuracy> record;
        if (accuracy) record = accuracy->lookup(topic.topicId.value_or(QString()));
        // Every paper of the topic counts here, whatever the filter shows.
        totals.answered += topicFigures(topic, papers.value(topic.sid.value_or(QString())), record).answered;
    }
    return totals;
}

// Tries the suggestions in order and returns the first that applies: drill the least accurate
// topic, open the least covered one, then a sentence chosen by overall progress. The last two
// sentences carry no action or label.
ModuleAiTip aiTip(const QList<TestTopicModel>& topics, const AccuracyMap& accuracy, double progress) {
    if (accuracy) {
        const TestTopicModel* weakest = nullptr;
        // Starts above 100, so the first topic that passes the check below becomes the weakest so
        // far. The comparison is strict, and on a tie the earlier topic stays.
        int lowest = 200;
        int wrong = 0;
        for (const TestTopicModel& topic : topics) {
            const auto record = accuracy->lookup(topic.topicId.value_or(QString()));
            // Fewer than five answers are too few to judge a topic by: 1 right of 4 is passed over
            // here, though the coverage search below may still pick that topic.
            if (record.answered < 5 || !record.accuracy) continue;
            if (*record.accuracy < lowest) {
                lowest = *record.accuracy;
                wrong = record.wrong;
                weakest = &topic;
            }
        }
        // At 60 % or better even the weakest topic is not worth a drill, and the search goes on to
        // coverage.
        if (weakest && lowest < 60) {
            const QString name = weakest->topicName.value_or(QString()).isEmpty() ? QStringLiteral("A topic") : *weakest->topicName;
            return {QStringLiteral("drill_wrong"), QStringLiteral("Practice %1 Wrong").arg(wrong), weakest->sid.value_or(QString()),
                    QStringLiteral("%1 sits at %2% accuracy (%3 wrong). Drill these before moving to new topics.").arg(name).arg(lowest).arg(wrong)};
        }
    }
    const TestTopicModel* focus = nullptr;
    // With a start of 1 and a strict comparison, a fully covered topic is never the focus. When
    // all topics with questions are covered, focus stays null and the progress sentences take
    // over.
    double lowestCoverage = 1;
    qint64 focusAnswered = 0;
    for (const TestTopicModel& topic : topics) {
        const qint64 questions = n(topic.questionCount);
        if (questions <= 0) continue;
        qint64 answered = accuracy ? accuracy->lookup(topic.topicId.value_or(QString())).answered : 0;
        // A record without answers gives way to the topic's own practice count, much as in
        // topicFigures.
        if (answered < 1) answered = n(topic.practiceAnswersCount);
        const double coverage = double(answered) / double(questions);
        if (coverage < lowestCoverage) {
            lowestCoverage = coverage;
            focus = &topic;
            focusAnswered = answered;
        }
    }
    if (focus) {
        const QString name = focus->topicName.value_or(QString()).isEmpty() ? QStringLiteral("a weak topic") : *focus->topicName;
        const qint64 questions = n(focus->questionCount);
        // 10 answered of 40 reads "30 Qs to go" under a "Continue" button; with 0 answered the
        // button says "Open" and the sentence names all 40.
        if (focusAnswered != 0)
            return {QStringLiteral("open_topic"), QStringLiteral("Continue ") + name, focus->sid.value_or(QString()),
                    QStringLiteral("Focus next: %1 — %2 Qs to go in this topic.").arg(name).arg(questions - focusAnswered)};
        return {QStringLiteral("open_topic"), QStringLiteral("Open ") + name, focus->sid.value_or(QString()),
                QStringLiteral("Start with %1 — %2 Qs are untouched here.").arg(name).arg(questions)};
    }
    if (progress >= 0.95)
        return {QStringLiteral("take_test"), QStringLiteral("Take Timed Test"), QString(),
                QStringLiteral("Mastered this module. Try a timed test to confirm you can hold accuracy under pressure.")};
    if (progress >= 0.5) return {{}, {}, {}, QStringLiteral("Past halfway. Keep the streak going — consistency beats cramming.")};
    return {{}, {}, {}, QStringLiteral("Pick any topic below to begin. Short sessions add up.")};
}

// Any progress above 0 leaves muted, so 0.01 already shows accent. The steps from 0.5 up match
// those of progressTone.
Tone pieTone(double progress) {
    if (progress >= 1) return Tone::success;
    if (progress >= 0.75) return Tone::accent;
    if (progress >= 0.5) return Tone::warning;
    if (progress > 0) return Tone::accent;
    return Tone::muted;
}

// Without an accuracy map all sums stay 0, which accuracyOrRemaining answers with the questions to
// go.
ChapterStats chapterStats(const QList<TestTopicModel>& topics, const AccuracyMap& accuracy) {
    ChapterStats stats;
    if (!accuracy) return stats;
    for (const TestTopicModel& topic : topics) {
        const auto record = accuracy->lookup(topic.topicId.value_or(QString()));
        stats.answered += record.answered;
        stats.correct += record.correct;
        stats.wrong += record.wrong;
        stats.errorBook += record.errorBook;
    }
    return stats;
}

// The early returns leave accuracy and detail empty and the tone at its default accent, so a
// caller can tell the two kinds of line apart by accuracy.
AccuracyLine accuracyOrRemaining(const ChapterStats& stats, qint64 remaining) {
    AccuracyLine line;
    if (stats.answered < 1) {
        line.text = remaining == 0 ? QStringLiteral("All Qs covered") : QStringLiteral("%1 to go").arg(remaining);
        return line;
    }
    // Over the answers, not the questions answered: a question got wrong and later right counts
    // once in "questions solved" and twice here, so "correct" and "wrong" add up to the answers.
    line.accuracy = answer_accuracy::percent(stats.correct, stats.wrong);
    // The percent can be missing even with questions answered, and the line then reads as it does
    // without any.
    if (!line.accuracy) {
        line.text = remaining == 0 ? QStringLiteral("All Qs covered") : QStringLiteral("%1 to go").arg(remaining);
        return line;
    }
    // 75 is the lowest green value and 50 the lowest amber one; 49 is red. accuracyTone draws the
    // same borders for whole percents.
    line.tone = *line.accuracy >= 75 ? Tone::success : *line.accuracy >= 50 ? Tone::warning : Tone::danger;
    line.text = QStringLiteral("%1% accuracy in this module").arg(*line.accuracy);
    line.detail = QStringLiteral("✅ %1 correct  ✗ %2 wrong").arg(stats.correct).arg(stats.wrong);
    if (stats.errorBook >= 1) line.detail += QStringLiteral("  · 📌 %1 errors").arg(stats.errorBook);
    return line;
}

Tone accuracyTone(std::optional<int> percent) {
    if (!percent) return Tone::muted;
    if (*percent > 74) return Tone::success;
    if (*percent < 50) return Tone::danger;
    return Tone::warning;
}

// Takes the list by value and sorts that copy, so the caller's order is untouched. With A at 80 %,
// B unanswered and C at 40 %, the result is B, C, A.
QList<TestTopicModel> byPriority(QList<TestTopicModel> topics, const practice_insights::TopicAccuracyMap& accuracy) {
    std::stable_sort(topics.begin(), topics.end(), [&accuracy](const TestTopicModel& a, const TestTopicModel& b) {
        const auto ra = accuracy.lookup(a.topicId.value_or(QString()));
        const auto rb = accuracy.lookup(b.topicId.value_or(QString()));
        // When exactly one of the two is unanswered, that alone decides; accuracy is compared only
        // within the same group. Otherwise an answered topic at 0 % would tie with the untouched
        // ones.
        if ((ra.answered == 0) != (rb.answered == 0)) return ra.answered == 0;
        return ra.accuracy.value_or(0) < rb.accuracy.value_or(0);
    });
    return topics;
}

PaperFigures paperFigures(const TestExamPaperListModel& paper) {
    PaperFigures f;
    const qint64 total = n(paper.totalQuestions);
    const qint64 best = n(paper.highestScore);
    const qint64 marks = n(paper.totalMarks);
    const qint64 answered = n(paper.answeredCount);
    const qint64 correct = n(paper.correctCount);
    // A timed attempt still open carries no right count: its answers are judged once handed in.
    // A score of its own, however low: a handed-in paper that scored nothing or less is shown as
    // scored (its accuracy 0 %), not as a paper without attempts.
    const bool scored = paper.highestScore && marks >= 1 && (best >= 1 || paper.isCompleted.value_or(false));
    // Right answers over answered questions come first: 13 of 20 gives 65 % and the warning tone.
    // The best score over total marks is only the fallback, and a negative score is raised to 0
    // there, so -3 of 100 gives 0 %.
    if (answered >= 1 && paper.correctCount) f.accuracy = percentOf(correct, answered);
    else if (scored) f.accuracy = percentOf(std::max<qint64>(best, 0), marks);
    if (f.accuracy) f.tone = *f.accuracy >= 70 ? Tone::success : *f.accuracy >= 40 ? Tone::warning : Tone::muted;
    if (paper.isCompleted.value_or(false)) {
        // The answered count is preferred to the score. The score line prints the best score as it
        // is, so a negative one stays visible here although its accuracy reads 0 %.
        if (answered >= 1 && total >= 1) f.statusLine = QStringLiteral("Completed · %1/%2").arg(answered).arg(total);
        else if (!scored) f.statusLine = QStringLiteral("Completed");
        else f.statusLine = QStringLiteral("%1/%2 · Completed").arg(best).arg(marks);
    } else if (answered >= 1 && total >= 1) {
        f.statusLine = QStringLiteral("%1/%2 answered").arg(answered).arg(total);
        // The index counts from 0 and the label from 1: index 12 reads "Resume from Q13".
        if (paper.nextUnansweredIndex) f.statusLine += QStringLiteral(" · Resume from Q%1").arg(*paper.nextUnansweredIndex + 1);
    } else if (paper.isAttempt.value_or(false)) {
        f.statusLine = QStringLiteral("In progress");
    } else {
        f.statusLine = total < 1 ? QStringLiteral("Not started") : QStringLiteral("%1 Qs · Not started").arg(total);
    }
    // A paper begun and paused counts nowhere until it is handed in: it has no attempt yet.
    const bool attempted = paper.isCompleted.value_or(false);
    // An open paper with a right count has an accuracy too, and is labelled for it. The || binds
    // tighter than the ?:, so either condition selects "ACCURACY".
    f.figureLabel = attempted || f.accuracy ? QStringLiteral("ACCURACY") : QStringLiteral("NO ATTEMPTS");
    return f;
}

QString paperName(const TestExamPaperListModel& paper) {
    const QString name = paper.examName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Test") : name;
}

const QStringList& sourceBookKeys() {
    // The short names of the textbooks the papers are drawn from.
    static const QStringList keys{QStringLiteral("harrison"), QStringLiteral("braunwald"), QStringLiteral("brenner"),
                                  QStringLiteral("sleisenger")};
    return keys;
}

// The keys must stay lower case, since only the name is lowered. A name with both "Brenner" and
// "Harrison" gives 0, because the key order decides and not the position in the name.
int sourceBook(const QString& paperName) {
    const QString lower = paperName.toLower();
    const QStringList& keys = sourceBookKeys();
    for (int i = 0; i < keys.size(); ++i)
        if (lower.contains(keys[i])) return i;
    return -1;
}

// The resume hint is the index from 0, unlike the number in the status line, and its key is left
// out altogether when there is no unanswered index.
QVariantMap hubArguments(const TestExamPaperListModel& paper, const QString& topicSid) {
    QVariantMap args{{QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)},
                     {QStringLiteral("id"), topicSid},
                     {QStringLiteral("type"), QStringLiteral("topic")}};
    if (paper.nextUnansweredIndex) args.insert(QStringLiteral("resumeIndexHint"), *paper.nextUnansweredIndex);
    return args;
}

}  // namespace chapter_rules

#include "app/modules/mcq_bank/store/chapter_rules.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

namespace chapter_rules {

namespace chapter_rules_detail {

qint64 n(const std::optional<qint64>& value) { return value.value_or(0); }

// Halves away from zero, as every percent on these cards.
int percentOf(qint64 part, qint64 whole) { return int(std::lround(double(part) / double(whole) * 100)); }

}  // namespace chapter_rules_detail

using namespace chapter_rules_detail;

McqFilter filterFromTab(const QString& tab) {
    if (tab == QLatin1String("in_progress")) return McqFilter::inProgress;
    if (tab == QLatin1String("completed")) return McqFilter::completed;
    if (tab == QLatin1String("not_started")) return McqFilter::notStarted;
    return McqFilter::all;
}

PaperStatus paperStatus(const TestExamPaperListModel& paper) {
    if (paper.isCompleted.value_or(false)) return PaperStatus::completed;
    if (paper.isAttempt.value_or(false)) return PaperStatus::inProgress;
    return PaperStatus::notStarted;
}

bool matches(const TestExamPaperListModel& paper, McqFilter filter) {
    switch (filter) {
    case McqFilter::all: return true;
    case McqFilter::inProgress: return paperStatus(paper) == PaperStatus::inProgress;
    case McqFilter::completed: return paperStatus(paper) == PaperStatus::completed;
    case McqFilter::notStarted: return paperStatus(paper) == PaperStatus::notStarted;
    }
    return true;
}

QList<TestExamPaperListModel> shownPapers(const QList<TestExamPaperListModel>& papers, McqFilter filter) {
    QList<TestExamPaperListModel> shown;
    for (const auto& paper : papers)
        if (matches(paper, filter)) shown << paper;
    return shown;
}

std::array<int, 4> filterCounts(const PapersByTopic& papers) {
    std::array<int, 4> counts{0, 0, 0, 0};
    for (const auto& list : papers)
        for (const auto& paper : list) {
            ++counts[0];
            switch (paperStatus(paper)) {
            case PaperStatus::inProgress: ++counts[1]; break;
            case PaperStatus::completed: ++counts[2]; break;
            case PaperStatus::notStarted: ++counts[3]; break;
            }
        }
    return counts;
}

TopicFigures topicFigures(const TestTopicModel& topic, const QList<TestExamPaperListModel>& shown,
                          const std::optional<practice_insights::TopicAccuracy>& accuracy) {
    TopicFigures f;
    f.questions = n(topic.questionCount);
    qint64 paperSum = 0;
    for (const auto& paper : shown) {
        if (n(paper.practiceAnswersCount) > 0) paperSum += n(paper.practiceAnswersCount);
        else if (paper.isCompleted.value_or(false)) paperSum += n(paper.totalQuestions);
    }
    if (accuracy && accuracy->answered >= 1) f.answered = accuracy->answered;
    else f.answered = paperSum >= 1 ? paperSum : n(topic.practiceAnswersCount);
    f.progress = f.questions > 0 ? std::clamp(double(f.answered) / double(f.questions), 0.0, 1.0) : 0.0;
    f.practised = f.questions > 0 && f.answered > 0;
    return f;
}

QString topicName(const TestTopicModel& topic) {
    const QString name = topic.topicName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("(unnamed topic)") : name;
}

QString ringText(const TopicFigures& figures) {
    if (figures.questions <= 0) return QStringLiteral("—");
    return QStringLiteral("%1%").arg(std::lround(figures.progress * 100));
}

Tone progressTone(const TopicFigures& figures) {
    if (!figures.practised) return Tone::muted;
    if (figures.progress >= 1) return Tone::success;
    if (figures.progress >= 0.75) return Tone::accent;
    if (figures.progress >= 0.5) return Tone::warning;
    return Tone::accent;
}

Tone accuracyTone(std::optional<int> percent) {
    if (!percent) return Tone::muted;
    if (*percent > 74) return Tone::success;
    if (*percent < 50) return Tone::danger;
    return Tone::warning;
}

QList<TestTopicModel> byPriority(QList<TestTopicModel> topics, const practice_insights::TopicAccuracyMap& accuracy) {
    std::stable_sort(topics.begin(), topics.end(), [&accuracy](const TestTopicModel& a, const TestTopicModel& b) {
        const auto ra = accuracy.lookup(a.topicId.value_or(QString()));
        const auto rb = accuracy.lookup(b.topicId.value_or(QString()));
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
    if (answered >= 1) f.accuracy = percentOf(correct, answered);
    else if (best >= 1 && marks >= 1) f.accuracy = percentOf(best, marks);
    if (f.accuracy) f.tone = *f.accuracy >= 70 ? Tone::success : *f.accuracy >= 40 ? Tone::warning : Tone::muted;
    if (paper.isCompleted.value_or(false)) {
        if (answered >= 1 && total >= 1) f.statusLine = QStringLiteral("Completed · %1/%2").arg(answered).arg(total);
        else if (best < 1) f.statusLine = QStringLiteral("Completed");
        else f.statusLine = QStringLiteral("%1/%2 · Completed").arg(best).arg(marks);
    } else if (answered >= 1 && total >= 1) {
        f.statusLine = QStringLiteral("%1/%2 answered").arg(answered).arg(total);
        if (paper.nextUnansweredIndex) f.statusLine += QStringLiteral(" · Resume from Q%1").arg(*paper.nextUnansweredIndex + 1);
    } else if (paper.isAttempt.value_or(false)) {
        f.statusLine = QStringLiteral("In progress");
    } else {
        f.statusLine = total < 1 ? QStringLiteral("Not started") : QStringLiteral("%1 Qs · Not started").arg(total);
    }
    return f;
}

QString paperName(const TestExamPaperListModel& paper) {
    const QString name = paper.examName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Test") : name;
}

QVariantMap hubArguments(const TestExamPaperListModel& paper, const QString& topicSid) {
    QVariantMap args{{QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)},
                     {QStringLiteral("id"), topicSid},
                     {QStringLiteral("type"), QStringLiteral("topic")}};
    if (paper.nextUnansweredIndex) args.insert(QStringLiteral("resumeIndexHint"), *paper.nextUnansweredIndex);
    return args;
}

}  // namespace chapter_rules

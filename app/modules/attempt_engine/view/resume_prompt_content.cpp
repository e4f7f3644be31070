#include "app/modules/attempt_engine/view/resume_prompt_content.h"

namespace {
namespace resume_prompt_content_detail {

QString letterName(int index) { return index < 26 ? QString(QChar(char16_t('A' + index))) : QString::number(index + 1); }

}  // namespace resume_prompt_content_detail
}  // namespace

QString formatResumeDuration(qint64 seconds) {
    if (seconds < 1) return QStringLiteral("0s");
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    if (h > 0) return QStringLiteral("%1h %2m").arg(h).arg(m);
    if (m == 0) return QStringLiteral("%1s").arg(s);
    return QStringLiteral("%1m %2s").arg(m).arg(s);
}

std::optional<QString> ResumePromptContent::currentSectionLabel(const McqSessionState& s) {
    if (s.currentSectionName && !s.currentSectionName->trimmed().isEmpty()) return s.currentSectionName->trimmed();
    if (s.currentSectionIndex && *s.currentSectionIndex >= 0 && *s.currentSectionIndex <= 25)
        return QStringLiteral("Section ") + QChar(char16_t('A' + *s.currentSectionIndex));
    return resume_meta::resolveSectionLabel(s);
}

ResumePromptContent ResumePromptContent::from(const McqSessionState& s, qint64 nowMs, bool openElsewhere) {
    using namespace resume_prompt_content_detail;
    ResumePromptContent c;
    c.meta = resume_meta::resolveResumeMeta(s);
    c.mock = s.sessionType == McqSessionType::mock;
    c.expired = c.mock && McqSessionTimer::isAlreadyExpired(s, nowMs);
    const bool hasLimit = s.totalTimeLimitSeconds > 0;
    // The prompt is a picture of one moment: the time left and the time spent are both read from
    // this one reading of the clock. A start stamped after it (this computer's clock was set back
    // since) counts as just begun, so neither figure leaves the mock's duration.
    const qint64 timeUsed = c.mock ? qMax<qint64>(0, (nowMs * 1000 - s.startedAt.micros()) / 1'000'000) : s.elapsedSeconds;
    const qint64 secondsLeft = hasLimit ? s.totalTimeLimitSeconds - timeUsed : -1;
    c.sectionedView = c.mock && c.meta.isSectioned &&
                      (s.cumulativeAnswered || s.totalQuestionsAcrossAllSections || s.currentSectionIndex);
    const std::optional<QString> sectionLabel = currentSectionLabel(s);

    c.heading = c.expired ? QStringLiteral("Mock exam time expired")
                : c.mock  ? QStringLiteral("Mock exam in progress")
                          : QStringLiteral("Resume session");
    c.titleLine = c.meta.title;
    if (c.sectionedView && sectionLabel) c.titleLine += QStringLiteral(" · ") + *sectionLabel + resume_meta::sectionStateSuffix(s);

    const qint64 answered = s.effectiveAnsweredCount();
    const qint64 total = s.effectiveTotal();
    const qint64 remaining = s.effectiveRemainingCount();
    c.countLine = c.sectionedView
                      ? QStringLiteral("Total: %1 of %2 answered · %3 remaining across mock").arg(answered).arg(total).arg(remaining)
                      : QStringLiteral("%1 of %2 answered · %3 remaining").arg(answered).arg(total).arg(remaining);
    c.showsProgress = total > 0;
    c.fraction = c.showsProgress ? qBound(0.0, double(answered) / double(total), 1.0) : 0.0;

    if (c.sectionedView) {
        const QStringList done = s.completedSectionIds.value_or(QStringList());
        for (int i = 0; i < done.size(); ++i) {
            QString text = QStringLiteral("Section %1 done").arg(letterName(i));
            const Json summary = s.completedSectionSummaries ? s.completedSectionSummaries->value(done.at(i).toStdString(), Json())
                                                             : Json();
            if (summary.is_object() && summary.value("answered", Json()).is_number() && summary.value("total", Json()).is_number() &&
                summary["total"].get<double>() > 0)
                text = QStringLiteral("Section %1 done (%2/%3)")
                           .arg(letterName(i))
                           .arg(qint64(summary["answered"].get<double>()))
                           .arg(qint64(summary["total"].get<double>()));
            c.sections.append({text, true, QStringLiteral("check")});
        }
        c.sections.append({sectionLabel.value_or(QStringLiteral("Section")) + resume_meta::sectionStateSuffix(s), false,
                           resume_meta::clockRunsWhileLeft(s) ? QStringLiteral("timer") : QStringLiteral("pause")});
    }

    if (c.mock && hasLimit && secondsLeft > 0) {
        c.timerLine = formatResumeDuration(secondsLeft) + QStringLiteral(" remaining") +
                      (c.sectionedView ? QStringLiteral(" (total mock)") : QString());
        c.timerLate = secondsLeft <= 299;
        // A mock's clock cannot be paused: the student who closed the window is told that the
        // time left is less than when they left it, and why.
        if (!openElsewhere) c.clockNote = QStringLiteral("The exam timer kept running while the mock was closed.");
    }

    const int sectionQuestion = s.currentSectionQuestionIndex.value_or(s.currentQuestionIndex);
    if (c.sectionedView && sectionLabel)
        c.chips.append({QStringLiteral("place"), QStringLiteral("On %1 · Q%2").arg(*sectionLabel).arg(sectionQuestion + 1)});
    else if (c.meta.positionLabel)
        c.chips.append({QStringLiteral("place"), *c.meta.positionLabel});
    if (openElsewhere)
        c.chips.append({QStringLiteral("schedule"), QStringLiteral("Open in another window")});
    else if (c.meta.pausedTime)
        c.chips.append({QStringLiteral("schedule"), resume_meta::leftAtText(s, *c.meta.pausedTime)});
    if (!c.mock || hasLimit) {
        // A timed mock's clock runs from its start, on screen or not: the time spent is read from
        // the same clock as the time left, so the two always add up to the mock's duration (the
        // saved figure stops at the last save and would contradict the timer line).
        const qint64 spent = c.mock ? qBound<qint64>(0, timeUsed, s.totalTimeLimitSeconds) : s.elapsedSeconds;
        c.chips.append({QStringLiteral("timer"), formatResumeDuration(spent) + QStringLiteral(" elapsed")});
    }

    c.mainLabel = c.expired ? QStringLiteral("View results") : QStringLiteral("Resume");
    c.mainIcon = c.expired ? QStringLiteral("assessment") : QStringLiteral("play_arrow");
    c.discardLabel = c.mock ? QStringLiteral("Discard mock") : QStringLiteral("Discard and start fresh");
    c.confirmTitle = c.mock ? QStringLiteral("Discard this mock attempt?") : QStringLiteral("Discard this session?");
    c.confirmText = c.mock ? QStringLiteral("All progress across sections will be lost. The timer stops. This cannot be undone.")
                           : QStringLiteral("Your saved answers and timer will be cleared. This cannot be undone.");
    return c;
}

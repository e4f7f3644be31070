/*
 * Derives study time from timestamps the caller passes in, so nothing here reads a clock or runs a
 * timer. A pause is held as its start time and moved into the paused total by the toggle that ends
 * it, so the times passed must come from one millisecond clock.
 */
#include "app/modules/coach/store/study_stopwatch.h"

#include <algorithm>

qint64 StudyStopwatch::elapsedMs(qint64 nowMs) const {
    // An open pause is not in pausedTotal_ yet, so counting stops at its start. Started at 1000,
    // paused from 61000 to 91000 and read at 121000, the result is 90000.
    const qint64 end = pausedAt_ ? *pausedAt_ : nowMs;
    return std::max<qint64>(0, end - startedAt_ - pausedTotal_);
}

void StudyStopwatch::toggle(qint64 nowMs) {
    if (pausedAt_) {
        // A clock set back during the pause adds nothing, rather than shrinking the total.
        pausedTotal_ += std::max<qint64>(0, nowMs - *pausedAt_);
        pausedAt_.reset();
    } else {
        pausedAt_ = nowMs;
    }
}

QString StudyStopwatch::format(qint64 ms) {
    const qint64 s = ms / 1000;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // 3725000 ms is 3725 s, shown as 01:02:05.
    if (s < 3600) return two(s / 60) + QLatin1Char(':') + two(s % 60);
    return two(s / 3600) + QLatin1Char(':') + two(s / 60 % 60) + QLatin1Char(':') + two(s % 60);
}

QString StudyStopwatch::activityLabel(const QString& type) {
    static const QList<QPair<QString, QString>> labels{
        {QStringLiteral("reading"), QStringLiteral("Reading")},           {QStringLiteral("mcq_practice"), QStringLiteral("MCQ Practice")},
        {QStringLiteral("video_lecture"), QStringLiteral("Video Lecture")}, {QStringLiteral("revision"), QStringLiteral("Revision")},
        {QStringLiteral("mock_exam"), QStringLiteral("Mock Exam")},       {QStringLiteral("mock_analysis"), QStringLiteral("Mock Analysis")},
        {QStringLiteral("writing_notes"), QStringLiteral("Writing Notes")}, {QStringLiteral("discussion"), QStringLiteral("Discussion")}};
    for (const auto& [k, v] : labels)
        if (k == type) return v;
    return QStringLiteral("Study");
}

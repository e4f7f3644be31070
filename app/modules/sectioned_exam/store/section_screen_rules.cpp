/*
 * Works out what the section screens show and resume with: times left and used, the next and last
 * section, hub cards, submission counts and instruction lines. The functions hold no state and
 * leave the models they are given unchanged. Time texts pass through hmsToSeconds, which reads a
 * malformed text as zero, and several functions take zero to mean that no usable time was given.
 * On a resume, serverElapsed supplies the server's view of the time spent, and sectionResume
 * weighs it against what the paused session kept.
 */
#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/helpers/fmt.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

namespace section_screen_rules {

namespace {
QString two(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
}  // namespace

// A text without exactly three parts gives 0, and so does each single part that is not a number:
// "01:xx:30" reads as 3630. Spaces around a part are accepted.
qint64 hmsToSeconds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return 0;
    return parts[0].trimmed().toLongLong() * 3600 + parts[1].trimmed().toLongLong() * 60 + parts[2].trimmed().toLongLong();
}

QString formatHms(qint64 seconds) {
    const qint64 s = qMax<qint64>(0, seconds);
    // 5025 seconds give 1 hour, 83 % 60 = 23 minutes and 45 seconds: "01:23:45".
    return two(s / 3600) + QLatin1Char(':') + two(s / 60 % 60) + QLatin1Char(':') + two(s % 60);
}

QString secondsToHms(qint64 seconds) {
    const qint64 s = qMax<qint64>(0, seconds);
    // The hour appears only once it is needed: 3599 gives "59:59", 3600 gives "01:00:00".
    if (s < 3600) return two(s / 60) + QLatin1Char(':') + two(s % 60);
    return formatHms(s);
}

QString resumeRemainingHms(const QString& duration, qint64 usedSeconds) {
    // With no time used, or a duration in another shape, the text goes back exactly as it came,
    // not reformatted.
    if (usedSeconds <= 0 || duration.split(QLatin1Char(':')).size() != 3) return duration;
    const qint64 total = hmsToSeconds(duration);
    if (total <= 0) return duration;
    // At least one second is left: "03:00:00" with 12,000 seconds used would be below zero and
    // gives "00:00:01".
    return formatHms(qMax<qint64>(1, total - usedSeconds));
}

std::optional<GetSectionListModel> nextSection(const QList<GetSectionListModel>& sections) {
    std::optional<GetSectionListModel> next;
    // The loop does not stop at the first match, so when several sections are open the last one
    // wins. Both flags must be explicitly false; a section with an unset flag is passed over.
    for (const GetSectionListModel& s : sections)
        if (s.isLocked == std::optional<bool>(false) && s.isCompleteSection == std::optional<bool>(false)) next = s;
    return next;
}

bool isLastSection(const QList<GetSectionListModel>& sections) {
    // A mock of one section: that section is its last, or the mock could never be submitted.
    if (sections.size() == 1) return true;
    // The last section counts as reached once the one before it in the list is complete: of three
    // sections, when the second is. An empty list or an unset flag gives false.
    return sections.size() > 1 && sections[sections.size() - 2].isCompleteSection == std::optional<bool>(true);
}

std::optional<QString> effectiveTotalHms(const TestExamPaperListModel& paper) {
    const qint64 total = hmsToSeconds(paper.timeDuration.value_or(QString()));
    qint64 sum = 0;
    for (const SectionData& s : paper.sectiondata.value_or(QList<SectionData>())) sum += hmsToSeconds(s.timeDuration.value_or(QString()));
    // The larger figure wins: a paper of "03:00:00" with three sections of "01:10:00" has 10,800
    // against 12,600 seconds and gives "03:30:00".
    const qint64 best = qMax(total, sum);
    if (best > 0) return formatHms(best);
    // Neither figure is usable, so the paper's own text passes through, absent or not.
    return paper.timeDuration;
}

std::optional<ServerElapsed> serverElapsed(const QList<GetSectionListModel>& sections, const std::optional<QString>& sectionCreatedAt,
                                           const QDateTime& now) {
    const std::optional<IsoInstant> started = sectionCreatedAt ? IsoInstant::parse(*sectionCreatedAt) : std::nullopt;
    if (!started) return std::nullopt;
    ServerElapsed e;
    // A device clock behind the recorded start would give a negative time; it counts as zero.
    e.section = std::max<qint64>(0, started->secondsUntil(IsoInstant::fromDateTime(now)));
    e.overall = e.section;
    // Completed sections count with their full duration, not the time actually spent in them. One
    // finished section of "00:30:00" and 120 seconds in the current one make 1920 overall.
    for (const GetSectionListModel& s : sections)
        if (s.isCompleteSection.value_or(false)) e.overall += hmsToSeconds(s.timeDuration.value_or(QString()));
    return e;
}

SectionResume sectionResume(const GetSectionListModel& started, const std::optional<ServerElapsed>& server, int pausedQuestionIndex,
                            qint64 pausedSectionElapsed, qint64 pausedOverallElapsed) {
    const bool wasRunning = started.remainingSeconds.has_value() || started.status == std::optional<QString>(QStringLiteral("in_progress"));
    SectionResume r;
    // A section that was not yet running takes neither the paused question index nor the paused
    // section time. Only the overall time falls back to the paused figure when the server gives
    // none.
    if (!wasRunning) {
        r.sectionElapsed = server ? server->section : 0;
        r.overallElapsed = server ? server->overall : pausedOverallElapsed;
        return r;
    }
    r.questionIndex = std::max(0, pausedQuestionIndex);
    // The larger of the two times is kept, so a resume gives no time back: 300 from the server and
    // 280 paused continue at 300.
    r.sectionElapsed = server ? std::max(server->section, pausedSectionElapsed) : pausedSectionElapsed;
    r.overallElapsed = server ? std::max(server->overall, pausedOverallElapsed) : pausedOverallElapsed;
    return r;
}

QList<GetSectionListModel> sectionsDone(const QList<GetSectionListModel>& finished, const GetSectionListModel& current,
                                        const QList<GetSectionListModel>& storeSections) {
    QList<GetSectionListModel> done = finished;
    // The list is captured by reference, so the check also sees sections appended by the loop
    // below and an id repeated in the store's list is added once.
    const auto listed = [&done](const std::optional<QString>& id) {
        return std::any_of(done.begin(), done.end(), [&id](const GetSectionListModel& s) { return s.sectionId == id; });
    };
    for (const GetSectionListModel& s : storeSections)
        if (s.isCompleteSection.value_or(false) && s.sectionId && s.sectionId != current.sectionId && !listed(s.sectionId)) done << s;
    return done;
}

test_data::TestData toAttemptQuestion(const SectionExamPaperDataModel& question) {
    test_data::TestData q = question;
    // Only the copy loses its choice and result, so the attempt starts the question unanswered
    // while the given model keeps both.
    q.selectedOption.reset();
    q.isCorrect.reset();
    return q;
}

QList<SectionSeed> engineSeeds(const QList<GetSectionListModel>& sections, const QString& startedSectionId,
                               const QList<test_data::TestData>& startedQuestions) {
    // Each section gets a seed in list order, but only the started one carries question ids; the
    // others keep an empty list.
    QList<SectionSeed> seeds;
    for (const GetSectionListModel& s : sections) {
        SectionSeed seed;
        seed.sectionId = s.sectionId.value_or(QString());
        seed.name = s.section.value_or(QString());
        if (s.sectionId.value_or(QString()) == startedSectionId)
            for (const test_data::TestData& q : startedQuestions) seed.questionIds << q.sId.value_or(QString());
        const qint64 limit = hmsToSeconds(s.timeDuration.value_or(QString()));
        // A missing, unreadable or zero limit becomes 600 seconds, so no seed starts without time.
        seed.timeLimitSeconds = limit < 1 ? 600 : limit;
        seeds << seed;
    }
    return seeds;
}

HubCard hubCard(const QList<GetSectionListModel>& sections, int index) {
    // The index must lie within the list; it is not checked here.
    const GetSectionListModel& s = sections[index];
    HubCard c;
    c.title = QStringLiteral("Section ") + s.section.value_or(QString());
    c.duration = s.timeDuration.value_or(QString());
    const qint64 n = s.numberOfQuestions.value_or(0);
    c.questions = QStringLiteral("%1 Questions").arg(n);
    c.completed = s.isCompleteSection == std::optional<bool>(true);
    c.locked = s.isLocked == std::optional<bool>(true);
    // Completed is tested before locked, so a section with both flags reads "Completed".
    c.pill = c.completed ? QStringLiteral("Completed") : c.locked ? QStringLiteral("Locked") : QStringLiteral("Active");
    const qint64 answered = s.attempted + s.attemptedMarkedForReview;
    // A completed section shows its bar even with nothing answered; a locked one shows none.
    c.showProgress = !c.locked && n > 0 && (answered > 0 || c.completed);
    // 12 answered of 40 gives 0.3. The test on n avoids a division by zero, and the bound keeps
    // the bar at full if the count exceeds the questions.
    c.progress = n > 0 ? qBound(0.0, double(answered) / n, 1.0) : 0;
    c.progressText = QStringLiteral("%1 / %2").arg(answered).arg(n);
    if (c.locked && index > 0) {
        // A previous section without a name is called by its position's letter: for index 2 the
        // previous one is "B".
        const QString previous = sections[index - 1].section.value_or(QString(QChar(u'A' + index - 1)));
        c.unlockHint = QStringLiteral("Unlocks after Section ") + previous;
    }
    return c;
}

QString hubTitle(const TestExamPaperListModel& paper) {
    const QString name = paper.examName.value_or(QString());
    // Blanks matter only for the test; a real name is returned untrimmed.
    return name.trimmed().isEmpty() ? QStringLiteral("Exam Sections") : name;
}

QVariantMap mockPageArguments(const TestExamPaperListModel& paper, bool isTrend) {
    return {{QStringLiteral("id"), paper.sId.value_or(QString())},
            {QStringLiteral("type"), QStringLiteral("topic")},
            {QStringLiteral("showPredictive"), true},
            {QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)},
            {QStringLiteral("count"), int(paper.remainingAttempts.value_or(0) - 1)},
            {QStringLiteral("isTrend"), isTrend}};
}

std::optional<QString> nextSectionName(const QList<GetSectionListModel>& sections, const GetSectionListModel& current) {
    // The current section must have an id, otherwise two sections without one would match. The
    // last section, or a follower without a name, gives nothing.
    for (int i = 0; i < sections.size(); ++i)
        if (sections[i].sectionId == current.sectionId && current.sectionId)
            return i + 1 < sections.size() ? sections[i + 1].section : std::nullopt;
    return std::nullopt;
}

QString lastQuestionNotice(const QString& sectionTimeText) {
    return QStringLiteral("Last question of this section. The next section starts when the timer hits 00:00 (") + sectionTimeText +
           QStringLiteral(" left). Review your answers in the meantime.");
}

QList<SubmissionRow> submissionRows(int tab, const CurrentCounts& current, const QList<GetSectionListModel>& finished,
                                    const QList<GetSectionListModel>& storeSections) {
    const QStringList labels{QStringLiteral("Attempted"), QStringLiteral("Marked for Review"), QStringLiteral("Attempted and Marked for Review"),
                             QStringLiteral("Skipped"), QStringLiteral("Guess"), QStringLiteral("Not Visited")};
    // The figures start as the current section's. A finished section's tab overwrites them, tab 0
    // adds to them, and any other tab leaves them as they are. Their order must match the labels
    // above.
    qint64 v[6] = {current.attempted, current.marked, current.attemptedMarked, current.skipped, current.guess, current.notVisited};
    const auto recordValues = [](const GetSectionListModel& r, qint64* out) {
        out[0] = r.attempted;
        out[1] = r.markedForReview;
        out[2] = r.attemptedMarkedForReview;
        out[3] = r.skipped;
        out[4] = r.guess;
        out[5] = r.notVisited.value_or(0);
    };
    // Only the number of finished sections is used; the figures come from the store's list by
    // position, tab 1 from its first entry. Both lists must therefore run in the same order.
    if (tab >= 1 && tab <= finished.size()) {
        const GetSectionListModel empty;
        recordValues(tab - 1 < storeSections.size() ? storeSections[tab - 1] : empty, v);
    } else if (tab == 0) {
        // Every finished section's figures on top of the current section's, row by row: a
        // question counts under one row only, as on the section tabs.
        for (int j = 0; j < finished.size() && j < storeSections.size(); ++j) {
            const GetSectionListModel& r = storeSections[j];
            v[0] += r.attempted;
            v[1] += r.markedForReview;
            v[2] += r.attemptedMarkedForReview;
            v[3] += r.skipped;
            v[4] += r.guess;
            v[5] += r.notVisited.value_or(0);
        }
    }
    QList<SubmissionRow> rows;
    // The "Not Visited" row shows "00" for a negative count, which the other rows would print as
    // it is.
    for (int i = 0; i < 6; ++i) rows << SubmissionRow{labels[i], i == 5 && v[i] <= 0 ? QStringLiteral("00") : two(v[i])};
    return rows;
}

}  // namespace section_screen_rules

namespace section_screen_rules {

QString instructionTotalLine(const TestExamPaperListModel* paper) {
    // Without a paper or a total the sentence is still built, with the number left blank.
    const QString total = paper && paper->totalQuestions ? QString::number(*paper->totalQuestions) : QString();
    const QString time = paper ? paper->timeDuration.value_or(QString()) : QString();
    return QStringLiteral("The exam consists of Total Q") + total + QStringLiteral(" – Time(") + time + QStringLiteral(")");
}

QStringList instructionSectionLines(const TestExamPaperListModel* paper) {
    QStringList out;
    // No paper and a paper without section data both give an empty list, which callers can loop
    // over without a check.
    if (!paper || !paper->sectiondata) return out;
    int number = 1;
    for (const SectionData& s : *paper->sectiondata)
        out << QString::number(number++) + QStringLiteral(". Section ") + s.section.value_or(QString()) + QStringLiteral(" – Q(") +
                   QString::number(s.questionCount.value_or(0)) + QStringLiteral(") – Time(") + s.timeDuration.value_or(QString()) + QStringLiteral(")");
    return out;
}

QString markingSchemeLine(const TestExamPaperListModel* paper) {
    const qint64 awarded = paper ? paper->marksAwarded.value_or(0) : 0;
    // The sign is dropped because the text supplies its own minus: a deduction held as -1 or 1
    // reads "(-1 Incorrect)" either way.
    const double deducted = paper ? paper->marksDeducted.value_or(0.0) : 0.0;
    // The marks in the one form every marking scheme shows ("4", "1", "0.25").
    return QStringLiteral("(+") + Fmt::marks(double(awarded)) + QStringLiteral(" Correct) | (-") + Fmt::marks(std::abs(deducted)) + QStringLiteral(" Incorrect)");
}

}  // namespace section_screen_rules

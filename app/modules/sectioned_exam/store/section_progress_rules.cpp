/*
 * Does the time and count arithmetic for a section-wise attempt and builds the record its paused
 * session starts from. The functions keep no state: each works from its arguments alone, apart
 * from newSectionSession, which also reads the clock. sectionAnswer settles an answer into one
 * state, and sectionProgress adds up such records for the current section on top of the list's own
 * counts for finished ones. Time texts that cannot be read give nothing instead of a wrong time,
 * so callers must handle an empty result.
 */
#include "app/modules/sectioned_exam/store/section_progress_rules.h"

#include <QStringList>
#include <algorithm>

#include "app/helpers/clock.h"

#include "app/modules/timed_exam/timed_exam.h"

namespace {
namespace section_rules_detail {

// Seconds of "HH:MM:SS"; nothing unless three non-negative whole numbers.
std::optional<qint64> secondsOf(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    qint64 total = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 v = part.toLongLong(&ok);
        if (!ok || v < 0) return std::nullopt;
        // Each part shifts the earlier ones up by sixty: "01:02:03" runs 1, 62, 3723. Minutes and
        // seconds have no upper limit here, so "00:90:00" reads as 5400.
        total = total * 60 + v;
    }
    return total;
}

// Pads to at least two digits and never cuts: 7 gives "07", 120 stays "120".
QString twoDigits(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The pointer leads into the caller's list, so it is good only while that list lives unchanged. A
// section without an id compares as the empty text, so callers should rule out an empty id first.
const GetSectionListModel* recordOf(const QList<GetSectionListModel>& sections, const QString& id) {
    for (const GetSectionListModel& s : sections)
        if (s.sectionId.value_or(QString()) == id) return &s;
    return nullptr;
}

}  // namespace section_rules_detail
}  // namespace

using namespace section_rules_detail;

namespace section_rules {

std::optional<QString> handedOnTime(const QString& countdownText) {
    const QStringList parts = countdownText.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    bool okH = false, okM = false, okS = false;
    qint64 h = parts[0].toLongLong(&okH);
    qint64 m = parts[1].toLongLong(&okM);
    qint64 s = parts[2].toLongLong(&okS);
    if (!okH || !okM || !okS) return std::nullopt;
    // The second carries over at 59: "00:59:59" becomes "01:00:00". Hours have nothing to carry
    // into, so "23:59:59" becomes "24:00:00".
    if (s < 59) {
        ++s;
    } else {
        s = 0;
        if (m < 59) {
            ++m;
        } else {
            m = 0;
            ++h;
        }
    }
    return twoDigits(h) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(s);
}

std::optional<QString> timeUsed(const std::optional<QString>& sectionDuration, const QString& remaining) {
    const std::optional<qint64> total = secondsOf(sectionDuration.value_or(QStringLiteral("00:00:00")));
    const std::optional<qint64> left = secondsOf(remaining);
    if (!total || !left) return std::nullopt;
    // With "01:00:00" allowed and "00:15:30" left, 3600 - 930 = 2670 seconds, shown as "44:30". A
    // countdown showing more than the duration, or a missing duration, ends at zero here.
    const qint64 used = std::max<qint64>(0, *total - *left);
    if (used >= 3600) return hms_text::format(used);
    return twoDigits(used / 60) + QLatin1Char(':') + twoDigits(used % 60);
}

std::optional<QString> previousSelection(const ExamAnsModel* existing, const QString& selected, bool leaving,
                                         const std::optional<QString>& current) {
    // Without a record there is no old choice to look up, so the value the screen holds goes out,
    // just as when leaving the question.
    if (leaving || !existing) return current;
    if (existing->selectedOption == selected) return std::nullopt;
    // A recorded question without a choice has nothing to name. Past this point a real choice was
    // replaced or cleared: a record holding "B" with "" selected now returns "B".
    if (existing->selectedOption.isEmpty()) return std::nullopt;
    return existing->selectedOption;
}

ExamAnsModel sectionAnswer(const ExamAnswerInputs& inputs) {
    ExamAnsModel r = makeExamAnswer(inputs);
    // The timed exam's record keeps the review flag with a chosen option and counts a guess as
    // attempted too; summed up, such a question would count twice.
    if (!r.guess.isEmpty()) r.attempted = false;
    // A chosen option rules out the "marked only" state; attemptedMarkedForReview stays as
    // makeExamAnswer set it.
    if (!r.selectedOption.isEmpty()) r.markedForReview = false;
    return r;
}

SectionProgress sectionProgress(const QList<GetSectionListModel>& finished, const GetSectionListModel& current,
                                const QList<GetSectionListModel>& sections, const QList<ExamAnsModel>& answers,
                                int currentQuestionIndex) {
    SectionProgress p;
    for (const GetSectionListModel& done : finished) {
        const QString id = done.sectionId.value_or(QString());
        // The id is the key of the summary, so a finished section without one is left out of the
        // summaries and the totals alike.
        if (id.isEmpty()) continue;
        p.completedSectionIds << id;
        // The counts come from the attempt's list, not from the finished entry itself; a section
        // missing from that list falls back to a default record.
        const GetSectionListModel counts = [&] {
            const GetSectionListModel* r = recordOf(sections, id);
            return r ? *r : GetSectionListModel{};
        }();
        // The states are disjoint, so they can be added. With 10 attempted, 2 attempted and
        // marked, 3 guessed and 4 marked only, answered is 15 and marked is 6; the 2 belong to
        // both sums.
        const qint64 answered = counts.attempted + counts.attemptedMarkedForReview + counts.guess;
        const qint64 marked = counts.markedForReview + counts.attemptedMarkedForReview;
        p.completedSectionSummaries[id.toStdString()] = Json{
            {"section", done.section.value_or(QString()).toStdString()},
            {"answered", answered},
            {"marked", marked},
            {"guessed", counts.guess},
            {"skipped", counts.skipped},
            {"timedOut", false},
            {"total", done.numberOfQuestions.value_or(counts.numberOfQuestions.value_or(0))}};
        p.cumulativeAnswered += answered;
        p.cumulativeMarked += marked;
        p.cumulativeGuessed += counts.guess;
        p.cumulativeSkipped += counts.skipped;
    }
    for (const ExamAnsModel& a : answers) {
        // A guess has "attempted" off but is still an answer, so it is tested separately. This
        // matches the sum used for finished sections above.
        if (a.attempted || a.attemptedMarkedForReview || !a.guess.isEmpty()) ++p.cumulativeAnswered;
        if (a.markedForReview || a.attemptedMarkedForReview) ++p.cumulativeMarked;
        if (a.skipped) ++p.cumulativeSkipped;
        if (!a.guess.isEmpty()) ++p.cumulativeGuessed;
    }
    for (const GetSectionListModel& s : sections) p.totalQuestionsAcrossAllSections += s.numberOfQuestions.value_or(0);
    // A list that is empty or carries no question numbers gives zero; the total is then built from
    // the current and finished sections.
    if (p.totalQuestionsAcrossAllSections == 0) {
        p.totalQuestionsAcrossAllSections = current.numberOfQuestions.value_or(0);
        for (const GetSectionListModel& done : finished) p.totalQuestionsAcrossAllSections += done.numberOfQuestions.value_or(0);
    }
    // The number of completed sections serves as the index until the current section's id is found
    // in the list, whose position then replaces it.
    p.currentSectionIndex = int(p.completedSectionIds.size());
    const QString currentId = current.sectionId.value_or(QString());
    for (int i = 0; i < sections.size(); ++i)
        if (!currentId.isEmpty() && sections[i].sectionId.value_or(QString()) == currentId) p.currentSectionIndex = i;
    // The prefix always goes out; a section with no name adds nothing after it.
    p.currentSectionName = QStringLiteral("Section ") + current.section.value_or(QString());
    p.currentQuestionIndex = currentQuestionIndex;
    p.currentSectionQuestionIndex = currentQuestionIndex;
    return p;
}

McqSessionState newSectionSession(const TestExamPaperListModel& paper, const QString& userExamId, const QString& mockId,
                                  qint64 usedSeconds) {
    McqSessionState s;
    s.sessionId = userExamId;
    s.userExamId = userExamId;
    s.sessionType = McqSessionType::mock;
    // The start is moved back by the time used: 90 seconds used puts it 90,000 ms before now. A
    // negative value counts as zero, so the start is never in the future.
    s.startedAt = IsoInstant::fromMs(Clock::nowMs() - std::max<qint64>(0, usedSeconds) * 1000);
    s.mockExamId = mockId;
    s.examName = paper.examName.value_or(QString()) + QStringLiteral(" — Sections");
    // A question without an id still adds an empty entry, which keeps positions and the total in
    // step with the paper.
    for (const test_data::TestData& q : paper.test.value_or(QList<test_data::TestData>())) s.questionIds << q.sId.value_or(QString());
    s.totalQuestions = int(s.questionIds.size());
    const QString limit = paper.timeDuration.value_or(QString());
    const QStringList parts = limit.split(QLatin1Char(':'));
    if (limit.contains(QLatin1Char(':')) && parts.size() == 3)
        s.totalTimeLimitSeconds = parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
    s.paperJson = QString::fromStdString(paper.toJson().dump());
    s.categoryId = paper.categoryId;
    return s;
}

}  // namespace section_rules

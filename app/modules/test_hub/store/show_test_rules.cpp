/*
 * Turns the hub's loaded data into decisions and display text through functions that keep no state
 * between calls, so the same input gives the same result. One group matches saved sessions and
 * crash states to the test by id and sorts its attempts into practice, unfinished and submitted.
 * Another derives the hero card's figures and feeds them into its tone and coach line. The launch
 * group maps a recommendation key to a launch kind, and that kind to a loader text, a filter name
 * and the attempt id to load. Missing data comes back as an empty string, list or optional, which
 * callers read as "nothing to offer".
 */
#include "app/modules/test_hub/store/show_test_rules.h"
#include "app/services/practice/answer_accuracy.h"

#include "app/modules/timed_exam/timed_exam.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace show_test_rules {

namespace show_test_rules_detail {

// Halves round away from zero: 5 of 8 is 62.5 and gives 63. There is no guard for a zero whole, so
// each caller checks that it is at least 1 first.
int roundedPercent(double part, double whole) { return int(std::lround(part * 100.0 / whole)); }

// Gives an empty string when there is no practice, no stats record, or a record whose id is itself
// empty. A caller that must tell the last case apart has to look at the stats itself, as
// launchUserExamId does for the drills.
QString nonEmptySessionId(const std::optional<PracticeState>& practice) {
    if (!practice || !practice->stats) return QString();
    return practice->stats->sessionId;
}

}  // namespace show_test_rules_detail

using namespace show_test_rules_detail;

// Skips count as activity: an attempt with 0 attempted and 3 skipped questions passes, so it can
// be listed and is not treated as unfinished on this ground.
bool hasAnswers(const mcq_exam_data::Attempt& attempt) {
    return attempt.attemptedQuestion != 0 || attempt.correctAnswersCount != 0 || attempt.incorrectAnswersCount != 0 ||
           attempt.skippedAnswersCount != 0;
}

QSet<QString> unfinishedAttemptIds(const std::optional<McqExamData>& summary) {
    QSet<QString> ids;
    if (!summary) return ids;
    for (const auto& attempt : summary->attemptList) {
        // An attempt is finished only when it is both submitted and has some count; an exit with
        // 12 answers and a submitted attempt with none are both collected.
        if (!attempt.isExit && hasAnswers(attempt)) continue;
        // Leaving empty ids out keeps a session without an id from matching an attempt without
        // one.
        if (!attempt.userExamId.isEmpty()) ids.insert(attempt.userExamId);
    }
    return ids;
}

// The saved id is compared whole: a short hub id ("7") must not claim another test's session
// ("17-…") by being a part of its id.
std::optional<McqSessionState> pausedSessionFor(const QList<McqSessionState>& sessions, const QString& hubId,
                                                const std::optional<McqExamData>& summary) {
    const QSet<QString> unfinished = unfinishedAttemptIds(summary);
    // The first match wins, so the newest session is found only because the caller passes the list
    // newest first.
    for (const McqSessionState& session : sessions) {
        // A paused practice is offered by the practice card, as a practice; the Test tile would
        // reopen it as the timed test. A mock is its own page's.
        if (!exam_type_rules::isTimedSession(session) || session.sessionType == McqSessionType::mock) continue;
        const QString examId = session.mockExamId.value_or(QString());
        const QString userExamId = session.userExamId.value_or(QString());
        // The check for an empty hub id matters because a session lacking either id reads as an
        // empty string here, and the two would otherwise compare equal.
        const bool byHubId = !hubId.isEmpty() && (examId == hubId || userExamId == hubId);
        // Catches a session saved under another exam id: with hub id "T1", a session whose
        // user-exam id is "U9" still matches if the summary lists "U9" as an exit or without
        // answers.
        const bool byAttempt = !userExamId.isEmpty() && unfinished.contains(userExamId);
        if (byHubId || byAttempt) return session;
    }
    return std::nullopt;
}

std::optional<int> practiceLeftOn(const QList<McqSessionState>& sessions, const PracticeSessionStats& stats) {
    // The server counts answers; only the device knows which question was on screen when the
    // student left (a question skipped, or one gone back to).
    if (!stats.sessionId.isEmpty()) {
        for (const McqSessionState& session : sessions) {
            // A session without a user-exam id is compared by its own session id instead. An id
            // that is present but empty does not fall back and cannot match.
            if (session.userExamId.value_or(session.sessionId) != stats.sessionId) continue;
            // The larger of the two counts sets the bound, so a device record that knows fewer
            // questions than the server does not cut the index short.
            const int last = std::max(stats.totalQuestions, session.totalQuestions) - 1;
            // With 20 questions a stored index of 25 becomes 19. When both counts are 0, last is
            // -1; raising it to 0 keeps the clamp's upper bound from falling below its lower one,
            // which std::clamp does not allow.
            return std::clamp(session.resumeQuestionIndex(), 0, std::max(last, 0));
        }
    }
    return stats.resumeQuestionIndex;
}

QSet<QString> resumableUserExamIds(const QList<McqSessionState>& sessions) {
    QSet<QString> ids;
    for (const McqSessionState& session : sessions)
        if (session.userExamId && !session.userExamId->isEmpty()) ids.insert(*session.userExamId);
    return ids;
}

// A crash state is keyed by the exam it belongs to; two tests may share a name.
bool crashBelongsTo(const ExamState& state, const TestExamPaperListModel& paper) {
    // A paper without an id matches no state, not even one whose own exam id is empty.
    const QString examId = paper.sId.value_or(QString());
    return state.status == ExamStatus::inProgress && !examId.isEmpty() && state.examId == examId;
}

// Both numbers are summed over the sections: two sections of 30 and 20 questions with 12 chosen
// options read "12 of 50". An answer record with a missing or empty option id adds nothing to the
// first number.
QString crashProgressLine(const ExamState& state) {
    int answered = 0;
    int total = 0;
    for (const SectionState& section : state.sections) {
        total += section.totalQuestions;
        for (const QuestionAnswer& answer : section.answers)
            if (answer.selectedOptionId && !answer.selectedOptionId->isEmpty()) ++answered;
    }
    return QString::number(answered) + QStringLiteral(" of ") + QString::number(total) +
           QStringLiteral(" answered · tap to resume");
}

QString pausedProgressLine(const McqSessionState& session) {
    int resolved = 0;
    for (const McqQuestionAnswer& answer : session.answers)
        if (answer.isResolved()) ++resolved;
    return QString::number(resolved) + QLatin1Char('/') + QString::number(session.totalQuestions) +
           QStringLiteral(" answered — paused");
}

// Keys are compared exactly, including case, so "Resume" falls through to a fresh practice. For
// the review and timed-test targets, fresh is just the default kind.
RecommendedLaunch recommendedLaunch(const QString& actionKey) {
    using Target = RecommendedLaunch::Target;
    if (actionKey == QLatin1String("resume")) return {Target::practice, LaunchKind::resume};
    if (actionKey == QLatin1String("practice_wrong")) return {Target::practice, LaunchKind::wrongOnly};
    if (actionKey == QLatin1String("practice_bookmarked")) return {Target::practice, LaunchKind::bookmarkedOnly};
    if (actionKey == QLatin1String("review_all")) return {Target::reviewAll, LaunchKind::fresh};
    if (actionKey == QLatin1String("take_test")) return {Target::timedTest, LaunchKind::fresh};
    // "start", no key and any key this version does not know start a fresh practice.
    return {Target::practice, LaunchKind::fresh};
}

// The flag decides first; otherwise the type text is searched for a known word anywhere in it,
// after trimming and lowercasing. "Bookmarked Questions" is therefore practice through "bookmark".
// A short word added to the list would also catch every type that contains it.
bool isPracticeAttempt(const mcq_exam_data::Attempt& attempt) {
    if (attempt.isPracticeMode) return true;
    const QString type = attempt.userExamType.trimmed().toLower();
    static const QStringList kinds{QStringLiteral("practice"), QStringLiteral("bookmark"),  QStringLiteral("correct"),
                                   QStringLiteral("incorrect"), QStringLiteral("skip"),     QStringLiteral("answered"),
                                   QStringLiteral("unanswered")};
    for (const QString& kind : kinds)
        if (type.contains(kind)) return true;
    return false;
}

QList<mcq_exam_data::Attempt> shownAttempts(const std::optional<McqExamData>& summary, const QSet<QString>& resumable) {
    QList<mcq_exam_data::Attempt> shown;
    if (!summary) return shown;
    for (const auto& attempt : summary->attemptList) {
        if (isPracticeAttempt(attempt) || attempt.isExit || !hasAnswers(attempt)) continue;
        // An attempt that still has a saved session on the device is left out even when its counts
        // look finished, because it can still be continued.
        if (!attempt.userExamId.isEmpty() && resumable.contains(attempt.userExamId)) continue;
        shown.append(attempt);
    }
    return shown;
}

QString scoreText(const mcq_exam_data::Attempt& attempt) {
    // Marks over the paper's marks, as the attempt's report shows them: the count of right
    // answers over the marks would put two different numbers in one "x / 40" (2 right of ten
    // questions is 6 of 40 marks after the wrong ones cost theirs).
    // A score below zero (the wrong answers cost more than the right ones earned) is shown as
    // scored, as the report shows it, never raised to 0.
    const qint64 total = attempt.totalMarks;
    // Only the upper end is capped: 45 of 40 marks shows "40 / 40", while -3 stays "-3 / 40". The
    // inner max keeps a negative total from becoming the cap.
    const qint64 marks = std::min<qint64>(attempt.mymark, std::max<qint64>(total, 0));
    return QString::number(marks) + QStringLiteral(" / ") + QString::number(total);
}

int pillAccuracy(const QString& accuracy) {
    bool ok = false;
    const double value = accuracy.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0;
    return int(std::lround(value));
}

QString attemptTimestampLabel(const QString& updatedAt, const QString& createdAt, const QDateTime& now) {
    // The creation stamp is used only when the update stamp is empty; an update stamp that fails
    // to parse is shown as text and does not fall back.
    const QString text = updatedAt.isEmpty() ? createdAt : updatedAt;
    if (text.isEmpty()) return QString();
    QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!stamp.isValid()) stamp = QDateTime::fromString(text, Qt::ISODate);
    if (!stamp.isValid()) return text;
    const QDateTime local = stamp.toLocalTime();
    const QString time = local.toString(QStringLiteral("HH:mm"));
    // Counts calendar days in local time, not spans of 24 hours: a stamp at 23:50 seen at 00:10 is
    // one day old and reads "Yesterday". Both sides must be local, or the day could change at the
    // wrong hour.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    if (days == 0) return QStringLiteral("Today · ") + time;
    if (days == 1) return QStringLiteral("Yesterday · ") + time;
    // A stamp ahead of this machine's clock reads as a date, never as a negative count.
    if (days > 1 && days < 7) return QString::number(days) + QStringLiteral("d ago · ") + time;
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Reached for stamps 7 or more days old and for future dates. The year is not shown, and the
    // month names stay English whatever the system locale.
    return QString::number(local.date().day()) + QLatin1Char(' ') +
           QString::fromLatin1(kMonths[local.date().month() - 1]) + QStringLiteral(" · ") + time;
}

QString reviewId(const McqExamData& summary) {
    // Tells whether the attempt with this id is still an exit. An id that is not in the list gives
    // false, so a last test-mode id the summary does not list is returned unchanged.
    const auto open = [&summary](const QString& id) {
        for (const auto& attempt : summary.attemptList)
            if (attempt.userExamId == id) return attempt.isExit;
        return false;
    };
    QString id = summary.lastTestModeId;
    if (id.isEmpty() && !summary.attemptList.isEmpty()) id = summary.attemptList.first().userExamId;
    if (id.isEmpty() || !open(id)) return id;
    // Walks from the end of the list, which is taken as its newest side. With U1 and U2 submitted
    // timed attempts and U3 an exit named by lastTestModeId, the result is U2.
    for (auto it = summary.attemptList.crbegin(); it != summary.attemptList.crend(); ++it)
        if (!it->isExit && !isPracticeAttempt(*it) && !it->userExamId.isEmpty()) return it->userExamId;
    return QString();
}

// Practice attempts come first in list order, then all attempts from the end of the list, then the
// saved practice session. The helper drops repeats, so an id keeps its earliest place: P1, T1, P2,
// T2 gives P1, P2, T2, T1.
QStringList reviewCandidates(const std::optional<McqExamData>& summary, const std::optional<PracticeState>& practice) {
    QStringList ids;
    const auto add = [&ids](const QString& id) {
        if (!id.isEmpty() && !ids.contains(id)) ids.append(id);
    };
    if (summary) {
        for (const auto& attempt : summary->attemptList)
            if (isPracticeAttempt(attempt)) add(attempt.userExamId);
        for (auto it = summary->attemptList.crbegin(); it != summary->attemptList.crend(); ++it) add(it->userExamId);
    }
    add(nonEmptySessionId(practice));
    return ids;
}

// Accuracy stays unset until something has been practised, which lets the coach line tell "no
// figure" from 0%. Coverage is 0 for an empty test; 10 practised of 40 gives 25.
HeroFigures HeroFigures::of(const McqExamData& summary) {
    HeroFigures f;
    f.total = summary.totalQuestions;
    f.practised = summary.practiceReport.attemptedQuestion;
    f.correct = summary.practiceReport.correctAnswersCount;
    f.wrong = summary.practiceReport.incorrectAnswersCount;
    // Over the pool's answers (right and wrong), not its questions practised: a question
    // answered twice is one question and two answers.
    if (f.practised >= 1) f.accuracy = answer_accuracy::percent(f.correct, f.wrong);
    if (f.total >= 1) f.coverage = roundedPercent(double(f.practised), double(f.total));
    return f;
}

// The limits belong to the better tone: 49 is danger, 50 and 69 are warning, 70 is success.
Tone accuracyTone(int accuracy) {
    if (accuracy < 50) return Tone::danger;
    if (accuracy < 70) return Tone::warning;
    return Tone::success;
}

// The order of the checks decides the line. The empty test and the untouched one leave first, high
// and low accuracy come next, and the last two lines serve accuracy from 50 to 79 or a missing
// figure.
QString aiHeroNudge(const HeroFigures& f) {
    if (f.total < 1) return QStringLiteral("This module is empty — try a different test.");
    if (f.practised == 0)
        return QStringLiteral("Untouched module. Hit Practice for instant feedback or Test to score yourself.");
    // The 0 merely stands in for a missing figure, so each test below also asks whether accuracy
    // is set; without that, no figure would read as a score under 50.
    const int accuracy = f.accuracy.value_or(0);
    if (f.accuracy && accuracy >= 80 && f.practised == f.total)
        return QStringLiteral("Mastered. Re-attempt to keep the recall sharp.");
    if (f.accuracy && accuracy >= 80)
        return QStringLiteral("Strong run (") + QString::number(accuracy) + QStringLiteral("%). ") +
               QString::number(f.total - f.practised) + QStringLiteral(" Qs left to lock in this module.");
    // Comes before the full-coverage check, so a student who touched every question at 40% is told
    // to study the wrong picks, not to take a scored run.
    if (f.accuracy && accuracy < 50)
        return QStringLiteral("Accuracy's at ") + QString::number(accuracy) +
               QStringLiteral("%. Switch to Read mode to dissect wrong picks, then re-attempt.");
    if (f.total - f.practised < 1) return QStringLiteral("All Qs touched. Try Test mode for a scored run.");
    // With 10 of 40 practised at 65% accuracy this reads "10 / 40 done" and "25% covered so far".
    return QString::number(f.practised) + QStringLiteral(" / ") + QString::number(f.total) +
           QStringLiteral(" done. Keep going — ") + QString::number(roundedPercent(double(f.practised), double(f.total))) +
           QStringLiteral("% covered so far.");
}

// A known variant wins over the interleave flag, which matters only when the variant is none of
// the three. The count is filled into the title alone, so the percent signs in the second line are
// left untouched.
BrainBanner brainBanner(const QString& variant, int pretestCount, bool hasInterleaveTopics) {
    if (variant == QLatin1String("pretest"))
        return {QStringLiteral("🧠 Corvane mode: Pretest (%1 Qs)").arg(pretestCount),
                QStringLiteral("Take your best guess. Pretesting before learning boosts later retention by 25-50% "
                               "(Quarle et al, 2020).")};
    if (variant == QLatin1String("review"))
        return {QStringLiteral("🧠 Corvane mode: SRS Review"),
                QStringLiteral("Cards due now will appear first. Spaced repetition doubles long-term retention vs "
                               "blocked re-study.")};
    if (variant == QLatin1String("resume"))
        return {QStringLiteral("🧠 Resuming your session"),
                QStringLiteral("Picking up where you left off — same questions, same state.")};
    if (hasInterleaveTopics)
        return {QStringLiteral("🧠 Corvane mode: Interleaved practice"),
                QStringLiteral("60% this topic + 40% related — Dorsk & Menlow (2007) showed 2-3× better long-term "
                               "retention than blocked practice.")};
    return {QStringLiteral("🧠 Corvane mode: Focused practice"), QStringLiteral("Single-topic deep work.")};
}

// The switch has no default, so a compiler with switch warnings on can point out a new kind that
// lacks a text.
QString loaderText(LaunchKind kind) {
    switch (kind) {
    case LaunchKind::fresh: return QStringLiteral("Preparing your practice…");
    case LaunchKind::resume: return QStringLiteral("Resuming your session…");
    case LaunchKind::wrongOnly: return QStringLiteral("Loading your wrong Qs…");
    case LaunchKind::bookmarkedOnly: return QStringLiteral("Loading your bookmarks…");
    }
    return QString();
}

// These names are compared literally in filterQuestions and emptyFilterMessage, odd capital in
// "InCorrect" included. If one side changes alone, the filter is no longer recognised and keeps
// every question.
QString filterOf(LaunchKind kind) {
    switch (kind) {
    case LaunchKind::wrongOnly: return QStringLiteral("InCorrect Questions");
    case LaunchKind::bookmarkedOnly: return QStringLiteral("Bookmarked Questions");
    case LaunchKind::fresh:
    case LaunchKind::resume: break;
    }
    return QStringLiteral("All Questions");
}

// The kinds differ in when they fall back to the paper's exit id. With a stats record whose id is
// empty and exit id "U5", resume gives "U5", while wrongOnly and fresh give an empty string.
// Without any record the drills also give "U5". A fresh launch ignores the exit id but does return
// the id of an existing practice session.
QString launchUserExamId(LaunchKind kind, const std::optional<PracticeState>& practice,
                         const std::optional<TestExamPaperListModel>& paper) {
    const QString exitId = paper ? paper->exitUserExamId.value_or(QString()) : QString();
    switch (kind) {
    case LaunchKind::fresh: return nonEmptySessionId(practice);
    case LaunchKind::resume: {
        const QString session = nonEmptySessionId(practice);
        return session.isEmpty() ? exitId : session;
    }
    case LaunchKind::wrongOnly:
    case LaunchKind::bookmarkedOnly:
        // A session record counts even with an empty id (then a fresh practice starts).
        if (practice && practice->stats) return practice->stats->sessionId;
        return exitId;
    }
    return QString();
}

std::optional<int> drillStartIndex(const std::optional<PracticeState>& practice, std::optional<int> hint) {
    // Tests whether an index is present, not its value, so a stored 0 (the first question) still
    // beats the hint.
    if (practice && practice->stats && practice->stats->resumeQuestionIndex) return practice->stats->resumeQuestionIndex;
    return hint;
}

// "01:30:00" adds 5400 seconds. "90:00" has two parts, so start and end are equal. A part that is
// not a number counts as 0, and parts after the third are ignored.
QPair<QString, QString> practiceWindow(const QDateTime& start, const QString& timeDuration) {
    qint64 seconds = 0;
    const QStringList parts = timeDuration.split(QLatin1Char(':'));
    if (parts.size() >= 3) {
        const auto part = [&parts](int i) { return qint64(parts[i].trimmed().toInt()); };
        seconds = part(0) * 3600 + part(1) * 60 + part(2);
    }
    const QString pattern = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    const QDateTime local = start.toLocalTime();
    return {local.toString(pattern), local.addSecs(seconds).toString(pattern)};
}

// Keeps the original order. A question without a selected option counts as unanswered, not as
// wrong, and options are trimmed so stray spaces do not make a right answer look wrong. An
// unrecognised filter, like "All Questions", keeps everything.
QList<ExamPaperDataModel> filterQuestions(const QList<ExamPaperDataModel>& questions, const QString& filter) {
    QList<ExamPaperDataModel> kept;
    for (const ExamPaperDataModel& q : questions) {
        const QString selected = q.selectedOption.value_or(QString()).trimmed();
        const QString correct = q.correctOption.value_or(QString()).trimmed();
        bool keep = true;
        if (filter == QLatin1String("InCorrect Questions")) keep = !selected.isEmpty() && selected != correct;
        else if (filter == QLatin1String("Bookmarked Questions")) keep = q.bookmarks.value_or(false);
        else if (filter == QLatin1String("Unanswered Questions")) keep = selected.isEmpty();
        if (keep) kept.append(q);
    }
    return kept;
}

QString emptyFilterMessage(const QString& filter) {
    if (filter == QLatin1String("InCorrect Questions")) return QStringLiteral("No wrong answers to drill yet.");
    if (filter == QLatin1String("Bookmarked Questions")) return QStringLiteral("No bookmarked questions yet.");
    if (filter == QLatin1String("Unanswered Questions")) return QStringLiteral("All questions in this test are answered.");
    // Also serves "All Questions" and unknown names, which are inserted into the sentence as they
    // are.
    return QStringLiteral("No questions in ") + filter + QStringLiteral(" yet.");
}

// A count of 0 or less, or one that reaches the list's size, leaves the list whole: 5 of 20 keeps
// the first five, 30 of 20 keeps all twenty.
QList<test_data::TestData> pretestCut(QList<test_data::TestData> questions, const QString& variant, int pretestCount) {
    if (variant == QLatin1String("pretest") && pretestCount > 0 && pretestCount < questions.size())
        questions = questions.mid(0, pretestCount);
    return questions;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its filter keys, such as "wrong", are a separate set from the names filterQuestions
// compares; passed there, they would keep every question.
const QList<ReattemptFilter>& reattemptFilters() {
    static const QList<ReattemptFilter> filters{
        {QStringLiteral("Wrong only"), QStringLiteral("Re-do the Qs you got wrong in past attempts"), QStringLiteral("wrong"),
         QStringLiteral("danger")},
        {QStringLiteral("Error Book"), QStringLiteral("Qs from this chapter in your Error Book"), QStringLiteral("error_book"),
         QStringLiteral("warning")},
        {QStringLiteral("New only"), QStringLiteral("Qs you haven't attempted yet"), QStringLiteral("new"),
         QStringLiteral("success")},
        {QStringLiteral("Bookmarked"), QStringLiteral("Your saved bookmarks from this chapter"), QStringLiteral("bookmarked"),
         QStringLiteral("accent")},
        {QStringLiteral("Skipped"), QStringLiteral("Qs you skipped on the last attempt"), QStringLiteral("skipped"),
         QStringLiteral("muted")},
    };
    return filters;
}

}  // namespace show_test_rules
